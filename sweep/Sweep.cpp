// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Sweep.h"

#include "SweepKernel.h"
#include "Theory.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// What the threads of one sweep share: the trials handed out and done, the counts of the runs
// finished, in the trials' order, and the runs that a thread could not finish for want of memory.
struct TSharedTrials {
    int trials = 0, points = 0, run = 1;
    unsigned seed = 0;
    TGeometry geometry;
    const std::atomic<bool>* stop = nullptr;
    std::atomic<int> next{0};
    std::atomic<long long> trialsDone{0};
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;  // the threads started that have not yet ended
    // The counts of trials 0 .. prefixEnd - 1, and of the runs finished past them, by first trial,
    // each with its last.
    TTally prefix;
    int prefixEnd = 0;
    std::map<int, std::pair<int, TTally>> waiting;
    std::vector<std::pair<int, int>> unfinished;  // [first, last) of each; room kept for one a thread

    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }

    // Counts the run of trials first to last: into the prefix where it follows it, with the runs
    // waiting that then follow; else it waits. Counts nothing where its place cannot be had.
    void Finished(int first, int last, const TTally& counts)
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (first != prefixEnd) {
            waiting.emplace(first, std::make_pair(last, counts));
            return;
        }
        prefix.Add(counts);
        prefixEnd = last;
        for (auto after = waiting.begin(); after != waiting.end() && after->first == prefixEnd; after = waiting.erase(after)) {
            prefix.Add(after->second.second);
            prefixEnd = after->second.first;
        }
    }

    TTally Prefix()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return prefix;
    }
};

// Runs trials first to last (not included) on trials, and counts them once they are all done, so
// that a run cut short, by a stop or by memory, counts nothing.
void RunWhole(TSharedTrials& shared, TTrialBuffers& trials, int first, int last)
{
    TTally run;
    for (int t = first; t < last; t += static_cast<int>(Lanes)) {
        if (shared.Stopped())
            return;
        trials.Run(shared.seed + static_cast<unsigned>(t), std::min<std::size_t>(Lanes, static_cast<std::size_t>(last - t)), run);
    }
    shared.Finished(first, last, run);
    shared.trialsDone += last - first;
}

// Takes runs of trials while any are left and the sweep goes on, and counts them; between, where
// set, is called after each run. Where memory runs out, the run under way is left to the calling
// thread and the std::bad_alloc goes on.
void Work(TSharedTrials& shared, TTrialBuffers& trials, const std::function<void()>& between)
{
    for (int first; !shared.Stopped() && (first = shared.next.fetch_add(shared.run)) < shared.trials;) {
        const int last = std::min(shared.trials, first + shared.run);
        try {
            RunWhole(shared, trials, first, last);
        } catch (const std::bad_alloc&) {
            const std::lock_guard<std::mutex> guard(shared.lock);
            shared.unfinished.emplace_back(first, last);
            throw;
        }
        if (between)
            between();
    }
}

// The trials a thread takes at a time, each run counted apart and added in the trials' order under a
// lock: where their trees are found in a batch's lanes, whole batches, as many as keep the lock's
// share of the time small (a trial of few points takes well under a microsecond) while every thread
// gets about eight runs; else a few trials, few enough that every thread gets some and that
// threads that run at different speeds end together.
int RunLength(int trials, int points, int threads)
{
    constexpr int Batch = static_cast<int>(Lanes);
    if (static_cast<std::size_t>(points) >= AloneFrom)
        return std::clamp(trials / (threads * 16), 1, Batch);
    const int run = std::clamp(trials / (threads * 8), 1, 64 * Batch);
    return run > Batch ? run - run % Batch : run;
}

// A worker thread's life: its buffers, its runs, and its end told to the calling thread. What it
// could not finish for want of memory is left to the calling thread.
void WorkAlongside(TSharedTrials& shared)
{
    try {
        TTrialBuffers trials(shared.points, shared.geometry);
        Work(shared, trials, {});
    } catch (const std::bad_alloc&) {
    }
    const std::lock_guard<std::mutex> guard(shared.lock);
    if (--shared.running == 0)
        shared.ended.notify_one();
}

