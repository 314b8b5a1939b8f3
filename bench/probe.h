// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What the benchmark's programs share: the clock, and a hook run after the first paint.
#pragma once

#include "Clock.h"

#include <functional>

// Once the first paint of a window has been flushed, calls then. Install it before the
// QApplication is made.
void OnFirstPaint(std::function<void()> then);
