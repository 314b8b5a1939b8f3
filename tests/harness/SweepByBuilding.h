// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The plain way to answer the sweep's question, the oracle of its tests and the benchmark's
// "before": each trial's graph built anew at each distance by the window's own Build, its
// components labelled and counted.
#pragma once

#include "Sweep.h"
#include "Unit2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

inline std::vector<TSweepRow> SweepByBuildingEveryGraph(int trials, int points, unsigned seed)
{
    std::vector<TSweepRow> rows;
    TGraph graph;
    std::vector<std::int32_t> labels(static_cast<std::size_t>(points)), sizes(static_cast<std::size_t>(points));
    for (int distance = 1; distance <= 100; ++distance) {
        long long connected = 0, components = 0, largest = 0;
        for (int t = 0; t < trials; ++t) {
            graph.Build(points, distance, seed + static_cast<unsigned>(t));
            const std::int32_t k = graph.CountComponents(labels.data());
            std::fill(sizes.begin(), sizes.end(), 0);
            for (int v = 0; v < points; ++v)
                ++sizes[static_cast<std::size_t>(labels[static_cast<std::size_t>(v)])];
            connected += k == 1;
            components += k;
            largest += *std::max_element(sizes.begin(), sizes.end());
        }
        const double n = trials;
        rows.push_back({points, distance, connected / n, components / n, largest / n});
    }
    return rows;
}
