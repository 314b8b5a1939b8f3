// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Writing a file as the shell's > writes it, but never half: a regular file whole or not at all.
#pragma once

#include <QByteArray>

// Writes contents to the file that path names, its bytes taken as they are. A regular file, or a
// new one, is replaced only once every byte is written to a temporary file beside it, flushed to
// the disk and the file closed, each step checked: on any failure, or a signal that ends the
// program meanwhile, the temporary file goes and a file already there is left as it was. A file
// that this process could not open for writing is refused, as the shell refuses it; a replaced
// file keeps its mode, and its owner and group where the process may keep them. Links are
// followed as the kernel follows them, and one that points nowhere makes the file it names. What
// is not a regular file (a FIFO, a device, a terminal) is written into without being truncated,
// and the program's own standard output, however named, through its descriptor. A failure throws
// an Exception with the system's reason ("No space left on device").
void WriteWholeFile(const QByteArray& path, const QByteArray& contents);

// Writes all of contents to the standard output, or throws an Exception with the system's reason.
void WriteStandardOutput(const QByteArray& contents);
