#include "Controls.h"

#include <QWidget>
#include <cstdlib>

void SetFontHeight(QWidget& widget, int height)
{
    QFont font = widget.font();
    font.setPixelSize(std::abs(height));
    widget.setFont(font);
}
