// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The whole program on a real Wayland compositor (wayland_test.sh starts one): the window comes
// up, "OK" clicked through Qt Test builds and paints, "CANCEL" ends the program with 0.
#include "Entry.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

namespace {

struct Seen {
    bool exposed = false;
    int points = -1;
    QRgb dot = 0;
};
Seen seen;

void Scenario()
{
    QTimer::singleShot(20'000, qApp, [] { QCoreApplication::exit(2); });  // no hang without an end
    seen.exposed = QTest::qWaitForWindowExposed(Form1);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    seen.points = Form1->graph.count;
    if (seen.points > 0) {
        const TVertex& v = Form1->graph.vertices[0];
        seen.dot = Form1->grab().toImage().pixel(Form1->PaintBox1->mapTo(Form1, QPoint(v.x + 1, v.y + 1)));
    }
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
}

TEST(Wayland, OkDrawsAndCancelEndsWithZero)
{
    ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");
    qAddPreRoutine([] { QTimer::singleShot(0, qApp, Scenario); });
    char name[] = "graph-components";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunEntry(1, argv), 0);
    EXPECT_TRUE(seen.exposed);
    EXPECT_EQ(seen.points, 5);
    EXPECT_EQ(seen.dot, qRgb(255, 255, 255)) << "OK did not paint the first point";
}

}  // namespace
