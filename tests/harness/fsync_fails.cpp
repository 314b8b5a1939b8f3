// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Preloaded into the program (LD_PRELOAD), makes every fsync fail with EIO, as a file system does
// that cannot make the data durable; with FSYNC_RAISES set to a signal's number, raises that
// signal instead, as a Ctrl+C or a SIGTERM would come during a file's final write, and where the
// process goes on (a signal it ignores), flushes as the C library does.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern "C" int fsync(int fd)
{
    if (const char* signal = std::getenv("FSYNC_RAISES")) {
        std::raise(std::atoi(signal));
        static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
        return real(fd);
    }
    errno = EIO;
    return -1;
}
