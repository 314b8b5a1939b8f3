// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Labels and push buttons.
#pragma once

#include "Events.h"

#include <QLabel>
#include <QPushButton>

class QKeyEvent;

class TLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

protected:
    // Enter on a focused button presses it, as in any desktop dialog. No button is the default
    // one, so Enter elsewhere in the window still presses nothing.
    void keyPressEvent(QKeyEvent* event) override;
};
