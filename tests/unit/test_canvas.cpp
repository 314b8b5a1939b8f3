// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The canvas: its own line drawing on plain images against QPainter's, its ellipse box, and its
// own pixels on a widget.
#include "Graphics.h"
#include "PaintBox.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// Draws one line on a fresh image, by the canvas's own pixels or, with a clip that rules those
// out, through QPainter.
QImage Line(const QLine& line, bool throughQPainter)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    if (throughQPainter)
        painter.setClipRect(image.rect());
    TCanvas canvas(painter);
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(line.x1(), line.y1());
    canvas.LineTo(line.x2(), line.y2());
    return image;
}

std::vector<QPoint> Lit(const QImage& image)
{
    std::vector<QPoint> lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                lit.emplace_back(x, y);
    return lit;
}

// A one-pixel line sets one pixel for every step along its longer axis, both ends included, each
// within half a pixel of the true line across that axis.
void ExpectThinAndTrue(const QLine& line, const std::vector<QPoint>& lit, const QRect& bounds)
{
    const int dx = line.dx(), dy = line.dy();
    const bool wide = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    int expected = 0;
    for (int step = 0; step <= steps; ++step) {
        const double t = steps ? double(step) / steps : 0;
        const double x = line.x1() + t * dx, y = line.y1() + t * dy;
        const QPoint nearest(qRound(x), qRound(y));
        expected += bounds.contains(nearest);
    }
    EXPECT_EQ(static_cast<int>(lit.size()), expected) << "not one pixel per step";
    for (const QPoint& p : lit) {
        const double t = steps ? (wide ? double(p.x() - line.x1()) / dx : double(p.y() - line.y1()) / dy) : 0;
        ASSERT_GE(t, 0.0);
        ASSERT_LE(t, 1.0);
        const double across = wide ? p.y() - (line.y1() + t * dy) : p.x() - (line.x1() + t * dx);
        EXPECT_LE(std::abs(across), 0.5 + 1e-9) << "pixel " << p.x() << "," << p.y() << " off the line";
    }
}

TEST(Canvas, OwnLinesAreThinTrueAndAgreeWithQPainter)
{
    const std::vector<std::pair<const char*, QLine>> table = {
        {"horizontal", {5, 5, 90, 5}},      {"vertical", {7, 70, 7, 2}},     {"diagonal", {0, 0, 70, 70}},
        {"anti_diagonal", {70, 0, 0, 70}},  {"shallow", {3, 10, 110, 40}},   {"steep", {10, 3, 40, 78}},
        {"reversed_shallow", {110, 40, 3, 10}}, {"single_point", {50, 50, 50, 50}},
        {"off_the_image", {-20, 30, 140, 50}},
    };
    for (const auto& [name, line] : table) {
        SCOPED_TRACE(name);
        const QImage own = Line(line, false);
        ExpectThinAndTrue(line, Lit(own), own.rect());
        // QPainter may settle a pixel the other way where the line passes between two, never more.
        const std::vector<QPoint> painted = Lit(Line(line, true));
        for (const QPoint& p : Lit(own)) {
            const bool near = std::any_of(painted.begin(), painted.end(), [&](const QPoint& q) {
                return std::abs(p.x() - q.x()) <= 1 && std::abs(p.y() - q.y()) <= 1;
            });
            EXPECT_TRUE(near) << p.x() << "," << p.y() << " far from QPainter's line";
        }
    }
}

TEST(Canvas, EllipseFillsItsBoxUpToTheSecondCorner)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Brush.Color = clRed;
        canvas.Pen.Color = clBlue;
        canvas.Ellipse(4, 6, 14, 12);  // 10 x 6
    }
    QRect covered;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                covered |= QRect(x, y, 1, 1);
    EXPECT_EQ(covered, QRect(4, 6, 10, 6));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 0, 0)) << "filled with the brush";
    EXPECT_EQ(image.pixel(4, 9), qRgb(0, 0, 255)) << "outlined with the pen";
}

// Small ellipses, which the canvas sets in the image itself, get exactly the pixels that QPainter
// gives them, also where they leave the image.
TEST(Canvas, OwnEllipsesAreQPaintersPixelForPixel)
{
    const QRect boxes[] = {{10, 10, 4, 4}, {10, 10, 1, 1}, {10, 10, 2, 3}, {5, 7, 7, 5}, {3, 3, 9, 9},
                           {20, 2, 16, 16}, {-2, -1, 4, 4}, {36, 26, 6, 6}, {0, 0, 0, 4}};
    for (const QRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.x() << "," << box.y() << " " << box.width() << "x" << box.height());
        QImage images[2];
        for (int throughQPainter = 0; throughQPainter < 2; ++throughQPainter) {
            QImage& image = images[throughQPainter];
            image = QImage(40, 30, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            if (throughQPainter)
                painter.setClipRect(image.rect());
            TCanvas canvas(painter);
            canvas.Brush.Color = RGBColor(10, 200, 30);
            canvas.Pen.Color = RGBColor(240, 20, 100);
            canvas.Ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
        }
        EXPECT_EQ(images[0], images[1]);
    }
}

// On a widget the canvas sets its pixels in the image the widget is painted into, at the widget's
// place in it, and only within what is being painted: here a line and a dot run past the edges of
// a box, which is painted whole and in part, on a black window drawn into a red image.
TEST(Canvas, OnAWidgetItDrawsAtTheWidgetsPlaceAndOnlyWhereItPaints)
{
    QWidget window;
    window.resize(60, 50);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
    TPaintBox box(&window);
    box.setGeometry(10, 8, 30, 20);
    box.OnPaint = [&box](TObject*) {
        TCanvas& canvas = *box.Canvas();
        canvas.Pen.Color = clWhite;
        canvas.Brush.Color = RGBColor(0, 200, 0);
        canvas.MoveTo(-5, 3);
        canvas.LineTo(40, 17);
        canvas.MoveTo(15, 10);  // from within the box to above it
        canvas.LineTo(38, -3);
        canvas.Ellipse(26, 14, 32, 20);
        canvas.Ellipse(2, 2, 6, 6);
    };
    QImage own(box.size(), QImage::Format_RGB32);
    own.fill(Qt::black);
    {
        QPainter painter(&own);
        box.PaintTo(painter);
    }
    const QPoint at(5, 4);  // where the painted part's corner goes in the image
    const QRect parts[] = {window.rect(), QRect(25, 12, 30, 30), QRect(0, 0, 20, 15)};
    for (const QRect& part : parts) {
        SCOPED_TRACE(testing::Message() << "painting " << part.x() << "," << part.y() << " " << part.width() << "x" << part.height());
        QImage image(70, 60, QImage::Format_RGB32);
        image.fill(Qt::red);
        window.render(&image, at, QRegion(part));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QPoint inWindow = QPoint(x, y) - at + part.topLeft(), inBox = inWindow - box.pos();
                const QRgb expected = !part.contains(inWindow) ? qRgb(255, 0, 0)
                                      : box.rect().contains(inBox) ? own.pixel(inBox)
                                                                   : qRgb(0, 0, 0);
                ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << "," << y;
            }
    }
}

TEST(Canvas, ColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(ToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(static_cast<std::uint32_t>(RGBColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(clWhite), QColor(255, 255, 255));
}

}  // namespace
