// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The canvas's own drawing, without QPainter: on a 32-bit image at a pixel ratio of 1 (a QImage, or
// a window's backing store at scale 1) lines and dots have their pixels set directly, through
// whatever region is being painted, so that a partial paint gives the pixels of a whole one, and
// a dot costs what its pixels cost.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

class TDirectPixels {
public:
    // The pixels that painter paints, where they can be set directly: a raster engine on an image
    // of 32 bits a pixel at a ratio of 1, with no clip of the painter's own and a move by whole
    // pixels; none elsewhere, where QPainter draws.
    static std::optional<TDirectPixels> Of(QPainter& painter);

    // A line of width 1 in the pen's opaque colour, both ends included, as QPainter draws it
    // without antialiasing.
    void Line(QPoint from, QPoint to, QRgb pen);
    // An outlined, filled ellipse inscribed in box, the pixels QPainter would set, where it is no
    // larger than a dot's box; false, having set nothing, where it is larger and QPainter must
    // draw it. The colours are opaque.
    bool Ellipse(QRect box, QRgb pen, QRgb brush);

    // The pixels of the image, in the painter's coordinates.
    struct TPixels {
        std::uint32_t* bits = nullptr;
        qsizetype stride = 0;  // pixels per row
        qsizetype shift = 0;   // from the painter's (0, 0) to the image's
        std::uint32_t* At(int x, int y) const { return bits + (shift + y * stride + x); }
    };

private:
    TDirectPixels() = default;
    bool OneBoundHolds(QPoint a, QPoint b) const;

    // Ellipses up to this size, a dot's, are set from a mask.
    static constexpr int MaskedEllipseSize = 16;

    TPixels pixels;
    std::vector<QRect> bounds;  // the pixels the paint may set, in the painter's coordinates
    const std::vector<std::uint8_t>* mask = nullptr;  // the last dot's, for maskSize
    QSize maskSize;
};
