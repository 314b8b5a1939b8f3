// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A plain C++ way to answer the sweep's question, quick enough for large sizes: the benchmark's
// "plain reference", and the tests' oracle where building every graph apart would take minutes.
#pragma once

#include "OracleDistance.h"
#include "Sweep.h"
#include "Theory.h"

#include <algorithm>
#include <numeric>
#include <vector>

// The reference: every pair of each trial sorted by distance, joined in that order by a union-find
// with path halving, every distance read off as the pairs pass it.
inline std::vector<TSweepRow> SweepBySortingEveryPair(int trials, int points, unsigned seed, const TGeometry& model = {})
{
    struct TPair {
        int distance, a, b;
    };
    std::vector<long long> connected(101), components(101), largest(101);
    std::vector<int> x(static_cast<std::size_t>(points)), y(static_cast<std::size_t>(points)), parent(x.size()), size(x.size());
    std::vector<TPair> pairs;
    for (int t = 0; t < trials; ++t) {
        TRandom random(seed + static_cast<unsigned>(t));
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = random.Below(100);
            y[i] = random.Below(100);
        }
        pairs.clear();
        for (int a = 0; a < points; ++a)
            for (int b = a + 1; b < points; ++b) {
                const std::size_t i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
                pairs.push_back({OracleDistance(x[i], y[i], x[j], y[j], model), a, b});
            }
        std::sort(pairs.begin(), pairs.end(), [](const TPair& p, const TPair& q) { return p.distance < q.distance; });
        std::iota(parent.begin(), parent.end(), 0);
        std::fill(size.begin(), size.end(), 1);
        const auto find = [&](int v) {
            while (parent[static_cast<std::size_t>(v)] != v)
                v = parent[static_cast<std::size_t>(v)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
            return v;
        };
        int pieces = points, biggest = 1;
        std::size_t next = 0;
        for (int d = 1; d <= 100; ++d) {
            for (; next < pairs.size() && pairs[next].distance <= d; ++next) {
                int a = find(pairs[next].a), b = find(pairs[next].b);
                if (a == b)
                    continue;
                if (size[static_cast<std::size_t>(a)] < size[static_cast<std::size_t>(b)])
                    std::swap(a, b);
                parent[static_cast<std::size_t>(b)] = a;
                size[static_cast<std::size_t>(a)] += size[static_cast<std::size_t>(b)];
                biggest = std::max(biggest, size[static_cast<std::size_t>(a)]);
                --pieces;
            }
            connected[static_cast<std::size_t>(d)] += pieces == 1;
            components[static_cast<std::size_t>(d)] += pieces;
            largest[static_cast<std::size_t>(d)] += biggest;
        }
    }
    const auto expected = ExpectedIsolated(points, model);
    std::vector<TSweepRow> rows;
    for (int d = 1; d <= 100; ++d) {
        const std::size_t i = static_cast<std::size_t>(d);
        rows.push_back({points, d, connected[i] / double(trials), components[i] / double(trials), largest[i] / double(trials), trials,
                        connected[i], expected[i]});
    }
    return rows;
}
