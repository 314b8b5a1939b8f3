// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's model held against Boost.Graph's components over edges the test finds itself,
// from the formulas of the two boundaries and three distances, and against the window's graph.
#include "Laboratory.h"
#include "Unit2.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The distance as the formulas say it: on the torus each offset the shorter way round; the
// window's distance through hypot, as it truncates it.
int DistanceByFormula(TLabPoint a, TLabPoint b, TBoundary boundary, TNorm norm)
{
    int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    if (boundary == TBoundary::Torus) {
        dx = std::min(dx, 100 - dx);
        dy = std::min(dy, 100 - dy);
    }
    switch (norm) {
    case TNorm::Euclid:
        return static_cast<int>(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
    case TNorm::Manhattan:
        return dx + dy;
    case TNorm::Chebyshev:
        return std::max(dx, dy);
    }
    return -1;
}

// Each point's component, numbered in ascending order of the components' smallest points.
std::vector<int> OracleComponents(const std::vector<TLabPoint>& points, int distance, TBoundary boundary, TNorm norm, std::size_t& edges)
{
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS> graph(points.size());
    edges = 0;
    for (std::size_t a = 0; a < points.size(); ++a)
        for (std::size_t b = a + 1; b < points.size(); ++b)
            if (DistanceByFormula(points[a], points[b], boundary, norm) <= distance) {
                boost::add_edge(a, b, graph);
                ++edges;
            }
    std::vector<int> boostLabels(points.size());
    boost::connected_components(graph, boostLabels.data());
    std::map<int, int> renumbered;
    std::vector<int> labels;
    for (const int label : boostLabels) {
        const auto [at, added] = renumbered.emplace(label, static_cast<int>(renumbered.size()));
        labels.push_back(at->second);
    }
    return labels;
}

TEST(Laboratory, FindsTheComponentsBoostFindsForEveryBoundaryAndNorm)
{
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus})
        for (const TNorm norm : {TNorm::Euclid, TNorm::Manhattan, TNorm::Chebyshev})
            for (const auto& [points, seed] : {std::pair{1, 5u}, std::pair{2, 6u}, std::pair{40, 7u}, std::pair{300, 4294967295u},
                                               std::pair{1000, 42u}}) {
                const TLabPairs pairs({points, seed, boundary, norm});
                for (const int distance : {1, 4, 9, 30, 100}) {
                    SCOPED_TRACE(testing::Message() << NamesOf(boundary).word << ", " << NamesOf(norm).word << ", " << points
                                                    << " points from seed " << seed << " at distance " << distance);
                    std::size_t edges = 0;
                    const std::vector<int> want = OracleComponents(pairs.Points(), distance, boundary, norm, edges);
                    const TLabComponents got = ComponentsAt(pairs, distance);
                    ASSERT_EQ(got.edges, edges);
                    ASSERT_EQ(std::vector<int>(got.componentOf.begin(), got.componentOf.end()), want);
                    // Sizes, the largest and the points alone, counted from the oracle's labels.
                    std::vector<int> sizes(static_cast<std::size_t>(*std::max_element(want.begin(), want.end()) + 1));
                    for (const int label : want)
                        ++sizes[static_cast<std::size_t>(label)];
                    EXPECT_EQ(std::vector<int>(got.sizes.begin(), got.sizes.end()), sizes);
                    EXPECT_EQ(got.largest, std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
                    EXPECT_EQ(got.isolated, std::count(sizes.begin(), sizes.end(), 1));
                }
            }
}

// The pairs come in the order the distance joins them, the steps' order: every pair within the
// largest distance, sorted apart by distance, then the smaller point, then the larger, for every
// boundary and norm, ties among them (at 300 points many pairs share a distance, and some points
// a place); on the torus the offsets wrap.
TEST(Laboratory, OrdersThePairsByDistanceThenByTheirPoints)
{
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus})
        for (const TNorm norm : {TNorm::Euclid, TNorm::Manhattan, TNorm::Chebyshev}) {
            SCOPED_TRACE(testing::Message() << NamesOf(boundary).word << ", " << NamesOf(norm).word);
            const TLabPairs pairs({300, 3, boundary, norm});
            std::vector<std::tuple<int, int, int>> sorted;
            for (int a = 0; a < 300; ++a)
                for (int b = a + 1; b < 300; ++b) {
                    const int d = DistanceByFormula(pairs.Points()[static_cast<std::size_t>(a)], pairs.Points()[static_cast<std::size_t>(b)],
                                                    boundary, norm);
                    if (d <= 100)
                        sorted.emplace_back(d, a, b);
                }
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(pairs.Pairs().size(), sorted.size());
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                const auto& pair = pairs.Pairs()[i];
                ASSERT_EQ(std::tuple(int{pair.distance}, int{pair.a}, int{pair.b}), sorted[i]) << "pair " << i;
            }
        }
    // Offsets the shorter way round: 95 apart on an axis is 5 on the torus.
    EXPECT_EQ(PairDistance({2, 50}, {97, 50}, {TBoundary::Torus, TNorm::Euclid}), 5);
    EXPECT_EQ(PairDistance({2, 1}, {97, 98}, {TBoundary::Torus, TNorm::Euclid}), 5);  // (int) hypot(5, 3)
    EXPECT_EQ(PairDistance({2, 1}, {97, 98}, {TBoundary::Square, TNorm::Chebyshev}), 97);
    EXPECT_EQ(PairDistance({0, 0}, {50, 50}, {TBoundary::Torus, TNorm::Manhattan}), 100);
}

