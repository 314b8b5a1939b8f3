// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Graphics.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

TCanvas::TCanvas(QPainter& painter) : painter(painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    FindDirectTarget();
}

namespace {

// On a widget, the painter's raster engine paints the window's backing store, an image in which
// the widget lies at an offset and its paint is bounded by the engine's system clip; on an image
// it paints the image itself, unbounded. That image, where the canvas can set its pixels itself (32
// bits a pixel, a pixel ratio of 1, no clip of the painter's own, a move by whole pixels), with
// where the painter's (0, 0) lies in it; null elsewhere.
QImage* DirectImage(QPainter& painter, QPoint& offset)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping())
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (image->devicePixelRatio() != 1.0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
            && format != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    offset = QPoint(qRound(transform.dx()), qRound(transform.dy()));
    if (transform.type() > QTransform::TxTranslate || offset != QPointF(transform.dx(), transform.dy()))
        return nullptr;
    return image;
}

}  // namespace

bool TCanvas::DrawsItself(QPainter& painter)
{
    QPoint offset;
    return DirectImage(painter, offset) != nullptr;
}

void TCanvas::FindDirectTarget()
{
    QPoint offset;
    QImage* image = DirectImage(painter, offset);
    if (!image)
        return;
    // The paint's region, in the image's pixels: what a partial repaint may set, and no more.
    const QRegion clip = painter.paintEngine()->systemClip();
    direct = image;
    // The image's own bits, taken once for the paint: scanLine() would check for a detach at every
    // pixel, and bits() at every shape.
    pixels.bits = reinterpret_cast<QRgb*>(image->bits());
    pixels.stride = image->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    pixels.shift = offset.y() * pixels.stride + offset.x();
    // Kept in the painter's coordinates, where the shapes are.
    bounds.clear();
    if (clip.isEmpty()) {
        bounds.push_back(image->rect().translated(-offset));
        return;
    }
    for (const QRect& rect : clip)
        if (const QRect inside = rect & image->rect(); !inside.isEmpty())
            bounds.push_back(inside.translated(-offset));
}

void TCanvas::UsePen()
{
    if (painterPen == Pen.Color)
        return;
    painter.setPen(QPen(ToQColor(Pen.Color), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painterPen = Pen.Color;
}

namespace {

// The pixel value of an opaque colour, premultiplied or not alike.
QRgb PixelOf(TColor color)
{
    return qRgb(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

bool Within(const QRect& rect, int x, int y)
{
    return static_cast<unsigned>(x - rect.left()) < static_cast<unsigned>(rect.width())
        && static_cast<unsigned>(y - rect.top()) < static_cast<unsigned>(rect.height());
}

bool InBounds(const std::vector<QRect>& bounds, int x, int y)
{
    return std::any_of(bounds.begin(), bounds.end(), [x, y](const QRect& rect) { return Within(rect, x, y); });
}

// Bresenham's line, both ends included: a step along the longer axis each time, and along the
// other as the error says, chosen without a jump so that the processor has nothing to guess.
// Unbounded, every pixel lies in the image and the line walks them by pointer; bounded, a pixel is
// set only inside one of the rectangles.
template <bool Bounded>
void SetLine(const TCanvas::TPixels& pixels, const std::vector<QRect>& bounds, QPoint from, QPoint to, QRgb color)
{
    const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1, stepY = from.y() < to.y() ? 1 : -1;
    const qsizetype stepRow = stepY * pixels.stride;
    int x = from.x(), y = from.y(), error = dx + dy;
    QRgb* pixel = Bounded ? nullptr : pixels.At(x, y);
    for (int remaining = std::max(dx, -dy);; --remaining) {
        if constexpr (Bounded) {
            if (InBounds(bounds, x, y))
                *pixels.At(x, y) = color;
        } else {
            *pixel = color;
        }
        if (remaining == 0)
            break;
        const int twice = 2 * error;
        const bool alongX = twice >= dy, alongY = twice <= dx;
        error += (alongX ? dy : 0) + (alongY ? dx : 0);
        if constexpr (Bounded) {
            x += alongX ? stepX : 0;
            y += alongY ? stepY : 0;
        } else {
            pixel += (alongX ? stepX : 0) + (alongY ? stepRow : 0);
        }
    }
}

}  // namespace

// Whether one rectangle of the bounds holds both points, and so every pixel of the box or the
// straight line between them.
bool TCanvas::OneBoundHolds(QPoint a, QPoint b) const
{
    return std::any_of(bounds.begin(), bounds.end(),
                       [a, b](const QRect& rect) { return Within(rect, a.x(), a.y()) && Within(rect, b.x(), b.y()); });
}

void TCanvas::DirectLine(QPoint from, QPoint to)
{
    const QRgb color = PixelOf(Pen.Color);
    if (OneBoundHolds(from, to))
        SetLine<false>(pixels, bounds, from, to, color);
    else
        SetLine<true>(pixels, bounds, from, to, color);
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
    if (!mask || maskSize != QSize(width, height)) {
        mask = &EllipseMask(width, height);
        maskSize = QSize(width, height);
    }
    const QRgb colors[] = {0, PixelOf(Pen.Color), PixelOf(Brush.Color)};
    const bool whole = OneBoundHolds(QPoint(left, top), QPoint(left + width - 1, top + height - 1));
    const std::uint8_t* cells = mask->data();
    for (int y = top; y < top + height; ++y, cells += width) {
        if (whole) {  // the row's pixels all lie in the image
            QRgb* row = pixels.At(left, y);
            for (int x = 0; x < width; ++x)
                if (cells[x] != Outside)
                    row[x] = colors[cells[x]];
            continue;
        }
        for (int x = 0; x < width; ++x)
            if (cells[x] != Outside && InBounds(bounds, left + x, y))
                *pixels.At(left + x, y) = colors[cells[x]];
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
