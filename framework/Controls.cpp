// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Controls.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

#include <cstdlib>

void SetFontHeight(QWidget& widget, int height)
{
    QFont font = widget.font();
    font.setPixelSize(std::abs(height));
    widget.setFont(font);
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

void ApplyDesignProperties(QWidget& form)
{
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    widgets.prepend(&form);  // the form first: controls without a font of their own inherit its
    for (QWidget* widget : widgets) {
        if (const QVariant height = widget->property("fontHeight"); height.isValid())
            SetFontHeight(*widget, height.toInt());
        if (const QVariant color = widget->property("color"); color.isValid())
            SetColor(*widget, color.value<QColor>());
    }
}
