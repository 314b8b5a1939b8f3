// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A paint box repainted through part of itself gives, inside that part, exactly the pixels of a
// whole paint, whatever the part's shape: one rectangle, two, an L, a ring. CTest runs it at the
// scale factors 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR).
#include "PaintBox.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// Forty lines between dots at fixed pseudo-random places, in two colours.
void DrawFixture(TCanvas& canvas)
{
    unsigned state = 12345;
    const auto next = [&state](int below) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
    };
    for (int line = 0; line < 40; ++line) {
        const int x1 = next(260), y1 = next(100), x2 = next(260), y2 = next(100);
        canvas.Pen.Color = canvas.Brush.Color = line % 2 ? clWhite : RGBColor(0, 255, 255);
        canvas.Ellipse(x1, y1, x1 + 4, y1 + 4);
        canvas.MoveTo(x1 + 2, y1 + 2);
        canvas.LineTo(x2 + 2, y2 + 2);
    }
}

class PaintRegions : public testing::Test {
protected:
    void SetUp() override
    {
        QPalette black;
        black.setColor(QPalette::Window, Qt::black);
        window.setPalette(black);
        window.setAutoFillBackground(true);
        window.resize(300, 140);
        box.setGeometry(16, 29, 265, 105);
        box.OnPaint = [this](TObject*) { DrawFixture(*box.Canvas()); };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The window's backing store, as the last paint left it, in device pixels.
    QImage Shown()
    {
        auto* image = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
        return image ? image->copy() : QImage();
    }

    QWidget window;
    TPaintBox box{&window};
};

TEST_F(PaintRegions, APartialPaintGivesThePixelsOfTheWhole)
{
    const qreal ratio = window.devicePixelRatioF();
    ASSERT_EQ(ratio, qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0);
    window.repaint();
    const QImage whole = Shown();
    ASSERT_FALSE(whole.isNull()) << "the backing store is no image";

    const QRegion ring = QRegion(20, 10, 200, 80) - QRegion(60, 30, 100, 30);
    const struct {
        const char* name;
        QRegion region;
    } parts[] = {
        {"one rectangle", QRegion(30, 20, 120, 50)},
        {"two rectangles", QRegion(5, 5, 60, 40) + QRegion(150, 50, 90, 45)},
        {"an L", QRegion(10, 10, 40, 90) + QRegion(10, 70, 230, 30)},
        {"a ring", ring},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.name);
        // The store is cleared to a colour no paint uses, so that only what this paint sets shows.
        auto* store = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
        ASSERT_NE(store, nullptr);
        store->fill(qRgb(255, 0, 255));
        box.repaint(part.region);
        const QImage shown = Shown();
        int compared = 0, differing = 0;
        // Every device pixel wholly inside the part, in the window's device pixels.
        const QPoint at = box.mapTo(&window, QPoint());
        for (const QRect& rect : part.region) {
            const QRectF device(QPointF(rect.topLeft() + at) * ratio, QSizeF(rect.size()) * ratio);
            for (int y = static_cast<int>(std::ceil(device.top())); y < static_cast<int>(std::floor(device.bottom())); ++y)
                for (int x = static_cast<int>(std::ceil(device.left())); x < static_cast<int>(std::floor(device.right())); ++x) {
                    ++compared;
                    differing += shown.pixel(x, y) != whole.pixel(x, y);
                }
        }
        EXPECT_GT(compared, 1000);
        EXPECT_EQ(differing, 0) << "of " << compared << " pixels inside the part, at scale " << ratio;
    }
}

}  // namespace
