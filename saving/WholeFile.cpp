// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "WholeFile.h"

#include "Exception.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace {

[[noreturn]] void Fail(int error)
{
    throw Exception(std::strerror(error));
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

// Writes all of contents into an open descriptor and closes it, each step checked.
void WriteAndClose(int fd, const QByteArray& contents)
{
    const bool written = WriteAll(fd, contents.constData(), contents.size());
    const int error = errno;
    // close() can report the failure of a write the kernel put off.
    if (close(fd) != 0 && written)
        Fail(errno);
    if (!written)
        Fail(error);
}

// The folder part of a name as the kernel walks it, everything before its last slash: nothing is
// cleaned away, so that lnk/.. stays the parent of what lnk points to.
std::string FolderOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// The name that the link name points to, a relative one read against the link's own folder; none
// where name is no link, or cannot be looked at (which is said when it is opened).
std::optional<std::string> LinkTarget(const std::string& name)
{
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return std::nullopt;
    char target[PATH_MAX];
    const ssize_t size = readlink(name.c_str(), target, sizeof target);
    if (size < 0)
        Fail(errno);
    const std::string read(target, static_cast<std::size_t>(size));
    return read.starts_with('/') ? read : FolderOf(name) + '/' + read;
}

// The name a file comes to once its links are followed, the last of which may point nowhere yet.
// As many links as the kernel follows, then the kernel's reason.
std::string FollowLinks(std::string name)
{
    for (int links = 0;; ++links) {
        std::optional<std::string> target = LinkTarget(name);
        if (!target)
            return name;
        if (links == 40)
            Fail(ELOOP);
        name = std::move(*target);
    }
}

// While a temporary file exists, a signal that ends the program (Ctrl+C, SIGTERM, SIGHUP,
// SIGQUIT) removes it first and then takes its course; one the program ignores stays ignored.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction before[std::size(EndingSignals)];
char partName[PATH_MAX];
volatile sig_atomic_t partNamed = 0;

void RemovePartAndEnd(int signal)
{
    if (partNamed)
        unlink(partName);
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        if (EndingSignals[i] == signal)
            sigaction(signal, &before[i], nullptr);
    raise(signal);
}

class TPartGuard {
public:
    TPartGuard()
    {
        struct sigaction removing {};
        removing.sa_handler = RemovePartAndEnd;
        sigemptyset(&removing.sa_mask);
        for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
            sigaction(EndingSignals[i], nullptr, &before[i]);
            if (before[i].sa_handler != SIG_IGN)
                sigaction(EndingSignals[i], &removing, nullptr);
        }
    }
    ~TPartGuard()
    {
        partNamed = 0;
        for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
            sigaction(EndingSignals[i], &before[i], nullptr);
    }
    TPartGuard(const TPartGuard&) = delete;
    TPartGuard& operator=(const TPartGuard&) = delete;

    // The file made, whose name the handler removes.
    void Made(const std::string& name)
    {
        std::memcpy(partName, name.c_str(), name.size() + 1);
        partNamed = 1;
    }
};

// Replaces the regular file target, or makes it, through a temporary file beside it.
void Replace(const std::string& target, const QByteArray& contents)
{
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing) {
        // Refused where the shell's > would refuse it (a file of mode 0444 for anyone but root).
        const int probe = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            Fail(errno);
        close(probe);
    }
    TPartGuard guard;
    // A name of its own, short, so that a target name of the file system's longest still has room.
    const std::string folder = FolderOf(target);
    std::string part;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        part = folder + "/.graph-components-" + std::to_string(getpid()) + '-' + std::to_string(attempt) + ".part";
        if (part.size() >= sizeof partName)
            Fail(ENAMETOOLONG);
        fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);  // the mode a new file gets
        // A file one may write in a folder one may not: the whole replace cannot be made there.
        if (fd < 0 && replacing && (errno == EACCES || errno == EPERM))
            throw TFolderRefusesReplace(std::strerror(errno));
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            Fail(errno);
    }
    guard.Made(part);
    bool done = true;
    if (replacing) {
        // The owner and group stay where this process may keep them (root keeps both; anyone else
        // the group, where it is one of theirs), then the mode, which a change of owner clears of
        // its set-id bits.
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither: the file is this process's own, as a new one would be.
        }
        done = fchmod(fd, old.st_mode & 07777) == 0;
    }
    done = done && WriteAll(fd, contents.constData(), contents.size()) && fsync(fd) == 0;
    const int error = errno;
    // close() can report the failure of a write the kernel put off, so it is checked too.
    if (close(fd) != 0 || !done) {
        const int reason = done ? errno : error;
        unlink(part.c_str());
        Fail(reason);
    }
    if (rename(part.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        unlink(part.c_str());
        Fail(reason);
    }
    // The new name reaches the disk with the folder; a failure here leaves a complete file.
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
}

// Whether a name reaches the standard output's descriptor itself, /proc/PID/fd/1 as /dev/stdout,
// /dev/fd/1 and /proc/self/fd/1 come to it, or through links to one of them; not where it names
// the file that the descriptor is open on.
bool NamesStandardOutput(std::string name)
{
    const std::string descriptor = "/proc/" + std::to_string(getpid()) + "/fd/1";
    for (int links = 0; links < 40; ++links) {
        // The folder as the kernel resolves it (/dev/fd is /proc/self/fd, which is /proc/PID/fd),
        // the last part of the name as it stands: its own link, if it is one, is the descriptor's.
        char folder[PATH_MAX];
        if (!realpath(FolderOf(name).c_str(), folder))
            return false;
        const std::size_t slash = name.find_last_of('/');
        if (std::string(folder) + '/' + name.substr(slash == std::string::npos ? 0 : slash + 1) == descriptor)
            return true;
        std::optional<std::string> target = LinkTarget(name);
        if (!target)
            return false;
        name = std::move(*target);
    }
    return false;
}

}  // namespace

void WriteStandardOutput(const QByteArray& contents)
{
    if (!WriteAll(STDOUT_FILENO, contents.constData(), contents.size()))
        Fail(errno);
}

void WriteWholeFile(const QByteArray& path, const QByteArray& contents)
{
    // Through the descriptor, so that >> appends and a pipe or a socket works; a regular file named
    // by its own path is replaced whole, the standard output's or not.
    if (NamesStandardOutput(path.toStdString()))
        return WriteStandardOutput(contents);
    struct stat named {};
    const bool exists = stat(path.constData(), &named) == 0;
    if (exists && S_ISDIR(named.st_mode))
        Fail(EISDIR);
    if (exists && !S_ISREG(named.st_mode)) {
        const int fd = open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            Fail(errno);
        return WriteAndClose(fd, contents);
    }
    Replace(FollowLinks(path.toStdString()), contents);
}

QByteArray ShellWord(const QByteArray& name)
{
    const bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("_./,:+=@%-", c) != nullptr;
    });
    if (plain)
        return name;
    QByteArray quoted = name;
    return '\'' + quoted.replace('\'', "'\\''") + '\'';
}
