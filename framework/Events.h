// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The one event style of the framework: a handler is a callback member such as OnClick.
#pragma once

#include <QObject>
#include <functional>

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls handler, if one is set. An exception it throws never enters Qt's event loop: it goes to the
// application, which ends the loop and reports it.
void Fire(const TNotifyEvent& handler, TObject* sender);
