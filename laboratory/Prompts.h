// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's things to notice and to try: each a question to ask before moving a slider, the
// settings it starts from (not yet its answer), and the distances whose graphs answer it, beside
// another model's where it asks for a comparison. docs/lesson.md gives the same, with what one
// sees (the tests hold the two together).
#pragma once

#include "Laboratory.h"
#include "Sweep.h"

#include <array>
#include <optional>

#include <QString>

struct TPrompt {
    const char* Question;  // in Russian, as the laboratory shows it
    TLabModel Model;
    int Distance;                  // where the question starts
    std::array<int, 3> Looks;      // the distances whose graphs the answer gives, 0 for none
    std::optional<TLabModel> Other;  // the model the question compares with, if any
};

inline const std::array<TPrompt, 7> Prompts{{
    {"Где появляется гигантская компонента? Сдвиньте расстояние с 2 на 3 и на 4: сколько точек в красной?",
     {1000, 42, {TBoundary::Square, TNorm::Euclid}}, 2, {2, 3, 4}, std::nullopt},
    {"А где весь граф держится вместе? Это другое расстояние: сколько одиноких точек ещё держатся в стороне?",
     {1000, 42, {TBoundary::Square, TNorm::Euclid}}, 4, {4, 0, 0}, std::nullopt},
    {"Как меняется расстояние одного куска от 1000 точек к 100? Уменьшите расстояние на 1 и посмотрите, что распадётся.",
     {100, 42, {TBoundary::Square, TNorm::Euclid}}, 14, {14, 13, 0}, TLabModel{1000, 42, {TBoundary::Square, TNorm::Euclid}}},
    {"Кто присоединяется последним, и почему у края? Нажмите «До одного куска» (или «Шаг» с Shift).",
     {200, 7, {TBoundary::Square, TNorm::Euclid}}, 14, {14, 0, 0}, std::nullopt},
    {"Что меняет тор? Переключите поле на квадрат при том же расстоянии: почему граф распался?",
     {100, 7, {TBoundary::Torus, TNorm::Euclid}}, 12, {12, 0, 0}, TLabModel{100, 7, {TBoundary::Square, TNorm::Euclid}}},
    {"Что делает манхэттенское расстояние с расстоянием одного куска? Сравните с евклидовым при расстоянии 20.",
     {100, 7, {TBoundary::Square, TNorm::Manhattan}}, 20, {20, 0, 0}, TLabModel{100, 7, {TBoundary::Square, TNorm::Euclid}}},
    {"А расстояние Чебышёва, у которого круг — квадрат? Поднимайте расстояние от 5: с какого граф в одном куске?",
     {100, 42, {TBoundary::Square, TNorm::Chebyshev}}, 5, {5, 0, 0}, std::nullopt},
}};

// What answers prompt i, from the model's own graphs: each of its distances' counts, and where
// its graph, and the other model's, is in one piece.
QString PromptAnswer(std::size_t i);

// The same for the sweep: what to ask before it runs, and the sweep that shows it.
struct TSweepPrompt {
    const char* Question;  // in Russian, as the laboratory shows it
    const char* Sizes;     // as its field takes them
    int Trials;
    unsigned Seed;
    TGeometry Geometry;
    bool Scaled;
};

inline const std::array<TSweepPrompt, 5> SweepPrompts{{
    {"Гигантская компонента и связность — два разных порога. Где взлетает пунктир (доля точек в наибольшей компоненте) и где "
     "сплошная линия (доля связных графов) проходит половину?",
     "1000", 1000, 42, {}, false},
    {"Насколько точна оценка «нет одиноких точек» (точечная линия)? Сравните её со сплошной у 100 и у 1000 точек.", "100, 1000", 2000, 1,
     {}, false},
    {"А на торе, где нет края? Те же размеры: ближе ли оценка?", "100, 1000", 2000, 1, {TBoundary::Torus, TNorm::Euclid}, false},
    {"Резче ли ступенька при большем числе точек? На оси в долях r_c кривые 10, 100 и 1000 точек стоят рядом.", "10, 100, 1000", 1000, 1,
     {}, true},
    {"Насколько можно верить 20 графам? Посмотрите на ширину полосы, затем задайте 1000 графов и начните снова.", "100", 20, 1, {},
     false},
}};
