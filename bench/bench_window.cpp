// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program itself, through its own entry, for the benchmark's "OK" timings. Every build is
// seeded from a clock that ticks once per build, so that every press draws a new graph.
//   BENCH_MODE=ok: after the first paint, sets 20 points at distance 100, presses "OK" in-process
//     BENCH_PRESSES times (2000 unless set), prints "ok presses N median_ns M max_ns X", and ends.
//   BENCH_MODE=serve: sets the same values and waits for presses from outside.
#include "Entry.h"
#include "Unit1.h"
#include "probe.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void PressOk(int presses)
{
    std::vector<long long> times;
    for (int i = 0; i < presses; ++i) {
        const long long start = MonotonicNanoseconds();
        Form1->Button1->click();  // rebuilds and repaints before it returns
        times.push_back(MonotonicNanoseconds() - start);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("ok presses %d median_ns %lld max_ns %lld\n", presses, times[times.size() / 2], times.back());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    SetClockForTests(TickingClock);
    const char* mode = std::getenv("BENCH_MODE");
    const char* presses = std::getenv("BENCH_PRESSES");
    const bool inProcess = mode && std::strcmp(mode, "ok") == 0;
    OnFirstPaint([inProcess, count = presses ? std::atoi(presses) : 2000] {
        Form1->CSpinEdit1->setValue(20);
        Form1->CSpinEdit2->setValue(100);
        if (inProcess) {
            PressOk(count);
            Form1->Close();
        }
    });
    return RunEntry(argc, argv);
}
