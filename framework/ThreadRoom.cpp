// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "ThreadRoom.h"

#include <QThread>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include <dirent.h>
#include <malloc.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A /proc status file, read into a buffer of its own: nothing is allocated, so that the limits can
// be read where memory has run short.
struct TStatus {
    char text[8192];
    std::size_t size = 0;

    explicit TStatus(const char* path)
    {
        const int file = open(path, O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return;
        for (ssize_t got; size < sizeof text - 1 && (got = read(file, text + size, sizeof text - 1 - size)) > 0;)
            size += static_cast<std::size_t>(got);
        close(file);
        text[size] = '\0';
    }

    // The number after "Name:" at the start of a line, the first of its words; -1 where there is none.
    long long Field(const char* name) const
    {
        const std::size_t length = std::strlen(name);
        for (const char* line = size ? text : nullptr; line && *line;) {
            if (std::strncmp(line, name, length) == 0 && line[length] == ':')
                return std::strtoll(line + length + 1, nullptr, 10);
            line = std::strchr(line, '\n');
            line = line ? line + 1 : nullptr;
        }
        return -1;
    }
};

// The threads of every process whose real user is ours, as the limit on processes counts them.
long long ThreadsOfUser(uid_t user)
{
    long long threads = 0;
    DIR* processes = opendir("/proc");
    if (!processes)
        return 0;
    while (const dirent* entry = readdir(processes)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/%s/status", entry->d_name);
        const TStatus status(path);
        if (status.Field("Uid") == static_cast<long long>(user))
            threads += std::max(0ll, status.Field("Threads"));
    }
    closedir(processes);
    return threads;
}

// The threads of the whole system, the number after the slash in /proc/loadavg; -1 where it cannot be read.
long long ThreadsOfSystem()
{
    const TStatus loads("/proc/loadavg");
    const char* slash = loads.size ? std::strchr(loads.text, '/') : nullptr;
    return slash ? std::strtoll(slash + 1, nullptr, 10) : -1;
}

std::optional<rlim_t> Limit(int resource)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return limit.rlim_cur;
}

}  // namespace

TThreadLimits ReadThreadLimits()
{
    TThreadLimits limits;
    const std::optional<rlim_t> stack = Limit(RLIMIT_STACK);
    limits.stackBytes = stack && *stack >= (64u << 10) ? static_cast<long long>(*stack) : 8ll << 20;
    // The limit on processes does not hold for root. Where it is far above all the threads the
    // system runs, which the kernel counts in /proc/loadavg, that bound will do; only a limit
    // near them needs the user's own threads counted, process by process.
    if (const std::optional<rlim_t> processes = Limit(RLIMIT_NPROC); processes && getuid() != 0) {
        const long long limit = static_cast<long long>(*processes), all = ThreadsOfSystem();
        limits.threadsLeft = all >= 0 && limit - all > RoomEnough ? limit - all : limit - ThreadsOfUser(getuid());
    }
    const std::optional<rlim_t> space = Limit(RLIMIT_AS), data = Limit(RLIMIT_DATA);
    if (space || data) {
        const TStatus status("/proc/self/status");
        long long left = -1;
        const auto lesser = [&left](long long room) { left = left < 0 ? room : std::min(left, room); };
        if (space)
            lesser(static_cast<long long>(*space) - std::max(0ll, status.Field("VmSize")) * 1024);
        if (data)
            lesser(static_cast<long long>(*data) - std::max(0ll, status.Field("VmData")) * 1024);
        limits.bytesLeft = std::max(0ll, left);
    }
    return limits;
}

std::optional<long long> ThreadRoom(const TThreadLimits& limits)
{
    if (!limits.threadsLeft && !limits.bytesLeft)
        return std::nullopt;
    long long room = limits.threadsLeft ? *limits.threadsLeft - QtOwnThreads : std::numeric_limits<long long>::max();
    if (limits.bytesLeft)
        room = std::min(room, (*limits.bytesLeft - WindowHeap) / (limits.stackBytes + ThreadHeap));
    return std::max(0ll, room);
}

int TakeThreads(int wanted)
{
    return TakeThreads(wanted, ReadThreadLimits());
}

int TakeThreads(int wanted, const TThreadLimits& limits)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int ideal = QThread::idealThreadCount();
    const std::optional<long long> room = ThreadRoom(limits);
    if (!room) {
        pool->setMaxThreadCount(ideal);
        return wanted;
    }
    // The pool's threads running now are counted in the room already: it is kept to no more than
    // the room, whatever it has.
    const int taken = wanted == 0 ? 0 : static_cast<int>(std::clamp<long long>(*room - ideal, 1, wanted));
    pool->setMaxThreadCount(static_cast<int>(std::clamp<long long>(*room - taken, 1, ideal)));
    return taken;
}

void ShareTheHeapUnderALimit()
{
    if (ReadThreadLimits().bytesLeft)
        mallopt(M_ARENA_MAX, 1);
}

bool KeepAPooledThread()
{
    if (const std::optional<long long> room = ThreadRoom(ReadThreadLimits()); !room || *room > RoomEnough)
        return true;
    // A thread of our own first, which says at once where none can be had; the pool's
    // thread then takes what it gave back.
    pthread_t probe;
    if (pthread_create(&probe, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
        return false;
    pthread_join(probe, nullptr);
    QThreadPool* pool = QThreadPool::globalInstance();
    // Kept: a pooled thread that ended when idle would have to be started again.
    pool->setExpiryTimeout(-1);
    // Shared with the task, which a thread that could not start leaves queued for good.
    const auto started = std::make_shared<QSemaphore>();
    pool->start([started] { started->release(); });
    return started->tryAcquire(1, 5000);
}
