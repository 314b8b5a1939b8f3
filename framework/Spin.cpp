// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Spin.h"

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
    bool number = false;
    const qlonglong typed = locale().toLongLong(input.trimmed(), &number);
    const int fixed = number ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : minimum();
    input = textFromValue(fixed);
}
