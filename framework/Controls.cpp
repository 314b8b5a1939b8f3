#include "Controls.h"

#include <QWidget>
#include <cstdlib>

void SetFontHeight(QWidget& widget, int height)
{
    QFont font = widget.font();
    font.setPixelSize(std::abs(height));
    widget.setFont(font);
}

int FontHeight(const QWidget& widget)
{
    return -widget.font().pixelSize();
}

void SetColor(QWidget& widget, const QColor& color)
{
    QPalette own = widget.palette();
    own.setColor(QPalette::Window, color);
    widget.setPalette(own);
    widget.setAutoFillBackground(true);
}

QColor Color(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window);
}
