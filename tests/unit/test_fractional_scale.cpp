// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A paint box at a fractional pixel ratio, where it may begin between two device pixels.
#include "PaintBox.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// Set before the application object is made, which the test environment does before any test.
const bool scaled = qputenv("QT_SCALE_FACTOR", "1.5");

// The box's drawing keeps its own pixel grid: its pixels in the window are those it draws on an
// image of its own, shifted by whole pixels. Drawn shape by shape at the window's fractional
// offset, dots and lines would each be rounded their own way.
TEST(FractionalScale, TheDrawingKeepsItsOwnPixelGrid)
{
    QWidget window;
    window.resize(60, 50);
    TPaintBox box(&window);
    box.setGeometry(11, 9, 30, 20);
    ASSERT_TRUE(scaled);
    ASSERT_EQ(box.devicePixelRatioF(), 1.5) << "not run at a scale factor of 1.5";
    box.OnPaint = [&box](TObject*) {
        TCanvas& canvas = *box.Canvas();
        canvas.Pen.Color = clWhite;
        canvas.Brush.Color = clWhite;
        for (int x = 1; x < 26; x += 6) {
            canvas.Ellipse(x, 3, x + 4, 7);
            canvas.MoveTo(x + 2, 5);
            canvas.LineTo(x + 3, 17);
        }
    };
    QImage own(box.size() * 1.5, QImage::Format_RGB32);
    own.setDevicePixelRatio(1.5);
    own.fill(Qt::black);
    {
        QPainter painter(&own);
        box.PaintTo(painter);
    }
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), window.size() * 1.5);
    bool matched = false;
    for (const int x : {16, 17})  // the box begins at 16.5, 13.5 in device pixels
        for (const int y : {13, 14}) {
            QImage part = shown.copy(QRect(QPoint(x, y), own.size()));
            part.setDevicePixelRatio(1.5);
            matched = matched || part == own;
        }
    EXPECT_TRUE(matched) << "the box's pixels are not its own drawing shifted by whole pixels";
}

}  // namespace
