// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What the benchmark's windows share: the clock, a hook run after the first paint, and what they
// do then.
#pragma once

#include "Clock.h"

#include <functional>

class QAbstractButton;
class QSpinBox;

// Once the first paint of a window has been flushed, calls then. Install it before the
// QApplication is made.
void OnFirstPaint(std::function<void()> then);

// What a window does after its first paint, by BENCH_MODE:
//   ok: sets 20 points at distance 100, presses "OK" in-process BENCH_PRESSES times (2000 unless
//     set), prints "ok presses N median_ns M max_ns X", and ends the process;
//   first-frame: ends the process at once, so that an instruction count stops there;
//   serve (or none): sets the same values and waits for presses from outside.
void AfterFirstPaint(QSpinBox& points, QSpinBox& distance, QAbstractButton& ok);
