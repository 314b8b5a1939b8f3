// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Every line the program says on the standard error, and the line that a fault which ends a run
// without a window leaves in place of a crash.
#pragma once

#include <QByteArray>

#include <string_view>

// "NAME: text" and a line's end on the standard error, NAME the application's name and text as its
// bytes stand (a file's name need not be UTF-8): every line the program says there, also while
// what the libraries write there is held. The name is kept at the first line, or by
// KeepProgramName; from then on a line is written without allocating, so that it is said where
// memory has run out too.
void SayPlainly(std::string_view text);
// Keeps the application's name for the lines, once it is set.
void KeepProgramName();
// Where the lines go while the standard error itself is held elsewhere: the descriptor of the real
// one, or -1 for the standard error again.
void SayOn(int fd);

// For a run without a window: a fault that ends the program (SIGSEGV, SIGBUS, SIGABRT), as the
// libraries under Qt meet where memory runs out (fontconfig and libpng do not check every
// allocation), ends it instead with one line, "NAME: what: REASON", and exit code 1. Not in a
// sanitized build, whose own reports come first.
void SayOnFault(const QByteArray& what);

// After the line that says why a run without a window failed, nothing more reaches the standard
// error: a library that complains as the process is taken down under a shortage of memory
// (fontconfig does), or a fault on the way out, would add lines after the reason. A fault then ends
// the process with exit code 1 and no word. Not in a sanitized build, whose reports must be seen.
void SayNoMore();

// Ends the process with code once the standard streams are out, destroying nothing.
[[noreturn]] void EndProcessNow(int code);
