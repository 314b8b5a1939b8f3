// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Laboratory.h"

#include "Model.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

// Finds which points are connected at a given distance. The pairs are built once from the seed and
// sorted by distance, so the graph at any distance is a prefix of that list. A union-find joins
// them in that order, and stopping it at the end of the prefix gives the components with their
// sizes and colours. The stepper keeps only a reference to the pair list, which must outlive it.
int PairDistance(TLabPoint a, TLabPoint b, TGeometry geometry)
{
    return OffsetDistance(AxisOffset(a.x, b.x, geometry.boundary), AxisOffset(a.y, b.y, geometry.boundary), geometry.norm);
}

TLabPairs::TLabPairs(const TLabModel& model) : model(model), within(LargestDistance + 1)
{
    TRandom random(model.seed);
    points.resize(static_cast<std::size_t>(model.points));
    for (TLabPoint& point : points) {
        // x is drawn before y, in a statement of its own: another order would give other points
        // for the same seed.
        point.x = static_cast<std::int16_t>(random.Below(GridSide));
        point.y = static_cast<std::int16_t>(random.Below(GridSide));
    }
    // Every pair's distance (those past the largest as one past it), then the pairs within the
    // largest by counting, in the order of their numbers within each distance.
    const std::size_t n = points.size();
    std::vector<std::uint8_t> distances;
    distances.reserve(n * (n - 1) / 2);
    std::array<std::size_t, LargestDistance + 3> from{};
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const int d = std::min(PairDistance(points[a], points[b], model.geometry), LargestDistance + 1);
            distances.push_back(static_cast<std::uint8_t>(d));
            ++from[static_cast<std::size_t>(d) + 1];
        }
    // Counts sit one slot up, so after the running sum from[d] is the number of pairs nearer than
    // d, the place where distance d starts. With 2 pairs at distance 0 and 3 at 1, from begins 0,
    // 2, 5 and within begins 2, 5.
    std::partial_sum(from.begin(), from.end(), from.begin());
    // Copied before the pairs are placed, since placing them moves each start along.
    for (std::size_t d = 0; d <= LargestDistance; ++d)
        within[d] = from[d + 1];
    pairs.resize(within[LargestDistance]);
    std::size_t i = 0;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b, ++i)
            if (distances[i] <= LargestDistance)
                pairs[from[distances[i]]++] = {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), distances[i]};
}

TLabSteps::TLabSteps(const TLabPairs& pairs) : pairs(pairs)
{
    Restart();
}

void TLabSteps::Restart()
{
    const std::size_t n = pairs.Points().size();
    parent.resize(n);
    std::iota(parent.begin(), parent.end(), 0);
    size.assign(n, 1);
    smallest.resize(n);
    std::iota(smallest.begin(), smallest.end(), 0);
    colour.assign(n, -1);
    done = 0;
    pieces = n;
    nextColour = 0;
    lastJoin.reset();
}

std::int32_t TLabSteps::Find(std::int32_t v) const
{
    // Each node passed is pointed at its grandparent, which shortens later look-ups; so even the
    // const methods that call this write to parent.
    while (parent[static_cast<std::size_t>(v)] != v)
        v = parent[static_cast<std::size_t>(v)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
    return v;
}

bool TLabSteps::Step()
{
    if (done >= Total())
        return false;
    // The pair counts as done even when its ends are already connected, since done is also the
    // number of edges.
    const TLabPairs::TPair& pair = pairs.Pairs()[done++];
    auto a = static_cast<std::size_t>(Find(pair.a)), b = static_cast<std::size_t>(Find(pair.b));
    if (a == b)
        return false;
    // a keeps its colour: the larger, or of two of one size the one with the smaller point.
    if (size[a] < size[b] || (size[a] == size[b] && smallest[b] < smallest[a]))
        std::swap(a, b);
    // a is the larger by now, so a size of 1 means b is single too; a component of two or more
    // already has its colour.
    if (size[a] == 1)
        colour[a] = nextColour++;  // two single points
    parent[b] = static_cast<std::int32_t>(a);
    size[a] += size[b];
    smallest[a] = std::min(smallest[a], smallest[b]);
    if (--pieces == 1)
        lastJoin = done - 1;
    return true;
}

void TLabSteps::StepTo(std::size_t joined)
{
    // Joins cannot be undone, but replaying them gives the same colours, which depend on the order
    // alone.
    if (joined < done)
        Restart();
    while (done < joined && done < Total())
        Step();
}

TLabComponents TLabSteps::Components() const
{
    const std::size_t n = pairs.Points().size();
    TLabComponents found;
    found.edges = done;
    found.componentOf.assign(n, -1);
    std::vector<std::int32_t> number(n, -1);
    for (std::size_t v = 0; v < n; ++v) {
        const auto root = static_cast<std::size_t>(Find(static_cast<std::int32_t>(v)));
        // Points are visited in ascending order, so a root is first met at its component's
        // smallest point, which fixes the numbering. The strict comparison below leaves the
        // earlier of two equal components as the largest.
        if (number[root] < 0) {
            number[root] = static_cast<std::int32_t>(found.sizes.size());
            found.sizes.push_back(size[root]);
            found.colourNumbers.push_back(colour[root]);
            if (size[root] > found.sizes[static_cast<std::size_t>(found.largest)])
                found.largest = number[root];
            found.isolated += size[root] == 1;
        }
        found.componentOf[v] = number[root];
    }
    return found;
}

TLabComponents ComponentsAt(const TLabPairs& pairs, int distance)
{
    TLabSteps steps(pairs);
    steps.StepTo(pairs.JoinedAt(distance));
    return steps.Components();
}

std::size_t SizeBin(std::int32_t size)
{
    // Size 5 reaches 2 and 4 but not 8, so it falls in bin 2; a size beyond the last bin's range
    // stays in the last bin.
    std::size_t bin = 0;
    while (bin + 1 < SizeBins && (std::int32_t{2} << bin) <= size)
        ++bin;
    return bin;
}

std::array<std::int32_t, SizeBins> SizeHistogram(const TLabComponents& components, THistogramCount count)
{
    std::array<std::int32_t, SizeBins> bins{};
    for (const std::int32_t size : components.sizes)
        bins[SizeBin(size)] += count == THistogramCount::Points ? size : 1;
    return bins;
}

int FirstDistanceInOnePiece(const TLabPairs& pairs)
{
    // A lone point has no pairs and so no last join to read the distance from.
    if (pairs.Points().size() == 1)
        return 1;
    TLabSteps steps(pairs);
    steps.StepTo(steps.Total());
    if (!steps.LastJoin())
        return 0;
    return pairs.Pairs()[*steps.LastJoin()].JoinedFrom();
}
