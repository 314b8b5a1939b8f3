// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Display.h"

#include "Diagnostics.h"

#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// What the one line says failed ("cannot open a display").
std::string failureWords = "cannot open a display";

void SayWhyOnExit();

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
        return;
    }
    // The program's own lines still reach the user.
    SayOn(savedStderr);
}

// All that was written to the standard error while it was held, read without moving on where it
// is written next; empty where it is not held.
QByteArray HeldStderrText()
{
    QByteArray held;
    if (!heldStderr)
        return held;
    std::fflush(stderr);
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t read = pread(fileno(heldStderr), buffer, sizeof buffer, at);
        if (read <= 0)
            break;
        held.append(buffer, read);
        at += read;
    }
    return held;
}

// Puts the standard error back; what was held back goes out now when passOnHeld is true.
void ReleaseStderr(bool passOnHeld)
{
    if (!heldStderr)
        return;
    const QByteArray held = passOnHeld ? HeldStderrText() : QByteArray();
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    SayOn(-1);
    close(savedStderr);
    savedStderr = -1;
    std::fwrite(held.constData(), 1, static_cast<std::size_t>(held.size()), stderr);
    std::fclose(heldStderr);
    heldStderr = nullptr;
}

QString HeldReason(const QString* fatal);

void SayFailure(const QByteArray& reason)
{
    ReleaseStderr(false);
    const QByteArray line = QByteArray::fromStdString(failureWords) + ": " + reason;
    SayPlainly(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
    SayNoMore();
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
    QByteArray reason = HeldStderrText().trimmed();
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
    return cause(HeldStderrText());
}

bool PlatformOutlivesProcess()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
