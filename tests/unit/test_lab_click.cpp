// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// A click on the laboratory's drawing names the point drawn under it, at the scale factor the
// test is run at (CTest runs it at 1, 1.25, 1.5 and 2).
#include "LabWindow.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QTest>

namespace {

// The grid's square as the drawing shows it, read off its pixels: on the middle row and column,
// the first and last pixel that is not the window's background around the square.
QRect SquareDrawn(const QImage& image)
{
    const QRgb outside = image.pixel(0, 0);
    const int row = image.height() / 2, column = image.width() / 2;
    int left = 0, right = image.width() - 1, top = 0, bottom = image.height() - 1;
    while (left < right && image.pixel(left, row) == outside)
        ++left;
    while (right > left && image.pixel(right, row) == outside)
        --right;
    while (top < bottom && image.pixel(column, top) == outside)
        ++top;
    while (bottom > top && image.pixel(column, bottom) == outside)
        --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Every point of 1,000 at distance 1, clicked at the centre of its cell as drawn, is named by the
// line under the drawing, or one drawn on the same cell is.
TEST(LabClick, NamesThePointDrawnUnderIt)
{
    TLabWindow window(TLabModel{1000, 42, {TBoundary::Square, TNorm::Euclid}}, 1);
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* canvas = nullptr;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->accessibleName() == QStringLiteral("Рисунок графа"))
            canvas = child;
    ASSERT_TRUE(canvas);
    const qreal ratio = canvas->devicePixelRatioF();
    ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble()) << "not run at its scale factor";
    const QImage drawn = canvas->grab().toImage();
    const QRect square = SquareDrawn(drawn);
    ASSERT_EQ(square.width(), square.height()) << "no square found on the drawing";
    const double cell = square.width() / 100.0;

    const std::vector<TLabPoint>& points = window.Pairs().Points();
    const QRegularExpression named(QStringLiteral("^Компонента точки (\\d+):"));
    int wrong = 0;
    for (std::size_t v = 0; v < points.size(); ++v) {
        const QPointF centre(square.left() + (points[v].x + 0.5) * cell, square.top() + (points[v].y + 0.5) * cell);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, (centre / ratio).toPoint());
        const QRegularExpressionMatch match = named.match(window.SelectionShown());
        ASSERT_TRUE(match.hasMatch()) << "a click on point " << v + 1 << " named none: " << window.SelectionShown().toStdString();
        const TLabPoint got = points[match.captured(1).toULongLong() - 1];
        if (got.x != points[v].x || got.y != points[v].y) {
            ADD_FAILURE() << "a click on point " << v + 1 << " at (" << points[v].x << ", " << points[v].y << ") named point "
                          << match.captured(1).toStdString() << " at (" << got.x << ", " << got.y << ")";
            if (++wrong == 5)
                return;
        }
    }
}

}  // namespace