// Up to count worker threads, as many as the system lets start (a limit on processes or on memory
// refuses a thread): the sweep runs on those it got.
std::vector<std::thread> StartWorkers(TSharedTrials& shared, int count)
{
    std::vector<std::thread> workers;
    try {
        workers.reserve(static_cast<std::size_t>(count));
        for (int w = 0; w < count; ++w) {
            {
                const std::lock_guard<std::mutex> guard(shared.lock);
                ++shared.running;
            }
            try {
                workers.emplace_back([&shared] { WorkAlongside(shared); });
            } catch (...) {
                const std::lock_guard<std::mutex> guard(shared.lock);
                --shared.running;
                throw;
            }
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return workers;
}

// What the calling thread tells while the sweep runs: the trials done, and the rows so far once the
// model's expected lonely points are known. The rows so far need memory of their own; where it
// cannot be had they wait for the next time.
class TTeller {
public:
    TTeller(TSharedTrials& shared, const TSweepOptions& options) : shared(shared), options(options) {}

    // The model's expected lonely points, once; false where their memory cannot be had.
    bool KnowExpected()
    {
        if (!expectedKnown) {
            try {
                expected = ExpectedIsolated(shared.points, shared.geometry);
                expectedKnown = true;
            } catch (const std::bad_alloc&) {
            }
        }
        return expectedKnown;
    }

    std::vector<TSweepRow> Rows(const TTally& counts) const
    {
        return counts.trials == 0 ? std::vector<TSweepRow>{} : counts.Rows(shared.points, expected);
    }

    void Tell()
    {
        if (options.progress)
            options.progress(shared.trialsDone);
        if (options.partial && expectedKnown) {
            std::vector<TSweepRow> so;
            try {
                so = Rows(shared.Prefix());
            } catch (const std::bad_alloc&) {
                return;
            }
            options.partial(so);
        }
    }

    // Tells, at most ten times a second.
    void Now()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= std::chrono::milliseconds(100)) {
            last = now;
            Tell();
        }
    }

private:
    TSharedTrials& shared;
    const TSweepOptions& options;
    std::array<double, LargestDistance + 1> expected{};
    bool expectedKnown = false;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// Waits for the workers to end, telling every 100 ms meanwhile.
void AwaitWorkers(TSharedTrials& shared, std::vector<std::thread>& workers, TTeller& teller)
{
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(shared.lock);
            if (shared.ended.wait_for(guard, std::chrono::milliseconds(100), [&] { return shared.running == 0; }))
                break;
        }
        teller.Tell();
    }
    for (std::thread& thread : workers)
        thread.join();
}

}  // namespace

std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, int threads, const std::function<void(long long)>& progress)
{
    TSweepOptions options;
    options.threads = threads;
    options.progress = progress;
    return Sweep(trials, points, seed, options);
}

std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, const TSweepOptions& options)
{
    TSharedTrials shared;
    shared.trials = trials;
    shared.points = points;
    shared.seed = seed;
    shared.geometry = options.geometry;
    shared.stop = options.stop;
    const int threads = std::max(1, std::min(options.threads, trials));
    shared.run = RunLength(trials, points, threads);
    shared.unfinished.reserve(static_cast<std::size_t>(threads));

    // The calling thread is one of the threads, and works out the model's expected lonely points
    // once the others are at work; where memory runs out for either here, they are tried again
    // once the other threads have ended and given back theirs.
    std::vector<std::thread> workers = StartWorkers(shared, threads - 1);
    TTeller teller(shared, options);
    teller.KnowExpected();
    std::optional<TTrialBuffers> own;
    try {
        own.emplace(points, options.geometry);
        Work(shared, *own, [&teller] { teller.Now(); });
    } catch (const std::bad_alloc&) {
    }
    AwaitWorkers(shared, workers, teller);
    // What no thread could finish, and what none took; where even that cannot be had, the
    // std::bad_alloc ends the sweep.
    if (!teller.KnowExpected())
        throw std::bad_alloc();
    if (!shared.Stopped()) {
        if (!own)
            own.emplace(points, options.geometry);
        for (const auto& [first, last] : shared.unfinished)
            RunWhole(shared, *own, first, last);
        Work(shared, *own, [&teller] { teller.Now(); });
    }
    teller.Tell();
    return teller.Rows(shared.Prefix());
}

int UsableCpus()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&cpus));
}
