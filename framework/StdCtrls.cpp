#include "StdCtrls.h"

#include "Controls.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

QColor TLabel::color() const
{
    return palette().color(QPalette::Window);
}

void TLabel::setColor(const QColor& color)
{
    QPalette own = palette();
    own.setColor(QPalette::Window, color);
    setPalette(own);
    setAutoFillBackground(true);
}

int TLabel::fontHeight() const
{
    return -font().pixelSize();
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
    return -font().pixelSize();
}

void TButton::setFontHeight(int height)
{
    SetFontHeight(*this, height);
}
