// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What the platforms under Qt need worked around: a display that cannot be had, said in one line;
// a screen Qt cannot paint; a locale without UTF-8; the Wayland platform that cannot be shut down; the X screen's exact
// size.
#pragma once

#include <QSize>

#include <string>
#include <string_view>

// Holds Qt's messages, and what the platform's libraries write to the standard error, while the
// application object reaches for a display. If Qt gives up meanwhile, the program prints one line,
// "NAME: FAILURE: REASON" (failure such as "cannot open a display"), with the reason that
// matters, and exits with code 1; so it does where a library ends the process itself meanwhile.
void HoldPlatformMessages(const char* failure);
// Once the application object is made: the same line and exit for a platform without a screen,
// or an X display of 8 bits or fewer, where Qt 6 paints nothing.
void RefuseUnusableScreen();
// Lets the held messages out as they would have come, and any that follow, but for Qt's note
// that XDG_RUNTIME_DIR is not set.
void PassOnPlatformMessages();
// Ends holding messages as PassOnPlatformMessages does, with what was held left unsaid: where the
// program has said in one line why it failed.
void DropHeldMessages();
// While messages are held: the one line "NAME: FAILURE: REASON" (failure as HoldPlatformMessages
// was given it, reason the exception's own words, or "an unexpected error" for none), the held
// messages left unsaid.
void SayHeldFailure(const std::string& reason);
// While messages are held, the cause that library gave for its last error, on the standard error
// or through Qt ("libpng error: insufficient memory" gives "insufficient memory"); empty where
// it gave none.
std::string HeldLibraryError(std::string_view library);
// Characters as UTF-8 where the user's locale has others, so that the window's title reaches the
// window manager as it reads: UseUtf8Characters before the application object is made, and
// KeepUtf8Characters once it has taken the user's locale.
void UseUtf8Characters();
void KeepUtf8Characters();

// Whether the platform must be left to the end of the process rather than destroyed: Qt 6.4's
// Wayland platform now and then deadlocks in its destructor waiting for its event thread, and
// that thread, still reading the display, crashes on the static objects that exit() destroys.
bool PlatformOutlivesProcess();
// Ends the process with code once the standard streams are out, destroying nothing.
[[noreturn]] void EndProcessNow(int code);

// The X screen's size in device pixels, or an empty size off X11.
QSize XScreenSize();

// "NAME: text" and a line's end on the standard error, NAME the application's name and text as its
// bytes stand (a file's name need not be UTF-8): every line the program says there, also while
// what the libraries write there is held. The name is kept at the first line, or when the
// platform is reached for; from then on a line is written without allocating, so that it is said
// where memory has run out too.
void SayPlainly(std::string_view text);

// For a run without a window: a fault that ends the program (SIGSEGV, SIGBUS, SIGABRT), as the
// libraries under Qt meet where memory runs out (fontconfig and libpng do not check every
// allocation), ends it instead with one line, "NAME: what: REASON", and exit code 1. Not in a
// sanitized build, whose own reports come first.
void SayOnFault(const QByteArray& what);
