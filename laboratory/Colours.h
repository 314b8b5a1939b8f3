// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's colours, one can tell apart: the largest component's, the single points' and a
// palette for the rest, pairwise at least 20 apart in CIEDE2000 and at least 10 as a protanope or a
// deuteranope sees them (the tests measure it). A component's colour number takes the palette's
// colours in turn, and a mark shape of its own each time round.
#pragma once

#include <array>
#include <cstdint>

constexpr std::uint32_t LargestColour = 0xd40000;   // red
constexpr std::uint32_t IsolatedColour = 0x9a9a9a;  // grey
constexpr std::array<std::uint32_t, 8> Palette{0x22ddcc, 0x1100ee, 0x006655, 0xff11ff, 0xaadd00, 0xcc8811, 0x776699, 0xff9988};

enum class TMark { Circle, Square, Triangle, Diamond };
constexpr int Marks = 4;

constexpr std::uint32_t PaletteColour(int colour)
{
    return Palette[static_cast<std::size_t>(colour) % Palette.size()];
}

constexpr TMark MarkOf(int colour)
{
    return static_cast<TMark>(colour / static_cast<int>(Palette.size()) % Marks);
}
