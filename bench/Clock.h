// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The one clock of the benchmark, shared by the launcher and the preload.
#pragma once

#include <ctime>

// CLOCK_MONOTONIC in nanoseconds.
inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}
