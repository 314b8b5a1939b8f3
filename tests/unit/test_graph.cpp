// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The graph and its component labelling, checked against integer arithmetic and Boost.Graph.
#include "Globals.h"
#include "Unit2.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// A fixed time for ClockGuard, so a test can call std::srand with the same value and replay the
// numbers Build drew.
std::time_t FrozenClock() { return 1'234'567; }

// A graph of count vertices at the given positions, with no edges yet.
void Place(TGraph& graph, const std::vector<std::pair<int, int>>& points)
{
    // Build runs first because it sets count and draws positions of its own, which the loop then
    // overwrites. Nothing recomputes edges afterwards, so the points stay unjoined however close
    // they are, until a test calls Connect.
    graph.Build(static_cast<std::int32_t>(points.size()), -1);  // no distance is negative
    for (std::size_t i = 0; i < points.size(); ++i) {
        graph.vertices[i].x = points[i].first;
        graph.vertices[i].y = points[i].second;
    }
}

// Returns the neighbour indices of v from the head of its linked list onward, so the order itself
// can be checked and not just the set.
std::vector<int> List(const TGraph& graph, int v)
{
    std::vector<int> out;
    for (const TNeighbour* node = graph.vertices[v].neighbours; node; node = node->next)
        out.push_back(node->index);
    return out;
}

std::vector<int> Labels(const TGraph& graph, int* components = nullptr)
{
    // The array is filled with 77 so that a label CountComponents failed to write shows up. The
    // graphs here have at most 20 vertices, so 77 cannot be a correct label.
    std::vector<std::int32_t> labels(static_cast<std::size_t>(graph.count), 77);
    const int k = graph.CountComponents(labels.data());
    if (components)
        *components = k;
    return {labels.begin(), labels.end()};
}

// floor(sqrt(n)) in integers only.
int IntegerSqrt(int n)
{
    // Counts up to the largest r whose square does not exceed n: for 32 it stops at 5, since 25
    // fits and 36 does not. The largest sum of squares for points in 0..99 is 19602, which gives
    // 140, so the int products cannot overflow.
    int r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}


// The seed at which Build's first two points lie dx, dy apart, found by drawing as Build draws
// (x then y, vertex by vertex); 0 when none is found in the first ten million.
unsigned SeedPlacing(int dx, int dy)
{
    // Starts at 1 so that 0 is free to mean failure. Each trial reseeds the global generator, so
    // callers must not count on its state afterwards.
    for (unsigned seed = 1; seed < 10'000'000; ++seed) {
        std::srand(seed);
        // The draws are separate initialisers, which run left to right. Put as arguments of one
        // call, they could be evaluated in another order and the seed found would not match Build.
        const int x0 = std::rand() % 100, y0 = std::rand() % 100;
        const int x1 = std::rand() % 100, y1 = std::rand() % 100;
        if (x1 - x0 == dx && y1 - y0 == dy)
            return seed;
    }
    return 0;
}

// SeedClock takes no arguments, so the wanted seed reaches it through this variable, which must be
// set before Build reads the clock.
std::time_t seedForClock = 0;
std::time_t SeedClock() { return seedForClock; }

