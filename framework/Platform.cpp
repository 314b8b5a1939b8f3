// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Platform.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Qt's messages while the application object reaches for a display are held back. When no
// display can be had, Qt ends with a fatal message of generic advice and an abort; the user gets
// one line instead, with the reason that matters, and exit code 1.
struct THeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<THeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;
bool holding = false;  // from HoldPlatformMessages to their passing on or dropping

// Qt's note that it made a runtime folder up, where XDG_RUNTIME_DIR is unset (cron, ssh without a
// login session, containers): nothing the user did wrong, and a run that succeeds says nothing.
bool RuntimeFolderNote(const QString& text)
{
    return text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void PassOnAllButRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!RuntimeFolderNote(text))
        passOn(type, context, text);
}

// What the platform's own libraries write straight to the standard error (libwayland does) is
// held back the same way, in a temporary file that stands in for it.
int savedStderr = -1;
std::FILE* heldStderr = nullptr;

// What the one line says failed ("cannot open a display"), and the program's name for it, kept
// where no allocation is needed to say it.
std::string failureWords = "cannot open a display";
char programName[64];

// To the real standard error, also while it is held.
void WritePlainly(const char* text, std::size_t size)
{
    const int fd = savedStderr >= 0 ? savedStderr : STDERR_FILENO;
    while (size > 0) {
        const ssize_t written = write(fd, text, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

void SayWhyOnExit();

void KeepProgramName()
{
    const QByteArray name = QCoreApplication::applicationName().toLocal8Bit().left(sizeof programName - 1);
    std::memcpy(programName, name.constData(), static_cast<std::size_t>(name.size()));
    programName[name.size()] = '\0';
}

void HoldStderr()
{
    static const bool sayWhy = std::atexit(SayWhyOnExit) == 0;
    static_cast<void>(sayWhy);
    std::fflush(stderr);
    // Where there is nothing to hold it in, or no descriptor left to keep the real one by, the
    // standard error is left as it is: what goes to it then goes out as it comes.
    savedStderr = dup(STDERR_FILENO);
    if (savedStderr < 0)
        return;
    heldStderr = std::tmpfile();
    if (!heldStderr || dup2(fileno(heldStderr), STDERR_FILENO) < 0) {
        if (heldStderr)
            std::fclose(heldStderr);
        heldStderr = nullptr;
        close(savedStderr);
        savedStderr = -1;
    }
}

// Puts the standard error back; what was held back goes out now when passOnHeld is true.
void ReleaseStderr(bool passOnHeld)
{
    if (!heldStderr)
        return;
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    savedStderr = -1;
    if (passOnHeld) {
        std::rewind(heldStderr);
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, heldStderr)) > 0;)
            std::fwrite(buffer, 1, read, stderr);
    }
    std::fclose(heldStderr);
    heldStderr = nullptr;
}

QString HeldReason(const QString* fatal);

void SayFailure(const QByteArray& reason)
{
    ReleaseStderr(false);
    const QByteArray line = QByteArray::fromStdString(failureWords) + ": " + reason;
    SayPlainly(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
}

[[noreturn]] void CannotOpenDisplay(const QString& reason)
{
    SayFailure(reason.toLocal8Bit());
    std::_Exit(1);  // Qt is half made and would abort on the way out
}

// A library that ends the process through exit() while the platform starts (Gtk's, under a
// platform theme, where it finds no display) leaves its complaint held: its last line is the
// reason.
void SayWhyOnExit()
{
    if (!heldStderr)
        return;
    std::fflush(stderr);
    std::rewind(heldStderr);
    QByteArray held;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, heldStderr)) > 0;)
        held.append(buffer, static_cast<qsizetype>(read));
    QByteArray reason = held.trimmed();
    reason = reason.mid(reason.lastIndexOf('\n') + 1);
    SayFailure(reason.isEmpty() ? HeldReason(nullptr).toLocal8Bit() : reason);
}

// Why no display could be had, from what Qt said on the way: the platform's last complaint ("could
// not connect to display :77", "Could not initialize egl display"), else its fatal message when it
// gave one of its own, else the plugin loader's summary ("could not load the plugin"). Qt's side
// notes, on a runtime folder that is not set or the colour depth it assumes without a screen, say
// nothing of why and are passed over.
QString HeldReason(const QString* fatal)
{
    const auto sideNote = [](const QString& text) {
        return RuntimeFolderNote(text) || text.startsWith(QLatin1String("no screens available"));
    };
    const auto last = [&](bool fromLoader) {
        return std::find_if(heldMessages.rbegin(), heldMessages.rend(), [&](const THeldMessage& message) {
            return message.type != QtDebugMsg && message.type != QtInfoMsg
                && message.category.startsWith("qt.qpa.plugin") == fromLoader && !sideNote(message.text);
        });
    };
    const auto platform = last(false), loader = last(true);
    if (platform != heldMessages.rend())
        return platform->text.trimmed();
    // Without the loader's words, a fatal message is the platform's own; with them, it is Qt's
    // generic advice.
    if (fatal && loader == heldMessages.rend())
        return fatal->section(QLatin1Char('\n'), 0, 0).trimmed();
    if (loader != heldMessages.rend())
        return loader->text.trimmed();
    return fatal ? fatal->section(QLatin1Char('\n'), 0, 0).trimmed() : QStringLiteral("no screen is available");
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QByteArray(context.category), text});
        return;
    }
    CannotOpenDisplay(HeldReason(&text));
}

}  // namespace

