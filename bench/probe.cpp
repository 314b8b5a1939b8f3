// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "probe.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Kept here because a pre-routine takes no arguments, so Install cannot be handed the callback.
std::function<void()> afterPaint;

class FirstPaintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow() && !seen) {
            // The filter stays installed and later paints reach it too; the flag lets the callback
            // be queued only once.
            seen = true;
            // Queued, so that it runs once the paint has been flushed to the screen.
            QTimer::singleShot(0, [] { afterPaint(); });
        }
        return false;
    }

private:
    bool seen = false;
};

void Install()
{
    // On the application object the filter sees events for widgets not yet made, hence its test
    // for a top-level window.
    QCoreApplication::instance()->installEventFilter(new FirstPaintFilter(QCoreApplication::instance()));
}

void PressOk(QAbstractButton& ok, int presses)
{
    std::vector<long long> times;
    for (int i = 0; i < presses; ++i) {
        const long long start = MonotonicNanoseconds();
        ok.click();  // rebuilds and repaints before it returns
        times.push_back(MonotonicNanoseconds() - start);
        // Outside the timed span, so events a press leaves queued do not count towards the next
        // one.
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    // With 2000 presses the median is times[1000], the upper of the middle two.
    std::printf("ok presses %d median_ns %lld max_ns %lld\n", presses, times[times.size() / 2], times.back());
}

}  // namespace

void OnFirstPaint(std::function<void()> then)
{
    afterPaint = std::move(then);
    qAddPreRoutine(Install);
}

void AfterFirstPaint(QSpinBox& points, QSpinBox& distance, QAbstractButton& ok)
{
    const char* mode = std::getenv("BENCH_MODE");
    if (mode && std::strcmp(mode, "first-frame") == 0)
        _exit(0);
    points.setValue(20);
    distance.setValue(100);
    // In any other mode control returns to the event loop with the values set.
    if (mode && std::strcmp(mode, "ok") == 0) {
        const char* presses = std::getenv("BENCH_PRESSES");
        PressOk(ok, presses ? std::atoi(presses) : 2000);
        // _exit does not flush stdio, so buffered output would be lost.
        std::fflush(stdout);
        _exit(0);
    }
}
