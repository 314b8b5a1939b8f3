// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The model that the window's graph and the sweep share, said once: points on a square grid of
// whole numbers, a pair joined when its distance, cut to a whole number, is at most the connection
// distance. The window draws its points with the C library's rand and measures with hypot; the
// sweep has exact equivalents of its own, which must give the same: its generator the numbers of
// rand after srand with the same seed, and its test of a pair dx * dx + dy * dy < (D + 1) * (D + 1)
// exactly where (int) hypot(dx, dy) <= D (the sweep's tests compare the two). Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The grid's points lie in 0 .. GridSide - 1 on each axis.
constexpr std::int32_t GridSide = 100;

// The largest connection distance: the window's field's maximum (the entry checks the two agree
// when it is built) and the last distance a sweep covers.
constexpr int LargestDistance = 100;

// Beyond the window, where the grid ends: at its sides, or, on the torus, nowhere, a pair's offset on each axis the
// shorter way round.
enum class TBoundary { Square, Torus };
// How a pair's distance is measured: the window's (int) hypot of the offsets, their sum, or the
// larger of the two.
enum class TNorm { Euclid, Manhattan, Chebyshev };

// The model's geometry: where the points lie and how a pair's distance is measured, the window's
// square and (int) hypot unless said otherwise.
struct TGeometry {
    TBoundary boundary = TBoundary::Square;
    TNorm norm = TNorm::Euclid;
    bool operator==(const TGeometry&) const = default;
};

// Each boundary and norm with its word, which the command line and the graph's data write, and its
// name as the laboratory shows it (Russian, in UTF-8), in the order the laboratory lists them.
template <class T>
struct TNamed {
    T value;
    std::string_view word;
    std::string_view shown;
};
inline constexpr std::array<TNamed<TBoundary>, 2> BoundaryNames{{
    {TBoundary::Square, "square", "квадрат"},
    {TBoundary::Torus, "torus", "тор"},
}};
inline constexpr std::array<TNamed<TNorm>, 3> NormNames{{
    {TNorm::Euclid, "euclid", "евклидово"},
    {TNorm::Manhattan, "manhattan", "манхэттенское"},
    {TNorm::Chebyshev, "chebyshev", "Чебышёва"},
}};

template <class T, std::size_t N>
constexpr const TNamed<T>& NamesOf(const std::array<TNamed<T>, N>& table, T value)
{
    for (const TNamed<T>& names : table)
        if (names.value == value)
            return names;
    return table.front();
}
constexpr const TNamed<TBoundary>& NamesOf(TBoundary boundary) { return NamesOf(BoundaryNames, boundary); }
constexpr const TNamed<TNorm>& NamesOf(TNorm norm) { return NamesOf(NormNames, norm); }

// The value a word names, none where it names none.
template <class T, std::size_t N>
constexpr std::optional<T> Named(const std::array<TNamed<T>, N>& table, std::string_view word)
{
    for (const TNamed<T>& names : table)
        if (names.word == word)
            return names.value;
    return std::nullopt;
}

// A pair's offset on one axis from its two coordinates: on the torus the shorter way round.
constexpr int AxisOffset(int a, int b, TBoundary boundary)
{
    const int offset = a < b ? b - a : a - b;
    return boundary == TBoundary::Torus && GridSide - offset < offset ? GridSide - offset : offset;
}

// (int) hypot(dx, dy), as the window truncates a pair's distance, for an offset between two points
// of the grid, read off the squared distance with no floating point.
std::int32_t TruncatedDistance(std::int32_t dx, std::int32_t dy);
// Its table: at dx * dx + dy * dy, the largest k with k * k at most that, for offsets of the grid.
const std::uint8_t* TruncatedBySquare();

// A pair's distance, a whole number, from its offsets on the two axes under the norm.
int OffsetDistance(int dx, int dy, TNorm norm);

// The most points beyond the window's field: for the sweep and the graph's data, enough for the
// step from "rarely in one piece" to "almost always" to show how it sharpens as points are added.
constexpr int MaxPointsBeyondWindow = 1000;

// The numbers of the C library's rand() after srand(seed), computed here, on a state of its own, so
// that the sweep's threads and the laboratory draw points as the window draws its graph's: glibc's
// additive generator over 31 words (each new word the sum of the words 31 and 3 places back,
// given without its lowest bit), its words first filled by the multiplier 16807 modulo 2^31 - 1
// and then stepped 310 times.
class TRandom {
public:
    static constexpr int Words = 31;

    explicit TRandom(unsigned seed)
    {
        SeedWords(seed, state);
        for (int i = 0; i < 10 * Words; ++i)
            Next();
    }

    // The generator's first words, as srand(seed) fills them.
    static void SeedWords(unsigned seed, std::uint32_t* words)
    {
        if (seed == 0)
            seed = 1;  // as the C library takes it
        // The seed as a signed word, as the C library holds it: a seed past 2^31 is negative here.
        std::int32_t word = static_cast<std::int32_t>(seed);
        words[0] = static_cast<std::uint32_t>(word);
        for (int i = 1; i < Words; ++i) {
            // 16807 * word modulo 2^31 - 1, without passing 31 bits.
            const long high = word / 127773, low = word % 127773;
            long next = 16807 * low - 2836 * high;
            if (next < 0)
                next += 2147483647;
            word = static_cast<std::int32_t>(next);
            words[i] = static_cast<std::uint32_t>(word);
        }
    }

    int Next()
    {
        const std::uint32_t value = state[front] + state[rear];
        state[front] = value;
        front = front + 1 == Words ? 0 : front + 1;
        rear = rear + 1 == Words ? 0 : rear + 1;
        return static_cast<int>(value >> 1);
    }

    // In 0 .. n - 1 as the window takes it, the number modulo n.
    std::int32_t Below(std::int32_t n) { return static_cast<std::int32_t>(Next() % n); }

private:
    std::uint32_t state[Words];
    int front = 3, rear = 0;  // the word that takes the sum, and the one 3 places behind it
};
