// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Preloaded into the program (LD_PRELOAD), makes every fsync fail with EIO, as a file system does
// that cannot make the data durable.
#include <unistd.h>

#include <cerrno>

extern "C" int fsync(int)
{
    errno = EIO;
    return -1;
}
