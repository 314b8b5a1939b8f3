// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The whole program on a real Wayland compositor (wayland_test.sh starts one): the window comes
// up, "OK" clicked through Qt Test builds and paints, "CANCEL" ends the program with 0. The
// checks are made inside the program before CANCEL, since on Wayland the entry ends the process
// itself: a failed one prints "FAIL: why" and ends it with 3 instead.
#include "Entry.h"
#include "Unit1.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool Check(bool holds, const char* why)
{
    if (!holds)
        std::fprintf(stderr, "FAIL: %s\n", why);
    return holds;
}

void Scenario()
{
    QTimer::singleShot(20'000, qApp, [] { QCoreApplication::exit(2); });  // no hang without an end
    bool good = Check(QGuiApplication::platformName() == QLatin1String("wayland"), "not on the Wayland platform");
    good = Check(QTest::qWaitForWindowExposed(Form1, 15'000), "the window was not exposed") && good;
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    good = Check(Form1->graph.count == 5, "OK did not build 5 points") && good;
    if (Form1->graph.count > 0) {
        const TVertex& v = Form1->graph.vertices[0];
        const QRgb dot = Form1->grab().toImage().pixel(Form1->PaintBox1->mapTo(Form1, QPoint(v.x + 1, v.y + 1)));
        good = Check(dot == qRgb(255, 255, 255), "OK did not paint the first point") && good;
    }
    if (!good) {
        QCoreApplication::exit(3);
        return;
    }
    std::printf("the window was exposed, OK painted 5 points, CANCEL pressed\n");
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
}

}  // namespace

int main()
{
    qAddPreRoutine([] { QTimer::singleShot(0, qApp, Scenario); });
    char name[] = "graph-components";
    char* argv[] = {name, nullptr};
    const int code = RunEntry(1, argv);
    std::fprintf(stderr, "FAIL: the entry returned %d on Wayland instead of ending the process\n", code);
    return 4;
}
