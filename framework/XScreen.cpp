// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "XScreen.h"

#include <QGuiApplication>

// Last: Xlib's macros (KeyPress, None, Bool) would take the place of Qt's names after it.
#include <X11/Xlib.h>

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