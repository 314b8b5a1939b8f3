// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep held against the plain way of answering it: every graph built apart, as the window
// builds its graph, and labelled, at every distance.
#include "OneCpu.h"
#include "Sweep.h"
#include "SweepKernel.h"
#include "SweepCsv.h"
#include "SweepByBuilding.h"
#include "SweepBySorting.h"
#include "Unit2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The same rows as the oracle's, as doubles: one and two points; trial counts on either side of a
// batch of 16 trials and of two; a batch whose seeds pass 2^31 - 1 and 2^31 (the C library holds a
// seed past 2^31 as a negative word); up to 200 points, where many trials are in one piece early.
TEST(Sweep, GivesTheRowsOfBuildingEveryGraph)
{
    struct Row {
        int trials, points;
        unsigned seed;
    };
    const Row rows[] = {{5, 1, 9}, {40, 2, 1000}, {31, 5, 1}, {15, 20, 42}, {16, 20, 43}, {17, 20, 44}, {33, 20, 2147483630u},
                        {32, 64, 8}, {15, 100, 123456}, {6, 200, 3}, {4, 200, 4294967290u}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.trials << " trials of " << row.points << " points from seed " << row.seed);
        const std::vector<TSweepRow> want = SweepByBuildingEveryGraph(row.trials, row.points, row.seed);
        // One thread takes its trials in whole batches; three, in runs of a few trials.
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << threads << " threads");
            const std::vector<TSweepRow> got = Sweep(row.trials, row.points, row.seed, threads);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                SCOPED_TRACE(want[i].distance);
                EXPECT_EQ(got[i].points, row.points);
                EXPECT_EQ(got[i].distance, want[i].distance);
                EXPECT_EQ(got[i].connectedShare, want[i].connectedShare);
                EXPECT_EQ(got[i].meanComponents, want[i].meanComponents);
                EXPECT_EQ(got[i].meanLargest, want[i].meanLargest);
                EXPECT_EQ(got[i].trials, row.trials);
                EXPECT_EQ(got[i].connected, want[i].connected);
            }
        }
    }
}

// Either side of the change from the trees found in a batch's lanes to each trial's alone, at 450
// points, and at 1,000, on the baseline's path and the wide units', the same rows as sorting every
// pair of every trial and joining them in that order (building every graph apart would take
// minutes here); 17 trials, a batch and one more.
TEST(Sweep, GivesTheRowsOfSortingEveryPairWhereTheWayChanges)
{
    for (const TVectorPath path : {TVectorPath::Baseline, TVectorPath::Wide}) {
        if (!UseVectorPathForTests(path))
            continue;  // not here: the CPU has no AVX2
        for (const int points : {449, 450, 451, 1000}) {
            SCOPED_TRACE(testing::Message() << points << " points on the " << (path == TVectorPath::Wide ? "wide" : "baseline") << " path");
            const int trials = points == 1000 ? 3 : 17;
            std::ostringstream got, want;
            WriteSweepCsv(got, Sweep(trials, points, 1000 + static_cast<unsigned>(points), 1));
            WriteSweepCsv(want, SweepBySortingEveryPair(trials, points, 1000 + static_cast<unsigned>(points)));
            EXPECT_EQ(got.str(), want.str());
        }
    }
}

// The torus and the other two norms: the rows of building every graph apart with the oracle's own
// distance, in a batch's lanes and across a batch; and past 450 points, each trial's tree alone,
// those of sorting every pair, on both paths.
TEST(Sweep, TheTorusAndTheOtherNormsGiveTheOraclesRows)
{
    const TGeometry models[] = {{TBoundary::Square, TNorm::Manhattan}, {TBoundary::Square, TNorm::Chebyshev}, {TBoundary::Torus, TNorm::Euclid},
                                  {TBoundary::Torus, TNorm::Manhattan},  {TBoundary::Torus, TNorm::Chebyshev}};
    for (const TGeometry& model : models) {
        SCOPED_TRACE(testing::Message() << NamesOf(model.boundary).word << ", " << NamesOf(model.norm).word);
        TSweepOptions options;
        options.geometry = model;
        for (const auto& [trials, points] : {std::pair{17, 20}, std::pair{3, 70}}) {
            SCOPED_TRACE(testing::Message() << trials << " trials of " << points << " points");
            std::ostringstream got, want;
            options.threads = 2;
            WriteSweepCsv(got, Sweep(trials, points, 5, options));
            WriteSweepCsv(want, SweepByBuildingEveryGraph(trials, points, 5, model));
            EXPECT_EQ(got.str(), want.str());
        }
        for (const TVectorPath path : {TVectorPath::Baseline, TVectorPath::Wide}) {
            if (!UseVectorPathForTests(path))
                continue;  // not here: the CPU has no AVX2
            for (const int points : {449, 451}) {
                SCOPED_TRACE(testing::Message() << points << " points on the " << (path == TVectorPath::Wide ? "wide" : "baseline") << " path");
                std::ostringstream got, want;
                options.threads = 1;
                WriteSweepCsv(got, Sweep(3, points, 9, options));
                WriteSweepCsv(want, SweepBySortingEveryPair(3, points, 9, model));
                EXPECT_EQ(got.str(), want.str());
            }
        }
    }
}

