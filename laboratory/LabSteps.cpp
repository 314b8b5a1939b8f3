// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's steps: the pairs joined one at a time, or played at a speed, the pair just
// joined and the one that joined the last two components marked; and the prompts of its page.
#include "LabWindow.h"

#include "Announce.h"
#include "Prompts.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

void TLabWindow::Step(bool toJoin)
{
    if (!steps) {
        steps.emplace(Pairs());
        saidOnePiece = false;
    }
    while (steps->Done() < steps->Total() && !steps->Step() && toJoin) {
    }
    StepsMoved();
}

void TLabWindow::Play(bool on)
{
    if (on) {
        if (!steps || steps->Done() == steps->Total())
            Restart();
        owed = 0;
        played.start();
        playing.start();
    } else {
        playing.stop();
    }
    playButton->setText(on ? QStringLiteral("Пауза") : QStringLiteral("Пуск"));
}

void TLabWindow::PlayOn()
{
    // The steps the time since the last owes, at the speed set, taken for at most 20 ms of work, so
    // that the window goes on answering at any speed.
    owed += played.restart() / 1000.0 * speedField->value();
    QElapsedTimer working;
    working.start();
    while (owed >= 1 && steps->Done() < steps->Total() && working.elapsed() < 20) {
        steps->Step();
        owed -= 1;
    }
    owed = std::min(owed, 1.0 * speedField->value());
    if (steps->Done() == steps->Total())
        Play(false);
    StepsMoved();
}

void TLabWindow::Restart()
{
    steps.emplace(Pairs());
    saidOnePiece = false;
    StepsMoved();
}

void TLabWindow::EndSteps()
{
    if (!steps)
        return;
    Play(false);
    steps.reset();
    stepLabel->clear();
}

void TLabWindow::StepsMoved()
{
    // The slider follows the pair just joined, from the first distance on.
    if (steps->Done() > 0) {
        const int at = std::max(1, static_cast<int>(Pairs().Pairs()[steps->Done() - 1].distance));
        settingControls = true;
        distanceField->setValue(at);
        settingControls = false;
        distance = at;
    }
    Redraw();
    stepLabel->setText(StepShown());
    if (steps->LastJoin() && !saidOnePiece) {
        saidOnePiece = true;
        announcement->Say(StepShown());
    }
}

QString TLabWindow::StepShown() const
{
    if (!steps)
        return {};
    QString text;
    if (steps->Done() == 0) {
        text = QStringLiteral("Рёбер нет. «Шаг» соединяет ближайшую пару.");
    } else {
        const TLabPairs::TPair& pair = pairs->Pairs()[steps->Done() - 1];
        text = QStringLiteral("Пара %1 из %2: точки %3 и %4, расстояние %5.")
                   .arg(steps->Done())
                   .arg(steps->Total())
                   .arg(pair.a + 1)
                   .arg(pair.b + 1)
                   .arg(pair.distance);
    }
    if (const std::optional<std::size_t> last = steps->LastJoin()) {
        const TLabPairs::TPair& pair = pairs->Pairs()[*last];
        text += QStringLiteral(" Граф в одном куске с расстояния %1: последние две компоненты соединила пара %2 и %3.")
                    .arg(std::max(1, static_cast<int>(pair.distance)))
                    .arg(pair.a + 1)
                    .arg(pair.b + 1);
    } else if (steps->Done() == steps->Total()) {
        text += QStringLiteral(" При расстоянии %1 граф не в одном куске.").arg(TLabSteps::LargestDistanceStepped);
    }
    return text;
}

void TLabWindow::LoadPrompt(std::size_t i)
{
    SetModel(Prompts[i].Model, Prompts[i].Distance);
}
