// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabPrompts.h"

#include "Counted.h"
#include "LabDrawing.h"
#include "Prompts.h"

#include <QLabel>
#include <QStringList>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// A question numbered number with its settings, and its button, which calls chosen, laid out on
// the page.
void AddPrompt(QWidget* page, QVBoxLayout* layout, int number, const QString& text, const std::function<void()>& chosen)
{
    // The text goes in last, so that a percent sign with a digit in it is not taken for a place
    // still to fill.
    auto* question = new QLabel(QStringLiteral("%1. %2").arg(number).arg(text), page);
    question->setWordWrap(true);
    auto* load = new QPushButton(QStringLiteral("Показать"), page);
    load->setAccessibleName(QStringLiteral("Показать задачу %1").arg(number));
    // The page is the connection's context, so the connection goes when the page does and chosen
    // is not called after that.
    QObject::connect(load, &QPushButton::clicked, page, chosen);
    layout->addWidget(question);
    layout->addWidget(load, 0, Qt::AlignLeft);
}

// Where the graph of pairs is in one piece.
QString OnePieceText(const TLabPairs& pairs)
{
    // Zero or less means that no distance up to LargestDistance joins the graph, and the words say
    // so instead of naming a distance.
    const int from = FirstDistanceInOnePiece(pairs);
    return from > 0 ? QStringLiteral("в одном куске с расстояния %1").arg(from)
                    : QStringLiteral("при расстоянии %1 ещё не в одном куске").arg(LargestDistance);
}

}  // namespace

// Works the answer out from the prompt's own model, so that its numbers agree with what the
// laboratory draws for the same settings. The index must be below Prompts.size(); it is not
// checked here.
QString PromptAnswer(std::size_t i)
{
    const TPrompt& prompt = Prompts[i];
    const TLabPairs pairs(prompt.Model);
    // The counts as the middle of a sentence.
    const auto counts = [](const TLabPairs& of, int d) {
        QString text = CountsText(ComponentsAt(of, d));
        text[0] = text[0].toLower();
        return text;
    };
    QStringList said;
    // Looks of zero or less are passed over: looks of 20, 0 and 35 give two sentences, for 20 and
    // for 35.
    for (const int d : prompt.Looks)
        if (d > 0)
            said << QStringLiteral("При расстоянии %1 — %2.").arg(d).arg(counts(pairs, d));
    said << QStringLiteral("Граф %1.").arg(OnePieceText(pairs));
    if (prompt.Other) {
        const TLabPairs other(*prompt.Other);
        // The first call fills %1 to %4 in one pass; each call after it takes the lowest place
        // left, so the distance goes to %5 and the counts to %6. The order of the calls must
        // follow the places.
        said << QStringLiteral("Для сравнения, %1, поле: %2, расстояние между точками: %3: граф %4; при расстоянии %5 — %6.")
                    .arg(Counted(prompt.Other->points, Russian::Point), BoundaryText(prompt.Other->geometry.boundary),
                         NormText(prompt.Other->geometry.norm), OnePieceText(other))
                    .arg(prompt.Distance)
                    .arg(counts(other, prompt.Distance));
    }
    return said.join(QLatin1Char(' '));
}

TLabPromptsPage::TLabPromptsPage(QWidget* owner) : QScrollArea(owner)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // The number runs on through both lists while the index starts again: after five graph prompts
    // the first sweep prompt is numbered 6, yet its button sends index 0.
    int number = 0;
    for (std::size_t i = 0; i < Prompts.size(); ++i) {
        const TPrompt& prompt = Prompts[i];
        // The index is copied into the button's call, as the loop's variable is long gone when the
        // button is pressed.
        AddPrompt(page, layout, ++number,
                  QStringLiteral("%1\nНастройки: %2, расстояние %3, зерно %4, %5, %6.")
                      .arg(QString::fromUtf8(prompt.Question))
                      .arg(Counted(prompt.Model.points, Russian::Point))
                      .arg(prompt.Distance)
                      .arg(prompt.Model.seed)
                      .arg(BoundaryText(prompt.Model.geometry.boundary), NormText(prompt.Model.geometry.norm)),
                  [this, i] { emit promptChosen(i); });
    }
    layout->addWidget(new QLabel(QStringLiteral("<b>Серии опытов</b>"), page));
    for (std::size_t i = 0; i < SweepPrompts.size(); ++i) {
        const TSweepPrompt& prompt = SweepPrompts[i];
        AddPrompt(page, layout, ++number,
                  QStringLiteral("%1\nСерия опытов: точек %2, %3 на каждое расстояние, зерно %4, %5, %6%7.")
                      .arg(QString::fromUtf8(prompt.Question))
                      .arg(QString::fromUtf8(prompt.Sizes))
                      .arg(Counted(prompt.Trials, Russian::Graph))
                      .arg(prompt.Seed)
                      .arg(BoundaryText(prompt.Geometry.boundary), NormText(prompt.Geometry.norm))
                      .arg(prompt.Scaled ? QStringLiteral(", ось в долях r_c") : QString()),
                  [this, i] { emit sweepPromptChosen(i); });
    }
    layout->addStretch(1);
    setWidget(page);
    // The page follows the width of the view and the questions wrap to it, so no horizontal bar is
    // needed.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
