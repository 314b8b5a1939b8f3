// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program itself, through its own entry, for the benchmark. With BENCH_MODE=startup it ends
// after its first paint; with BENCH_MODE=ok it then presses "OK" many times at 20 points and
// distance 100 (BENCH_PRESSES times, 2000 unless set) and prints the time from each press to the
// paint box painted.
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
    Form1->CSpinEdit1->setValue(20);
    Form1->CSpinEdit2->setValue(100);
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
    const char* mode = std::getenv("BENCH_MODE");
    const char* presses = std::getenv("BENCH_PRESSES");
    const bool ok = mode && std::strcmp(mode, "ok") == 0;
    OnFirstPaint([ok, count = presses ? std::atoi(presses) : 2000] {
        if (ok)
            PressOk(count);
        Form1->Close();
    });
    return RunEntry(argc, argv);
}
