// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// While it lives, the calling thread, and the threads it starts, run on one CPU of those it had:
// for tests of what the number of usable CPUs decides.
#pragma once

#include <sched.h>

class TOneCpu {
public:
    TOneCpu()
    {
        CPU_ZERO(&all);
        CPU_ZERO(&one);
        if (sched_getaffinity(0, sizeof all, &all) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        held = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~TOneCpu()
    {
        if (held)
            sched_setaffinity(0, sizeof all, &all);
    }
    TOneCpu(const TOneCpu&) = delete;
    TOneCpu& operator=(const TOneCpu&) = delete;

    bool Held() const { return held; }  // whether the thread was put on one CPU
    int Before() const { return CPU_COUNT(&all); }  // the CPUs it had

private:
    cpu_set_t all, one;
    bool held = false;
};
