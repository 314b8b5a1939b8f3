// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's steps, "По одной паре": the model's pairs joined one at a time in order of
// distance, from the graph shown on ("Шаг"; with Shift, to the next that joins two components;
// "До одного куска", to the one that joins the last two), or played at a number of pairs a second
// ("Пуск"/"Пауза"), from none again ("Сначала"); and what the steps say.
#pragma once

#include "Laboratory.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QTimer>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSpinBox;

class TLabStepsBox : public QGroupBox {
    Q_OBJECT
public:
    // pairs gives the model's pairs and distance the distance shown, asked for as the steps begin:
    // the pairs within it joined, the first step joins the next.
    TLabStepsBox(std::function<const TLabPairs&()> pairs, std::function<int()> distance, QWidget* owner);

    void Step(bool toJoin);
    void ToOnePiece();
    void Play(bool on);
    void Restart();
    // The steps put away, as a change of the model does.
    void End();
    // Whether stepping, and the steps so far; what they say.
    const std::optional<TLabSteps>& Steps() const { return steps; }
    bool Playing() const { return playing.isActive(); }
    QString Shown() const;
    // While stepping, the pair just joined, for beside the distance: "пара: 12", or "пара: —".
    QString PairShown() const;

signals:
    // The steps moved; onePiece where they have just joined the graph into one piece.
    void moved(bool onePiece);

private:
    void Begin();
    void PlayOn();
    void Moved();

    std::function<const TLabPairs&()> pairs;
    std::function<int()> distance;
    std::optional<TLabSteps> steps;
    QTimer playing;
    QElapsedTimer played;  // since the last steps played
    double owed = 0;       // the steps the time played owes, not yet taken
    bool saidOnePiece = false;
    QPushButton* playButton;
    QSpinBox* speedField;
    QLabel* said;
};
