// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's steps played, timed: run alone (CTest runs it serially), so that the longest wait
// of its event loop is the window's own and not that of tests beside it.
#include "LabWindow.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Played at 10,000 pairs a second at 1,000 points, the window goes on answering: its event loop
// never waits 50 ms; "Пауза" stops within one step.
TEST(LabPlay, PlayedItGoesOnAnswering)
{
    TLabWindow window({1000, 42, {TBoundary::Square, TNorm::Euclid}}, 1);
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSpinBox* speed = nullptr;
    for (QSpinBox* field : window.findChildren<QSpinBox*>())
        if (field->accessibleName() == QStringLiteral("Пар в секунду"))
            speed = field;
    ASSERT_TRUE(speed);
    speed->setValue(10000);
    QCoreApplication::processEvents();
    window.Play(true);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(5);
    while (clock.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    beat.stop();
    EXPECT_GT(window.StepsDone(), 5000u) << "the steps did not go at about the speed set";
#ifndef GC_SANITIZED
    EXPECT_LT(longest, 50) << "the event loop waited " << longest << " ms";
#endif
    window.Play(false);
    const std::size_t paused = window.StepsDone();
    QTest::qWait(100);
    EXPECT_EQ(window.StepsDone(), paused);
    EXPECT_FALSE(window.Playing());
}

}  // namespace