void HoldPlatformMessages(const char* failure)
{
    failureWords = failure;
    holding = true;
    KeepProgramName();
    // Held again by a second application object in the same process, the handler to pass on to
    // stays the one from before the first.
    const QtMessageHandler previous = qInstallMessageHandler(HoldBack);
    if (previous != PassOnAllButRuntimeFolderNote)
        passOn = previous;
    HoldStderr();
}

void RefuseUnusableScreen()
{
    // A platform that found no screen (linuxfb without a framebuffer) would abort on the first
    // window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        CannotOpenDisplay(HeldReason(nullptr));
    // Qt 6 paints nothing on X visuals of 8 bits or fewer: the window would stay black.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen->depth() <= 8)
        CannotOpenDisplay(QStringLiteral("the X display has %1 bits per pixel, and Qt 6 cannot paint windows at 8 or fewer")
                              .arg(screen->depth()));
}

void PassOnPlatformMessages()
{
    if (!std::exchange(holding, false))
        return;
    ReleaseStderr(true);
    qInstallMessageHandler(PassOnAllButRuntimeFolderNote);
    for (const THeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.isEmpty() ? "default" : message.category.constData());
        PassOnAllButRuntimeFolderNote(message.type, context, message.text);
    }
    heldMessages.clear();
}

void DropHeldMessages()
{
    if (!std::exchange(holding, false))
        return;
    ReleaseStderr(false);
    qInstallMessageHandler(PassOnAllButRuntimeFolderNote);
    heldMessages.clear();
}

void SayHeldFailure(const std::string& reason)
{
    // A foreign exception gives no words of its own.
    SayFailure(reason.empty() ? QByteArray("an unexpected error") : QByteArray::fromStdString(reason));
    DropHeldMessages();
}

std::string HeldLibraryError(std::string_view library)
{
    const QByteArray opening = QByteArray(library.data(), static_cast<qsizetype>(library.size())) + " error: ";
    const auto cause = [&](const QByteArray& lines) {
        QByteArray found;
        for (const QByteArray& line : lines.split('\n'))
            if (line.trimmed().startsWith(opening))
                found = line.trimmed().mid(opening.size());
        return found.toStdString();
    };
    // What Qt passed on comes after what the library wrote itself, where it says both.
    for (auto message = heldMessages.rbegin(); message != heldMessages.rend(); ++message)
        if (std::string found = cause(message->text.toLocal8Bit()); !found.empty())
            return found;
    if (!heldStderr)
        return {};
    std::fflush(stderr);
    QByteArray held;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t read = pread(fileno(heldStderr), buffer, sizeof buffer, at);
        if (read <= 0)
            break;
        held.append(buffer, read);
        at += read;
    }
    return cause(held);
}

namespace {

// Qt takes the user's locale from the environment as the application object is made, and Xlib
// converts window titles for the window manager's legacy WM_NAME by its character set: under the
// C locale (none set, as on a minimal system, or LC_ALL=C) the Russian title would go out as UTF-8
// bytes typed as Latin-1. Qt holds every text as Unicode and reads and writes UTF-8 whatever the
// locale, so only the characters' category is moved to UTF-8, and only where it is not already;
// messages, numbers and the rest stay as the user set them.
constexpr const char* Utf8Characters = "C.UTF-8";

bool IsUtf8(const char* codeset)
{
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// Whether the characters of the locale the environment names are UTF-8, read as setlocale reads
// it: LC_ALL, else LC_CTYPE, else LANG. One that is not installed is the C locale.
bool EnvironmentGivesUtf8()
{
    const char* name = "C";
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            name = value;
            break;
        }
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, nullptr);
    if (!locale)
        return false;
    const bool utf8 = IsUtf8(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return utf8;
}

}  // namespace

void UseUtf8Characters()
{
    // Said in the environment where nothing overrides it, so that Qt's own setlocale takes it in
    // before the platform reaches for the display: Xlib then prepares one character set, not the
    // C locale's first and UTF-8's on the first title (3 M instructions more at start-up).
    if (!EnvironmentGivesUtf8() && qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_CTYPE", Utf8Characters);
}

void KeepUtf8Characters()
{
    // Where the environment could not say it: LC_ALL set to another locale, or a locale that is
    // not installed, which leaves Qt's setlocale at the C locale.
    if (!IsUtf8(nl_langinfo(CODESET)))
        static_cast<void>(std::setlocale(LC_CTYPE, Utf8Characters));
}

bool PlatformOutlivesProcess()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void EndProcessNow(int code)
{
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
    WritePlainly(faultLine, std::strlen(faultLine));
    const char* reason = signal == SIGSEGV ? "Segmentation fault" : signal == SIGBUS ? "Bus error" : "Aborted";
    WritePlainly(reason, std::strlen(reason));
    static constexpr char likely[] = " (most likely out of memory)\n";
    WritePlainly(likely, sizeof likely - 1);
    _exit(1);
}

}  // namespace
#endif

void SayOnFault(const QByteArray& what)
{
#if !defined(__SANITIZE_ADDRESS__)
    KeepProgramName();
    const QByteArray line = QByteArray(programName) + ": " + what.left(sizeof faultLine - 100) + ": ";
    std::memcpy(faultLine, line.constData(), static_cast<std::size_t>(line.size()) + 1);
    struct sigaction ending {};
    ending.sa_handler = SayFaultAndEnd;
    sigemptyset(&ending.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT})
        sigaction(signal, &ending, nullptr);
#else
    static_cast<void>(what);
#endif
}

QSize XScreenSize()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    // Xlib's macros read the size that the server sent at connection out of the display Qt opened:
    // no call into an X library, so the program links none of its own. (Each library linked is
    // one more that every symbol look-up of every library passes at start-up.)
    const int screen = DefaultScreen(display);
    return QSize(DisplayWidth(display, screen), DisplayHeight(display, screen));
}

