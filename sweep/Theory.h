// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What the sweep's counts say beyond themselves: how sure a share is, what the model itself
// predicts, where a share crosses one half, and a distance measured against the radius at which
// graphs of a size begin to hold together. Plain C++, no Qt.
#pragma once

#include "Model.h"

#include <array>
#include <optional>
#include <vector>

// The normal distribution's quantile for 97.5 %: a 95 % interval's z.
constexpr double WilsonZ = 1.959963984540054;

struct TInterval {
    double low = 0, high = 1;
};

// The 95 % Wilson score interval of a share of successes out of trials; 0 .. 1 for no trials.
TInterval WilsonInterval(long long successes, long long trials);

// For each distance from 0 to the largest, the expected number of points of a graph of that many
// points that are joined to no other: each point takes one of the grid's positions p, and is alone
// where none of the others takes one of the A(p) positions within the distance of it (its own
// included), E = points / 10000 * sum over p of (1 - A(p) / 10000)^(points - 1). Exact for the
// grid, the boundary and the norm.
std::array<double, LargestDistance + 1> ExpectedIsolated(int points, TGeometry geometry);

// For each distance from 0 to the largest, the expected number of neighbours of a point of a graph of
// that many points: each of the other points lies within the distance of it with the chance that
// an ordered pair of the grid's positions does, a position with itself included (two points may
// share one), the border included: (points - 1) * (pairs within the distance) / 10000^2. Exact for
// the grid, the boundary and the norm.
std::array<double, LargestDistance + 1> ExpectedNeighbours(int points, TGeometry geometry);

// Where a share, given from distance 1 on, crosses one half: between the last distance below it and
// the first at or above it, linearly.
struct THalfWay {
    enum class TKind {
        Never,       // the share stayed 0
        NotReached,  // it rose but stayed below one half
        AtFirst,     // it is one half or more at the first distance already
        Crossed,     // it crosses one half at distance
    } kind = TKind::Never;
    double distance = 0;
};
THalfWay HalfWay(const std::vector<double>& shareFromDistanceOne);

// The radius a distance stands for, under the norm (pairs nearer than distance + 1 are joined by the
// window's (int) hypot, pairs at most distance apart by the whole-number norms, which is radius
// distance + 0.5), over r_c = 100 * sqrt(ln N / (c * N)), where a region of radius r
// has area c * r * r (pi, 2 for the sum of the offsets, 4 for the larger), the radius at which N
// points far from any side expect one of them to be alone, where graphs begin to hold together.
// None for a single point.
std::optional<double> ScaledDistance(double distance, int points, TNorm norm);
