// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "WholeFile.h"

#include "Exception.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void Fail(int error)
{
    throw Exception(std::strerror(error));
}

// A descriptor of a new file beside target, named after it and hidden, and that name. The mode
// is the one a new file gets (0666 less the umask); the caller makes it the old file's if any.
int CreateBeside(const QString& target, QByteArray& name)
{
    const QFileInfo info(target);
    for (int attempt = 0;; ++attempt) {
        name = QFile::encodeName(info.absoluteDir().filePath(
            QStringLiteral(".%1.%2-%3.part").arg(info.fileName()).arg(getpid()).arg(attempt)));
        const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt == 100)
            return fd;
    }
}

bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {  // no progress, and no reason given: the disk takes no more
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

void WriteWholeFile(const QString& path, const QByteArray& contents)
{
    // A link is followed, so that the file it points to is the one replaced, not the link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);
    if (QFileInfo(target).isDir())
        Fail(EISDIR);

    QByteArray temporary;
    const int fd = CreateBeside(target, temporary);
    if (fd < 0)
        Fail(errno);
    struct stat old;
    const bool keepMode = stat(targetName.constData(), &old) == 0;
    const bool done = (!keepMode || fchmod(fd, old.st_mode & 07777) == 0)
                      && WriteAll(fd, contents.constData(), contents.size()) && fsync(fd) == 0;
    const int error = errno;
    // close() can report the failure of a write the kernel put off, so it is checked too.
    if (close(fd) != 0 || !done) {
        const int reason = done ? errno : error;
        unlink(temporary.constData());
        Fail(reason);
    }
    if (rename(temporary.constData(), targetName.constData()) != 0) {
        const int reason = errno;
        unlink(temporary.constData());
        Fail(reason);
    }
    // The new name reaches the disk with the folder; a failure here leaves a complete file.
    const int folder = open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}
