// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program's entry as a library, so that the tests run the very same start-up.
#pragma once

// Creates the application and the main window, runs the loop until the window closes and
// returns the exit code: 0 after a normal close, 1 when an exception ended the program (it has
// been shown in the error box by then). On Wayland, which Qt cannot shut down cleanly, it ends
// the process itself with that code instead of returning.
int RunEntry(int argc, char* argv[]);
