// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep where memory runs out: every allocation of the program goes through this file's
// operator new, which fails on demand, so that a thread's allocation fails where the test says.
// Whatever fails, the sweep gives the rows of a sweep that had memory, or ends with std::bad_alloc;
// it never ends the process.
#include "Sweep.h"
#include "SweepCsv.h"
#include "SweepRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <system_error>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Off, every allocation is the C library's. On, allocations fail on every thread but the test's,
// or, once the given number of allocations on any thread have been had, on every thread.
enum class TFailing { Off, OtherThreads, AfterCount };
std::atomic<TFailing> failing{TFailing::Off};
std::atomic<long> allowed{0};
std::thread::id testThread;

bool FailsHere()
{
    switch (failing.load()) {
    case TFailing::Off:
        return false;
    case TFailing::OtherThreads:
        return std::this_thread::get_id() != testThread;
    case TFailing::AfterCount:
        return allowed.fetch_sub(1) <= 0;
    }
    return false;
}

void* Allocate(std::size_t size)
{
    if (FailsHere())
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size)
{
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace {

// The sweep's CSV, or "std::bad_alloc" where it ended with that, run with allocations failing as
// mode says; the mode is off again before the text is made.
std::string SweptWith(TFailing mode, long count, int trials, int points, int threads)
{
    testThread = std::this_thread::get_id();
    allowed = count;
    failing = mode;
    std::vector<TSweepRow> rows;
    bool ended = false;
    try {
        rows = Sweep(trials, points, 11, threads);
    } catch (const std::bad_alloc&) {
        ended = true;
    }
    failing = TFailing::Off;
    if (ended)
        return "std::bad_alloc";
    std::ostringstream csv;
    WriteSweepCsv(csv, rows);
    return csv.str();
}

std::string Swept(int trials, int points)
{
    return SweptWith(TFailing::Off, 0, trials, points, 1);
}

// Threads that cannot hold a single trial leave the whole sweep to the calling thread, which gives
// the same rows, below the grid and on it.
TEST(SweepMemory, ThreadsWithoutMemoryLeaveTheirTrialsToTheCallingThread)
{
    for (const int points : {20, 300}) {
        SCOPED_TRACE(points);
        EXPECT_EQ(SweptWith(TFailing::OtherThreads, 0, 64, points, 6), Swept(64, points));
    }
}

// Memory that runs out at any allocation, on whichever thread comes to it: part-way through a
// thread's trials, while threads start, or before the calling thread has a trial. Each outcome is
// the rows of a sweep that had memory or std::bad_alloc; the smallest counts end the sweep, and
// enough of them let it finish.
TEST(SweepMemory, MemoryRunningOutAnywhereGivesTheRowsOrBadAlloc)
{
    for (const int points : {20, 300}) {
        SCOPED_TRACE(points);
        const std::string whole = Swept(64, points);
        int finished = 0, ended = 0;
        for (long count = 0; count < 20000; count = count < 40 ? count + 1 : count * 3 / 2) {
            const std::string got = SweptWith(TFailing::AfterCount, count, 64, points, 4);
            if (got == "std::bad_alloc") {
                ++ended;
                continue;
            }
            ++finished;
            ASSERT_EQ(got, whole) << "with " << count << " allocations before they fail";
        }
        EXPECT_GT(ended, 0);
        EXPECT_GT(finished, 0);
        EXPECT_EQ(SweptWith(TFailing::AfterCount, 0, 64, points, 4), "std::bad_alloc");
    }
}

// The laboratory's run of several sizes in a thread of its own, memory running out at any
// allocation: it cannot start (std::bad_alloc or std::system_error from its thread), or it ends,
// said to have run out of memory or with every size's rows as a run with memory gives them.
TEST(SweepMemory, ARunOfSizesEndsSayingItRanOutOrWithItsRows)
{
    const TSweepAsked asked{{20, 300}, 40, 11, {}, 3};
    std::string whole;
    {
        TSweepRun run(asked);
        run.Wait();
        std::ostringstream csv;
        WriteSweepCsv(csv, run.State().rows);
        whole = csv.str();
    }
    int ranOut = 0, finished = 0;
    for (const long count : {0L, 1L, 2L, 3L, 5L, 8L, 13L, 21L, 40L, 80L, 160L, 320L, 100000L}) {
        SCOPED_TRACE(count);
        testThread = std::this_thread::get_id();
        allowed = count;
        failing = TFailing::AfterCount;
        std::optional<TSweepRun> run;
        try {
            run.emplace(asked);
        } catch (const std::bad_alloc&) {
        } catch (const std::system_error&) {
        }
        if (run)
            run->Wait();
        failing = TFailing::Off;
        if (!run)
            continue;
        const TSweepRun::TState state = run->State();
        EXPECT_TRUE(state.finished);
        if (state.outOfMemory) {
            ++ranOut;
            continue;
        }
        ++finished;
        std::ostringstream csv;
        WriteSweepCsv(csv, state.rows);
        EXPECT_EQ(csv.str(), whole);
    }
    EXPECT_GT(ranOut, 0) << "no count made the run run out of memory";
    EXPECT_GT(finished, 0) << "no count let the run finish";
}

}  // namespace
