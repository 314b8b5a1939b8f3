// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's page of the sweep as a user drives it, offscreen: the sizes it refuses, a sweep
// run whole with the model it started with, a plot that grows as trials finish, a stop that keeps
// each size's trials 0 .. k - 1, and a laboratory closed mid-sweep.
#include "Announce.h"
#include "LabSweep.h"
#include "SweepCsv.h"
#include "LabWindow.h"
#include "OneCpu.h"
#include "QtTestApplication.h"
#include "Sweep.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <set>
#include <sstream>

namespace {

std::string Csv(const std::vector<TSweepRow>& rows)
{
    std::ostringstream csv;
    WriteSweepCsv(csv, rows);
    return csv.str();
}

// Each size's rows as a sweep of as many trials as it holds gives them.
void ExpectEachSizeIsASweepOfItsTrials(const TSweepPlot& plot)
{
    for (const std::vector<TSweepRow>& size : RowsBySize(plot.rows)) {
        TSweepOptions options;
        options.threads = UsableCpus();
        options.geometry = plot.geometry;
        SCOPED_TRACE(testing::Message() << size.front().points << " points, " << size.front().trials << " trials");
        EXPECT_EQ(Csv(size), Csv(Sweep(static_cast<int>(size.front().trials), size.front().points, plot.seed, options)));
    }
}

class LabSweep : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TLabWindow>(TLabModel{}, 10);
        window->ShowSweepPage();
    }

    TLabSweep& Page() { return window->SweepPage(); }
    const std::optional<TSweepPlot>& Plot() { return window->SweepView().Plot(); }

    std::unique_ptr<TLabWindow> window;
};

