// Labels and push buttons.
#pragma once

#include "Events.h"

#include <QLabel>
#include <QPushButton>

class QKeyEvent;

// The properties below are set by the design data through uic, so they follow Qt's naming.

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
public:
    explicit TLabel(QWidget* parent = nullptr);

    QColor color() const;
    void setColor(const QColor& color);  // the label's own background
    int fontHeight() const;
    void setFontHeight(int height);
};

class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

    int fontHeight() const;
    void setFontHeight(int height);

protected:
    // Enter on a focused button presses it, as in any desktop dialog. No button is the default
    // one, so Enter elsewhere in the window still presses nothing.
    void keyPressEvent(QKeyEvent* event) override;
};
