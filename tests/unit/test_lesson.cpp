// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The lesson's page, docs/lesson.md, against the program: every number it gives for a prompt is
// the one the laboratory and the sweep find.
#include "Counted.h"
#include "LabDrawing.h"
#include "Prompts.h"
#include "QtTestApplication.h"
#include "Sweep.h"
#include "SweepPlot.h"
#include "SweepRun.h"
#include "Theory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The lesson's page for a teacher gives, for each prompt, its settings, what the laboratory shows
// for them and the distance from which the graph is in one piece, as the program gives them, and
// the other numbers it quotes.
TEST(Lesson, ItsNumbersAreTheProgramsOwn)
{
    // LESSON_FILE must expand to a string literal, since QStringLiteral takes nothing else; the
    // path is thus fixed when the test is built.
    QFile file(QStringLiteral(LESSON_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Line breaks become spaces so that a sentence wrapped over two lines of the page still
    // matches the one-line strings sought below. An indented continuation line would keep its
    // extra spaces and not match.
    const QString lesson = QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Searches the whole page, whereas the loop below looks for a prompt's lines in that prompt's
    // own section, so that a line under the wrong heading does not count.
    const auto has = [&](const QString& text) { return lesson.contains(text); };
    for (std::size_t i = 0; i < Prompts.size(); ++i) {
        const TPrompt& prompt = Prompts[i];
        SCOPED_TRACE(i + 1);
        const QString norm = prompt.Model.geometry.norm == TNorm::Euclid ? QStringLiteral("евклидово расстояние")
                             : prompt.Model.geometry.norm == TNorm::Manhattan ? QStringLiteral("манхэттенское расстояние")
                                                                     : QStringLiteral("расстояние Чебышёва");
        // Keeps what follows the heading's number and cuts it at the next "## ". Headings count
        // from 1, so i = 0 seeks "## 1. ", which "## 11. " does not contain. A missing heading
        // gives an empty string, caught below; a "### " heading would end the section too, as it
        // contains "## ".
        const QString section = lesson.section(QStringLiteral("## %1. ").arg(i + 1), 1).section(QStringLiteral("## "), 0, 0);
        ASSERT_FALSE(section.isEmpty());
        const TLabPairs pairs(prompt.Model);
        // The two-string arg() at the end of the settings fills %4 and %5 in one pass, after the
        // single calls have used up %1 to %3.
        for (const QString& line : {QStringLiteral("Настройки: %1 точек, расстояние %2, зерно %3, %4, %5.")
                                        .arg(prompt.Model.points)
                                        .arg(prompt.Distance)
                                        .arg(prompt.Model.seed)
                                        .arg(BoundaryText(prompt.Model.geometry.boundary), norm),
                                    QStringLiteral("Видно: %1.").arg(CountsText(ComponentsAt(pairs, prompt.Distance))),
                                    QStringLiteral("Ответ: %1").arg(PromptAnswer(i)),
                                    QStringLiteral("В одном куске с расстояния %1.").arg(FirstDistanceInOnePiece(pairs))})
            EXPECT_TRUE(section.contains(line)) << "no '" << line.toStdString() << "'";
    }
    // The numbers quoted beside them.
    const TLabPairs giant({1000, 42, {TBoundary::Square, TNorm::Euclid}});
    QStringList largest;
    for (const int d : {2, 3, 4}) {
        const TLabComponents at = ComponentsAt(giant, d);
        const std::int32_t size = at.sizes[static_cast<std::size_t>(at.largest)];
        // Out of 1000 points, size / 10.0 is the percentage: 274 points would give 27.4 and so
        // "274 (27 %)". The division is in floating point so that lround rounds and does not
        // merely drop the tenths.
        largest << QStringLiteral("%1 (%2 %)").arg(size).arg(static_cast<int>(std::lround(size / 10.0)));
    }
    // The page puts a noun after this first number only, so "274 (27 %)" turns into "274 точки (27
    // %)". replace() changes largest[0] itself; the next check reads only the other two entries.
    // The noun's form is fixed here, so another number may need another ending in both places.
    EXPECT_TRUE(has(QStringLiteral("лишь %1").arg(largest[0].replace(QStringLiteral(" ("), QStringLiteral(" точки (")))));
    EXPECT_TRUE(has(QStringLiteral("при 3 — %1, при 4 — %2").arg(largest[1], largest[2])));
    const TLabPairs square({100, 7, {TBoundary::Square, TNorm::Euclid}});
    EXPECT_TRUE(has(QStringLiteral("при том же расстоянии 12 граф распадается на %1 компоненты, и связен он лишь с расстояния %2")
                        .arg(ComponentsAt(square, 12).Count())
                        .arg(FirstDistanceInOnePiece(square))));
    EXPECT_TRUE(has(QStringLiteral("С евклидовым расстоянием эти точки связны уже при %1.").arg(FirstDistanceInOnePiece(square))));
    const TLabPairs edge({200, 7, {TBoundary::Square, TNorm::Euclid}});
    TLabSteps steps(edge);
    steps.StepTo(steps.Total());
    ASSERT_TRUE(steps.LastJoin());
    const TLabComponents before = ComponentsAt(edge, 14);
    // Stays -1 when distance 14 leaves no point alone, and the assertion after the loop then stops
    // the test before the value is used as an index. With several such points the highest index
    // wins.
    int lonely = -1;
    for (std::size_t v = 0; v < before.componentOf.size(); ++v)
        if (before.sizes[static_cast<std::size_t>(before.componentOf[v])] == 1)
            lonely = static_cast<int>(v);
    ASSERT_GE(lonely, 0);
    const TLabPoint p = edge.Points()[static_cast<std::size_t>(lonely)];
    // Indices count from 0 and the page's points from 1, so index 4 would be quoted as point 5.
    EXPECT_TRUE(has(QStringLiteral("Последней присоединяется точка %1 в левом нижнем углу (%2, %3)").arg(lonely + 1).arg(p.x).arg(p.y)));
}

// The lesson's sweeps: each prompt's settings, each size's half-way words, and the numbers
// quoted beside them, as the program's sweep gives them.
TEST(Lesson, ItsSweepsNumbersAreTheProgramsOwn)
{
    QFile file(QStringLiteral(LESSON_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString lesson = QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The page writes decimals with a comma: 0.25 to two places becomes "0,25".
    const auto decimals = [](double value, int places) { return QString::number(value, 'f', places).replace(QLatin1Char('.'), QLatin1Char(',')); };
    // Finds the half-way distance of one size from either of two curves: the measured share of
    // connected graphs, or the estimate exp(-expected isolated points). The estimate is 1 when no
    // isolated point is expected and falls to one half at about 0.69 of them.
    const auto halfWay = [](const std::vector<TSweepRow>& size, bool estimate) {
        std::vector<double> shares;
        for (const TSweepRow& row : size)
            shares.push_back(estimate ? std::exp(-row.expectedIsolated) : row.connectedShare);
        return HalfWay(shares).distance;
    };
    // Indexed by sweep prompt, then size, then row; the checks after the loop rely on this order
    // and on the order of SweepPrompts.
    std::vector<std::vector<std::vector<TSweepRow>>> swept;
    for (std::size_t i = 0; i < SweepPrompts.size(); ++i) {
        const TSweepPrompt& prompt = SweepPrompts[i];
        SCOPED_TRACE(Prompts.size() + i + 1);
        // Sweep sections carry on the numbering of the laboratory prompts, so the first sweep's
        // heading is Prompts.size() + 1.
        const QString section = lesson.section(QStringLiteral("## %1. ").arg(Prompts.size() + i + 1), 1).section(QStringLiteral("## "), 0, 0);
        ASSERT_FALSE(section.isEmpty());
        TSweepAsked asked{{}, prompt.Trials, prompt.Seed, prompt.Geometry, UsableCpus()};
        // The sizes are split at a comma and a space, the same text that the settings line quotes
        // unchanged further down.
        for (const QString& points : QString::fromUtf8(prompt.Sizes).split(QStringLiteral(", ")))
            asked.sizes.push_back(points.toInt());
        std::vector<TSweepRow> rows;
        // Only finished sizes are collected; their rows are gathered in one list and RowsBySize
        // then parts them by size again.
        SweepEverySize(asked, {.progress = {}, .partial = {}, .sizeDone = [&](int, const std::vector<TSweepRow>& size) { rows.insert(rows.end(), size.begin(), size.end()); }});
        swept.push_back(RowsBySize(rows));
        QStringList seen;
        for (const auto& size : swept.back())
            seen << QStringLiteral("точек %1: %2").arg(size.front().points).arg(HalfWayText(size));
        const QString norm = prompt.Geometry.norm == TNorm::Euclid ? QStringLiteral("евклидово расстояние") : NormText(prompt.Geometry.norm);
        // %6 directly follows %5, so an unscaled sweep puts an empty string there and the sentence
        // ends right after the norm.
        for (const QString& line : {QStringLiteral("Серия опытов: точек %1, %2 на каждое расстояние, зерно %3, %4, %5%6.")
                                        .arg(QString::fromUtf8(prompt.Sizes))
                                        .arg(Counted(prompt.Trials, Russian::Graph))
                                        .arg(prompt.Seed)
                                        .arg(BoundaryText(prompt.Geometry.boundary), norm)
                                        .arg(prompt.Scaled ? QStringLiteral(", ось в долях r_c") : QString()),
                                    QStringLiteral("Видно: %1.").arg(seen.join(QStringLiteral("; ")))})
            EXPECT_TRUE(section.contains(line)) << "no '" << line.toStdString() << "'";
    }
    // 8: the largest component's share at 2, 3 and 4.
    const std::vector<TSweepRow>& giant = swept[0][0];
    // Rows start at distance 1, so giant[1] is distance 2. Dividing the mean largest size by the
    // 1000 points makes it a share.
    EXPECT_TRUE(lesson.contains(QStringLiteral("%1 при расстоянии 2, %2 при 3 и %3 при 4")
                                    .arg(decimals(giant[1].meanLargest / 1000, 3), decimals(giant[2].meanLargest / 1000, 3),
                                         decimals(giant[3].meanLargest / 1000, 3))));
    // 9 and 10: where the estimate crosses one half, and how far behind the share.
    const auto behind = [&](const std::vector<TSweepRow>& size) {
        // The gap as a whole percentage of the measured half-way distance: a share at 20 and an
        // estimate at 18 give 100 * 2 / 20 = 10. It is positive when the estimate crosses one half
        // first.
        return QString::number(std::lround(100 * (halfWay(size, false) - halfWay(size, true)) / halfWay(size, false)));
    };
    EXPECT_TRUE(lesson.contains(QStringLiteral("при %1 (100 точек) и при %2 (1000 точек)")
                                    .arg(decimals(halfWay(swept[1][0], true), 1), decimals(halfWay(swept[1][1], true), 1))));
    EXPECT_TRUE(lesson.contains(QStringLiteral("Оценка проходит половину при %1 и %2.")
                                    .arg(decimals(halfWay(swept[2][0], true), 1), decimals(halfWay(swept[2][1], true), 1))));
    // The arguments follow the sentence, not the sweeps' order: swept[1], the square, stands
    // between the two sizes of swept[2].
    EXPECT_TRUE(lesson.contains(QStringLiteral("на %1 % (в квадрате на %2 %), при 1000 — на %3 %")
                                    .arg(behind(swept[2][0]), behind(swept[1][0]), behind(swept[2][1]))));
    // 11: the half-way distances in parts of r_c.
    QStringList scaled;
    for (const auto& size : swept[3])
        scaled << decimals(*ScaledDistance(halfWay(size, false), size.front().points, TNorm::Euclid), 2);
    EXPECT_TRUE(lesson.contains(QStringLiteral("В долях r_c это %1, %2 и %3").arg(scaled[0], scaled[1], scaled[2])));
    // 12: the interval of one half over 20 trials and over 1000.
    const TInterval few = WilsonInterval(10, 20), many = WilsonInterval(500, 1000);
    EXPECT_TRUE(lesson.contains(QStringLiteral("95 % интервал доли — от %1 до %2; если 500 из 1000 — от %3 до %4")
                                    .arg(decimals(few.low, 2), decimals(few.high, 2), decimals(many.low, 2), decimals(many.high, 2))));
}

}  // namespace
