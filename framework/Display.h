// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The display the window needs, as the platforms under Qt give it: one that cannot be had, said in
// one line; a screen Qt cannot paint; Qt's and the libraries' messages held for a run without a
// window, so that its failure too is one line; the Wayland platform that cannot be shut down.
#pragma once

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

// Whether the platform must be left to the end of the process rather than destroyed: Qt 6.4's
// Wayland platform now and then deadlocks in its destructor waiting for its event thread, and
// that thread, still reading the display, crashes on the static objects that exit() destroys.
bool PlatformOutlivesProcess();
