// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's page «Задачи»: each prompt's question with the settings
// that show it and a button that loads them, the graph's prompts first, then the sweep's.
#pragma once

#include <QScrollArea>

#include <cstddef>

class TLabPromptsPage : public QScrollArea {
    Q_OBJECT
public:
    explicit TLabPromptsPage(QWidget* owner);

signals:
    void promptChosen(std::size_t i);       // of Prompts
    void sweepPromptChosen(std::size_t i);  // of SweepPrompts
};
