// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Model.h"

#include <algorithm>
#include <array>

namespace {

// Turns a pair's offsets on the two axes into a whole-number distance, the Euclidean one looked up
// in a table of integer square roots that is filled once. The last index, 2 * 99 * 99 = 19602,
// holds 140, which fits a byte.
const std::array<std::uint8_t, 2 * (GridSide - 1) * (GridSide - 1) + 1> BySquare = [] {
    std::array<std::uint8_t, 2 * (GridSide - 1) * (GridSide - 1) + 1> table{};
    int k = 0;
    for (std::size_t squared = 0; squared < table.size(); ++squared) {
        // squared only grows, so k never has to go back: 8 leaves it at 2 and 9 raises it to 3.
        while (static_cast<std::size_t>((k + 1) * (k + 1)) <= squared)
            ++k;
        table[squared] = static_cast<std::uint8_t>(k);
    }
    return table;
}();

}  // namespace

const std::uint8_t* TruncatedBySquare()
{
    return BySquare.data();
}

std::int32_t TruncatedDistance(std::int32_t dx, std::int32_t dy)
{
    // Squaring drops the signs, and offsets of at most 99 either way keep the index inside the
    // table.
    return BySquare[static_cast<std::size_t>(dx * dx + dy * dy)];
}

int OffsetDistance(int dx, int dy, TNorm norm)
{
    switch (norm) {
    case TNorm::Manhattan:
        return dx + dy;
    case TNorm::Chebyshev:
        return std::max(dx, dy);
    case TNorm::Euclid:
        break;
    }
    return TruncatedDistance(dx, dy);
}
