// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// Numbers said in Russian with their nouns, in the form the number asks and in the case the
// sentence needs: «2 точки», «21 точка», «5 точек»; «из 2 точек», «из 21 точки». Every text the
// program shows beyond the main window's says its counts through these.
#pragma once

#include <QString>

enum class TCase { Nominative, Genitive };

// A noun by its three forms after a number: the nominative singular (after 1, 21, ...), the
// genitive singular (after 2 to 4, 22, ..., and after 1, 21, ... in the genitive) and the genitive
// plural (after 5 to 20, 25, ..., and after all the rest in the genitive).
struct TNoun {
    const char* one;
    const char* ofOne;
    const char* ofMany;
};

namespace Russian {
inline constexpr TNoun Point{"точка", "точки", "точек"};
inline constexpr TNoun Component{"компонента", "компоненты", "компонент"};
inline constexpr TNoun Graph{"граф", "графа", "графов"};
inline constexpr TNoun Pair{"пара", "пары", "пар"};
}  // namespace Russian

// The noun's form after n, in the case given.
QString NounAfter(long long n, const TNoun& noun, TCase grammaticalCase = TCase::Nominative);
// n and its noun: «21 точка».
QString Counted(long long n, const TNoun& noun, TCase grammaticalCase = TCase::Nominative);
