// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Counted.h"

#include <cstdlib>

// Chooses a noun's form by the last two digits of its number; Counted puts the number, sign
// included, before that form.
QString NounAfter(long long n, const TNoun& noun, TCase grammaticalCase)
{
    // The remainder of a negative n is negative, so -21 takes its digits from 21.
    const long long last = std::llabs(n) % 10, lastTwo = std::llabs(n) % 100;
    // 112 gives lastTwo 12 and keeps ofMany despite ending in 2; 15 to 19 get ofMany by their last
    // digit.
    const bool teen = lastTwo >= 11 && lastTwo <= 14;
    const char* form = noun.ofMany;
    if (last == 1 && !teen)
        form = grammaticalCase == TCase::Nominative ? noun.one : noun.ofOne;
    else if (last >= 2 && last <= 4 && !teen && grammaticalCase == TCase::Nominative)
        form = noun.ofOne;
    return QString::fromUtf8(form);
}

QString Counted(long long n, const TNoun& noun, TCase grammaticalCase)
{
    return QString::number(n) + QLatin1Char(' ') + NounAfter(n, noun, grammaticalCase);
}
