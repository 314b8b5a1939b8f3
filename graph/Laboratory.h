// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's model, up to 1,000 points: the window's points from a seed, two boundaries and
// three distances, every pair within the largest distance in the order in which the distance
// joins them, and each distance's components, with colours that depend on the points, the model
// and the distance alone. Plain C++, no Qt.
#pragma once

#include "Model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The laboratory's model, at the numbers it opens with; and the distance it opens at.
constexpr int LabStartDistance = 10;

struct TLabModel {
    int points = 100;
    unsigned seed = 1;
    TGeometry geometry;
};

struct TLabPoint {
    std::int16_t x, y;
};

// A pair's distance, a whole number, under the model's geometry.
int PairDistance(TLabPoint a, TLabPoint b, TGeometry geometry);

// The model's points, as the window places them from the seed (rand after srand, x then y for each
// point, each modulo 100), and every pair of them at most the largest distance apart, in order of
// joining: by distance, then by the smaller point's number, then by the larger's.
class TLabPairs {
public:
    struct TPair {
        std::uint16_t a, b;  // a < b
        std::uint8_t distance;
        // The first distance that joins it: two points on one place are joined from the first.
        int JoinedFrom() const { return distance < 1 ? 1 : distance; }
    };

    explicit TLabPairs(const TLabModel& model);

    const TLabModel& Model() const { return model; }
    const std::vector<TLabPoint>& Points() const { return points; }
    const std::vector<TPair>& Pairs() const { return pairs; }
    // How many of the pairs are joined at distance d, 0 to the largest distance: a prefix.
    std::size_t JoinedAt(int d) const { return within[static_cast<std::size_t>(d)]; }

private:
    TLabModel model;
    std::vector<TLabPoint> points;
    std::vector<TPair> pairs;
    std::vector<std::size_t> within;  // pairs at a distance up to each
};

// The components at one distance, found by joining the pairs in their order. A colour is a number
// that the joins give it: two single points joined make a component of the next number in turn,
// and a merge keeps the number of the larger (of two of one size, of the one with the smaller
// point number), so that a component that does not merge keeps its number as the distance grows.
struct TLabComponents {
    // The components numbered from 0 in ascending order of their smallest point, as the window's
    // graph numbers them; each point's, and each one's size and colour number (the palette's colours
    // taken in turn, -1 for a single point).
    std::vector<std::int32_t> componentOf;
    std::vector<std::int32_t> sizes;
    std::vector<std::int32_t> colourNumbers;
    std::int32_t largest = 0;   // the largest component; of two of one size, the one with the smaller point number
    std::int32_t isolated = 0;  // the points alone
    std::size_t edges = 0;      // the pairs joined

    std::size_t Count() const { return sizes.size(); }
    bool OnePiece() const { return sizes.size() == 1; }
};

TLabComponents ComponentsAt(const TLabPairs& pairs, int distance);

// The joins one pair at a time, in the pairs' order, from none to every pair within the largest
// distance: after k steps, the graph of the first k pairs, with the colours their joins give.
class TLabSteps {
public:
    explicit TLabSteps(const TLabPairs& pairs);

    std::size_t Done() const { return done; }
    std::size_t Total() const { return pairs.JoinedAt(LargestDistance); }
    std::size_t Pieces() const { return pieces; }
    // Joins the next pair, whether or not it joins two components: true where it did. False,
    // changing nothing, once every pair is joined.
    bool Step();
    // Steps until done pairs are joined, from none again where more are.
    void StepTo(std::size_t joined);
    // The pair that joined the last two components, once the graph is in one piece.
    std::optional<std::size_t> LastJoin() const { return lastJoin; }
    TLabComponents Components() const;

private:
    void Restart();
    std::int32_t Find(std::int32_t v) const;

    const TLabPairs& pairs;
    std::size_t done = 0, pieces = 0;
    std::int32_t nextColour = 0;
    std::optional<std::size_t> lastJoin;
    // The union-find, each root holding its component's size, smallest point and colour.
    mutable std::vector<std::int32_t> parent;
    std::vector<std::int32_t> size, smallest, colour;
};

// The components by size, bin k holding those of 2^k to 2^(k+1) - 1 points: 1, 2-3, 4-7, ...,
// 512-1023; each bin counting its components, or the points in them.
constexpr std::size_t SizeBins = 10;
enum class THistogramCount { Components, Points };
std::array<std::int32_t, SizeBins> SizeHistogram(const TLabComponents& components, THistogramCount count = THistogramCount::Components);
std::size_t SizeBin(std::int32_t size);

// The first distance, from 1 to the largest, at which the graph is in one piece, read off the
// pair that joins its last two components; 0 where it is not at the largest.
int FirstDistanceInOnePiece(const TLabPairs& pairs);
