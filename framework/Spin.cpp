// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Spin.h"

#include <algorithm>

int TCSpinEdit::Value()
{
    interpretText();  // a text that is no value in range goes through fixup first
    return value();
}

void TCSpinEdit::fixup(QString& input) const
{
    bool number = false;
    const qlonglong typed = locale().toLongLong(input.trimmed(), &number);
    const int fixed = number ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : minimum();
    input = textFromValue(fixed);
}
