// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Colours and the canvas that paint handlers draw on.
#pragma once

#include "DirectPixels.h"

#include <QPoint>

#include <cstdint>
#include <optional>

class QColor;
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
// canvas sets the pixels of lines and dots itself (TDirectPixels), through whatever region is
// being painted, so that a partial paint gives the pixels of a whole one; elsewhere QPainter
// draws everything.
class TCanvas {
public:
    explicit TCanvas(QPainter& painter);

    // Whether a canvas on painter sets its pixels itself, through any region painted; where not,
    // QPainter draws, whose pixels can depend on the region's shape.
    static bool DrawsItself(QPainter& painter);

    TBrush Brush;
    TPen Pen;

    void Ellipse(int X1, int Y1, int X2, int Y2);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);

private:
    void UsePen();

    QPainter& painter;
    std::optional<TDirectPixels> direct;  // where the canvas sets pixels itself
    QPoint penPosition;
    std::optional<TColor> painterPen;  // the colour last given to the painter
};
