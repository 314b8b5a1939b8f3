// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Colours and the canvas that paint handlers draw on.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>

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
// Lines are most of what a graph costs to draw, and QPainter's are slow at one pixel each. Where
// the painter draws into a 32-bit image (a QImage, or a widget's backing store at a pixel ratio of
// 1) with no more than a shift and a rectangular clip, the canvas sets their pixels itself: one pixel
// per step, each within half a pixel of the true line, though where a line passes between two
// pixels it may take the other one than QPainter would. Small ellipses, the graph's dots, it sets
// there too, to exactly QPainter's pixels.
class TCanvas {
public:
    explicit TCanvas(QPainter& painter);

    TBrush Brush;
    TPen Pen;

    void Ellipse(int X1, int Y1, int X2, int Y2);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);

private:
    // Ellipses up to this size, a dot's, are set in the image directly when lines are.
    static constexpr int MaskedEllipseSize = 16;

    void FindDirectTarget();
    void UsePen();
    void DirectLine(QPoint from, QPoint to);
    void DirectEllipse(int left, int top, int width, int height);

    QPainter& painter;
    QImage* direct = nullptr;  // the image whose pixels lines are set in, if any
    QPoint origin;             // where the painter's (0, 0) lies in it
    QRect bounds;              // the pixels of it that the paint may set
    QPoint penPosition;
    std::optional<TColor> painterPen;  // the colour last given to the painter
};
