// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Linked into every executable of a sanitized build: leaks of system libraries that the program
// does not own, and that LeakSanitizer is to pass over.
extern "C" const char* __lsan_default_suppressions()
{
    // Qt's Wayland platform, libwayland and Mesa's EGL keep what they make for the display until
    // exit; their stacks are deep, so the Wayland test records them in full
    // (fast_unwind_on_malloc=0). Qt's VNC platform does not free its screen's dirty map. On
    // Wayland the application object is left for the end of the process, and with it
    // fontconfig's configuration, which Qt loaded.
    return "leak:libdbus-1.so\n"
           "leak:libQt6WaylandClient.so\n"
           "leak:libwayland-client.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libqvnc.so\n"
           "leak:FcInitLoadConfigAndFonts\n";
}

// Nor are the suppressions that were used listed at exit: a run that went well says nothing on the
// standard error, sanitized or not.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
