// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Theory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int Side = GridSide;
constexpr double Positions = static_cast<double>(Side) * Side;

// The largest offset w along a row dy away from a position whose positions are within distance of
// it, from the position's own; -1 where none is.
int HalfWidth(int dy, int distance, TNorm norm)
{
    if (dy > distance)
        return -1;
    switch (norm) {
    case TNorm::Manhattan:
        return distance - dy;
    case TNorm::Chebyshev:
        return distance;
    case TNorm::Euclid:
        break;
    }
    // (int) hypot(w, dy) <= distance exactly where w * w + dy * dy < (distance + 1)^2.
    const int room = (distance + 1) * (distance + 1) - 1 - dy * dy;
    int w = static_cast<int>(std::sqrt(static_cast<double>(room)));
    while (w * w > room)
        --w;
    while ((w + 1) * (w + 1) <= room)
        ++w;
    return w;
}

// The chance that the other points leave a position with area positions around it (its own
// included) alone, by the area: each worked out once, the first time it is asked for.
class TAlone {
public:
    explicit TAlone(int points) : others(points - 1), chance(static_cast<std::size_t>(Positions) + 1, -1.0) {}

    double At(int area)
    {
        double& known = chance[static_cast<std::size_t>(area)];
        if (known < 0)
            known = std::pow(1.0 - area / Positions, others);
        return known;
    }

private:
    int others;
    std::vector<double> chance;
};

// The positions within the distance of any position of the torus, its own included.
int AreaOnTorus(int distance, TNorm norm)
{
    // The row dy away (the shorter way round) once for 0 and for half the side, twice for the
    // others; along a row, 2w + 1 positions up to the whole side.
    int area = 0;
    for (int dy = 0; dy <= Side / 2; ++dy) {
        const int w = HalfWidth(dy, distance, norm);
        const int inRow = w < 0 ? 0 : std::min(Side, 2 * w + 1);
        area += (dy == 0 || dy == Side / 2 ? 1 : 2) * inRow;
    }
    return area;
}

double ExpectedOnTorus(int points, int distance, TNorm norm, TAlone& alone)
{
    return points * alone.At(AreaOnTorus(distance, norm));
}

// The ordered pairs of the square's positions within the distance, each position with itself.
long long PairsInSquare(int distance, TNorm norm)
{
    // Rows dy apart, 100 - dy pairs of them (twice for dy > 0); along them the pairs of columns
    // within the row's half width w: for column x, those from max(0, x - w) to min(99, x + w).
    long long pairs = 0;
    for (int dy = 0; dy < Side; ++dy) {
        const int w = HalfWidth(dy, distance, norm);
        if (w < 0)
            break;
        long long columns = 0;
        for (int x = 0; x < Side; ++x)
            columns += std::min(Side - 1, x + w) - std::max(0, x - w) + 1;
        pairs += (dy == 0 ? 1 : 2) * (Side - dy) * columns;
    }
    return pairs;
}

double ExpectedInSquare(int points, int distance, TNorm norm, TAlone& alone)
{
    // For each column x, f[d] the positions of the rows d away that are within the distance, and
    // A(x, y) = F[y] + F[99 - y] - f[0] by their running sums F over the rows above and below.
    // The square's four quarters are alike. The sums are taken a row at a time for every column of
    // the left half at once, as the vector units take them; the rows farther than the distance have
    // none within it, and the sums stop growing there.
    const int last = std::min(Side - 1, distance);
    std::array<std::array<int, Side / 2>, Side> running;
    for (int d = 0; d < Side; ++d) {
        auto& row = running[static_cast<std::size_t>(d)];
        if (d > last) {
            row = running[static_cast<std::size_t>(last)];
            continue;
        }
        const int w = HalfWidth(d, distance, norm);
        for (int x = 0; x < Side / 2; ++x)
            row[static_cast<std::size_t>(x)] = (d == 0 ? 0 : running[static_cast<std::size_t>(d) - 1][static_cast<std::size_t>(x)])
                                               + std::min(Side - 1, x + w) - std::max(0, x - w) + 1;
    }
    double sum = 0;
    for (int x = 0; x < Side / 2; ++x) {
        const auto column = static_cast<std::size_t>(x);
        const int own = running[0][column];
        for (int y = 0; y < Side / 2; ++y)
            sum += alone.At(running[static_cast<std::size_t>(y)][column] + running[static_cast<std::size_t>(Side - 1 - y)][column] - own);
    }
    return points / Positions * 4 * sum;
}

}  // namespace

TInterval WilsonInterval(long long successes, long long trials)
{
    if (trials <= 0)
        return {};
    const double n = static_cast<double>(trials), share = static_cast<double>(successes) / n, z2 = WilsonZ * WilsonZ;
    const double scale = 1 + z2 / n, centre = (share + z2 / (2 * n)) / scale;
    const double half = WilsonZ / scale * std::sqrt(share * (1 - share) / n + z2 / (4 * n * n));
    return {successes == 0 ? 0.0 : std::max(0.0, centre - half), successes == trials ? 1.0 : std::min(1.0, centre + half)};
}

std::array<double, LargestDistance + 1> ExpectedIsolated(int points, TGeometry geometry)
{
    std::array<double, LargestDistance + 1> expected{};
    TAlone alone(points);
    for (int d = 0; d <= LargestDistance; ++d)
        expected[static_cast<std::size_t>(d)] =
            geometry.boundary == TBoundary::Torus ? ExpectedOnTorus(points, d, geometry.norm, alone)
                                               : ExpectedInSquare(points, d, geometry.norm, alone);
    return expected;
}

std::array<double, LargestDistance + 1> ExpectedNeighbours(int points, TGeometry geometry)
{
    std::array<double, LargestDistance + 1> expected{};
    for (int d = 0; d <= LargestDistance; ++d) {
        const double pairs = geometry.boundary == TBoundary::Torus ? Positions * AreaOnTorus(d, geometry.norm)
                                                                   : static_cast<double>(PairsInSquare(d, geometry.norm));
        expected[static_cast<std::size_t>(d)] = (points - 1) * pairs / (Positions * Positions);
    }
    return expected;
}

THalfWay HalfWay(const std::vector<double>& share)
{
    const auto reached = std::find_if(share.begin(), share.end(), [](double s) { return s >= 0.5; });
    if (reached == share.end())
        return {std::any_of(share.begin(), share.end(), [](double s) { return s > 0; }) ? THalfWay::TKind::NotReached : THalfWay::TKind::Never, 0};
    if (reached == share.begin())
        return {THalfWay::TKind::AtFirst, 1};
    // The share below one half at distance i, at or above it at i + 1.
    const double below = *(reached - 1), i = static_cast<double>(reached - share.begin());
    return {THalfWay::TKind::Crossed, i + (0.5 - below) / (*reached - below)};
}

std::optional<double> ScaledDistance(double distance, int points, TNorm norm)
{
    if (points < 2)
        return std::nullopt;
    const double c = norm == TNorm::Euclid ? std::numbers::pi : norm == TNorm::Manhattan ? 2.0 : 4.0;
    const double n = points, critical = Side * std::sqrt(std::log(n) / (c * n));
    const double radius = distance + (norm == TNorm::Euclid ? 1.0 : 0.5);
    return radius / critical;
}
