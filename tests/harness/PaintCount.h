// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// Counts the paints of a widget, for the timed test and the benchmark: the count grows as each
// paint begins, and the paint is done once the event that brought it is handled.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

class TPaintCount : public QObject {
public:
    explicit TPaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};
