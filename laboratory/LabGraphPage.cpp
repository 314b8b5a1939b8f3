// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabGraphPage.h"

#include "LabSteps.h"
#include "Model.h"
#include "SeedField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace {

// A slider and a field that move together over minimum .. maximum, in a row; the field.
QSpinBox* NumberRow(QWidget* owner, QHBoxLayout* row, int minimum, int maximum, const QString& name)
{
    auto* slider = new QSlider(Qt::Horizontal, owner);
    auto* field = new QSpinBox(owner);
    slider->setRange(minimum, maximum);
    field->setRange(minimum, maximum);
    slider->setAccessibleName(name);
    field->setAccessibleName(name);
    QObject::connect(slider, &QSlider::valueChanged, field, &QSpinBox::setValue);
    QObject::connect(field, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    row->addWidget(slider, 1);
    row->addWidget(field);
    return field;
}

// A choice of the values of a table of names, each item's data its value.
template <class T, std::size_t N>
QComboBox* Choice(QWidget* owner, const std::array<TNamed<T>, N>& table, const QString& name, T marked, const QString& mark)
{
    auto* choice = new QComboBox(owner);
    for (const TNamed<T>& names : table)
        choice->addItem(QString::fromUtf8(names.shown) + (names.value == marked ? mark : QString()), static_cast<int>(names.value));
    choice->setAccessibleName(name);
    return choice;
}

}  // namespace

TLabGraphPage::TLabGraphPage(TLabStepsBox* steps, QWidget* owner) : QWidget(owner), steps(steps)
{
    auto* pointsRow = new QHBoxLayout;
    pointsField = NumberRow(this, pointsRow, 1, MaxPointsBeyondWindow, QStringLiteral("Точек"));
    auto* distanceRow = new QHBoxLayout;
    distanceField = NumberRow(this, distanceRow, 1, LargestDistance, QStringLiteral("Расстояние"));
    pairDistance = new QLabel(this);
    pairDistance->setMinimumWidth(pairDistance->fontMetrics().horizontalAdvance(QStringLiteral("пара: 100")));
    distanceRow->addWidget(pairDistance);
    seedField = NewSeedField(QStringLiteral("Зерно"), this);
    auto* newPointsButton = new QPushButton(QStringLiteral("Новые точки"), this);
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedField, 1);
    seedRow->addWidget(newPointsButton);
    boundaryChoice = Choice(this, BoundaryNames, QStringLiteral("Граница"), TBoundary::Square, QString());
    // The window's own distance says so.
    normChoice = Choice(this, NormNames, QStringLiteral("Расстояние между точками"), TNorm::Euclid, QStringLiteral(", как в окне"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Точек"), pointsRow);
    form->addRow(QStringLiteral("Расстояние"), distanceRow);
    form->addRow(QStringLiteral("Зерно"), seedRow);
    form->addRow(QStringLiteral("Граница"), boundaryChoice);
    form->addRow(QStringLiteral("Расстояние между точками"), normChoice);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    steps->setParent(this);
    layout->addWidget(steps);
    layout->addStretch(1);

    const auto changedHere = [this] {
        if (!showing)
            emit changed();
    };
    connect(pointsField, &QSpinBox::valueChanged, this, changedHere);
    connect(distanceField, &QSpinBox::valueChanged, this, changedHere);
    connect(seedField, &QLineEdit::textEdited, this, changedHere);
    connect(boundaryChoice, &QComboBox::currentIndexChanged, this, changedHere);
    connect(normChoice, &QComboBox::currentIndexChanged, this, changedHere);
    connect(newPointsButton, &QPushButton::clicked, this, [this] { emit newPoints(); });
}

void TLabGraphPage::Show(const TLabModel& model, int distance)
{
    showing = true;
    pointsField->setValue(model.points);
    distanceField->setValue(distance);
    seedField->setText(QString::number(model.seed));
    boundaryChoice->setCurrentIndex(boundaryChoice->findData(static_cast<int>(model.geometry.boundary)));
    normChoice->setCurrentIndex(normChoice->findData(static_cast<int>(model.geometry.norm)));
    showing = false;
}

void TLabGraphPage::ShowDistance(int distance)
{
    showing = true;
    distanceField->setValue(distance);
    showing = false;
}

void TLabGraphPage::ShowSeed(unsigned seed)
{
    showing = true;
    seedField->setText(QString::number(seed));
    showing = false;
}

void TLabGraphPage::ShowPair(const QString& text)
{
    pairDistance->setText(text);
}

TLabModel TLabGraphPage::Asked(const TLabModel& from)
{
    TLabModel asked = from;
    asked.points = pointsField->value();
    bool number = false;
    const qulonglong seed = seedField->text().toULongLong(&number);
    if (number && seed > std::numeric_limits<unsigned>::max()) {
        asked.seed = std::numeric_limits<unsigned>::max();
        const QSignalBlocker quiet(seedField);
        seedField->setText(QString::number(asked.seed));
    } else if (number && seed >= 1) {
        asked.seed = static_cast<unsigned>(seed);
    }
    asked.geometry = {static_cast<TBoundary>(boundaryChoice->currentData().toInt()), static_cast<TNorm>(normChoice->currentData().toInt())};
    return asked;
}

int TLabGraphPage::Distance() const
{
    return distanceField->value();
}
