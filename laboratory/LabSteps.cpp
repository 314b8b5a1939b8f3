// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabSteps.h"

#include "Model.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// Walks through the model's pairs one at a time, up to a join, or at a set speed by a timer. The
// steps are empty until Step, ToOnePiece or Play first needs them and calls Begin, which starts
// from the distance shown; End empties them again. Each way of moving ends in Moved, which writes
// the label and emits the signal, so a new one must end there too. While playing, the timer calls
// PlayOn, which turns the time gone by into steps owed.
TLabStepsBox::TLabStepsBox(std::function<const TLabPairs&()> pairs, std::function<int()> distance, QWidget* owner)
    : QGroupBox(QStringLiteral("По одной паре"), owner), pairs(std::move(pairs)), distance(std::move(distance))
{
    auto* stepButton = new QPushButton(QStringLiteral("Шаг"), this);
    stepButton->setToolTip(QStringLiteral("Следующая пара по расстоянию; с Shift — до следующей, что соединяет две компоненты"));
    auto* onePieceButton = new QPushButton(QStringLiteral("До одного куска"), this);
    onePieceButton->setToolTip(QStringLiteral("До пары, что соединяет последние две компоненты"));
    playButton = new QPushButton(QStringLiteral("Пуск"), this);
    auto* restartButton = new QPushButton(QStringLiteral("Сначала"), this);
    speedField = new QSpinBox(this);
    speedField->setRange(1, 10000);
    speedField->setValue(50);
    speedField->setAccessibleName(QStringLiteral("Пар в секунду"));
    said = new QLabel(this);
    said->setWordWrap(true);
    // Room for what the steps say, so that the controls around stay where they are.
    said->setMinimumHeight(said->fontMetrics().lineSpacing() * 3);
    said->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stepButton);
    buttons->addWidget(playButton);
    buttons->addWidget(restartButton);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(QStringLiteral("Пар в секунду"), this));
    speedRow->addWidget(speedField);
    speedRow->addStretch(1);
    speedRow->addWidget(onePieceButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(speedRow);
    layout->addWidget(said);

    connect(stepButton, &QPushButton::clicked, this, [this] { Step(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(onePieceButton, &QPushButton::clicked, this, [this] { ToOnePiece(); });
    connect(playButton, &QPushButton::clicked, this, [this] { Play(!Playing()); });
    connect(restartButton, &QPushButton::clicked, this, [this] { Restart(); });
    // Played, the steps are taken in bursts as the time owes them, the window answering between.
    playing.setInterval(15);
    connect(&playing, &QTimer::timeout, this, [this] { PlayOn(); });
}

void TLabStepsBox::Begin()
{
    steps.emplace(pairs());
    steps->StepTo(pairs().JoinedAt(distance()));
    // A graph already in one piece is not said to have just become one.
    saidOnePiece = steps->LastJoin().has_value();
}

void TLabStepsBox::Step(bool toJoin)
{
    if (!steps)
        Begin();
    // The work is done in the condition: Step joins one pair and tells whether it joined two
    // components. Without toJoin the loop ends after that pair; with it, pairs inside a component
    // are passed, so answers of no, no, yes take three pairs. The count is tested first, so no
    // step is taken past the last pair.
    while (steps->Done() < steps->Total() && !steps->Step() && toJoin) {
    }
    Moved();
}

void TLabStepsBox::ToOnePiece()
{
    if (!steps)
        Begin();
    // Where the graph is already in one piece no step is taken; where it never becomes one, the
    // walk ends at the last pair.
    while (!steps->LastJoin() && steps->Done() < steps->Total())
        steps->Step();
    Moved();
}

void TLabStepsBox::Play(bool on)
{
    if (on) {
        if (!steps)
            Begin();
        // With no pair left to join, playing begins again from none rather than stopping at its
        // first tick.
        if (steps->Done() == steps->Total())
            Restart();
        // The clock and the debt start afresh, so the time spent paused owes no steps.
        owed = 0;
        played.start();
        playing.start();
    } else {
        playing.stop();
    }
    playButton->setText(on ? QStringLiteral("Пауза") : QStringLiteral("Пуск"));
}

void TLabStepsBox::PlayOn()
{
    // The steps the time since the last owes, at the speed set, taken for at most 20 ms of work, so
    // that the window goes on answering at any speed.
    owed += played.restart() / 1000.0 * speedField->value();
    QElapsedTimer working;
    working.start();
    // At 50 pairs a second a tick of 15 ms owes 0.75 of a step: the first takes none, the second
    // has 1.5, takes one and keeps 0.5 for the next.
    while (owed >= 1 && steps->Done() < steps->Total() && working.elapsed() < 20) {
        steps->Step();
        owed -= 1;
    }
    // At most one second's steps stay owed, so a slow stretch does not pile up a debt that would
    // be played long after.
    owed = std::min(owed, 1.0 * speedField->value());
    // Stopped before the signal goes out, so that whoever hears it finds Playing() already false.
    if (steps->Done() == steps->Total())
        Play(false);
    Moved();
}

void TLabStepsBox::Restart()
{
    // The timer is left alone: pressed while playing, the steps go on from the first pair.
    steps.emplace(pairs());
    saidOnePiece = false;
    Moved();
}

void TLabStepsBox::End()
{
    if (!steps)
        return;
    // The timer stops before the steps are emptied, as PlayOn reads them without asking whether
    // they are there.
    Play(false);
    steps.reset();
    said->clear();
}

void TLabStepsBox::Moved()
{
    said->setText(Shown());
    // True once in a pass: the flag is set right after, and the steps that follow send false until
    // Restart or Begin sets it anew.
    const bool onePiece = steps->LastJoin() && !saidOnePiece;
    saidOnePiece = saidOnePiece || onePiece;
    emit moved(onePiece);
}

QString TLabStepsBox::PairShown() const
{
    if (!steps)
        return {};
    // Done counts the pairs joined, so the last of them is at Done() - 1; at zero there is none to
    // read.
    return steps->Done() == 0 ? QStringLiteral("пара: —") : QStringLiteral("пара: %1").arg(pairs().Pairs()[steps->Done() - 1].distance);
}

QString TLabStepsBox::Shown() const
{
    if (!steps)
        return {};
    const std::vector<TLabPairs::TPair>& all = pairs().Pairs();
    QString text;
    if (steps->Done() == 0) {
        text = QStringLiteral("Рёбер нет. «Шаг» соединяет ближайшую пару.");
    } else {
        const TLabPairs::TPair& pair = all[steps->Done() - 1];
        text = QStringLiteral("Пара %1 из %2: точки %3 и %4, расстояние %5.")
                   .arg(steps->Done())
                   .arg(steps->Total())
                   .arg(pair.a + 1)
                   .arg(pair.b + 1)
                   .arg(pair.distance);
    }
    if (const std::optional<std::size_t> last = steps->LastJoin()) {
        const TLabPairs::TPair& pair = all[*last];
        text += QStringLiteral(" Граф в одном куске с расстояния %1: последние две компоненты соединила пара %2 и %3.")
                    .arg(pair.JoinedFrom())
                    .arg(pair.a + 1)
                    .arg(pair.b + 1);
    } else if (steps->Done() == steps->Total()) {
        text += QStringLiteral(" При расстоянии %1 граф не в одном куске.").arg(LargestDistance);
    }
    return text;
}
