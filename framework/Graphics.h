// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Colours and the canvas that paint handlers draw on.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

class QColor;
class QImage;
class QPainter;

// A 24-bit colour with red in the low byte, green in the middle and blue in the high byte.
enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clWhite = 0xFFFFFF,
    clRed = 0x0000FF,
    clBlue = 0xFF0000,
};

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}

QColor ToQColor(TColor color);

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack;
};

// Draws with a solid pen of width 1 and no antialiasing on any QPainter, so the same handler
// paints a widget or a QImage. Coordinates follow the usual raster rules: a shape's box runs from
// its first corner up to, not including, its second.
//
// On a 32-bit image at a pixel ratio of 1 (a QImage, or a window's backing store at scale 1) the
// canvas sets the pixels of lines and dots itself, through whatever region is being painted, so
// that a partial paint gives the pixels of a whole one; elsewhere QPainter draws everything.
class TCanvas {
public:
    explicit TCanvas(QPainter& painter);

    // Whether a canvas on painter sets its pixels itself, through any region painted; where not,
    // QPainter draws, whose pixels can depend on the region's shape.
    static bool DrawsItself(QPainter& painter);

    TBrush Brush;
    TPen Pen;

    // The pixels of the image the canvas sets itself, in the painter's coordinates.
    struct TPixels {
        std::uint32_t* bits = nullptr;
        qsizetype stride = 0;  // pixels per row
        qsizetype shift = 0;   // from the painter's (0, 0) to the image's
        std::uint32_t* At(int x, int y) const { return bits + (shift + y * stride + x); }
    };

    void Ellipse(int X1, int Y1, int X2, int Y2);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);

private:
    // Ellipses up to this size, a dot's, are set in the image directly when lines are.
    static constexpr int MaskedEllipseSize = 16;

    void FindDirectTarget();
    void UsePen();
    bool OneBoundHolds(QPoint a, QPoint b) const;
    void DirectLine(QPoint from, QPoint to);
    void DirectEllipse(int left, int top, int width, int height);

    QPainter& painter;
    QImage* direct = nullptr;  // the image whose pixels lines are set in, if any
    TPixels pixels;            // its bits
    std::vector<QRect> bounds;  // the pixels of it that the paint may set, in the painter's coordinates
    const std::vector<std::uint8_t>* mask = nullptr;  // the last dot's, for maskSize
    QSize maskSize;
    QPoint penPosition;
    std::optional<TColor> painterPen;  // the colour last given to the painter
};
