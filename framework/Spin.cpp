#include "Spin.h"

#include "Controls.h"

TCSpinEdit::TCSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    // Typed text that is out of range snaps to the nearest bound instead of being dropped.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TCSpinEdit::Value()
{
    interpretText();
    return value();
}

int TCSpinEdit::fontHeight() const
{
    return FontHeight(*this);
}

void TCSpinEdit::setFontHeight(int height)
{
    SetFontHeight(*this, height);
}
