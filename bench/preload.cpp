// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Preloaded (LD_PRELOAD) into the program and into the plain Qt window alike, so that both are
// measured as they are built, and each pays the same for it. After the first window's first
// paint has been flushed, by BENCH_MODE:
//   first-frame: ends the process at once, so that callgrind counts a start and no more;
//   ok: sets 20 points at distance 100, presses "OK" BENCH_PRESSES times (2000 unless set) and
//     prints "ok presses N median_ns M max_ns X", then ends the process;
//   serve: sets the same values and waits for presses from outside.
// The fields are the window's spin boxes from the top, the button the one that reads "OK". The C
// library's time() moves on a second at every call, so that every build seeds anew.
#include "Clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

extern "C" std::time_t time(std::time_t* at)
{
    static std::atomic<std::time_t> now{1'700'000'000};
    const std::time_t value = now++;
    if (at)
        *at = value;
    return value;
}

namespace {

bool Mode(const char* name)
{
    const char* mode = std::getenv("BENCH_MODE");
    return mode && std::strcmp(mode, name) == 0;
}

void PressOk(QAbstractButton& ok, int presses)
{
    std::vector<long long> times;
    for (int i = 0; i < presses; ++i) {
        const long long start = MonotonicNanoseconds();
        ok.click();  // rebuilds and repaints before it returns
        times.push_back(MonotonicNanoseconds() - start);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("ok presses %d median_ns %lld max_ns %lld\n", presses, times[times.size() / 2], times.back());
    std::fflush(stdout);
}

void AfterFirstFrame(QWidget& window)
{
    if (Mode("first-frame"))
        _exit(0);
    QList<QSpinBox*> fields = window.findChildren<QSpinBox*>();
    std::sort(fields.begin(), fields.end(), [](QSpinBox* a, QSpinBox* b) { return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y(); });
    QAbstractButton* ok = nullptr;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text() == QLatin1String("OK"))
            ok = button;
    if (fields.size() < 2 || !ok) {
        std::fprintf(stderr, "bench: the window has no two fields and OK button\n");
        _exit(3);
    }
    fields[0]->setValue(20);
    fields[1]->setValue(100);
    if (Mode("ok")) {
        const char* presses = std::getenv("BENCH_PRESSES");
        PressOk(*ok, presses ? std::atoi(presses) : 2000);
        _exit(0);
    }
}

class FirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            // Queued, so that it runs once the paint has been flushed to the screen.
            QTimer::singleShot(0, window, [window] { AfterFirstFrame(*window); });
        }
        return false;
    }
};

void Install()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame(QCoreApplication::instance()));
}

const bool installed = (qAddPreRoutine(Install), true);

}  // namespace
