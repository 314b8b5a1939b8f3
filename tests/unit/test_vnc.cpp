// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The window on a screen of 8 bits per pixel, Qt's VNC platform at depth 8: the picture takes
// libjpeg's 236-colour dithered path, and the framebuffer shows it, with the panels over its dark
// blocks.
#include "Globals.h"
#include "QtTestApplication.h"
#include "Unit1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTest>

namespace {

QImage Framebuffer() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

TEST(EightBitScreen, ShowsThePictureInAtMost236Colours)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->depth(), 8) << "not on a screen of 8 bits per pixel";
    TForm1 form(nullptr);
    const ValueGuard main(Form1, &form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.Chart1->BackImage.Bitmap().format(), QImage::Format_Indexed8);

    // The paint box's two panels, on the screen.
    const QPoint box = form.PaintBox1->mapToGlobal(QPoint(0, 0));
    const QRect left(box, QSize(104, 104)), right(box + QPoint(150, 0), QSize(104, 104));
    QImage screen;
    const auto shown = [&] {
        screen = Framebuffer();
        const QRgb centre = screen.pixel(left.center());
        return qRed(centre) + qGreen(centre) + qBlue(centre) > 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(shown, 5000)) << "the framebuffer stays black";

    QSet<QRgb> colours;
    for (const QRect& panel : {left, right}) {
        double red = 0, green = 0, blue = 0;
        for (int y = panel.top(); y <= panel.bottom(); ++y)
            for (int x = panel.left(); x <= panel.right(); ++x) {
                const QRgb pixel = screen.pixel(x, y) | 0xFF000000;  // opaque, whatever the grab says
                colours.insert(pixel);
                red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel);
            }
        const double count = panel.width() * panel.height();
        // The dark slate-blue blocks of the picture, mean (59, 68, 103).
        EXPECT_NEAR(red / count, 59, 10);
        EXPECT_NEAR(green / count, 68, 10);
        EXPECT_NEAR(blue / count, 103, 10);
    }
    EXPECT_LE(colours.size(), 236);
    EXPECT_GT(colours.size(), 16) << "dithered, not posterised to a handful";
}

}  // namespace