// A sweep stopped part of the way gives the rows of its trials 0 .. k - 1, those of a sweep of k
// trials, as does each partial tally it reports on the way; stopped before it starts, none.
TEST(Sweep, AStoppedSweepGivesTheRowsOfItsFirstTrials)
{
    constexpr int trials = 100000, points = 1000;  // far more than a tenth of a second takes
    constexpr unsigned seed = 31;
    std::atomic<bool> stop{false};
    std::vector<TSweepRow> partial;
    TSweepOptions options;
    options.threads = 4;
    options.stop = &stop;
    options.partial = [&](const std::vector<TSweepRow>& rows) {
        if (partial.empty() && !rows.empty()) {
            partial = rows;
            stop = true;
        }
    };
    const std::vector<TSweepRow> rows = Sweep(trials, points, seed, options);
    ASSERT_FALSE(rows.empty()) << "a trial was finished before the stop, yet no rows came back";
    const long long k = rows.front().trials;
    EXPECT_LT(k, trials) << "the sweep did not stop";
    std::ostringstream got, want;
    WriteSweepCsv(got, rows);
    WriteSweepCsv(want, Sweep(static_cast<int>(k), points, seed, 1));
    EXPECT_EQ(got.str(), want.str()) << "the rows of " << k << " trials";
    ASSERT_FALSE(partial.empty());
    std::ostringstream reported, remade;
    WriteSweepCsv(reported, partial);
    WriteSweepCsv(remade, Sweep(static_cast<int>(partial.front().trials), points, seed, 1));
    EXPECT_EQ(reported.str(), remade.str()) << "the partial rows of " << partial.front().trials << " trials";

    EXPECT_TRUE(Sweep(trials, points, seed, options).empty());
}

// The baseline's loops and the wide units' give the same rows, on either side of where the way
// changes and of a batch's 16 trials; a CPU without the wide units says so.
TEST(Sweep, TheBaselineAndTheWideUnitsGiveTheSameRows)
{
    if (!UseVectorPathForTests(TVectorPath::Wide))
        GTEST_SKIP() << "not here: this CPU has no AVX2";
    for (const int points : {2, 20, 100, 449, 450, 1000}) {
        SCOPED_TRACE(points);
        const int trials = points < 450 ? 17 : 4;
        std::ostringstream baseline, wide;
        ASSERT_TRUE(UseVectorPathForTests(TVectorPath::Baseline));
        WriteSweepCsv(baseline, Sweep(trials, points, 77, 1));
        ASSERT_TRUE(UseVectorPathForTests(TVectorPath::Wide));
        WriteSweepCsv(wide, Sweep(trials, points, 77, 1));
        EXPECT_EQ(baseline.str(), wide.str());
    }
}

// One thread and many write the same bytes: each distance's counts are whole numbers, summed.
TEST(Sweep, AnyNumberOfThreadsWritesTheSameCsv)
{
    for (const int points : {20, 300, 500}) {
        SCOPED_TRACE(points);
        std::ostringstream one, many;
        WriteSweepCsv(one, Sweep(200, points, 77, 1));
        WriteSweepCsv(many, Sweep(200, points, 77, 7));
        EXPECT_EQ(one.str(), many.str());
    }
}

// Without --threads the sweep takes the CPUs the process may run on, as its affinity mask has
// them, not the machine's (a process under taskset -c 0 gets one).
TEST(Sweep, CountsTheCpusOfTheAffinityMask)
{
    int before = 0;
    {
        const TOneCpu one;
        ASSERT_TRUE(one.Held());
        before = one.Before();
        EXPECT_EQ(UsableCpus(), 1);
    }
    EXPECT_EQ(UsableCpus(), before);
}

