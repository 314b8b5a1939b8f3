// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Controls.h"

#include <QColor>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

void SetFontHeight(QWidget& widget, const char* fontProperty, int height)
{
    QFont font = widget.property(fontProperty).value<QFont>();
    font.setPixelSize(std::abs(height));
    widget.setProperty(fontProperty, font);
}

void SetColor(QWidget& widget, const QColor& color)
{
    QPalette own = widget.palette();
    own.setColor(QPalette::Window, color);
    // A label's text on a background of its own gets a colour of its own too, one that reads on
    // it: the theme's window text is made for the theme's window, and a dark theme's is white.
    if (qobject_cast<QLabel*>(&widget))
        own.setColor(QPalette::WindowText, color.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white));
    widget.setPalette(own);
    widget.setAutoFillBackground(!widget.testAttribute(Qt::WA_OpaquePaintEvent));
}

void ApplyDesignProperties(QWidget& form)
{
    // The icon is read as the picture its name says it is: given a file name alone, Qt would
    // load every image plugin to ask whether the file is theirs.
    if (const QVariant icon = form.property("iconFile"); icon.isValid()) {
        const QString path = icon.toString();
        QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        form.setWindowIcon(QPixmap::fromImage(reader.read()));
    }
    // Every control before the form that holds it: a field lays its text out again at each change
    // of its font, and given the form's height first it would load a face at that height on the
    // way to its own. Controls without a height of their own inherit the form's all the same.
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    widgets.prepend(&form);
    std::reverse(widgets.begin(), widgets.end());  // found parents before children
    for (QWidget* widget : widgets) {
        for (const QByteArray& name : widget->dynamicPropertyNames())
            if (name == "fontHeight" || name.endsWith("FontHeight"))  // of "font", "titleFont", ...
                SetFontHeight(*widget, name.chopped(6).constData(), widget->property(name.constData()).toInt());
        if (const QVariant color = widget->property("color"); color.isValid())
            SetColor(*widget, color.value<QColor>());
    }
}
