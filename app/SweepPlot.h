// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep drawn for a class: the share of connected graphs against the distance.
#pragma once

#include "Sweep.h"

#include <QByteArray>

#include <vector>

// A 640 x 480 plot, as a PNG or a PDF file made in memory: axes with ticks and Russian labels, the
// share as a line, and the distance where it first reaches one half marked.
QByteArray SweepPlot(const std::vector<TSweepRow>& rows, int points, int trials, unsigned seed, bool pdf);