TEST(Distance, TruncatesTowardZeroAndBuildJoinsInclusively)
{
    struct Row {
        const char* name;
        int dx, dy;     // where the second point lies from the first
        int distance;   // expected truncated distance
        int threshold;  // a Build distance to test the join against
        bool joined;
    };
    // The rows pin both roundings and the inclusive limit. Offset 4, 4 has length 5.66, which
    // truncates to 5 and so joins at threshold 5; offset -6, 0 has length 6 and does not join at
    // 5.
    const Row rows[] = {
        {"exact_3_4_5", 3, 4, 5, 5, true},
        {"exact_3_4_5_one_short", 3, 4, 5, 4, false},
        {"truncated_4_4", 4, 4, 5, 5, true},
        {"just_beyond_6_0", -6, 0, 6, 5, false},
        {"coincident", 0, 0, 0, 1, true},
        {"negative_dx_dy", -30, -40, 50, 50, true},
        {"truncated_70_70", 70, 70, 98, 98, true},
        {"opposite_corners", 99, 99, 140, 100, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TGraph graph;
        // A negative offset starts from 99 and others from 0, which keeps both points in Build's
        // range of 0 to 99: -30, -40 goes from (99, 99) to (69, 59).
        const int x = row.dx < 0 ? 99 : 0, y = row.dy < 0 ? 99 : 0;
        Place(graph, {{x, y}, {x + row.dx, y + row.dy}});
        EXPECT_EQ(graph.Distance(0, 1), row.distance);
        EXPECT_EQ(graph.Distance(1, 0), row.distance);

        // Build itself decides the join, for a seed that puts its two points at this offset.
        if (std::abs(row.dx) > 70 || std::abs(row.dy) > 70)
            continue;  // such a seed is too rare to look for
        // The offset 70, 70 leaves 30 * 30 placements out of 100 million, about one seed in
        // 111,000, well inside the search. The offset 99, 99 leaves a single placement, which the
        // search could easily miss.
        seedForClock = SeedPlacing(row.dx, row.dy);
        ASSERT_NE(seedForClock, 0) << "no seed places two points at this offset";
        ClockGuard clock(SeedClock);
        graph.Build(2, row.threshold);
        // Confirms that Build really drew the offset searched for; otherwise the join checks below
        // would be judging another pair of points.
        ASSERT_EQ(graph.vertices[1].x - graph.vertices[0].x, row.dx);
        ASSERT_EQ(graph.vertices[1].y - graph.vertices[0].y, row.dy);
        EXPECT_EQ(graph.IsAdjacent(0, 1), row.joined);
        EXPECT_EQ(graph.IsAdjacent(1, 0), row.joined);
    }
}

TEST(Build, EmptyGraphStillReseeds)
{
    ClockGuard clock(FrozenClock);
    std::srand(static_cast<unsigned>(FrozenClock()));
    // The first number after seeding is the fingerprint. Seeing it again after Build(0, 50) shows
    // both that Build reseeded and that it drew nothing for an empty graph.
    const int first = std::rand();
    std::srand(99);  // move the generator somewhere else
    std::rand();
    TGraph graph;
    graph.Build(0, 50);
    EXPECT_EQ(graph.count, 0);
    EXPECT_EQ(std::rand(), first) << "Build(0, d) did not reseed from the clock";
}

TEST(Build, OneVertexHasNoNeighbours)
{
    TGraph graph;
    // A vertex is at distance 0 from itself, within the threshold of 100, so an empty list also
    // shows that Build does not join a vertex to itself.
    graph.Build(1, 100);
    ASSERT_EQ(graph.count, 1);
    EXPECT_EQ(graph.vertices[0].neighbours, nullptr);
    EXPECT_GE(graph.vertices[0].x, 0);
    EXPECT_LT(graph.vertices[0].x, 100);
}

TEST(Build, DrawsXThenYVertexByVertexFromTheSeed)
{
    ClockGuard clock(FrozenClock);
    TGraph graph;
    graph.Build(6, 30);
    // Seeding has to come after Build, which uses the same global generator; from here the loop
    // replays its draws in order.
    std::srand(static_cast<unsigned>(FrozenClock()));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(graph.vertices[i].x, std::rand() % 100) << "vertex " << i;
        EXPECT_EQ(graph.vertices[i].y, std::rand() % 100) << "vertex " << i;
    }
}

TEST(Build, SameSecondGivesSameGraph)
{
    // With the real clock: two builds that start within one calendar second must agree.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Read before both builds, so an unchanged second afterwards means both were seeded alike.
        const std::time_t before = std::time(nullptr);
        TGraph a, b;
        a.Build(20, 25);
        b.Build(20, 25);
        if (std::time(nullptr) != before)
            continue;  // a second boundary fell between them; try again
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(a.vertices[i].x, b.vertices[i].x);
            EXPECT_EQ(a.vertices[i].y, b.vertices[i].y);
            EXPECT_EQ(List(a, i), List(b, i));
        }
        return;
    }
    FAIL() << "could not make two builds within one second";
}

TEST(Build, RebuildReplacesEverything)
{
    ClockGuard clock(TickingClock);
    TGraph graph;
    graph.Build(20, 100);
    // The smaller graph follows a dense one, so a neighbour node left over from the first build
    // could show as an index of 3 or more.
    graph.Build(3, 0);
    EXPECT_EQ(graph.count, 3);
    for (int i = 0; i < 3; ++i)
        for (int j : List(graph, i))
            EXPECT_LT(j, 3);
}

