// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// The threads a piece of work may start beside Qt's pool, as the limits leave room for them.
#include "ThreadRoom.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ThreadRoom, LeavesQtsPoolItsRoomAndTakesTheRest)
{
    const int pool = QThread::idealThreadCount();
    const long long thread = (8ll << 20) + ThreadHeap;
    struct Case {
        const char* name;
        TThreadLimits limits;
        int wanted;
        int taken;    // what the work gets
        int pooled;   // the pool's largest count of threads then
    } cases[] = {
        {"no limit", {std::nullopt, std::nullopt, 8ll << 20}, 8, 8, pool},
        {"no limit, nothing wanted", {std::nullopt, std::nullopt, 8ll << 20}, 0, 0, pool},
        {"processes to spare", {1000, std::nullopt, 8ll << 20}, 8, std::min(8, 998 - pool), pool},
        {"processes for the pool alone", {QtOwnThreads + pool, std::nullopt, 8ll << 20}, 8, 1, std::max(1, pool - 1)},
        {"processes for few", {7, std::nullopt, 8ll << 20}, 8, 1, std::clamp(7 - QtOwnThreads - 1, 1, pool)},
        {"no process left", {0, std::nullopt, 8ll << 20}, 8, 1, 1},
        {"memory for three threads", {std::nullopt, WindowHeap + 3 * thread, 8ll << 20}, 8, 1, std::min(2, pool)},
        {"memory below the windows' share", {std::nullopt, WindowHeap / 2, 8ll << 20}, 8, 1, 1},
        {"the lesser of the two", {1000, WindowHeap + 3 * thread, 8ll << 20}, 8, 1, std::min(2, pool)},
        {"at the start, room for some", {7, std::nullopt, 8ll << 20}, 0, 0, std::min(5, pool)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TakeThreads(c.wanted, c.limits), c.taken);
        EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), c.pooled);
    }
    TakeThreads(0, {std::nullopt, std::nullopt, 8ll << 20});
}

// Under a limit on the address space set here, what is left of it: the limit less what this
// process has mapped, as its own status says, within what a few allocations between the two
// readings may change; and nothing where no limit holds.
TEST(ThreadRoom, ReadsWhatTheAddressSpaceLimitLeaves)
{
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    ASSERT_EQ(before.rlim_cur, RLIM_INFINITY) << "the test needs a process without a limit on its address space";
    EXPECT_FALSE(ReadThreadLimits().bytesLeft);
    const auto mapped = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0)
                return std::stoll(line.substr(7)) * 1024;
        return -1ll;
    };
    const long long now = mapped();
    ASSERT_GT(now, 0);
    rlimit limited = before;
    limited.rlim_cur = static_cast<rlim_t>(now + (1ll << 30));
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    const TThreadLimits limits = ReadThreadLimits();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
    ASSERT_TRUE(limits.bytesLeft);
    EXPECT_NEAR(static_cast<double>(*limits.bytesLeft), static_cast<double>(1ll << 30), 16.0 * (1 << 20));
    ASSERT_TRUE(ThreadRoom(limits));
    EXPECT_EQ(*ThreadRoom(limits), (*limits.bytesLeft - WindowHeap) / (limits.stackBytes + ThreadHeap));
}

// The heaps (arenas) the C library holds once a thread has allocated, in a child process of its own,
// with a limit of 8 GiB on its address space or with none, after
// ShareTheHeapUnderALimit. -1 where the child could not say.
int HeapsAfterAThreadAllocated(bool limited)
{
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = static_cast<rlim_t>(8ll << 30);
        if (limited && setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(100);
        ShareTheHeapUnderALimit();
        pthread_t thread;
        if (pthread_create(&thread, nullptr, [](void*) -> void* {
                void* volatile block = malloc(1000);  // volatile, so that the pair is not left out
                free(block);
                return nullptr;
            }, nullptr) != 0)
            _exit(101);
        pthread_join(thread, nullptr);
        char* text = nullptr;
        size_t size = 0;
        FILE* info = open_memstream(&text, &size);
        malloc_info(0, info);
        fclose(info);
        int heaps = 0;
        for (const char* at = text; (at = strstr(at, "<heap nr=")); ++at)
            ++heaps;
        _exit(heaps);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) >= 100)
        return -1;
    return WEXITSTATUS(status);
}

TEST(ThreadRoom, UnderALimitOnAddressSpaceEveryThreadTakesTheOneHeap)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for the C library's, which has the heaps";
#endif
    EXPECT_EQ(HeapsAfterAThreadAllocated(true), 1) << "a thread took a heap of its own under the limit";
    EXPECT_GE(HeapsAfterAThreadAllocated(false), 2) << "with no limit, the threads' heaps were changed";
}

}  // namespace
