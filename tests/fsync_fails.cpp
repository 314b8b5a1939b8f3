// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Preloaded into the program (LD_PRELOAD), makes every fsync fail with EIO, as a file system does
// that cannot make the data durable; with FSYNC_RAISES set to a signal's number, raises that
// signal instead, as a Ctrl+C or a SIGTERM would come during a file's final write.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern "C" int fsync(int)
{
    if (const char* signal = std::getenv("FSYNC_RAISES"))
        std::raise(std::atoi(signal));
    errno = EIO;
    return -1;
}
