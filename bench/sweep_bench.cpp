// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep's speed, per graph (a trial at one distance): the program's sweep on one thread, on the
// wide vector units' path and on the baseline's, beside the cost of seeding and drawing each trial's
// numbers through the C library's initstate_r and random_r alone; how the time grows with the points;
// on more threads; against a plain C++ reference that takes one pass per trial with no threads, no
// grid and no early stop, and against building and labelling every graph apart, as the sweep did
// before. Times are of the work in this process, medians of rounds that take each side in turn.
//     sweep_bench [DIVISOR]   (the trials divided by DIVISOR, for a short run)
#include "Sweep.h"
#include "SweepKernel.h"
#include "SweepCsv.h"
#include "Theory.h"
#include "SweepByBuilding.h"
#include "SweepBySorting.h"

#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr unsigned Seed = 12345;

double Nanoseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Nanoseconds a graph, the middle of runs runs of work over trials trials.
template <class Work>
double PerGraph(int trials, int runs, Work work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(Nanoseconds([&] {
            if (work().size() != 100)
                std::abort();
        }) / (trials * 100.0));
    return Median(times);
}

// What the numbers of trials trials cost alone, drawn as the program once drew them: each trial's
// generator seeded by initstate_r with the state srand gives it, and 2 numbers a point from random_r.
long long DrawThroughTheCLibrary(int trials, int points, unsigned seed)
{
    long long sum = 0;
    char words[128];
    random_data data{};
    for (int t = 0; t < trials; ++t) {
        initstate_r(seed + static_cast<unsigned>(t), words, sizeof words, &data);
        for (int i = 0; i < 2 * points; ++i) {
            std::int32_t number;
            random_r(&data, &number);
            sum += number % 100;
        }
    }
    return sum;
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

// One thread against the C library's drawing alone, in rounds that take each in turn.
void AgainstDrawing(int divisor, bool wide)
{
    std::printf("| per graph, 1 thread | sweep, wide units | sweep, baseline | drawing through the C library alone | "
                "wide / drawing | baseline / drawing | goal |\n| --- | --- | --- | --- | --- | --- | --- |\n");
    struct TCase {
        int trials, points;
        double goal;
    };
    // The goals: where an expert reference that writes the same table stands, with half as much again.
    for (const TCase& c : {TCase{100000, 20, 0.2}, TCase{50000, 50, 0.6}, TCase{20000, 100, 1.3}, TCase{5000, 200, 3}, TCase{1000, 500, 6},
                           TCase{500, 1000, 9}}) {
        const int trials = std::max(5, c.trials / divisor);
        std::vector<double> wideTimes, baselineTimes, drawingTimes;
        long long sum = 0;
        for (int round = 0; round < 5; ++round) {
            if (wide) {
                UseVectorPathForTests(TVectorPath::Wide);
                wideTimes.push_back(Nanoseconds([&] { Sweep(trials, c.points, Seed, 1); }));
            }
            UseVectorPathForTests(TVectorPath::Baseline);
            baselineTimes.push_back(Nanoseconds([&] { Sweep(trials, c.points, Seed, 1); }));
            drawingTimes.push_back(Nanoseconds([&] { sum += DrawThroughTheCLibrary(trials, c.points, Seed); }));
        }
        const double graphs = trials * 100.0;
        const double drawing = Median(drawingTimes) / graphs, baseline = Median(baselineTimes) / graphs;
        if (wide) {
            const double fast = Median(wideTimes) / graphs;
            std::printf("| %d trials of %d points | %.2f ns | %.2f ns | %.2f ns | %.2f | %.2f | at most %.1f |\n", trials, c.points,
                        fast, baseline, drawing, fast / drawing, baseline / drawing, c.goal);
        } else {
            std::printf("| %d trials of %d points | not here: no AVX2 | %.2f ns | %.2f ns | | %.2f | at most %.1f |\n", trials, c.points,
                        baseline, drawing, baseline / drawing, c.goal);
        }
        if (sum == 42)
            std::printf("(a sum that keeps the drawing's work)\n");
    }
    if (wide)
        UseVectorPathForTests(TVectorPath::Wide);
}

// How the time a graph grows with the points, one thread on the path the CPU gives.
void Growth(int divisor)
{
    const int sizes[] = {20, 50, 100, 200, 300, 449, 450, 600, 1000};
    std::printf("\n| points |");
    for (const int points : sizes)
        std::printf(" %d |", points);
    std::printf("\n| --- |");
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        std::printf(" --- |");
    std::printf("\n| per graph, 1 thread |");
    for (const int points : sizes) {
        // About a tenth of a second of work a run.
        const int trials = std::max(5, 2'000'000 / (points * points / 10 + 200) / divisor);
        std::printf(" %.1f ns |", PerGraph(trials, 3, [&] { return Sweep(trials, points, Seed, 1); }));
        std::fflush(stdout);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    const int divisor = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    sched_getaffinity(0, sizeof usable, &usable);
    const int cpus = UsableCpus();
    const bool wide = UseVectorPathForTests(TVectorPath::Wide);

    AgainstDrawing(divisor, wide);
    Growth(divisor);

    std::printf("\n| sweep, per graph (a trial at one distance) | program, 1 thread | program, %d threads | reference, 1 thread | "
                "before: every graph built | program 1 thread / reference | before / program 1 thread |\n| --- | --- | --- | --- | --- | --- | --- |\n",
                cpus);
    struct TCase {
        int trials, points, referenceTrials, beforeTrials;
    };
    for (const TCase& c : {TCase{100000 / divisor, 20, 100000 / divisor, std::max(1, 1000 / divisor)},
                           TCase{std::max(2, 1000 / divisor), 1000, std::max(1, 20 / divisor), 2}}) {
        const double one = PerGraph(c.trials, 3, [&] { return Sweep(c.trials, c.points, Seed, 1); });
        const double all = PerGraph(c.trials, 3, [&] { return Sweep(c.trials, c.points, Seed, cpus); });
        const double reference = PerGraph(c.referenceTrials, c.referenceTrials == c.trials ? 3 : 1,
                                          [&] { return SweepBySortingEveryPair(c.referenceTrials, c.points, Seed); });
        const double before = PerGraph(c.beforeTrials, 1, [&] { return SweepByBuildingEveryGraph(c.beforeTrials, c.points, Seed); });
        std::printf("| %d trials of %d points (reference on %d, before on %d) | %.1f ns | %.1f ns | %.1f ns | %.0f ns | %.2f | %.0f |\n",
                    c.trials, c.points, c.referenceTrials, c.beforeTrials, one, all, reference, before, one / reference, before / one);
    }

    // Threads on 1, 2, 4 and 8 CPUs of their own, at 1000 points, where each trial is long enough
    // to share well.
    const int trials = std::max(8, 1000 / divisor);
    std::printf("\n| sweep of %d trials of 1000 points, pinned | per graph | faster than 1 thread | share of the count |\n| --- | --- | --- | --- |\n", trials);
    double single = 0;
    for (const int count : {1, 2, 4, 8}) {
        if (!PinTo(count, usable)) {
            std::printf("| %d CPUs | not here: %d usable | | |\n", count, cpus);
            continue;
        }
        const double time = PerGraph(trials, 3, [&] { return Sweep(trials, 1000, Seed, count); });
        if (count == 1)
            single = time;
        std::printf("| %d thread%s on %d CPU%s | %.1f ns | %.2f x | %.2f |\n", count, count == 1 ? "" : "s", count, count == 1 ? "" : "s",
                    time, single / time, single / time / count);
    }
    sched_setaffinity(0, sizeof usable, &usable);

    // The model's expected lonely points at every distance, beside the sweep they go with, both on
    // one thread.
    const int theoryTrials = std::max(8, 1000 / divisor);
    std::vector<double> theory, swept;
    for (int run = 0; run < 5; ++run) {
        theory.push_back(Nanoseconds([] { ExpectedIsolated(1000, {TBoundary::Square, TNorm::Euclid}); }));
        swept.push_back(Nanoseconds([&] { Sweep(theoryTrials, 1000, Seed, 1); }));
    }
    std::printf("\n| 1000 points, median of 5 on one thread | expected lonely points, 101 distances | sweep of %d trials | share | goal |\n"
                "| --- | --- | --- | --- | --- |\n| square, the window's distance | %.2f ms | %.1f ms | %.2f %% | at most 5 %% |\n",
                theoryTrials, Median(theory) / 1e6, Median(swept) / 1e6, 100 * Median(theory) / Median(swept));
    return 0;
}
