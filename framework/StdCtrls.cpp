#include "StdCtrls.h"

#include "Controls.h"

#include <QKeyEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

QColor TLabel::color() const
{
    return Color(*this);
}

void TLabel::setColor(const QColor& color)
{
    SetColor(*this, color);
}

int TLabel::fontHeight() const
{
    return FontHeight(*this);
}

void TLabel::setFontHeight(int height)
{
    SetFontHeight(*this, height);
}

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Fire(OnClick, this); });
}

int TButton::fontHeight() const
{
    return FontHeight(*this);
}

void TButton::setFontHeight(int height)
{
    SetFontHeight(*this, height);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
