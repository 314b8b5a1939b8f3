// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The question a class asks next: from which distance on is a graph of N points usually in one
// piece? For every distance from 1 to 100, many graphs of N points, and how often they hold
// together. Plain C++, no Qt.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

// The largest seed a sweep of trials may start from: trial t is seeded with seed + t, which must
// not pass the largest seed and wrap.
constexpr unsigned LastSweepSeed(int trials)
{
    return std::numeric_limits<unsigned>::max() - static_cast<unsigned>(trials - 1);
}

struct TSweepRow {
    int points = 0;
    int distance = 0;
    double connectedShare = 0;  // of the trials, the share whose graph is one component
    double meanComponents = 0;
    double meanLargest = 0;     // points in the largest component, on average
};

// The numbers of the C library's rand() after srand(seed), on a state of its own (glibc's
// random_r over the same 128-byte state that rand uses), so that threads draw each trial's points
// as the window draws its graph's.
class TRandom {
public:
    explicit TRandom(unsigned seed);
    TRandom(const TRandom&) = delete;  // the generator's data points into its own state
    TRandom& operator=(const TRandom&) = delete;
    int Next();
    // In 0 .. n - 1 as the window takes it, the number modulo n.
    std::int32_t Below(std::int32_t n) { return static_cast<std::int32_t>(Next() % n); }

private:
    random_data data{};
    char state[128]{};
};

// (int) hypot(dx, dy), as the window truncates a pair's distance, for an offset between two points of
// the grid, read off the squared distance with no floating point.
std::int32_t TruncatedDistance(std::int32_t dx, std::int32_t dy);

// The sweep's rows: for every distance from 1 to 100, as many graphs as trials, each of that many
// points, trial t (from 0) placing its points from seed + t as the window does, so that each trial
// keeps its points as the distance grows and the share can only grow. Each trial takes its pairs
// once, in order of distance, and joins them with a union-find, reading every distance's numbers
// off the one pass; the trials are shared among the calling thread and up to threads - 1 more,
// whose counts are summed as whole numbers, so that any number of threads gives the same rows. A
// thread that cannot be started, or whose memory runs out, leaves its trials to the others; where
// not even the calling thread can hold a trial, the sweep ends with std::bad_alloc. progress, where
// set, hears from the calling thread how many trials are done, at most ten times a second and
// once at the end.
std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, int threads = 1,
                             const std::function<void(long long done)>& progress = {});

// The CPUs this process may run on, as its affinity mask has them.
int UsableCpus();

// A header row, "points,distance,connected_share,mean_components,mean_largest", then a row per
// size and distance, each number the shortest text that reads back as the same double.
void WriteSweepCsv(std::ostream& out, const std::vector<TSweepRow>& rows);
