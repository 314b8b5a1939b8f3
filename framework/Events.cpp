// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Events.h"

namespace {

TExceptionSink Sink;

}  // namespace

void SetExceptionSink(TExceptionSink sink)
{
    Sink = std::move(sink);
}

void HandOverException(std::exception_ptr exception)
{
    if (!Sink)
        std::terminate();  // no loop to end and nobody to tell: nothing better is left
    Sink(std::move(exception));
}