TEST_F(LabSweep, RefusesSizesItCannotPlot)
{
    struct Case {
        const char* sizes;
        QString said;
    };
    const Case cases[] = {
        {"", QStringLiteral("Задайте хотя бы один размер графа.")},
        {"5, 1001", QStringLiteral("«1001» — не число точек от 1 до 1000.")},
        {"5, десять", QStringLiteral("«десять» — не число точек от 1 до 1000.")},
        {"1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11", QStringLiteral("На одном графике различимы не больше 10 размеров, а задано 11.")},
        // What the command line refuses: a size twice, nothing between two commas, another mark
        // between sizes.
        {"10, 10", QStringLiteral("Размер 10 назван дважды: у каждого размера одна кривая.")},
        {"10,,100", QStringLiteral("Между запятыми нет числа точек.")},
        {"10, 100,", QStringLiteral("Между запятыми нет числа точек.")},
        {"10;20", QStringLiteral("«10;20» — не число точек от 1 до 1000.")},
        {"10 20", QStringLiteral("«10 20» — не число точек от 1 до 1000.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes);
        Page().SetNumbers(QString::fromUtf8(c.sizes), 10, 1);
        EXPECT_FALSE(Page().Start());
        EXPECT_FALSE(Page().Running());
        EXPECT_EQ(Page().StatusShown(), c.said);
    }
    // Nothing to save yet: said, and no dialog.
    Page().SavePlot();
    EXPECT_EQ(Page().StatusShown(), QStringLiteral("Сохранять пока нечего: сначала начните серию опытов."));
    // The seed's last value leaves room for every trial's.
    Page().SetNumbers(QStringLiteral("5"), 10, 4294967290u);
    EXPECT_FALSE(Page().Start());
    EXPECT_EQ(Page().StatusShown(), QStringLiteral("Зерно должно быть от 1 до 4294967286."));
}

// Run whole: every size's rows as the command line's sweep gives them, under the model the
// laboratory had when it started, whatever it has since.
TEST_F(LabSweep, RunsEverySizeUnderTheModelItStartedWith)
{
    Page().SetModel({TBoundary::Torus, TNorm::Manhattan});
    Page().SetNumbers(QStringLiteral("5, 20 ,60"), 50, 4);
    ASSERT_TRUE(Page().Start());
    // The title says the sweep asked before any row is counted.
    ASSERT_TRUE(Plot() && Plot()->underWay);
    EXPECT_EQ(Plot()->underWay->sizes, (std::vector<int>{5, 20, 60}));
    EXPECT_EQ(Plot()->underWay->trials, 50);
    // The page says the model of the sweep that runs, and the next one's once it has ended.
    Page().SetModel({TBoundary::Square, TNorm::Chebyshev});
    EXPECT_EQ(Page().ModelShown(), QStringLiteral("Поле: тор, расстояние между точками: манхэттенское (как на вкладке «Граф»)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Page().Running(); }, 20000)) << "the sweep did not end";
    EXPECT_EQ(Page().ModelShown(), QStringLiteral("Поле: квадрат, расстояние между точками: Чебышёва (как на вкладке «Граф»)"));
    EXPECT_FALSE(Plot()->underWay);
    ASSERT_TRUE(Plot());
    EXPECT_EQ(Plot()->geometry.boundary, TBoundary::Torus);
    EXPECT_EQ(Plot()->geometry.norm, TNorm::Manhattan);
    ASSERT_EQ(RowsBySize(Plot()->rows).size(), 3u);
    for (const auto& size : RowsBySize(Plot()->rows))
        EXPECT_EQ(size.front().trials, 50);
    ExpectEachSizeIsASweepOfItsTrials(*Plot());
    EXPECT_EQ(Page().StatusShown(), QStringLiteral("точек 5: все 50 графов\nточек 20: все 50 графов\nточек 60: все 50 графов"));
}

// Under way, the plot grows from the trials done; "Остановить" ends it at once, and keeps per size
// its trials 0 .. k - 1, a size not begun left out and said so.
TEST_F(LabSweep, GrowsAsTrialsFinishAndStopsKeepingTheFirstTrials)
{
    Page().SetNumbers(QStringLiteral("998, 999, 1000"), 100000, 9);
    ASSERT_TRUE(Page().Start());
    std::set<long long> seen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (Plot() && !Plot()->rows.empty())
                seen.insert(Plot()->rows.front().trials);
            return seen.size() >= 2 || !Page().Running();
        },
        60000));
    ASSERT_TRUE(Page().Running()) << "the sweep ended before it was seen to grow";
    EXPECT_LT(*seen.begin(), 100000) << "the first rows shown were not of some of the trials";
    QElapsedTimer stopping;
    stopping.start();
    Page().Stop();
    EXPECT_LT(stopping.elapsed(), 2000) << "the stop took " << stopping.elapsed() << " ms";
    EXPECT_FALSE(Page().Running());
    ASSERT_TRUE(Plot());
    const std::vector<std::vector<TSweepRow>> sizes = RowsBySize(Plot()->rows);
    ASSERT_FALSE(sizes.empty());
    ASSERT_LT(sizes.size(), 3u) << "all three sizes were begun before the stop";
    EXPECT_LT(sizes.back().front().trials, 100000);
    EXPECT_TRUE(Page().StatusShown().endsWith(QStringLiteral("точек 1000: ещё не начато"))) << Page().StatusShown().toStdString();
    EXPECT_TRUE(Page().StatusShown().contains(
        QStringLiteral("точек %1: графы 1 … %2 из 100000").arg(sizes.back().front().points).arg(sizes.back().front().trials)))
        << Page().StatusShown().toStdString();
    ExpectEachSizeIsASweepOfItsTrials(*Plot());
}

// What the last sweep said is not shown or announced while the next one runs; a sweep stopped in
// its last size says it was stopped, not done.
TEST_F(LabSweep, SaysWhatTheSweepUnderWayIs)
{
    TAnnouncement* announcement = Page().findChild<TAnnouncement*>();
    ASSERT_TRUE(announcement);
    Page().SetNumbers(QStringLiteral("5"), 20, 1);
    ASSERT_TRUE(Page().Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Page().Running(); }, 20000)) << "the sweep did not end";
    EXPECT_EQ(Page().StatusShown(), QStringLiteral("точек 5: все 20 графов"));
    // Started again before the last one's words were said, on one CPU so that the last size takes
    // seconds.
    const TOneCpu one;
    ASSERT_TRUE(one.Held());
    Page().SetNumbers(QStringLiteral("5, 1000"), 100000, 1);
    ASSERT_TRUE(Page().Start());
    EXPECT_EQ(Page().StatusShown(), QString());
    QTest::qWait(TAnnouncement::SettleTime + 200);
    ASSERT_TRUE(Page().Running()) << Page().StatusShown().toStdString() << " / " << Page().ProgressShown().toStdString();
    EXPECT_EQ(announcement->text(), QString()) << "said while the next ran";
    // Stopped once the first size is whole, in the last.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Plot() && RowsBySize(Plot()->rows).size() == 2; }, 60000));
    ASSERT_LT(RowsBySize(Plot()->rows).back().front().trials, 50000) << "the last size was seen only near its end";
    Page().Stop();
    EXPECT_EQ(Page().ProgressShown(), QStringLiteral("остановлена"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !announcement->text().isEmpty(); }, 2000));
    EXPECT_EQ(announcement->text(), QStringLiteral("Серия опытов остановлена"));
    EXPECT_TRUE(Page().StatusShown().startsWith(QStringLiteral("точек 5: все 100000 графов\nточек 1000: графы 1 … ")))
        << Page().StatusShown().toStdString();
}

// Closed mid-sweep, the laboratory stops it and waits for its threads before it is gone.
TEST_F(LabSweep, ClosingTheLaboratoryStopsItsSweep)
{
    Page().SetNumbers(QStringLiteral("1000"), 100000, 9);
    ASSERT_TRUE(Page().Start());
    QTest::qWait(150);
    ASSERT_TRUE(Page().Running());
    QElapsedTimer closing;
    closing.start();
    window.reset();
    EXPECT_LT(closing.elapsed(), 2000) << "closing took " << closing.elapsed() << " ms";
}

}  // namespace
