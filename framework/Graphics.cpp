// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Graphics.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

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
    // The image's own bits, taken once: scanLine() would check for a detach at every pixel.
    QRgb* const bits = reinterpret_cast<QRgb*>(direct->bits());
    const qsizetype stride = direct->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1, stepY = from.y() < to.y() ? 1 : -1;
    int x = from.x(), y = from.y(), error = dx + dy;
    for (;;) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            bits[y * stride + x] = color;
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
    const int width = X2 - X1, height = Y2 - Y1;
    if (direct && width >= 1 && height >= 1 && width <= MaskedEllipseSize && height <= MaskedEllipseSize) {
        DirectEllipse(X1, Y1, width, height);
        return;
    }
    UsePen();
    painter.setBrush(ToQColor(Brush.Color));
    // An outlined QRect covers one pixel more than its size in each direction.
    painter.drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

namespace {

enum : std::uint8_t { Outside, Outline, Inside };

// Which pixels of a box QPainter's outlined, filled ellipse covers, found once per size by letting
// QPainter draw it: without antialiasing every pixel is the pen's, the brush's or untouched, and
// moving the box by whole pixels moves them alike.
const std::vector<std::uint8_t>& EllipseMask(int width, int height)
{
    static std::map<std::pair<int, int>, std::vector<std::uint8_t>> masks;
    auto [found, added] = masks.try_emplace({width, height});
    if (!added)
        return found->second;
    const QRgb pen = qRgb(255, 0, 0), brush = qRgb(0, 0, 255);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(QPen(QColor(pen), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(QColor(brush));
        painter.drawEllipse(QRect(0, 0, width - 1, height - 1));
    }
    std::vector<std::uint8_t>& mask = found->second;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            mask.push_back(pixel == pen ? Outline : pixel == brush ? Inside : Outside);
        }
    return mask;
}

}  // namespace

// A graph's dots are hundreds of tiny ellipses, where a QPainter call each costs more than their
// pixels: they are set from the mask QPainter drew once, to exactly the same pixels.
void TCanvas::DirectEllipse(int left, int top, int width, int height)
{
    const std::vector<std::uint8_t>& mask = EllipseMask(width, height);
    const QRgb colors[] = {0, ToQColor(Pen.Color).rgb(), ToQColor(Brush.Color).rgb()};
    QRgb* const bits = reinterpret_cast<QRgb*>(direct->bits());
    const qsizetype stride = direct->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t cell = mask[static_cast<std::size_t>(y * width + x)];
            const int px = left + x, py = top + y;
            if (cell != Outside && px >= 0 && px < direct->width() && py >= 0 && py < direct->height())
                bits[py * stride + px] = colors[cell];
        }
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
