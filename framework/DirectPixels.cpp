// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "DirectPixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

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
void SetLine(const TDirectPixels::TPixels& pixels, const std::vector<QRect>& bounds, QPoint from, QPoint to, QRgb color)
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

// What a pixel of a dot's box is: untouched, the pen's or the brush's.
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

std::optional<TDirectPixels> TDirectPixels::Of(QPainter& painter)
{
    QPoint offset;
    QImage* image = DirectImage(painter, offset);
    if (!image)
        return std::nullopt;
    TDirectPixels direct;
    // The image's own bits, taken once for the paint: scanLine() would check for a detach at every
    // pixel, and bits() at every shape.
    direct.pixels.bits = reinterpret_cast<QRgb*>(image->bits());
    direct.pixels.stride = image->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    direct.pixels.shift = offset.y() * direct.pixels.stride + offset.x();
    // The paint's region, in the image's pixels: what a partial repaint may set, and no more. Kept
    // in the painter's coordinates, where the shapes are.
    const QRegion clip = painter.paintEngine()->systemClip();
    if (clip.isEmpty()) {
        direct.bounds.push_back(image->rect().translated(-offset));
        return direct;
    }
    for (const QRect& rect : clip)
        if (const QRect inside = rect & image->rect(); !inside.isEmpty())
            direct.bounds.push_back(inside.translated(-offset));
    return direct;
}

// Whether one rectangle of the bounds holds both points, and so every pixel of the box or the
// straight line between them.
bool TDirectPixels::OneBoundHolds(QPoint a, QPoint b) const
{
    return std::any_of(bounds.begin(), bounds.end(),
                       [a, b](const QRect& rect) { return Within(rect, a.x(), a.y()) && Within(rect, b.x(), b.y()); });
}

void TDirectPixels::Line(QPoint from, QPoint to, QRgb pen)
{
    if (OneBoundHolds(from, to))
        SetLine<false>(pixels, bounds, from, to, pen);
    else
        SetLine<true>(pixels, bounds, from, to, pen);
}

// A drawing's dots can be hundreds of tiny ellipses, where a QPainter call each costs more than
// their pixels: they are set from the mask QPainter drew once, to exactly the same pixels.
bool TDirectPixels::Ellipse(QRect box, QRgb pen, QRgb brush)
{
    const int left = box.left(), top = box.top(), width = box.width(), height = box.height();
    if (width < 1 || height < 1 || width > MaskedEllipseSize || height > MaskedEllipseSize)
        return false;
    if (!mask || maskSize != box.size()) {
        mask = &EllipseMask(width, height);
        maskSize = box.size();
    }
    const QRgb colors[] = {0, pen, brush};
    const bool whole = OneBoundHolds(box.topLeft(), box.bottomRight());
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
    return true;
}
