// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The one event style of the framework: a handler is a callback member such as OnClick.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QKeyEvent;

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;
// Asked for the hint (tooltip) at a point of a control; an empty text shows none.
using THintEvent = std::function<QString(TObject* Sender, QPoint Where)>;
// A context menu asked for at a point of the screen.
using TContextPopupEvent = std::function<void(TObject* Sender, QPoint Where)>;
// A key pressed where no control took it; returns whether the handler took it.
using TKeyEvent = std::function<bool(TObject* Sender, const QKeyEvent& Key)>;

// Where an exception thrown by a handler goes: to the sink that the application set, which ends
// the loop and reports it. Without a sink there is nobody to tell, and the program terminates.
using TExceptionSink = std::function<void(std::exception_ptr)>;
void SetExceptionSink(TExceptionSink sink);
void HandOverException(std::exception_ptr exception);

// Calls handler, if one is set, and returns what it returns. An exception it throws never enters
// Qt's event loop: it is handed over, and the result is a default one.
template <class Result, class... Parameters, class... Arguments>
Result Fire(const std::function<Result(Parameters...)>& handler, Arguments&&... arguments)
{
    if (!handler)
        return Result();
    try {
        return handler(std::forward<Arguments>(arguments)...);
    } catch (...) {
        HandOverException(std::current_exception());
        return Result();
    }
}
