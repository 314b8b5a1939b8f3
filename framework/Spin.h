// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A spin field for a whole number between a minimum and a maximum.
#pragma once

#include "Events.h"

#include <QSpinBox>

// Keeps from assistive technologies what a spin field's text edit says of its selection. The edit
// is not among the field's accessible children (the field itself carries the text, its changes
// and caret), so a screen reader gets the selection of an object it cannot reach, three times a
// step, and each time, while it is behind on a quick run of steps, drops what else waits in its
// queue, the announcement of the new drawing among it. Once the application object exists.
void InstallFieldAccessibility();

class TCSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    // The value of the text the field shows, taken in first if it is still being typed; always
    // within the bounds. The field then shows the value.
    int Value();

    // A new value taken in: stepped (arrow keys, the wheel, the buttons), typed and taken in with
    // Enter or by leaving the field, or set; not at each keystroke.
    TNotifyEvent OnChange;

protected:
    // Keystrokes pass Qt's validator, but text can also arrive from outside it (an assistive
    // technology sets it whole). Whatever is not a value in range becomes one: a number snaps to
    // the nearer bound, anything else gives the minimum.
    void fixup(QString& input) const override;

    // The text is laid out in the field's font once the field is polished, on its way to the
    // screen, and at every change of font from then on, not at each change before: a form gives
    // a field its family first and its height after, and the text laid out in between would load
    // a face, at Qt's default height, that the field never draws with.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
