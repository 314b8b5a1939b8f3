// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Graphics.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cstdlib>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

namespace {

bool DrawsDirectly(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || painter.hasClipping()
        || !painter.transform().isIdentity())
        return false;
    const auto* image = static_cast<const QImage*>(device);
    const QImage::Format format = image->format();
    return image->devicePixelRatio() == 1.0
        && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
            || format == QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TCanvas::TCanvas(QPainter& painter) : painter(painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (DrawsDirectly(painter))
        direct = static_cast<QImage*>(painter.device());
}

void TCanvas::UsePen()
{
    if (painterPen == Pen.Color)
        return;
    painter.setPen(QPen(ToQColor(Pen.Color), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painterPen = Pen.Color;
}

// Bresenham's line, both ends included, clipped to the image pixel by pixel.
void TCanvas::DirectLine(QPoint from, QPoint to)
{
    const QRgb color = ToQColor(Pen.Color).rgb();  // opaque, so premultiplied alike
    const int width = direct->width(), height = direct->height();
    const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1, stepY = from.y() < to.y() ? 1 : -1;
    int x = from.x(), y = from.y(), error = dx + dy;
    for (;;) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            reinterpret_cast<QRgb*>(direct->scanLine(y))[x] = color;
        if (x == to.x() && y == to.y())
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    UsePen();
    painter.setBrush(ToQColor(Brush.Color));
    // An outlined QRect covers one pixel more than its size in each direction.
    painter.drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::MoveTo(int X, int Y)
{
    penPosition = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    const QPoint to(X, Y);
    if (direct) {
        DirectLine(penPosition, to);
    } else {
        UsePen();
        painter.drawLine(penPosition, to);
    }
    penPosition = to;
}
