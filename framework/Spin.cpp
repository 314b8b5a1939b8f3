// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Spin.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

QAccessible::UpdateHandler passOn = nullptr;

void PassOnAllButFieldSelections(QAccessibleEvent* event)
{
    const auto* edit = qobject_cast<QLineEdit*>(event->object());
    if (event->type() == QAccessible::TextSelectionChanged && edit && qobject_cast<QAbstractSpinBox*>(edit->parent()))
        return;
    if (passOn)
        return passOn(event);
    // Qt's own way, which an installed handler replaces.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOnAllButFieldSelections);
}

}  // namespace

void InstallFieldAccessibility()
{
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(PassOnAllButFieldSelections);
    if (previous != PassOnAllButFieldSelections)
        passOn = previous;
}

TCSpinEdit::TCSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    lineEdit()->installEventFilter(this);
    // Typed text is taken in at Enter or on leaving the field (or by Value()), so that a value
    // changes once for what the user means, not for every digit on the way.
    setKeyboardTracking(false);
    connect(this, &QSpinBox::valueChanged, this, [this] { Fire(OnChange, static_cast<TObject*>(this)); });
}

bool TCSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::FontChange && !testAttribute(Qt::WA_WState_Polished))
        return true;  // the text edit's own font has changed all the same: it is passed on at Polish
    return QSpinBox::eventFilter(watched, event);
}

bool TCSpinEdit::event(QEvent* event)
{
    const bool handled = QSpinBox::event(event);  // which marks the field polished
    if (event->type() == QEvent::Polish) {
        QEvent fontChange(QEvent::FontChange);
        QCoreApplication::sendEvent(lineEdit(), &fontChange);
    }
    return handled;
}

int TCSpinEdit::Value()
{
    // Taking the text in repaints the field, so a text that already shows the value is left be.
    // Any other goes through fixup first when it is no value in range.
    if (text() != textFromValue(value()))
        interpretText();
    return value();
}

void TCSpinEdit::fixup(QString& input) const
{
    const QString trimmed = input.trimmed();
    bool number = false;
    const qlonglong typed = locale().toLongLong(trimmed, &number);
    int fixed = number ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : minimum();
    // A whole number too long even for 64 bits lies beyond either bound, by its sign.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!number && wholeNumber.match(trimmed).hasMatch())
        fixed = trimmed.startsWith(QLatin1Char('-')) ? minimum() : maximum();
    input = textFromValue(fixed);
}
