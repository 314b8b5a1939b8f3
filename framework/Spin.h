// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A spin field for a whole number between a minimum and a maximum.
#pragma once

#include <QSpinBox>

class TCSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

    // The value of the text the field shows, taken in first if it is still being typed; always
    // within the bounds. The field then shows the value.
    int Value();

protected:
    // Keystrokes pass Qt's validator, but text can also arrive from outside it (an assistive
    // technology sets it whole). Whatever is not a value in range becomes one: a number snaps to
    // the nearer bound, anything else gives the minimum.
    void fixup(QString& input) const override;
};