// Each trial's generator gives what the C library's rand gives after srand with the same seed.
TEST(Sweep, ItsGeneratorIsTheCLibrarysRand)
{
    for (const unsigned seed : {0u, 1u, 2u, 42u, 1'700'000'000u, 4294967295u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        TRandom random(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(random.Next(), std::rand()) << "number " << i;
    }
    for (unsigned seed = 100; seed < 2100; ++seed) {
        std::srand(seed);
        TRandom random(seed);
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(random.Next(), std::rand()) << "seed " << seed << ", number " << i;
    }
}

// The truncated distance read off the squared one is the window's (int) hypot for every offset
// between two points of the grid, and so joins at D exactly where dx² + dy² < (D + 1)².
TEST(Sweep, TruncatesDistancesAsTheWindowDoes)
{
    for (int dx = -99; dx <= 99; ++dx)
        for (int dy = -99; dy <= 99; ++dy) {
            const int window = static_cast<int>(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
            ASSERT_EQ(TruncatedDistance(dx, dy), window) << dx << ", " << dy;
            for (int d = 0; d <= 141; ++d)
                ASSERT_EQ(dx * dx + dy * dy < (d + 1) * (d + 1), window <= d) << dx << ", " << dy << " at " << d;
        }
}

// The CSV's numbers read back as the very doubles of the rows.
TEST(Sweep, WritesEachNumberAsTheShortestTextOfItsDouble)
{
    const std::vector<TSweepRow> rows{{7, 1, 1.0 / 3, 2.0 / 3, 0.1, 3, 1, 2.5}, {7, 2, 0, 1e-5, 123456.78901234567, 3, 0, 1e-300}};
    std::ostringstream csv;
    WriteSweepCsv(csv, rows);
    // 1 of 3 and 0 of 3: the Wilson interval's bounds as their formula gives them in doubles.
    EXPECT_EQ(csv.str(), "points,distance,connected_share,mean_components,mean_largest,connected_low,connected_high,expected_isolated\n"
                         "7,1,0.3333333333333333,0.6666666666666666,0.1,0.06149194472039615,0.7923403991979523,2.5\n"
                         "7,2,0,1e-05,123456.78901234567,0,0.5614970317550455,1e-300\n");
}

// One point is always one piece; its only component has that point.
TEST(Sweep, OnePointIsAlwaysOnePiece)
{
    const std::vector<TSweepRow> rows = Sweep(30, 1, 7);
    ASSERT_EQ(rows.size(), 100u);
    for (const TSweepRow& row : rows) {
        SCOPED_TRACE(row.distance);
        EXPECT_EQ(row.connectedShare, 1.0);
        EXPECT_EQ(row.meanComponents, 1.0);
        EXPECT_EQ(row.meanLargest, 1.0);
    }
}

// Two points join exactly when the distance reaches theirs: the share at d is the share of trials
// whose pair lies at most d apart, counted here from each trial's two points alone.
TEST(Sweep, TwoPointsJoinWhenTheDistanceReachesTheirs)
{
    constexpr int trials = 400;
    constexpr unsigned seed = 1000;
    std::vector<int> apart;
    for (int t = 0; t < trials; ++t) {
        TGraph pair;
        pair.Build(2, 0, seed + static_cast<unsigned>(t));
        const int dx = pair.vertices[0].x - pair.vertices[1].x, dy = pair.vertices[0].y - pair.vertices[1].y;
        apart.push_back(static_cast<int>(std::sqrt(dx * dx + dy * dy)));
    }
    const std::vector<TSweepRow> rows = Sweep(trials, 2, seed);
    for (const TSweepRow& row : rows) {
        SCOPED_TRACE(row.distance);
        const auto joined = std::count_if(apart.begin(), apart.end(), [&row](int d) { return d <= row.distance; });
        EXPECT_DOUBLE_EQ(row.connectedShare, static_cast<double>(joined) / trials);
        EXPECT_DOUBLE_EQ(row.meanComponents, 2.0 - static_cast<double>(joined) / trials);
        EXPECT_DOUBLE_EQ(row.meanLargest, 1.0 + static_cast<double>(joined) / trials);
    }
}

// With each trial's points kept as the distance grows, the share never falls and the components
// only merge; by distance 100 only pairs more than 100 apart, across the grid, stay apart.
TEST(Sweep, TheShareOnlyGrows)
{
    const std::vector<TSweepRow> rows = Sweep(60, 20, 3);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].distance);
        EXPECT_GE(rows[i].connectedShare, rows[i - 1].connectedShare);
        EXPECT_LE(rows[i].meanComponents, rows[i - 1].meanComponents);
        EXPECT_GE(rows[i].meanLargest, rows[i - 1].meanLargest);
    }
    EXPECT_EQ(rows.front().connectedShare, 0.0);
    EXPECT_GT(rows.back().connectedShare, 0.9);
}

}  // namespace
