# SPDX-FileCopyrightText: 2026 Graph Components developers
# SPDX-License-Identifier: MIT

# Where the window and its parts lie, at scale factor 1: the window's design position on the
# screen; in its own coordinates, the centres of "OK" and "CANCEL", the paint box's top-left corner
# and size, and its two panels, PANEL pixels square and PANEL_SHIFT pixels apart. Sourced by the
# real-window tests; the benchmark's build reads the same lines (bench/CMakeLists.txt).
WINDOW_POSITION=(192 114)
OK_BUTTON=(92 249)
CANCEL_BUTTON=(261 249)
PAINT_BOX=(16 29)
PAINT_BOX_SIZE=(265 105)
PANEL=104
PANEL_SHIFT=150
