// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// Threads within the system's limits. Qt's painting hands parts of its work to Qt's thread pool
// and waits for them; a pooled thread that the system refuses to start (a limit on the user's
// processes, or on the address space, reached) leaves its part undone and the window waiting for
// good. So the pool is kept to the threads the limits leave room for, and work of the program's
// own that starts threads takes only what is left beside the pool.
#pragma once

#include <optional>

// What the limits leave for new threads, counted in threads: RLIMIT_NPROC less the threads the
// user runs already, and RLIMIT_AS and RLIMIT_DATA less what the process has mapped, each thread
// taken as its stack and ThreadHeap of heap; a few threads of Qt's own (a dialog's, a file
// watcher's) and WindowHeap of memory for the windows' painting kept aside. Unset where no limit
// holds.
struct TThreadLimits {
    std::optional<long long> threadsLeft;  // processes the user may still start
    std::optional<long long> bytesLeft;    // of the address space and of the data limit, the lesser
    long long stackBytes = 0;              // a new thread's stack
};
TThreadLimits ReadThreadLimits();

// The C library reserves 64 MiB of address space for a new thread's heap (its arena), and the
// thread's work uses some more.
constexpr long long ThreadHeap = 80ll << 20;
constexpr long long WindowHeap = 48ll << 20;
constexpr int QtOwnThreads = 2;
// Room beyond which no thread is expected to be refused: as a desktop user's usual limit on
// processes leaves it.
constexpr long long RoomEnough = 256;

// The room those limits leave, in threads; unset where no limit holds.
std::optional<long long> ThreadRoom(const TThreadLimits& limits);

// Of wanted threads, those a caller may start once Qt's pool keeps its room: all of them where no
// limit holds, else what the room leaves beside the pool, never fewer than one. Where the room is
// too small for both, the pool is made smaller to fit beside them. With wanted 0, as at the start,
// the pool alone is fitted to the room.
int TakeThreads(int wanted);
int TakeThreads(int wanted, const TThreadLimits& limits);

// Where a limit on the address space or on data holds, makes every thread allocate from the one
// heap the process starts with: the C library otherwise gives a thread a heap of its own (an
// arena), which takes 64 MiB of address space at once, and under a limit of some 200 MB one such
// can leave too little for a dialog the user opens. Changes nothing where no such limit holds.
void ShareTheHeapUnderALimit();

// Where a limit leaves no more than RoomEnough, makes sure Qt's pool has a thread of its own, kept for the rest of the run,
// so that its painting never waits for one to start: false where none could be started, and the
// pool is of no use (a painting with it would wait for good). True, starting nothing, where no
// limit holds.
bool KeepAPooledThread();
