// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabGraphPage.h"

#include "LabSteps.h"
#include "Model.h"
#include "SeedField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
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

// A field's PageUp and PageDown stepping it by the slider's page, as the slider's own do.
class TPageKeys : public QObject {
public:
    // The slider is both parent and target, so the filter lives as long as the slider its pointer
    // refers to and needs no deletion of its own.
    TPageKeys(QSlider* slider) : QObject(slider), slider(slider) {}

    // Returning true swallows the key, so that the spin box does not add its own page step to the
    // slider's; other keys and events go on to the field untouched.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
            return false;
        // The slider takes the step and its valueChanged carries the result to the field. The step
        // stops at the range's ends: from 3, PageDown gives the minimum 1, not -2.
        slider->triggerAction(key == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        return true;
    }

private:
    QSlider* slider;
};

// A slider and a field that move together over minimum .. maximum, PageUp and PageDown a step of
// 5; the field in row, the slider across the form on a row of its own, as wide as the controls
// are, so that each of its values has room; the field.
QSpinBox* NumberRow(QWidget* owner, QFormLayout* form, QHBoxLayout* row, int minimum, int maximum, const QString& name)
{
    auto* slider = new QSlider(Qt::Horizontal, owner);
    auto* field = new QSpinBox(owner);
    // Slider and field need the same range, or a value that one of them clamps would come back
    // changed to the other. Both ranges are set before the two are connected, so no signal passes
    // between them while they are set up.
    slider->setRange(minimum, maximum);
    slider->setPageStep(5);
    field->setRange(minimum, maximum);
    field->installEventFilter(new TPageKeys(slider));
    slider->setAccessibleName(name);
    field->setAccessibleName(name);
    // The two connections form a loop that ends by itself, since setValue emits nothing for a
    // value already held: the field's 7 sets the slider to 7, which sets the field to the 7 it
    // has.
    QObject::connect(slider, &QSlider::valueChanged, field, &QSpinBox::setValue);
    QObject::connect(field, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    // The field goes in front of what the caller has already put in the row, as the pair's label
    // in the distance row, and the stretch after it keeps both to the left.
    row->insertWidget(0, field);
    row->addStretch(1);
    form->addRow(name, row);
    form->addRow(slider);
    return field;
}

// A choice of the values of a table of names, each item's data its value.
template <class T, std::size_t N>
QComboBox* Choice(QWidget* owner, const std::array<TNamed<T>, N>& table, const QString& name)
{
    auto* choice = new QComboBox(owner);
    // The value goes in as an int, which Show looks up with findData and Asked casts back to the
    // enum, so the table's order can change without touching either.
    for (const TNamed<T>& names : table)
        choice->addItem(QString::fromUtf8(names.shown), static_cast<int>(names.value));
    choice->setAccessibleName(name);
    return choice;
}

}  // namespace

// Builds and fills the controls first and connects them last, so that setting ranges and adding
// the choices' first items emits no changed().
TLabGraphPage::TLabGraphPage(TLabStepsBox* steps, QWidget* owner) : QWidget(owner), steps(steps)
{
    auto* form = new QFormLayout;
    pointsField = NumberRow(this, form, new QHBoxLayout, 1, MaxPointsBeyondWindow, QStringLiteral("Точек"));
    auto* distanceRow = new QHBoxLayout;
    pairDistance = new QLabel(this);
    distanceRow->addWidget(pairDistance);
    distanceField = NumberRow(this, form, distanceRow, 1, LargestDistance, QStringLiteral("Расстояние"));
    seedField = NewSeedField(QStringLiteral("Зерно"), this);
    auto* newPointsButton = new QPushButton(QStringLiteral("Новые точки"), this);
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedField, 1);
    seedRow->addWidget(newPointsButton);
    boundaryChoice = Choice(this, BoundaryNames, QStringLiteral("Поле"));
    normChoice = Choice(this, NormNames, QStringLiteral("Расстояние между точками"));

    form->addRow(QStringLiteral("Зерно"), seedRow);
    form->addRow(QStringLiteral("Поле"), boundaryChoice);
    // The longest label on a row of its own, above its choice, so that the fields keep their room.
    auto* normLabel = new QLabel(QStringLiteral("Расстояние между точками"), this);
    normLabel->setBuddy(normChoice);
    form->addRow(normLabel);
    form->addRow(normChoice);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    // The box is made by the caller, but from here it is a child of the page and is destroyed with
    // it.
    steps->setParent(this);
    layout->addWidget(steps);
    layout->addStretch(1);

    // The number fields and choices signal for values set by code as well as by the user; the flag
    // tells the two apart, so that showing a model is not taken for a request for a new one.
    const auto changedHere = [this] {
        if (!showing)
            emit changed();
    };
    connect(pointsField, &QSpinBox::valueChanged, this, changedHere);
    connect(distanceField, &QSpinBox::valueChanged, this, changedHere);
    // Unlike textChanged, textEdited is not emitted by setText, so a seed written by code does not
    // come through here even without the flag.
    connect(seedField, &QLineEdit::textEdited, this, changedHere);
    connect(boundaryChoice, &QComboBox::currentIndexChanged, this, changedHere);
    connect(normChoice, &QComboBox::currentIndexChanged, this, changedHere);
    connect(newPointsButton, &QPushButton::clicked, this, [this] { emit newPoints(); });
}

// The flag must be up before the first setter and down after the last: with points, distance and
// boundary all different, the owner would otherwise get several changed() signals, each with the
// controls half set. It is a plain bool, not a count, so these methods must not be called inside
// one another.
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

// Starts from a copy of from, so that whatever the controls do not cover, or cannot give, keeps
// its value there. It is not const because it may rewrite the seed field.
TLabModel TLabGraphPage::Asked(const TLabModel& from)
{
    TLabModel asked = from;
    asked.points = pointsField->value();
    bool number = false;
    // Read in a type wider than unsigned, so that a number too large for a seed can be seen as
    // such and not wrapped: with a 32-bit unsigned, 5000000000 becomes 4294967295.
    const qulonglong seed = seedField->text().toULongLong(&number);
    if (number && seed > std::numeric_limits<unsigned>::max()) {
        asked.seed = std::numeric_limits<unsigned>::max();
        // The field's signals are held back until the end of this branch, so that correcting the
        // text while the model is being read starts nothing new.
        const QSignalBlocker quiet(seedField);
        seedField->setText(QString::number(asked.seed));
    } else if (number && seed >= 1) {
        // An empty field, a text that is no number and 0 reach neither branch and leave the seed
        // of from in place, with the field's text as it is.
        asked.seed = static_cast<unsigned>(seed);
    }
    asked.geometry = {static_cast<TBoundary>(boundaryChoice->currentData().toInt()), static_cast<TNorm>(normChoice->currentData().toInt())};
    return asked;
}

int TLabGraphPage::Distance() const
{
    return distanceField->value();
}
