// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabHistogram.h"

#include "Colours.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

TLabHistogram::TLabHistogram(QWidget* parent) : QWidget(parent)
{
    SetZoom(1);
    setAccessibleName(QStringLiteral("Гистограмма размеров компонент"));
}

void TLabHistogram::SetZoom(double to)
{
    zoom = to;
    setMinimumSize((QSizeF(240, 170) * zoom).toSize());
    update();
}

void TLabHistogram::Show(const std::array<std::int32_t, SizeBins>& shown, std::size_t largest)
{
    bins = shown;
    largestBin = largest;
    QStringList said;
    for (std::size_t b = 0; b < SizeBins; ++b)
        if (bins[b] > 0)
            said << QStringLiteral("%1: %2").arg(BinText(b)).arg(bins[b]);
    setAccessibleDescription(said.join(QStringLiteral(", ")));
    update();
}

QString TLabHistogram::BinText(std::size_t bin)
{
    const int low = 1 << bin, high = (2 << bin) - 1;
    return bin == 0 ? QStringLiteral("1") : QStringLiteral("%1–%2").arg(low).arg(high);
}

void TLabHistogram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto at = [this](double pixels) { return static_cast<int>(std::lround(pixels * zoom)); };
    const QRect area = rect().adjusted(at(4), at(34), -at(30), -at(44));
    const int most = std::max(1, *std::max_element(bins.begin(), bins.end()));
    const double width = area.width() / static_cast<double>(SizeBins);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    painter.setFont(small);
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignTop | Qt::AlignLeft, QStringLiteral("Число компонент по размеру"));
    for (std::size_t b = 0; b < SizeBins; ++b) {
        const double height = area.height() * bins[b] / static_cast<double>(most);
        const QRectF bar(area.left() + b * width + 2 * zoom, area.bottom() - height, width - 4 * zoom, height);
        const bool largest = b == largestBin;
        painter.setPen(largest ? QPen(QColor(LargestColour | 0xff000000u), 2 * zoom) : QPen(palette().color(QPalette::WindowText), zoom));
        painter.setBrush(largest ? QColor(LargestColour | 0xff000000u) : palette().color(QPalette::Mid));
        painter.drawRect(bar);
        painter.setPen(palette().color(QPalette::WindowText));
        if (bins[b] > 0)
            painter.drawText(QRectF(bar.left() - 4 * zoom, bar.top() - 14 * zoom, bar.width() + 8 * zoom, 14 * zoom), Qt::AlignCenter,
                             QString::number(bins[b]));
        painter.save();
        painter.translate(area.left() + b * width + width / 2, area.bottom() + 4 * zoom);
        painter.rotate(45);
        painter.drawText(QPointF(0, 8 * zoom), BinText(b));
        painter.restore();
    }
}
