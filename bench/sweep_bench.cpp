// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep's speed, per graph (a trial at one distance): the program's sweep on one thread and on
// more, against a plain C++ reference that takes one pass per trial with no threads, no grid and
// no early stop, and against building and labelling every graph apart, as the sweep did before.
// Times are of the work in this process, the middle of three runs (one for the long samples).
//     sweep_bench [DIVISOR]   (the trials divided by DIVISOR, for a short run)
#include "Sweep.h"
#include "SweepByBuilding.h"
#include "SweepBySorting.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

// Nanoseconds a graph, the middle of runs runs of work over trials trials.
template <class Work>
double PerGraph(int trials, int runs, Work work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<TSweepRow> rows = work();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        if (rows.size() != 100)
            std::abort();
        times.push_back(spent.count() / (trials * 100.0));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs the calling thread, and the threads it starts, on the first count CPUs it may use; false
// where it has fewer.
bool PinTo(int count, const cpu_set_t& usable)
{
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &usable)) {
            CPU_SET(cpu, &pinned);
            ++taken;
        }
    return taken == count && sched_setaffinity(0, sizeof pinned, &pinned) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int divisor = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    sched_getaffinity(0, sizeof usable, &usable);
    const int cpus = UsableCpus();
    constexpr unsigned seed = 12345;

    std::printf("| sweep, per graph (a trial at one distance) | program, 1 thread | program, %d threads | reference, 1 thread | "
                "before: every graph built | program 1 thread / reference | before / program 1 thread |\n| --- | --- | --- | --- | --- | --- | --- |\n",
                cpus);
    struct TCase {
        int trials, points, referenceTrials, beforeTrials;
    };
    for (const TCase& c : {TCase{100000 / divisor, 20, 100000 / divisor, std::max(1, 1000 / divisor)},
                           TCase{std::max(2, 1000 / divisor), 1000, std::max(1, 20 / divisor), 2}}) {
        const double one = PerGraph(c.trials, 3, [&] { return Sweep(c.trials, c.points, seed, 1); });
        const double all = PerGraph(c.trials, 3, [&] { return Sweep(c.trials, c.points, seed, cpus); });
        const double reference = PerGraph(c.referenceTrials, c.referenceTrials == c.trials ? 3 : 1,
                                          [&] { return SweepBySortingEveryPair(c.referenceTrials, c.points, seed); });
        const double before = PerGraph(c.beforeTrials, 1, [&] { return SweepByBuildingEveryGraph(c.beforeTrials, c.points, seed); });
        std::printf("| %d trials of %d points (reference on %d, before on %d) | %.1f ns | %.1f ns | %.1f ns | %.0f ns | %.2f | %.0f |\n",
                    c.trials, c.points, c.referenceTrials, c.beforeTrials, one, all, reference, before, one / reference, before / one);
    }

    // Threads on 1, 2 and 4 CPUs of their own, at 1000 points, where each trial is long enough to
    // share well.
    const int trials = std::max(8, 1000 / divisor);
    std::printf("\n| sweep of %d trials of 1000 points, pinned | per graph | faster than 1 thread |\n| --- | --- | --- |\n", trials);
    double single = 0;
    for (const int count : {1, 2, 4}) {
        if (!PinTo(count, usable)) {
            std::printf("| %d CPUs | not here: %d usable | |\n", count, cpus);
            continue;
        }
        const double time = PerGraph(trials, 3, [&] { return Sweep(trials, 1000, seed, count); });
        if (count == 1)
            single = time;
        std::printf("| %d thread%s on %d CPU%s | %.1f ns | %.2f x |\n", count, count == 1 ? "" : "s", count, count == 1 ? "" : "s",
                    time, single / time);
    }
    sched_setaffinity(0, sizeof usable, &usable);
    return 0;
}
