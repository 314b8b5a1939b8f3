// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SweepRun.h"

#include <new>
#include <numeric>
#include <utility>

namespace {

// A trial's cost by its size, about: a tree over all its pairs.
double TrialCost(int points)
{
    return static_cast<double>(points) * points + 1000;
}

}  // namespace

TSweepRun::TSweepRun(TSweepAsked asked) : asked(std::move(asked)), thread([this] { Run(); }) {}

TSweepRun::~TSweepRun()
{
    stop = true;
    Wait();
}

void TSweepRun::Wait()
{
    if (thread.joinable())
        thread.join();
}

TSweepRun::TState TSweepRun::State() const
{
    const std::lock_guard<std::mutex> guard(lock);
    TState state{done, trialsDone, workDone, finished, outOfMemory};
    state.rows.insert(state.rows.end(), underWay.begin(), underWay.end());
    return state;
}

void TSweepRun::Run()
{
    const double all = std::accumulate(asked.sizes.begin(), asked.sizes.end(), 0.0,
                                       [&](double sum, int points) { return sum + TrialCost(points) * asked.trials; });
    double before = 0;  // the work of the sizes done, and their trials
    long long trialsBefore = 0;
    try {
        for (const int points : asked.sizes) {
            if (stop)
                break;
            TSweepOptions options;
            options.threads = asked.threads;
            options.model = asked.model;
            options.stop = &stop;
            options.progress = [&](long long trials) {
                const std::lock_guard<std::mutex> guard(lock);
                trialsDone = trialsBefore + trials;
                workDone = (before + TrialCost(points) * static_cast<double>(trials)) / all;
            };
            // The sweep's threads are still at work here: memory that runs out for a copy only
            // leaves the rows shown as they were.
            options.partial = [&](const std::vector<TSweepRow>& rows) {
                const std::lock_guard<std::mutex> guard(lock);
                try {
                    underWay = rows;
                } catch (const std::bad_alloc&) {
                }
            };
            std::vector<TSweepRow> rows = Sweep(asked.trials, points, asked.seed, options);
            const std::lock_guard<std::mutex> guard(lock);
            done.insert(done.end(), rows.begin(), rows.end());
            underWay.clear();
            before += TrialCost(points) * asked.trials;
            trialsBefore += asked.trials;
            workDone = before / all;
        }
    } catch (const std::bad_alloc&) {
        const std::lock_guard<std::mutex> guard(lock);
        underWay.clear();
        outOfMemory = true;
    }
    const std::lock_guard<std::mutex> guard(lock);
    finished = true;
}
