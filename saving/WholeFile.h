// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Writing a file as the shell's > writes it, but never half: a regular file whole or not at all.
// Not Qt's QSaveFile, whose commit did not report a failed final flush (a disk that could not make
// the data durable was a success), nor a writer into the open file, which a failure leaves cut.
#pragma once

#include "Exception.h"

#include <QByteArray>

// Writes contents to the file that path names, its bytes taken as they are. A regular file, or a
// new one, is replaced only once every byte is written to a temporary file beside it, flushed to
// the disk and the file closed, each step checked: on any failure, or a signal that ends the
// program meanwhile, the temporary file goes and a file already there is left as it was. A file
// that this process could not open for writing is refused, as the shell refuses it; a replaced
// file keeps its mode, and its owner and group where the process may keep them. Links are
// followed as the kernel follows them, and one that points nowhere makes the file it names. What
// is not a regular file (a FIFO, a device, a terminal) is written into without being truncated,
// and a name of the standard output's descriptor (/dev/stdout, /dev/fd/1) through it. A failure
// throws an Exception with the system's reason ("No space left on device"), a
// TFolderRefusesReplace where the file may be written but its folder takes no temporary file.
void WriteWholeFile(const QByteArray& path, const QByteArray& contents);

// What WriteWholeFile throws for a file that this process may write in a folder where it may make
// no file (a file of one's own in a folder of root's), so that the temporary file a whole replace
// is made in cannot be made beside it; the message is the system's reason ("Permission denied").
class TFolderRefusesReplace : public Exception {
public:
    using Exception::Exception;
};

// A name as one word of the shell, for a command the user is told to type: as it stands where it
// needs no quoting, else in single quotes.
QByteArray ShellWord(const QByteArray& name);

// Writes all of contents to the standard output, or throws an Exception with the system's reason.
void WriteStandardOutput(const QByteArray& contents);
