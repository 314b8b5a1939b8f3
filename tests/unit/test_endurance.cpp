// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Many rebuild-and-repaint cycles of the real window offscreen: resident memory must stay flat
// once warmed up, and a sanitized build must end without leaks. ENDURANCE_CYCLES sets the number
// of cycles (1,000 unless set; scripts/endurance runs 10,000).
#include "Globals.h"
#include "QtTestApplication.h"
#include "Unit1.h"

#include <QTest>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}


TEST(Endurance, RebuildAndRepaintKeepMemoryFlat)
{
    const char* setting = std::getenv("ENDURANCE_CYCLES");
    const int cycles = setting ? std::atoi(setting) : 1000;
    const int warmUp = std::min(500, cycles / 5);
    ASSERT_GT(cycles, warmUp);

    const ClockGuard clock(TickingClock);
    TForm1 form(nullptr);
    const ValueGuard main(Form1, &form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    long warm = 0, peak = 0;
    for (int i = 0; i < cycles; ++i) {
        form.CSpinEdit1->setValue(1 + i % 20);
        form.CSpinEdit2->setValue(1 + i * 37 % 100);
        form.Button1->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(form.graph.count, 1 + i % 20);
        if (i == warmUp)
            warm = ResidentBytes();
        if (i > warmUp)
            peak = std::max(peak, ResidentBytes());
    }

    const long growth = peak - warm;
    std::printf("%d cycles: resident %ld KiB after %d warm-up cycles, peak %ld KiB after, growth %ld KiB\n",
                cycles, warm / 1024, warmUp, peak / 1024, growth / 1024);
#if defined(__SANITIZE_ADDRESS__)
    std::printf("resident memory is not judged under AddressSanitizer, whose quarantine grows by design\n");
#else
    EXPECT_LE(growth, 256 * 1024) << "resident memory grew after warm-up";
#endif
}

}  // namespace
