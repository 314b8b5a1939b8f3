// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's steps played, timed: run alone (CTest runs it serially), so that the longest wait
// of its event loop is the window's own and not that of tests beside it.
#include "LabCanvas.h"
#include "LabWindow.h"
#include "PaintCount.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Handles the window's events for milliseconds; the longest the event loop kept a beat every 5 ms
// waiting, in milliseconds.
qint64 LongestWait(qint64 milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(5);
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return longest;
}

// Played at 10,000 pairs a second at 1,000 points, the window goes on answering, at the start and
// past distance 90 where the edges are many: its event loop never waits 50 ms, and the drawing is
// painted at least 30 times a second; "Пауза" stops within one step.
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
    [[maybe_unused]] const qint64 atStart = LongestWait(1500);
    EXPECT_GT(window.StepsDone(), 5000u) << "the steps did not go at about the speed set";
    window.Play(false);
    const std::size_t paused = window.StepsDone();
    QTest::qWait(100);
    EXPECT_EQ(window.StepsDone(), paused);
    EXPECT_FALSE(window.Playing());

    // On to distance 90 a step at a time, and played on from there.
    const std::size_t half = window.Pairs().JoinedAt(90);
    while (window.StepsDone() < half)
        window.Step(false);
    TPaintCount paints(*window.findChild<TLabCanvas*>());
    window.Play(true);
    [[maybe_unused]] const qint64 pastHalf = LongestWait(1500);
    [[maybe_unused]] const int frames = paints.count;
    EXPECT_GT(window.StepsDone(), half + 5000) << "the steps did not go on at about the speed set";
    EXPECT_GT(window.Distance(), 90);
#ifndef GC_SANITIZED
    EXPECT_LT(atStart, 50) << "the event loop waited " << atStart << " ms at the start of the play";
    EXPECT_LT(pastHalf, 50) << "the event loop waited " << pastHalf << " ms past distance 90";
    EXPECT_GE(frames, 45) << "the drawing was painted " << frames << " times in 1.5 s past distance 90";
#endif
}

}  // namespace
