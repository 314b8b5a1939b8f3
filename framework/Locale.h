// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Characters as UTF-8 where the user's locale has others, so that the window's title reaches the
// window manager as it reads.
#pragma once

// UseUtf8Characters before the application object is made, and KeepUtf8Characters once it has
// taken the user's locale.
void UseUtf8Characters();
void KeepUtf8Characters();
