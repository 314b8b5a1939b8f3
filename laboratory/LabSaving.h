// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// How the laboratory saves what it shows: through the program's saving, in the laboratory's words,
// and the options that make each of its files again from the command line.
#pragma once

#include "Laboratory.h"
#include "Saver.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TSweepPlot;

// The options after the program's name that write the laboratory's drawing of points, seed,
// distance, boundary and norm, or the sweep's plot or table; none for a plot whose sizes differ in
// trials (a stopped sweep), which no one command makes.
QStringList LabDrawingRemake(const TLabModel& model, int distance);
QStringList SweepRemake(const TSweepPlot& plot);
