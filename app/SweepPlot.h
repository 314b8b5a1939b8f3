// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep drawn for a class: the share of connected graphs against the distance.
#pragma once

#include "Sweep.h"

#include <QByteArray>

#include <vector>

// A 640 x 480 plot, as a PNG or a PDF file made in memory: axes with ticks and Russian labels; per
// size of the rows, the share in one piece as a line and the largest component's share of the
// points dashed, with the distance where the share first reaches one half marked and said in a
// legend. The PNG carries points, trials and seed as its text, the PDF after its title.
QByteArray SweepPlot(const std::vector<TSweepRow>& rows, int trials, unsigned seed, bool pdf);
