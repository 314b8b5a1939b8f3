// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Spin.h"

#include <QRegularExpression>

#include <algorithm>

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
