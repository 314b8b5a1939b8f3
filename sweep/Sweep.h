// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The question a class asks next: from which distance on is a graph of N points usually in one
// piece? For every distance from 1 to 100, many graphs of N points, and how often they hold
// together. Plain C++, no Qt.
#pragma once

#include "Model.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The largest seed a sweep of trials may start from: trial t is seeded with seed + t, which must
// not pass the largest seed and wrap.
constexpr unsigned LastSweepSeed(int trials)
{
    return std::numeric_limits<unsigned>::max() - static_cast<unsigned>(trials - 1);
}

// The most trials a sweep is asked for, a size at a time: the command line's bound and the
// laboratory's.
constexpr int MostTrials = 100000;

struct TSweepRow {
    int points = 0;
    int distance = 0;
    double connectedShare = 0;  // of the trials, the share whose graph is one component
    double meanComponents = 0;
    double meanLargest = 0;     // points in the largest component, on average
    long long trials = 0;       // the graphs counted, and how many of them are one component
    long long connected = 0;
    double expectedIsolated = 0;  // the points joined to no other that the model expects, on average
};

// What a sweep may be asked beyond its numbers. progress and partial, where set, hear from the
// calling thread at most ten times a second and once at the end: how many trials are done, and the
// rows of trials 0 .. k - 1, the longest run of them done from the first (none while trial 0 runs).
// Where stop becomes true the sweep ends at once, with the rows of that run, empty where it is none.
// Neither may throw: the sweep's other threads are at work while they run.
struct TSweepOptions {
    int threads = 1;
    TGeometry geometry;
    std::function<void(long long trialsDone)> progress;
    std::function<void(const std::vector<TSweepRow>& rows)> partial;
    const std::atomic<bool>* stop = nullptr;
};

// The sweep's rows: for every distance from 1 to 100, as many graphs as trials, each of that many
// points, trial t (from 0) placing its points from seed + t as the window does, so that each trial
// keeps its points as the distance grows and the share can only grow. Each trial reads every
// distance's numbers off one pass, a minimum spanning tree of all its pairs: below 450 points the
// trees of 16 trials at once, one to each lane of the vector units, from it each trial's alone.
// The trials are shared among the calling thread and up to threads - 1 more, whose counts are
// summed as whole numbers in the trials' order, so that any number of threads gives the same rows.
// A thread that cannot be started, or whose memory runs out, leaves its trials to the others;
// where not even the calling thread can hold a trial, the sweep ends with std::bad_alloc.
std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, const TSweepOptions& options);
std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, int threads = 1,
                             const std::function<void(long long trialsDone)>& progress = {});

// The CPUs this process may run on, as its affinity mask has them.
int UsableCpus();
