// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The question a class asks next: from which distance on is a graph of N points usually in one
// piece? For every distance from 1 to 100, many graphs of N points, and how often they hold
// together.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

struct TSweepRow {
    int distance = 0;
    double connectedShare = 0;  // of the trials, the share whose graph is one component
    double meanComponents = 0;
    double meanLargest = 0;     // points in the largest component, on average
};

// trials graphs of points points at every distance from 1 to 100, trial t (from 0) seeded with
// seed + t at every distance, so that each trial keeps its points as the distance grows and the
// share can only grow. progress, where set, hears each distance done (1 to 100).
std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, const std::function<void(int)>& progress = {});

// A header row, "distance,connected_share,mean_components,mean_largest", then a row per distance.
void WriteSweepCsv(std::ostream& out, const std::vector<TSweepRow>& rows);
