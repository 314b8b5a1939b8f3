// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The model that the window's graph and the sweep share, said once: points on a square grid of
// whole numbers, a pair joined when its distance, cut to a whole number, is at most the connection
// distance. The window draws its points with the C library's rand and measures with hypot; the
// sweep has exact equivalents of its own, which must give the same: its generator the numbers of
// rand after srand with the same seed, and its test of a pair dx * dx + dy * dy < (D + 1) * (D + 1)
// exactly where (int) hypot(dx, dy) <= D (the sweep's tests compare the two). Plain C++.
#pragma once

#include <cstdint>

// The grid's points lie in 0 .. GridSide - 1 on each axis.
constexpr std::int32_t GridSide = 100;

// The largest connection distance: the window's field's maximum (the entry checks the two agree
// when it is built) and the last distance a sweep covers.
constexpr int LargestDistance = 100;

// The most points beyond the window's field: for the sweep and the graph's data, enough for the
// step from "rarely in one piece" to "almost always" to show how it sharpens as points are added.
constexpr int MaxPointsBeyondWindow = 1000;