// At the window's model the laboratory has the window's points and edges, seed for seed.
TEST(Laboratory, HasTheWindowsPointsAndEdges)
{
    for (const unsigned seed : {1u, 42u, 1700000000u}) {
        SCOPED_TRACE(seed);
        TGraph window;
        window.Build(5, 25, seed);
        const TLabPairs pairs({5, seed, {TBoundary::Square, TNorm::Euclid}});
        std::set<std::pair<int, int>> edges;
        for (std::size_t i = 0; i < pairs.JoinedAt(25); ++i)
            edges.emplace(pairs.Pairs()[i].a, pairs.Pairs()[i].b);
        for (int v = 0; v < 5; ++v) {
            EXPECT_EQ(pairs.Points()[static_cast<std::size_t>(v)].x, window.vertices[v].x);
            EXPECT_EQ(pairs.Points()[static_cast<std::size_t>(v)].y, window.vertices[v].y);
            for (int w = v + 1; w < 5; ++w)
                EXPECT_EQ(edges.count({v, w}) == 1, window.IsAdjacent(v, w)) << v << "-" << w;
        }
    }
}

// A component that no join reaches keeps its colour from one distance to the next; components of
// more than one point have colours of their own, single points none.
TEST(Laboratory, AComponentThatDoesNotMergeKeepsItsColour)
{
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus}) {
        const TLabPairs pairs({1000, 11, boundary, TNorm::Euclid});
        std::size_t kept = 0;
        for (int d = 1; d < 100; ++d) {
            const TLabComponents here = ComponentsAt(pairs, d), next = ComponentsAt(pairs, d + 1);
            std::map<int, std::vector<int>> membersHere, membersNext;
            for (std::size_t v = 0; v < here.componentOf.size(); ++v) {
                membersHere[here.componentOf[v]].push_back(static_cast<int>(v));
                membersNext[next.componentOf[v]].push_back(static_cast<int>(v));
            }
            std::set<int> colours;
            for (std::size_t c = 0; c < here.Count(); ++c) {
                ASSERT_EQ(here.colourNumbers[c] < 0, here.sizes[c] == 1) << "distance " << d;
                if (here.colourNumbers[c] >= 0) {
                    ASSERT_TRUE(colours.insert(here.colourNumbers[c]).second) << "two components of colour " << here.colourNumbers[c];
                }
                const std::vector<int>& members = membersHere[static_cast<int>(c)];
                const int there = next.componentOf[static_cast<std::size_t>(members.front())];
                if (membersNext[there] == members) {
                    ASSERT_EQ(next.colourNumbers[static_cast<std::size_t>(there)], here.colourNumbers[c]) << "distance " << d;
                    kept += members.size() > 1;
                }
            }
        }
        EXPECT_GT(kept, 100u);  // the property was put to the test
    }
}

TEST(Laboratory, ItsHistogramCountsTheComponentsBySize)
{
    const TLabPairs pairs({1000, 5, {TBoundary::Square, TNorm::Euclid}});
    for (const int d : {1, 3, 5, 8}) {
        const TLabComponents components = ComponentsAt(pairs, d);
        const auto bins = SizeHistogram(components);
        std::array<std::int32_t, SizeBins> counted{};
        for (const std::int32_t size : components.sizes) {
            std::size_t bin = 0;
            while ((2 << bin) <= size)
                ++bin;
            ++counted[bin];
        }
        EXPECT_EQ(bins, counted) << d;
    }
    EXPECT_EQ(SizeBin(1), 0u);
    EXPECT_EQ(SizeBin(3), 1u);
    EXPECT_EQ(SizeBin(4), 2u);
    EXPECT_EQ(SizeBin(1000), 9u);
}

}  // namespace
