// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program itself, through its own entry, for the benchmark's "OK" timings and instruction
// counts (BENCH_MODE, as probe.h tells). Every build is seeded from a clock that ticks once per
// build, so that every press draws a new graph.
#include "Entry.h"
#include "Unit1.h"
#include "probe.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    SetClockForTests(TickingClock);
    if (std::getenv("BENCH_MODE"))  // started for a figure taken inside it
        OnFirstPaint([] { AfterFirstPaint(*Form1->CSpinEdit1, *Form1->CSpinEdit2, *Form1->Button1); });
    return RunEntry(argc, argv);
}
