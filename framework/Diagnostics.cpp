// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Diagnostics.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the program's lines straight to a descriptor, past stdio, and turns fatal signals into
// one such line. SayOnFault builds the line and sets up a signal stack beforehand, so the handler
// only has to write ready bytes and end the process. The name is shared by both ways of writing,
// and SayNoMore sets the flag that keeps the handler silent.
char programName[64];
int sayOn = -1;  // where the lines go, where not the standard error
volatile sig_atomic_t saidAll = 0;  // the failure's line is out

void WritePlainly(const char* text, std::size_t size)
{
    const int fd = sayOn >= 0 ? sayOn : STDERR_FILENO;
    while (size > 0) {
        const ssize_t written = write(fd, text, size);
        // An interrupted write is tried again; after any other failure the rest is dropped, as
        // there is nowhere left to report it.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

void KeepProgramName()
{
    const QByteArray name = QCoreApplication::applicationName().toLocal8Bit().left(sizeof programName - 1);
    std::memcpy(programName, name.constData(), static_cast<std::size_t>(name.size()));
    programName[name.size()] = '\0';
}

void SayOn(int fd)
{
    sayOn = fd;
}

void EndProcessNow(int code)
{
    // _Exit() runs no exit handlers or destructors and may leave stdio buffers unwritten, so they
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

void SayPlainly(std::string_view text)
{
    if (programName[0] == '\0')
        KeepProgramName();
    WritePlainly(programName, std::strlen(programName));
    WritePlainly(": ", 2);
    WritePlainly(text.data(), text.size());
    WritePlainly("\n", 1);
}

#if !defined(__SANITIZE_ADDRESS__)
namespace {

char faultLine[4096];

void SayFaultAndEnd(int signal)
{
    if (saidAll)
        _exit(1);
    WritePlainly(faultLine, std::strlen(faultLine));
    const char* reason = signal == SIGSEGV ? "Segmentation fault" : signal == SIGBUS ? "Bus error" : "Aborted";
    WritePlainly(reason, std::strlen(reason));
    static constexpr char likely[] = " (most likely out of memory)\n";
    WritePlainly(likely, sizeof likely - 1);
    // _exit() may be called from a signal handler, where exit() may not: it runs no exit handlers.
    _exit(1);
}

}  // namespace
#endif

void SayOnFault(const QByteArray& what)
{
#if !defined(__SANITIZE_ADDRESS__)
    KeepProgramName();
    // The 100 bytes kept back hold the name, the separators and the null: at most 63 + 2 + 3996 +
    // 2 + 1 = 4064 of 4096.
    const QByteArray line = QByteArray(programName) + ": " + what.left(sizeof faultLine - 100) + ": ";
    std::memcpy(faultLine, line.constData(), static_cast<std::size_t>(line.size()) + 1);
    // A stack of its own: where the fault is the stack's own growth refused by a memory limit, the
    // handler could not run on the stack that faulted.
    static char faultStack[64 * 1024];
    stack_t own{};
    own.ss_sp = faultStack;
    own.ss_size = sizeof faultStack;
    sigaltstack(&own, nullptr);
    struct sigaction ending {};
    ending.sa_handler = SayFaultAndEnd;
    ending.sa_flags = SA_ONSTACK;
    sigemptyset(&ending.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT})
        sigaction(signal, &ending, nullptr);
#else
    static_cast<void>(what);
#endif
}

void SayNoMore()
{
#if !defined(__SANITIZE_ADDRESS__)
    // Set before the redirection, so that a fault during it already ends without a line.
    saidAll = 1;
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
#endif
}
