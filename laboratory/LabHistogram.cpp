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
    setAccessibleName(Title(count));
}

// Scales the minimum size, so a zoom of 1.5 asks for 360 by 225, and repaints, as paintEvent takes
// its margins, pens and text boxes from the zoom too.
void TLabHistogram::SetZoom(double to)
{
    zoom = to;
    setMinimumSize((QSizeF(240, 150) * zoom).toSize());
    update();
}

// Works out both histograms at once, so that SetCount can switch between them without the
// components. There must be at least one component, since largest is used as an index into sizes.
void TLabHistogram::Show(const TLabComponents& shown)
{
    components = SizeHistogram(shown, THistogramCount::Components);
    points = SizeHistogram(shown, THistogramCount::Points);
    largestSize = shown.sizes[static_cast<std::size_t>(shown.largest)];
    largestBin = SizeBin(largestSize);
    Describe();
}

void TLabHistogram::SetCount(THistogramCount counted)
{
    count = counted;
    setAccessibleName(Title(count));
    Describe();
}

QString TLabHistogram::Title(THistogramCount counted)
{
    return counted == THistogramCount::Points ? QStringLiteral("Точек в компонентах по размеру") : QStringLiteral("Число компонент по размеру");
}

// Puts the histogram in words for screen readers, empty bins left out, as in "1: 3, 4–7: 2", and
// asks for a repaint; Show and SetCount both end here, so the words and the picture change
// together.
void TLabHistogram::Describe()
{
    const auto& bins = count == THistogramCount::Points ? points : components;
    QStringList said;
    for (std::size_t b = 0; b < SizeBins; ++b)
        if (bins[b] > 0)
            said << QStringLiteral("%1: %2").arg(BinText(b)).arg(bins[b]);
    setAccessibleDescription(said.join(QStringLiteral(", ")));
    update();
}

QString TLabHistogram::BinText(std::size_t bin)
{
    // Bin b holds the sizes from 2^b to 2^(b+1) - 1, so bin 3 reads "8–15". The first would read
    // "1–1" and is given as "1". With a 32-bit int the shifts hold up to bin 29.
    const int low = 1 << bin, high = (2 << bin) - 1;
    return bin == 0 ? QStringLiteral("1") : QStringLiteral("%1–%2").arg(low).arg(high);
}

void TLabHistogram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto at = [this](double pixels) { return static_cast<int>(std::lround(pixels * zoom)); };
    // Above the bars room for their counts; the choice above says what they count.
    const QRect area = rect().adjusted(at(4), at(18), -at(30), -at(44));
    const auto& bins = count == THistogramCount::Points ? points : components;
    // At least 1, so that the heights below do not divide by zero when every bin is empty. The
    // fullest bin takes the whole height: where it holds 40, a bin of 10 is a quarter as high.
    const int most = std::max(1, *std::max_element(bins.begin(), bins.end()));
    const double width = area.width() / static_cast<double>(SizeBins);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    painter.setFont(small);
    const QColor red(LargestColour | 0xff000000u);
    for (std::size_t b = 0; b < SizeBins; ++b) {
        const double height = area.height() * bins[b] / static_cast<double>(most);
        const QRectF bar(area.left() + b * width + 2 * zoom, area.bottom() - height, width - 4 * zoom, height);
        painter.setPen(QPen(palette().color(QPalette::WindowText), zoom));
        painter.setBrush(palette().color(QPalette::Mid));
        painter.drawRect(bar);
        // The largest component's own part of its bin, at the bar's foot, and no more of it.
        if (b == largestBin && bins[b] > 0) {
            // The share is in the unit being counted. With components of 12 and 8 points in bin
            // "8–15", the red part is 12/20 of the bar when points are counted and 1/2 when
            // components are.
            const double part = count == THistogramCount::Points ? largestSize : 1;
            const QRectF largest(bar.left(), bar.bottom() - bar.height() * part / bins[b], bar.width(), bar.height() * part / bins[b]);
            painter.setPen(QPen(red, 2 * zoom));
            painter.setBrush(red);
            painter.drawRect(largest);
        }
        // The largest's part may have left a red pen, and the count and the label are drawn in the
        // text colour.
        painter.setPen(palette().color(QPalette::WindowText));
        if (bins[b] > 0)
            painter.drawText(QRectF(bar.left() - 4 * zoom, bar.top() - 14 * zoom, bar.width() + 8 * zoom, 14 * zoom), Qt::AlignCenter,
                             QString::number(bins[b]));
        // Moves and turns add up in the painter, so each label's are undone before the next bar,
        // which is placed in the widget's own coordinates.
        painter.save();
        painter.translate(area.left() + b * width + width / 2, area.bottom() + 4 * zoom);
        painter.rotate(45);
        painter.drawText(QPointF(0, 8 * zoom), BinText(b));
        painter.restore();
    }
}
