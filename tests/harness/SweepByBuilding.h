// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The plain way to answer the sweep's question, the oracle of its tests and the benchmark's
// "before": each trial's graph built anew at each distance, in the window's square by the window's
// own Build, else with the oracle's own distance, its components labelled and counted.
#pragma once

#include "OracleDistance.h"
#include "Sweep.h"
#include "Theory.h"
#include "Unit2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The graph of the window's points at a distance under another model than the window's: its
// edges by the oracle's distance, its components labelled by a search from each point not yet
// labelled. Returns how many there are.
inline std::int32_t ComponentsUnderModel(const TGraph& points, int distance, const TGeometry& model, std::int32_t* labels)
{
    const std::size_t n = static_cast<std::size_t>(points.count);
    std::fill(labels, labels + n, -1);
    std::vector<std::size_t> open;
    std::int32_t count = 0;
    for (std::size_t start = 0; start < n; ++start) {
        if (labels[start] >= 0)
            continue;
        labels[start] = count;
        open.assign(1, start);
        while (!open.empty()) {
            const std::size_t v = open.back();
            open.pop_back();
            for (std::size_t w = 0; w < n; ++w)
                if (labels[w] < 0 &&
                    OracleDistance(points.vertices[v].x, points.vertices[v].y, points.vertices[w].x, points.vertices[w].y, model) <= distance) {
                    labels[w] = count;
                    open.push_back(w);
                }
        }
        ++count;
    }
    return count;
}

inline std::vector<TSweepRow> SweepByBuildingEveryGraph(int trials, int points, unsigned seed, const TGeometry& model = {})
{
    const bool window = model.boundary == TBoundary::Square && model.norm == TNorm::Euclid;
    const auto expected = ExpectedIsolated(points, model);
    std::vector<TSweepRow> rows;
    TGraph graph;
    std::vector<std::int32_t> labels(static_cast<std::size_t>(points)), sizes(static_cast<std::size_t>(points));
    for (int distance = 1; distance <= 100; ++distance) {
        long long connected = 0, components = 0, largest = 0;
        for (int t = 0; t < trials; ++t) {
            graph.Build(points, window ? distance : 0, seed + static_cast<unsigned>(t));
            const std::int32_t k =
                window ? graph.CountComponents(labels.data()) : ComponentsUnderModel(graph, distance, model, labels.data());
            std::fill(sizes.begin(), sizes.end(), 0);
            for (int v = 0; v < points; ++v)
                ++sizes[static_cast<std::size_t>(labels[static_cast<std::size_t>(v)])];
            connected += k == 1;
            components += k;
            largest += *std::max_element(sizes.begin(), sizes.end());
        }
        const double n = trials;
        rows.push_back({points, distance, connected / n, components / n, largest / n, trials, connected,
                        expected[static_cast<std::size_t>(distance)]});
    }
    return rows;
}
