// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A sweep of several sizes, one after another: the sizes read from a list, the one loop over them,
// and that loop in a thread of its own for a window that must keep answering, its rows so far
// (whole sizes and the trials 0 .. k - 1 of the size under way) read at any time, and a stop that
// ends it at once. Plain C++, no Qt.
#pragma once

#include "Sweep.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

// Why a list of sizes was refused: a word that is no whole number, a number of points outside 1 ..
// MaxPointsBeyondWindow, or a size named twice (two blocks of one size would be drawn as one line
// doubling back).
struct TSizesRefusal {
    enum class TKind { NotANumber, OutOfRange, Twice };
    TKind kind = TKind::NotANumber;
    std::string word;  // the word as it was written, spaces around it taken off
    int value = 0;     // the number, where it is one
};

// The sizes of a sweep as the command line and the laboratory's page both take them: whole numbers
// between commas, spaces allowed around each, as "10, 100,1000"; anything else between two commas,
// nothing included, is refused. An empty text gives no sizes.
std::variant<std::vector<int>, TSizesRefusal> ReadSweepSizes(std::string_view text);

struct TSweepAsked {
    std::vector<int> sizes;
    int trials = 1;
    unsigned seed = 1;
    TGeometry geometry;
    int threads = 1;
};

// What the loop over the sizes tells, each where set, from the calling thread: the trials done of
// the size under way and its rows so far (as Sweep gives them; neither may throw, as the sweep's
// other threads are at work), and each size's rows once it ends, whole or as far as a stop let it
// go (what this throws ends the loop).
struct TSizesHeard {
    std::function<void(int points, long long trials)> progress;
    std::function<void(const std::vector<TSweepRow>& rows)> partial;
    std::function<void(int points, const std::vector<TSweepRow>& rows)> sizeDone;
};

// The sweep of every size asked for, in order, each size's trial t seeded with seed + t, until
// they are done or stop (where set) becomes true. Throws std::bad_alloc where the sweep's memory
// cannot be had.
void SweepEverySize(const TSweepAsked& asked, const TSizesHeard& heard, const std::atomic<bool>* stop = nullptr);

class TSweepRun {
public:
    struct TState {
        // The sizes done, each with all its trials or, where stopped, the trials 0 .. k - 1 it
        // finished (a size with none left out); then the size under way, as far as it is.
        std::vector<TSweepRow> rows;
        long long trialsDone = 0;  // of all the sizes' trials
        double workDone = 0;       // of the whole work, 0 .. 1, each trial weighed by its cost
        bool finished = false;
        bool outOfMemory = false;  // it ended because its memory ran out
    };

    explicit TSweepRun(TSweepAsked asked);
    ~TSweepRun();  // stops and waits for the sweep's threads
    TSweepRun(const TSweepRun&) = delete;
    TSweepRun& operator=(const TSweepRun&) = delete;

    const TSweepAsked& Asked() const { return asked; }
    TState State() const;
    void Stop() { stop = true; }
    // Waits for the sweep to end, as it will once its sizes are done or it is stopped.
    void Wait();

private:
    void Run();

    const TSweepAsked asked;
    std::atomic<bool> stop{false};
    mutable std::mutex lock;
    std::vector<TSweepRow> rowsDone, underWay;  // of the sizes done, and of the one under way
    long long trialsDone = 0;
    double workDone = 0;
    bool finished = false, outOfMemory = false;
    std::thread thread;  // last, started once the rest is in place
};
