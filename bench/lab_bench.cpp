// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's redraw: its pairs built, the components labelled and the drawing painted into
// 800 x 800 pixels, for 1,000 points at distance 5 (where about 70 % of such graphs hold together)
// and at distance 100 (about 488,500 edges on the square, 499,500 on the torus); the median of many
// on one core, the parts apart; the memory its model holds; and, on every CPU, how long the
// window's event loop waits at most while its page of the sweep runs 10,000 trials of 1,000
// points, the plot redrawn as they come. Then the window as a user drives it, in a real window where
// a display is set (scripts/bench gives it an Xvfb), offscreen elsewhere: each distance 1..100 in
// turn for the six models, and the slider dragged 1..100..1, timed from the change to the drawing
// painted; and the steps played at 10,000 pairs a second through every pair, its longest wait and
// its frames.
//     lab_bench [RUNS]
#include "LabCanvas.h"
#include "LabDrawing.h"
#include "LabSweep.h"
#include "LabWindow.h"
#include "PaintCount.h"
#include "Laboratory.h"
#include "Sweep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace {

double Milliseconds(std::chrono::steady_clock::duration spent)
{
    return std::chrono::duration<double, std::milli>(spent).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The time from a change to the drawing's paint that shows it, with what the window's events ask
// beside it handled, in milliseconds.
double Frame(TPaintCount& paints, const std::function<void()>& change)
{
    const int before = paints.count;
    QElapsedTimer clock;
    clock.start();
    change();
    while (paints.count == before)
        QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void Wait(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <class T>
T& Named(QWidget& window, const QString& name)
{
    for (T* found : window.findChildren<T*>())
        if (found->accessibleName() == name)
            return *found;
    std::fprintf(stderr, "lab_bench: no control named %s\n", qPrintable(name));
    std::exit(1);
}

// Every distance in turn and the drag, for the six models, and the play.
void TimeTheWindow()
{
    TLabWindow window(TLabModel{1000, 42, {}}, 1);
    window.resize(1024, 768);
    window.show();
    Wait(500);
    TLabCanvas& canvas = *window.findChild<TLabCanvas*>();
    TPaintCount paints(canvas);
    QSlider& slider = Named<QSlider>(window, QStringLiteral("Расстояние"));
    const QRect square = TLabCanvas::Square(canvas.size() * canvas.devicePixelRatioF(), canvas.devicePixelRatioF());
    std::printf("\n| the window (%s), 1,000 points, drawing %d x %d | each distance 1..100 at once after new points (seed 42): longest "
                "frame (median) | each distance at 30 keys a second after new points (seed 43) | then after 1 s, the slider dragged "
                "1..100..1 | goal |\n| --- | --- | --- | --- | --- |\n",
                qPrintable(QGuiApplication::platformName()), square.width(), square.height());
    const auto frames = [](const std::vector<double>& times) {
        return QString::asprintf("%.2f ms (%.2f ms)", *std::max_element(times.begin(), times.end()), Median(times));
    };
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus})
        for (const TNorm norm : {TNorm::Euclid, TNorm::Manhattan, TNorm::Chebyshev}) {
            std::vector<double> atOnce, keyed, drag;
            Frame(paints, [&] { window.SetModel({1000, 42, {boundary, norm}}, 1); });
            for (int distance = 2; distance <= 100; ++distance)
                atOnce.push_back(Frame(paints, [&] { slider.triggerAction(QAbstractSlider::SliderSingleStepAdd); }));
            Frame(paints, [&] { window.SetModel({1000, 43, {boundary, norm}}, 1); });
            for (int distance = 2; distance <= 100; ++distance) {
                Wait(33);
                keyed.push_back(Frame(paints, [&] { slider.triggerAction(QAbstractSlider::SliderSingleStepAdd); }));
            }
            Frame(paints, [&] { slider.setValue(1); });
            Wait(1000);
            for (int distance = 2; distance <= 100; ++distance)
                drag.push_back(Frame(paints, [&] { slider.setValue(distance); }));
            for (int distance = 99; distance >= 1; --distance)
                drag.push_back(Frame(paints, [&] { slider.setValue(distance); }));
            const std::string_view shape = NamesOf(boundary).word, measure = NamesOf(norm).word;
            std::printf("| %.*s, %.*s | %s | %s | %s | at most 16.7 ms |\n", static_cast<int>(shape.size()), shape.data(),
                        static_cast<int>(measure.size()), measure.data(), qPrintable(frames(atOnce)), qPrintable(frames(keyed)),
                        qPrintable(frames(drag)));
        }

    // The play: a beat every 5 ms, the longest gap between two, less the 5 ms, the longest any
    // key or click would have waited; and the drawing's paints over the whole play.
    window.SetModel({1000, 42, {}}, 1);
    Wait(1000);
    Named<QSpinBox>(window, QStringLiteral("Пар в секунду")).setValue(10000);
    QElapsedTimer clock, playing;
    double longest = 0, longestPastHalf = 0, longestFrame = 0, lastPaint = 0;
    int paintsBefore = paints.count, longestAt = 0;
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const double waited = static_cast<double>(clock.nsecsElapsed()) / 1e6 - 5;
        clock.restart();
        if (waited > longest) {
            longest = waited;
            longestAt = window.Distance();
        }
        if (window.Distance() > 50)
            longestPastHalf = std::max(longestPastHalf, waited);
        const double now = static_cast<double>(playing.nsecsElapsed()) / 1e6;
        if (paints.count != paintsBefore) {
            longestFrame = std::max(longestFrame, now - lastPaint);
            lastPaint = now;
            paintsBefore = paints.count;
        }
    });
    const int paintsAtStart = paints.count;
    window.Play(true);
    clock.start();
    playing.start();
    beat.start();
    while (window.Playing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    beat.stop();
    const double seconds = static_cast<double>(playing.elapsed()) / 1000;
    std::printf("\nPlayed at 10,000 pairs a second through all %zu pairs (%.1f s): the event loop's longest wait %.1f ms (at distance %d), "
                "%.1f ms past distance 50 (goal: at most 50 ms); %.1f frames a second, the longest between two %.1f ms (goal: at least 30 "
                "a second).\n",
                window.StepsDone(), seconds, longest, longestAt, longestPastHalf, (paints.count - paintsAtStart) / seconds, longestFrame);
}

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    // One core, as the redraw's goals are set.
    cpu_set_t usable;
    CPU_ZERO(&usable);
    sched_getaffinity(0, sizeof usable, &usable);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    std::printf("| laboratory, 1000 points, 800 x 800, median of %d on one core | edges | pairs built | labelled | painted | "
                "whole redraw | goal |\n| --- | --- | --- | --- | --- | --- | --- |\n",
                runs);
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus})
        for (const int distance : {5, 100}) {
            std::vector<double> built, labelled, painted, whole;
            std::size_t edges = 0;
            for (int run = 0; run < runs; ++run) {
                const auto start = std::chrono::steady_clock::now();
                const TLabPairs pairs({1000, 42u + static_cast<unsigned>(run), boundary, TNorm::Euclid});
                const auto afterPairs = std::chrono::steady_clock::now();
                const TLabComponents components = ComponentsAt(pairs, distance);
                const auto afterLabels = std::chrono::steady_clock::now();
                QImage image(800, 800, QImage::Format_RGB32);
                PaintLabDrawing(image, QRect(0, 0, 800, 800), {pairs, components, distance, -1});
                const auto end = std::chrono::steady_clock::now();
                built.push_back(Milliseconds(afterPairs - start));
                labelled.push_back(Milliseconds(afterLabels - afterPairs));
                painted.push_back(Milliseconds(end - afterLabels));
                whole.push_back(Milliseconds(end - start));
                edges = components.edges;
            }
            std::printf("| %s, distance %d | %zu | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %s |\n", boundary == TBoundary::Torus ? "torus" : "square",
                        distance, edges, Median(built), Median(labelled), Median(painted), Median(whole),
                        distance == 5 ? "at most 16.7 ms" : "at most 100 ms");
        }
    // The edges of every distance drawn ahead, as the window draws them while it waits: the whole,
    // and the longest slice, which is the longest a key or a click waits behind it.
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus}) {
        std::vector<double> whole, slices;
        for (int run = 0; run < runs; ++run) {
            const TLabPairs pairs({1000, 42u + static_cast<unsigned>(run), boundary, TNorm::Euclid});
            TLabEdgeCover cover;
            double longest = 0, all = 0;
            for (bool more = true; more;) {
                const auto start = std::chrono::steady_clock::now();
                more = cover.Prepare(pairs, QRect(0, 0, 800, 800));
                const double slice = Milliseconds(std::chrono::steady_clock::now() - start);
                longest = std::max(longest, slice);
                all += slice;
            }
            whole.push_back(all);
            slices.push_back(longest);
        }
        std::printf("%sThe edges of every distance drawn ahead at 800 x 800, %s: %.1f ms in all, the longest slice %.2f ms (medians).\n",
                    boundary == TBoundary::Square ? "\n" : "", boundary == TBoundary::Torus ? "torus" : "square", Median(whole), Median(slices));
    }

    // What the model holds at 1,000 points: the points and the pairs within the largest distance.
    const TLabPairs pairs({1000, 42, {TBoundary::Torus, TNorm::Euclid}});
    const double held = static_cast<double>(pairs.Pairs().capacity() * sizeof(TLabPairs::TPair) + pairs.Points().capacity() * sizeof(TLabPoint));
    std::printf("\nThe model at 1000 points on the torus holds %zu pairs of %zu bytes: %.1f MiB.\n", pairs.Pairs().size(), sizeof(TLabPairs::TPair),
                held / (1024 * 1024));

    // The sweep's page on every CPU: a timer due every 5 ms, and the longest time between two of
    // its calls, less the 5 ms, is the longest the event loop kept the window waiting.
    sched_setaffinity(0, sizeof usable, &usable);
    TLabWindow window(TLabModel{}, 10);
    window.show();
    window.ShowSweepPage();
    for (QElapsedTimer shown; !shown.isValid() || shown.elapsed() < 300;) {
        if (!shown.isValid())
            shown.start();
        QCoreApplication::processEvents();
    }
    // The goal's 10,000 trials, and ten times as many, a longer run.
    for (const int trials : {10000, 100000}) {
        window.SweepPage().SetNumbers(QStringLiteral("1000"), trials, 1);
        QElapsedTimer clock, sweeping;
        double longest = 0;
        QTimer beat;
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(clock.nsecsElapsed()) / 1e6 - 5);
            clock.restart();
        });
        clock.start();
        beat.start();
        sweeping.start();
        window.SweepPage().Start();
        while (window.SweepPage().Running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("%sThe sweep's page, %d trials of 1000 points on %d CPUs: %.2f s; the event loop's longest wait %.1f ms "
                    "(goal: at most 50 ms).\n",
                    trials == 10000 ? "\n" : "", trials, UsableCpus(), static_cast<double>(sweeping.elapsed()) / 1000, longest);
    }
    TimeTheWindow();
    return 0;
}
