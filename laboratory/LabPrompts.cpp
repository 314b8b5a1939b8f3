// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabPrompts.h"

#include "Counted.h"
#include "LabDrawing.h"
#include "Prompts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// A question numbered number with its settings, and its button, which calls chosen, laid out on
// the page.
void AddPrompt(QWidget* page, QVBoxLayout* layout, int number, const QString& text, const std::function<void()>& chosen)
{
    auto* question = new QLabel(QStringLiteral("%1. %2").arg(number).arg(text), page);
    question->setWordWrap(true);
    auto* load = new QPushButton(QStringLiteral("Показать"), page);
    load->setAccessibleName(QStringLiteral("Показать задачу %1").arg(number));
    QObject::connect(load, &QPushButton::clicked, page, chosen);
    layout->addWidget(question);
    layout->addWidget(load, 0, Qt::AlignLeft);
}

}  // namespace

TLabPromptsPage::TLabPromptsPage(QWidget* owner) : QScrollArea(owner)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    int number = 0;
    for (std::size_t i = 0; i < Prompts.size(); ++i) {
        const TPrompt& prompt = Prompts[i];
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
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
