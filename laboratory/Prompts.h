// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's things to notice and to try: each a question to ask before moving a slider, and
// the settings that show it. docs/lesson.md gives the same, with what one sees (the tests hold the
// two together).
#pragma once

#include "Laboratory.h"

#include <array>

struct TPrompt {
    const char* Question;  // in Russian, as the laboratory shows it
    TLabModel Model;
    int Distance;
};

inline const std::array<TPrompt, 7> Prompts{{
    {"Где появляется гигантская компонента? Сдвиньте расстояние с 2 на 3 и на 4: сколько точек в красной?",
     {1000, 42, TBoundary::Square, TNorm::Euclid}, 3},
    {"А где весь граф держится вместе? Это другое расстояние: сколько одиноких точек ещё держатся в стороне?",
     {1000, 42, TBoundary::Square, TNorm::Euclid}, 4},
    {"Как меняется расстояние одного куска от 1000 точек к 100? Уменьшите расстояние на 1 и посмотрите, что распадётся.",
     {100, 42, TBoundary::Square, TNorm::Euclid}, 14},
    {"Кто присоединяется последним, и почему у края? Нажмите «Шаг» с Shift до одного куска.",
     {200, 7, TBoundary::Square, TNorm::Euclid}, 14},
    {"Что меняет тор? Переключите границу на квадрат при том же расстоянии: почему граф распался?",
     {100, 7, TBoundary::Torus, TNorm::Euclid}, 12},
    {"Что делает манхэттенское расстояние с расстоянием одного куска? Сравните с евклидовым при расстоянии 20.",
     {100, 7, TBoundary::Square, TNorm::Manhattan}, 20},
    {"А расстояние Чебышёва, у которого круг — квадрат? С какого расстояния граф в одном куске?",
     {100, 42, TBoundary::Square, TNorm::Chebyshev}, 11},
}};
