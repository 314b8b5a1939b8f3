// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "ThreadRoom.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A number of a /proc status file's line "Name:\t...", the first of its words; -1 where there is none.
long long StatusField(const std::string& status, const char* name)
{
    const std::string key = std::string("\n") + name + ":";
    const std::size_t at = ("\n" + status).find(key);
    if (at == std::string::npos)
        return -1;
    return std::strtoll(status.c_str() + at + key.size() - 1, nullptr, 10);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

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
        const std::string status = ReadAll(std::string("/proc/") + entry->d_name + "/status");
        if (StatusField(status, "Uid") == static_cast<long long>(user))
            threads += std::max(0ll, StatusField(status, "Threads"));
    }
    closedir(processes);
    return threads;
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
    // The limit on processes does not hold for root.
    if (const std::optional<rlim_t> processes = Limit(RLIMIT_NPROC); processes && getuid() != 0)
        limits.threadsLeft = static_cast<long long>(*processes) - ThreadsOfUser(getuid());
    const std::optional<rlim_t> space = Limit(RLIMIT_AS), data = Limit(RLIMIT_DATA);
    if (space || data) {
        const std::string status = ReadAll("/proc/self/status");
        long long left = -1;
        const auto lesser = [&left](long long room) { left = left < 0 ? room : std::min(left, room); };
        if (space)
            lesser(static_cast<long long>(*space) - std::max(0ll, StatusField(status, "VmSize")) * 1024);
        if (data)
            lesser(static_cast<long long>(*data) - std::max(0ll, StatusField(status, "VmData")) * 1024);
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
