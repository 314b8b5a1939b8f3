// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program's entry as a library, so that the tests run the very same start-up.
#pragma once

// Reads the command line; writes the file it asks for, or creates the application and the main
// window and runs the loop until the window closes; returns the exit code: 0 after a normal close
// or a file written, 1 when a file could not be written or an exception ended the program (said
// by then, in the error box or in a line). On Wayland, which Qt cannot shut down cleanly, it ends
// the process itself with that code instead of returning.
int RunEntry(int argc, char* argv[]);
