// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What the sweep's plot and table add to its counts: the Wilson interval, the model's expected
// lonely points, the half-way distance and the scaled distance.
#include "OracleDistance.h"
#include "Theory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Against the published values of the 95 % Wilson interval (to four places), and its edges.
TEST(Theory, WilsonIntervalHasItsPublishedValues)
{
    struct Case {
        long long successes, trials;
        double low, high;
    };
    for (const Case& c : {Case{5, 10, 0.2366, 0.7634}, Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{1, 20, 0.0089, 0.2361},
                          Case{81, 263, 0.2553, 0.3662}}) {
        SCOPED_TRACE(testing::Message() << c.successes << " of " << c.trials);
        const TInterval band = WilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(band.low, c.low, 5e-5);
        EXPECT_NEAR(band.high, c.high, 5e-5);
    }
    // None of none and all of all stay inside 0 .. 1 exactly.
    EXPECT_EQ(WilsonInterval(0, 1000).low, 0.0);
    EXPECT_EQ(WilsonInterval(1000, 1000).high, 1.0);
}

// The expected lonely points against a direct count: each position's neighbourhood counted by
// trying every position near it (the distances small enough that nothing farther can be within),
// on the torus every position of the grid around one of them, its neighbourhood the same
// everywhere.
TEST(Theory, ExpectedIsolatedIsTheDirectCount)
{
    const auto area = [](int px, int py, int distance, const TGeometry& model, int reach) {
        int count = 0;
        for (int qx = px - reach; qx <= px + reach; ++qx)
            for (int qy = py - reach; qy <= py + reach; ++qy)
                if (qx >= 0 && qx < 100 && qy >= 0 && qy < 100 && OracleDistance(px, py, qx, qy, model) <= distance)
                    ++count;
        return count;
    };
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus})
        for (const TNorm norm : {TNorm::Euclid, TNorm::Manhattan, TNorm::Chebyshev}) {
            const TGeometry model{boundary, norm};
            const bool torus = boundary == TBoundary::Torus;
            for (const int points : {1, 2, 7, 300}) {
                const auto theory = ExpectedIsolated(points, {boundary, norm});
                for (const int distance : torus ? std::vector<int>{0, 4, 11, 49, 50, 70, 100} : std::vector<int>{0, 4, 11}) {
                    SCOPED_TRACE(testing::Message() << (torus ? "torus " : "square ") << static_cast<int>(norm) << ", " << points << " points at "
                                                    << distance);
                    double sum = 0;
                    if (torus) {
                        sum = 1e4 * std::pow(1 - area(50, 50, distance, model, 50) / 1e4, points - 1);
                    } else {
                        for (int px = 0; px < 100; ++px)
                            for (int py = 0; py < 100; ++py)
                                sum += std::pow(1 - area(px, py, distance, model, distance) / 1e4, points - 1);
                    }
                    const double direct = points / 1e4 * sum;
                    EXPECT_NEAR(theory[static_cast<std::size_t>(distance)], direct, 1e-9 * std::max(1.0, direct));
                }
            }
        }
}

// The expected neighbours against a direct count of the grid's ordered pairs of positions within
// the distance, by their offsets: (100 - |dx|)(100 - |dy|) pairs an offset in the square, 10,000
// on the torus, each offset's distance the oracle's.
TEST(Theory, ExpectedNeighboursIsTheDirectCountOfPairs)
{
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus})
        for (const TNorm norm : {TNorm::Euclid, TNorm::Manhattan, TNorm::Chebyshev}) {
            const TGeometry model{boundary, norm};
            const bool torus = boundary == TBoundary::Torus;
            for (const int points : {1, 2, 1000}) {
                const auto theory = ExpectedNeighbours(points, model);
                for (const int distance : {0, 1, 3, 14, 50, 99, 100}) {
                    SCOPED_TRACE(testing::Message() << (torus ? "torus " : "square ") << static_cast<int>(norm) << ", " << points << " points at "
                                                    << distance);
                    long long pairs = 0;
                    for (int dx = torus ? 0 : -99; dx <= 99; ++dx)
                        for (int dy = torus ? 0 : -99; dy <= 99; ++dy)
                            if (OracleDistance(0, 0, dx, dy, model) <= distance)
                                pairs += torus ? 10000 : (100 - std::abs(dx)) * (100 - std::abs(dy));
                    const double direct = (points - 1) * static_cast<double>(pairs) / 1e8;
                    EXPECT_NEAR(theory[static_cast<std::size_t>(distance)], direct, 1e-12 * std::max(1.0, direct));
                }
            }
        }
}

// Where the share crosses one half, and what is said where it does not.
TEST(Theory, HalfWayIsInterpolatedBetweenTheDistancesAroundIt)
{
    using TKind = THalfWay::TKind;
    struct Case {
        std::vector<double> share;  // from distance 1
        TKind kind;
        double distance;
    };
    const Case cases[] = {
        {{0, 0.2, 0.5, 0.9}, TKind::Crossed, 3.0},     // exactly one half at 3
        {{0.2, 0.4, 0.8, 1}, TKind::Crossed, 2.25},    // a quarter of the way from 2 to 3
        {{0.6, 0.9, 1}, TKind::AtFirst, 1.0},          // already at the first distance
        {{0.5, 1}, TKind::AtFirst, 1.0},
        {{0, 0, 1.0 / 3, 1.0 / 3}, TKind::NotReached, 0},  // rose, never to one half
        {{0, 0, 0}, TKind::Never, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share.size() << " rows, the last " << c.share.back());
        const THalfWay half = HalfWay(c.share);
        EXPECT_EQ(half.kind, c.kind);
        if (c.kind == TKind::Crossed) {
            EXPECT_DOUBLE_EQ(half.distance, c.distance);
        }
    }
}

// The scaled distance: the radius a distance stands for over the radius at which a graph of that
// many points begins to hold together; none for a single point.
TEST(Theory, ScaledDistanceIsTheRadiusOverTheCriticalOne)
{
    // 1,000 points: r_c = 100 * sqrt(ln 1000 / (pi * 1000)) = 4.6891; distance 4 is radius 5.
    EXPECT_NEAR(*ScaledDistance(4, 1000, TNorm::Euclid), 5 / 4.6891, 1e-4);
    // The sum of the offsets: r_c = 100 * sqrt(ln 100 / 200) = 15.174; distance 15 is radius 15.5.
    EXPECT_NEAR(*ScaledDistance(15, 100, TNorm::Manhattan), 15.5 / 15.174, 1e-4);
    EXPECT_NEAR(*ScaledDistance(15, 100, TNorm::Chebyshev), 15.5 / (15.174 / std::sqrt(2.0)), 1e-4);
    EXPECT_FALSE(ScaledDistance(10, 1, TNorm::Euclid));
}

}  // namespace
