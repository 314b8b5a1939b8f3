// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program's own command-line options, read before any display is opened.
#pragma once

#include "FileFormat.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct TCommandLine {
    std::optional<unsigned> Seed;   // --seed N: every build is seeded with N instead of the time
    std::optional<int> Points;      // --points N: the points field's value
    std::optional<int> Distance;    // --distance D: the distance field's value
    std::optional<QByteArray> Output;  // --output FILE: the name's bytes as given; the drawing written there, with no window
    std::optional<TFileFormat> Format;  // --format F: what --output holds, where its name says nothing
    std::optional<int> Sweep;       // --sweep TRIALS: that many graphs at every distance, no window
    std::vector<int> SweepPoints;   // with --sweep, --points N or a list N,N,...: each size swept
    std::optional<int> Threads;     // --threads N: the sweep's threads; unset, the CPUs it may use
    bool Live = false;              // --live: the window redraws the same points as the numbers change
    std::optional<int> ExitNow;     // set after --help, --version or a bad option: the exit code
};

// Reads argv for the program of that name and version. --help and --version print to standard
// output; a bad option prints a short message to standard error. The options of Qt itself
// (-platform, -display, -style, ...) are passed over for Qt to read.
TCommandLine ReadCommandLine(int argc, char* argv[], const QString& program, const QString& version);

// A complaint about the command line, in the form every one takes: "PROGRAM: why", then the hint
// to --help, on the standard error.
void Complain(const QString& why);
