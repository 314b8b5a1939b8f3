// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's page "Граф": sliders and fields for the points and the distance, the seed with
// "Новые точки" for the next, the boundary and the distance's kind, and the steps below them.
#pragma once

#include "Laboratory.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TLabStepsBox;

class TLabGraphPage : public QWidget {
    Q_OBJECT
public:
    TLabGraphPage(TLabStepsBox* steps, QWidget* owner);

    // Sets the controls to a model and a distance, with no changed().
    void Show(const TLabModel& model, int distance);
    void ShowDistance(int distance);
    void ShowSeed(unsigned seed);
    // While stepping, beside the distance: the distance of the pair just joined.
    void ShowPair(const QString& text);
    // The model the controls ask for, its other numbers those of from; a seed past the last is the
    // last, as a field's number past its bound is its bound, and the field says so.
    TLabModel Asked(const TLabModel& from);
    int Distance() const;
    TLabStepsBox& Steps() { return *steps; }

signals:
    void changed();    // the user changed a control
    void newPoints();  // "Новые точки"

private:
    QSpinBox* pointsField;
    QSpinBox* distanceField;
    QLineEdit* seedField;
    QComboBox* boundaryChoice;
    QComboBox* normChoice;
    QLabel* pairDistance;
    TLabStepsBox* steps;
    bool showing = false;  // while Show sets the controls
};
