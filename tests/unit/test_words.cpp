// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// Counts said in Russian: the noun after each number of a table, in the nominative and the
// genitive, for every noun the program counts; and the laboratory's texts with a count in them
// (the counts, a point's component, the sweep's page, a shared place), made for the table's
// numbers, each noun in the form its number asks.
#include "Counted.h"
#include "LabDrawing.h"
#include "LabSweep.h"
#include "LabWindow.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

namespace {

const int Numbers[] = {1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112};

TEST(Counted, AgreesWithItsNumberInBothCases)
{
    struct TRow {
        const TNoun& noun;
        const char* nominative[std::size(Numbers)];
        const char* genitive[std::size(Numbers)];
    };
    const TRow rows[] = {
        {Russian::Point,
         {"точка", "точки", "точки", "точек", "точек", "точек", "точек", "точка", "точки", "точек", "точка", "точек", "точек"},
         {"точки", "точек", "точек", "точек", "точек", "точек", "точек", "точки", "точек", "точек", "точки", "точек", "точек"}},
        {Russian::Component,
         {"компонента", "компоненты", "компоненты", "компонент", "компонент", "компонент", "компонент", "компонента", "компоненты",
          "компонент", "компонента", "компонент", "компонент"},
         {"компоненты", "компонент", "компонент", "компонент", "компонент", "компонент", "компонент", "компоненты", "компонент",
          "компонент", "компоненты", "компонент", "компонент"}},
        {Russian::Graph,
         {"граф", "графа", "графа", "графов", "графов", "графов", "графов", "граф", "графа", "графов", "граф", "графов", "графов"},
         {"графа", "графов", "графов", "графов", "графов", "графов", "графов", "графа", "графов", "графов", "графа", "графов", "графов"}},
        {Russian::Pair,
         {"пара", "пары", "пары", "пар", "пар", "пар", "пар", "пара", "пары", "пар", "пара", "пар", "пар"},
         {"пары", "пар", "пар", "пар", "пар", "пар", "пар", "пары", "пар", "пар", "пары", "пар", "пар"}},
    };
    for (const TRow& row : rows)
        for (std::size_t i = 0; i < std::size(Numbers); ++i) {
            EXPECT_EQ(Counted(Numbers[i], row.noun), QStringLiteral("%1 %2").arg(Numbers[i]).arg(QString::fromUtf8(row.nominative[i])));
            EXPECT_EQ(Counted(Numbers[i], row.noun, TCase::Genitive),
                      QStringLiteral("%1 %2").arg(Numbers[i]).arg(QString::fromUtf8(row.genitive[i])));
        }
}

// The form a number asks of a noun given by its three forms, by its last digits: the rule told
// apart from the one under test, as a grammar book gives it.
QString FormAfter(int n, bool genitive, const QStringList& forms)
{
    const int lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 19)
        return forms[2];
    if (last == 1)
        return genitive ? forms[1] : forms[0];
    if (last >= 2 && last <= 4 && !genitive)
        return forms[1];
    return forms[2];
}

// Each "N точк..." or "N граф..." of text in the form N asks, genitive after «из».
void ExpectAgreement(const QString& text)
{
    static const QRegularExpression counted(QStringLiteral("(из )?(\\d+) (точк[аи]|точек|граф(?:а|ов)?)(?!\\w)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QStringList points{QStringLiteral("точка"), QStringLiteral("точки"), QStringLiteral("точек")},
        graphs{QStringLiteral("граф"), QStringLiteral("графа"), QStringLiteral("графов")};
    bool any = false;
    for (const QRegularExpressionMatch& match : counted.globalMatch(text)) {
        any = true;
        const bool genitive = !match.captured(1).isEmpty();
        EXPECT_EQ(match.captured(3), FormAfter(match.captured(2).toInt(), genitive, match.captured(3).startsWith(QStringLiteral("т")) ? points : graphs))
            << text.toStdString();
    }
    EXPECT_TRUE(any) << "no count in: " << text.toStdString();
}

TEST(Counted, TheLaboratorysTextsSayTheirCountsInTheFormTheyAsk)
{
    for (const int n : Numbers) {
        SCOPED_TRACE(n);
        // The counts under the drawing: all of them in one piece at the longest distance.
        const TLabPairs pairs({n, 42, {TBoundary::Square, TNorm::Euclid}});
        ExpectAgreement(CountsText(ComponentsAt(pairs, LargestDistance)));
        // A selected point's component, all n points: Right on the drawing selects the first.
        TLabWindow window({n, 42, {TBoundary::Torus, TNorm::Chebyshev}}, LargestDistance);
        QWidget* canvas = nullptr;
        for (QWidget* child : window.findChildren<QWidget*>())
            if (child->accessibleName() == QStringLiteral("Рисунок графа"))
                canvas = child;
        ASSERT_TRUE(canvas);
        QTest::keyClick(canvas, Qt::Key_Right);
        ASSERT_TRUE(window.SelectionShown().startsWith(QStringLiteral("Компонента точки 1:"))) << window.SelectionShown().toStdString();
        ExpectAgreement(window.SelectionShown());
        // The sweep's page: each size's graphs once done, and how many of how many while it runs.
        window.SweepPage().SetNumbers(QStringLiteral("1"), n, 1);
        ASSERT_TRUE(window.SweepPage().Start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.SweepPage().Running(); }, 30000));
        ExpectAgreement(window.SweepPage().StatusShown());
    }
    // Where several points share a place.
    const TLabPairs shared({1000, 42, {TBoundary::Square, TNorm::Euclid}});
    bool found = false;
    for (int v = 0; v < 1000 && !found; ++v)
        if (const QString text = SharedPlaceText(shared.Points(), v); !text.isEmpty()) {
            ExpectAgreement(text);
            found = true;
        }
    EXPECT_TRUE(found) << "no place that points share";
}

}  // namespace
