// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's redraw: its pairs built, the components labelled and the drawing painted into
// 800 x 800 pixels, for 1,000 points at distance 5 (where about 70 % of such graphs hold together)
// and at distance 100 (about 488,500 edges on the square, 499,500 on the torus); the median of many
// on one core, the parts apart; the memory its model holds; and, on every CPU, how long the
// window's event loop waits at most while its page of the sweep runs 10,000 trials of 1,000
// points, the plot redrawn as they come.
//     lab_bench [RUNS]
#include "LabDrawing.h"
#include "LabSweep.h"
#include "LabWindow.h"
#include "Laboratory.h"
#include "Sweep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    return 0;
}