TEST(Lists, NewNodesGoToTheHead)
{
    TGraph graph;
    Place(graph, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    // Calls Connect(0, 2), Connect(1, 2), Connect(2, 3) and Connect(2, 4), the smaller index
    // first. Vertex 2 gains 0, 1, 3 and 4 in that order, so its list reads backwards.
    for (int j : {0, 1, 3, 4})
        graph.Connect(j < 2 ? j : 2, j < 2 ? 2 : j);
    EXPECT_EQ(List(graph, 2), (std::vector<int>{4, 3, 1, 0}));
    EXPECT_TRUE(graph.IsAdjacent(2, 0));
    EXPECT_TRUE(graph.IsAdjacent(0, 2));
    EXPECT_FALSE(graph.IsAdjacent(0, 1));
    EXPECT_FALSE(graph.IsAdjacent(2, 2));
}

// Every random build, checked against integer arithmetic.
TEST(Build, InvariantsOverManyRandomBuilds)
{
    ClockGuard clock(TickingClock);
    for (int run = 0; run < 2000; ++run) {
        const int n = 1 + run % 20;
        // 37 shares no factor with 100, so d takes each value from 1 to 100 once in every 100 runs
        // while n cycles through 1 to 20. Run 3, for example, has n 4 and d 12.
        const int d = 1 + (run * 37) % 100;
        TGraph graph;
        graph.Build(n, d);
        ASSERT_EQ(graph.count, n);
        for (int i = 0; i < n; ++i) {
            const TVertex& v = graph.vertices[i];
            ASSERT_TRUE(v.x >= 0 && v.x < 100 && v.y >= 0 && v.y < 100);
            const std::vector<int> list = List(graph, i);
            // Strict decrease also rules out duplicate neighbours. Writing k + 1 < size keeps an
            // empty list from wrapping the unsigned size below zero.
            for (std::size_t k = 0; k + 1 < list.size(); ++k)
                ASSERT_GT(list[k], list[k + 1]) << "list of " << i << " not strictly decreasing";
            for (int j = 0; j < n; ++j) {
                const TVertex& w = graph.vertices[j];
                const int dx = v.x - w.x, dy = v.y - w.y;
                // The i != j test is needed because a vertex's distance to itself is 0, which
                // would otherwise count as near.
                const bool near = i != j && IntegerSqrt(dx * dx + dy * dy) <= d;
                ASSERT_EQ(graph.IsAdjacent(i, j), near) << i << "-" << j << " at d " << d;
                ASSERT_EQ(graph.IsAdjacent(j, i), near);
            }
        }
    }
}

TEST(Components, HandMadeCases)
{
    struct Row {
        const char* name;
        int n;
        std::vector<std::pair<int, int>> edges;
        std::vector<int> labels;
        int components;
    };
    // Labels are numbered by the lowest vertex of each component: with edges 0-2 and 1-3, vertex 0
    // opens label 0 and vertex 1 opens label 1, giving 0, 1, 0, 1.
    const Row rows[] = {
        {"empty", 0, {}, {}, 0},
        {"no_edges", 4, {}, {0, 1, 2, 3}, 4},
        {"chain", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {0, 0, 0, 0, 0}, 1},
        {"reversed_chain", 4, {{3, 2}, {2, 1}, {1, 0}}, {0, 0, 0, 0}, 1},
        {"interleaved_pairs", 4, {{0, 2}, {1, 3}}, {0, 1, 0, 1}, 2},
        {"single_edge_3_4", 5, {{3, 4}}, {0, 1, 2, 3, 3}, 4},
        {"cycle_and_loner", 5, {{0, 4}, {4, 2}, {2, 0}}, {0, 1, 0, 2, 0}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TGraph graph;
        // All vertices share one position, which does not matter here: only the edges listed in
        // the row are connected.
        Place(graph, std::vector<std::pair<int, int>>(static_cast<std::size_t>(row.n), {0, 0}));
        for (auto [i, j] : row.edges)
            graph.Connect(i, j);
        int k = -1;
        EXPECT_EQ(Labels(graph, &k), row.labels);
        EXPECT_EQ(k, row.components);
        EXPECT_EQ(Labels(graph), row.labels) << "a second call must give the same labels";
    }
}

TEST(Components, EmptyGraphNeedsNoArray)
{
    TGraph graph;
    graph.Build(0, 0);
    // With no vertices there is no label to write, so a null array must be accepted and the count
    // must be 0.
    EXPECT_EQ(graph.CountComponents(nullptr), 0);
}

// Boost's own depth-first labelling over the same edges is the oracle.
TEST(Components, AgreeWithBoostGraph)
{
    ClockGuard clock(TickingClock);
    for (int run = 0; run < 2000; ++run) {
        const int n = 1 + run % 20;
        const int d = 1 + (run * 13) % 60;
        TGraph graph;
        graph.Build(n, d);

        boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS> oracle(n);
        // An edge stands in the lists of both its ends; taking only neighbours above i hands it to
        // Boost once.
        for (int i = 0; i < n; ++i)
            for (const TNeighbour* node = graph.vertices[i].neighbours; node; node = node->next)
                if (node->index > i)
                    boost::add_edge(i, node->index, oracle);
        std::vector<int> expected(static_cast<std::size_t>(n));
        const int expectedCount = static_cast<int>(boost::connected_components(oracle, expected.data()));
        // Renumber Boost's components by first appearance, the order ours must follow.
        std::map<int, int> renumber;
        // The map's size is read before insertion, so a new label gets the next free number, while
        // a known one keeps its first. Labels 2, 0, 2, 1 become 0, 1, 0, 2.
        for (int& label : expected)
            label = renumber.try_emplace(label, static_cast<int>(renumber.size())).first->second;

        int k = -1;
        ASSERT_EQ(Labels(graph, &k), expected) << "run " << run << ", n " << n << ", d " << d;
        ASSERT_EQ(k, expectedCount);
    }
}

}  // namespace
