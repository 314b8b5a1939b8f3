// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Events.h"

#include "Forms.h"

void HandOverException(std::exception_ptr exception)
{
    if (!Application)
        std::terminate();  // no loop to end and nobody to tell: nothing better is left
    Application->HandleException(std::move(exception));
}
