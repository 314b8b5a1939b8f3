// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Events.h"

#include "Forms.h"

void Fire(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        if (!Application)
            std::terminate();  // no loop to end and nobody to tell: nothing better is left
        Application->HandleException(std::current_exception());
    }
}
