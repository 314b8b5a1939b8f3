// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Entry.h"

int main(int argc, char* argv[]) { return RunEntry(argc, argv); }
