// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Chart.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>

namespace {

// Where the title line starts, from the chart's top-left corner.
constexpr int TitleMargin = 4;

}  // namespace

TChart::TChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChart::setBackImagePath(const QString& path)
{
    BackImage.LoadFromFile(path);
    imagePath = path;
    update();
}

void TChart::setTitle(const QString& text)
{
    titleText = text;
    update();
}

void TChart::setTitleFont(const QFont& titleFont)
{
    textFont = titleFont;
    update();
}

void TChart::setTitleColor(const QColor& color)
{
    textColor = color;
    update();
}

void TChart::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (BackImage.Empty())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        BackImage.Draw(painter, rect());
    // Most repaints are of the paint box lying on the chart, well below the title.
    const QRect line(TitleMargin, TitleMargin, width() - 2 * TitleMargin, QFontMetrics(textFont).height());
    if (event->rect().intersects(line)) {
        painter.setFont(textFont);
        painter.setPen(textColor);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, titleText);
    }
}
