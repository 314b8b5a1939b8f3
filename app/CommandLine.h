// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program's own command line, read and checked before any display is opened: what the user
// asked for, as one request.
#pragma once

#include "FileFormat.h"
#include "Laboratory.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What a run does.
enum class TRunMode {
    Window,     // the main window and its message loop
    Drawing,    // one graph's drawing, written as the window saves it, with no window
    LabDrawing, // the laboratory's drawing, written as it saves it, with no window
    GraphData,  // one graph's data, CSV or GraphML, with no window and no platform
    SweepCsv,   // the sweep's table, with no platform
    SweepPlot,  // the sweep's plot, PNG or PDF, with no window
};

// A run as the command line asks for it, every number within its bounds.
struct TRequest {
    TRunMode Mode = TRunMode::Window;
    std::optional<unsigned> Seed;  // --seed N: every graph is seeded with N instead of the time
    std::optional<int> Points;     // --points N: the points field's value, or the graph's data's points
    std::optional<int> Distance;   // --distance D: the distance field's value, or the graph's data's
    bool Live = false;             // --live: the window redraws the same points as the numbers change
    bool Lab = false;              // --lab: the laboratory, shown at the start or drawn, its numbers the ones given
    TGeometry Geometry;            // --torus, --norm NAME
    QByteArray Output = "-";       // --output FILE, its bytes as given; - is the standard output
    TFileFormat Format = TFileFormat::Png;  // what Output gets, in every mode but the window
    int Trials = 0;                // --sweep TRIALS: that many graphs at every distance
    std::vector<int> Sizes;        // the sweep's sizes: --points N or a list N,N,...
    std::optional<int> Threads;    // --threads N: the sweep's threads; unset, the CPUs it may use
    bool Scaled = false;           // --scaled: the sweep's plot against the scaled radius
    bool Neighbours = false;       // --neighbours: against the mean number of neighbours expected
    std::optional<int> ExitNow;    // set where the run ends at once: the exit code after --help,
                                   // --version or a refusal, said already
};

// What argv asks for, before anything is said: the request; or, for --help and --version, the text
// that answers; or why the arguments are refused, in the program's voice ("the seed must be ...").
struct TReading {
    TRequest request;
    std::optional<QString> answer;
    std::optional<QString> refused;
};
TReading ReadArguments(int argc, char* argv[], const QString& program, const QString& version);

// Reads argv for the program of that name and version. --help and --version print to the standard
// output; what is refused is said on the standard error in one voice, "PROGRAM: why", then the hint
// to --help. The options of Qt itself (-platform, -display, -style, ...) are passed over for Qt to
// read.
TRequest ReadCommandLine(int argc, char* argv[], const QString& program, const QString& version);
