// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The X screen's exact size, which placing the window (PlaceOnScreen) holds its frame to.
#pragma once

#include <QSize>

// The X screen's size in device pixels, or an empty size off X11.
QSize XScreenSize();
