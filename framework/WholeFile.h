// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Writing a file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

// Writes contents to path through a temporary file beside it, which replaces the file only once
// every byte is written, flushed to the disk and the file closed, each step checked. On any
// failure the temporary file is removed, a file already at path is left as it was, and an
// Exception carries the system's reason ("No space left on device").
void WriteWholeFile(const QString& path, const QByteArray& contents);
