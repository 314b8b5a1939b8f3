// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep's kernel, what one thread does: its trials drawn in batches, one to each lane of the
// vector units, as the window draws its points; each trial's minimum spanning tree over all its
// pairs; and the whole numbers counted off the trees, from which every distance's rows follow.
// Sweep.cpp shares the trials among threads. Plain C++; compiled for speed whatever the build.
#pragma once

#include "Sweep.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Trials are drawn in batches, one trial to each lane of the vector units.
constexpr std::size_t Lanes = 16;

// The size from which a trial's tree is the quicker found alone than in a batch's lanes: about where
// a batch's points and distances (3 numbers of 2 bytes a point and lane) outgrow the first level
// of the cache.
constexpr std::size_t AloneFrom = 450;

// The longest distance on the grid under any norm: its diagonal, corner to corner by the sum of the
// offsets.
constexpr int LongestOnGrid = 2 * (GridSide - 1);

// What one thread counts over its trials: whole numbers, which add up the same in any order, and
// from which every distance's numbers follow.
struct TTally {
    long long trials = 0;
    // The edges of the trials' minimum spanning trees, by truncated length: at a distance D a
    // trial has 1 + (its tree's edges longer than D) components.
    std::array<long long, LongestOnGrid + 1> edges{};
    // The trials by the first distance at which they are in one piece; the last place for those
    // that are not at the last distance.
    std::array<long long, LargestDistance + 2> onePieceFrom{};
    // How much the trials' largest components grow, together, at each truncated length (a join of
    // length 0 at the first distance), from 1 point.
    std::array<long long, LongestOnGrid + 1> largestGrows{};

    // A join of two components by an edge of the given length, the largest component growing from
    // before to after points (two points on one place of the grid are joined from the first
    // distance).
    void Joined(std::size_t length, std::size_t before, std::size_t after)
    {
        ++edges[length];
        largestGrows[std::max<std::size_t>(length, 1)] += static_cast<long long>(after - before);
    }

    // A trial whose longest join has the given length, where it is in one piece.
    void OnePieceFrom(std::size_t longest) { ++onePieceFrom[std::clamp<std::size_t>(longest, 1, LargestDistance + 1)]; }

    void Add(const TTally& other)
    {
        trials += other.trials;
        for (std::size_t i = 0; i < edges.size(); ++i)
            edges[i] += other.edges[i];
        for (std::size_t d = 0; d < onePieceFrom.size(); ++d)
            onePieceFrom[d] += other.onePieceFrom[d];
        for (std::size_t i = 0; i < largestGrows.size(); ++i)
            largestGrows[i] += other.largestGrows[i];
    }

    // A row a distance, the sums over the trials divided by their number.
    std::vector<TSweepRow> Rows(int points, const std::array<double, LargestDistance + 1>& expectedIsolated) const
    {
        // The edges longer than each distance, from the longest down.
        std::array<long long, LongestOnGrid + 2> longer{};
        for (std::size_t i = edges.size(); i-- > 0;)
            longer[i] = longer[i + 1] + edges[i];
        std::vector<TSweepRow> rows;
        const double n = static_cast<double>(trials);
        long long connected = 0, largest = trials;
        for (std::size_t d = 1; d <= LargestDistance; ++d) {
            connected += onePieceFrom[d];
            largest += largestGrows[d];
            const long long components = trials + longer[d + 1];
            rows.push_back({points, static_cast<int>(d), static_cast<double>(connected) / n, static_cast<double>(components) / n,
                            static_cast<double>(largest) / n, trials, connected, expectedIsolated[d]});
        }
        return rows;
    }
};

struct TLoops;
struct TModelLoops;

// One thread's buffers for a batch of trials at a time, kept from batch to batch, and what it
// does with them.
class TTrialBuffers {
public:
    TTrialBuffers(int points, TGeometry geometry);

    // Counts the graphs of trials seed .. seed + count - 1 (count at most Lanes), one a distance,
    // into tally.
    void Run(unsigned seed, std::size_t count, TTally& tally);

private:
    void SpanningTree(const TLoops& build, const TModelLoops& trees, const std::uint8_t* lengthOf, std::size_t l);
    void CountRuns(TTally& tally);

    std::size_t points;
    std::size_t model;                 // by ModelIndex
    bool inLanes;                      // the batch's trees found together, in its lanes
    std::vector<std::uint32_t> words;  // the batch's generators
    std::vector<std::int16_t> x, y;    // the batch's points, point by point, a lane for each trial
    // Prim's passes, and the runs of their visiting orders
    std::vector<std::int16_t> near, laneJoins, leftX, leftY;
    std::vector<std::uint8_t> joins;
    std::vector<std::uint16_t> byLength, runStart, runEnd;
    std::array<std::uint16_t, LongestOnGrid + 2> from{};
};

// The sweep's loops over its trials' lanes and pairs come in two builds: for the architecture's
// baseline, and for AVX2's wider vector units, which the sweep takes where the CPU has them. For
// tests: makes the sweep take path from now on; false, changing nothing, where the CPU lacks it.
enum class TVectorPath { Baseline, Wide };
bool UseVectorPathForTests(TVectorPath path);
