// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A pair's distance as the tests' oracles take it, written apart from the program's: the window's
// (int) hypot, the sum of the offsets or the larger of them; on the torus each offset the shorter
// way round.
#pragma once

#include "Sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

inline int OracleDistance(int ax, int ay, int bx, int by, const TGeometry& model)
{
    int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    if (model.boundary == TBoundary::Torus) {
        dx = std::min(dx, 100 - dx);
        dy = std::min(dy, 100 - dy);
    }
    switch (model.norm) {
    case TNorm::Manhattan:
        return dx + dy;
    case TNorm::Chebyshev:
        return std::max(dx, dy);
    case TNorm::Euclid:
        break;
    }
    return static_cast<int>(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
}
