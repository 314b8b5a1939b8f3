// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The main window: two numbers in, the graph drawn twice, bare and by component.
#pragma once

#include "Announce.h"
#include "DrawingMenu.h"
#include "Forms.h"
#include "Unit2.h"
#include "ui_Unit1.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* Owner);

    void Button1Click(TObject* Sender);
    void PaintBox1Paint(TObject* Sender);
    void Button2Click(TObject* Sender);
    QString PaintBox1Hint(TObject* Sender, QPoint Where);
    void PaintBox1ContextPopup(TObject* Sender, QPoint Where);
    bool FormKeyDown(TObject* Sender, const QKeyEvent& Key);
    void CSpinEditChange(TObject* Sender);

    // The same points as the numbers change: while on, and once "OK" has shown a graph, a new
    // distance redraws the same points at it, and a new number of points keeps those that stay.
    // Off, only "OK" replaces the graph. Not stored.
    bool Live = false;

    // Replaces the graph shown, and everything that follows it, in one step: the label array gets
    // room for count points first, so that it never has fewer entries than the graph has vertices
    // even where building fails half-way; build then makes the new graph of count points on the
    // form's graph; then its labels and component sizes, the drawing's name, title and texts and
    // its description are set, and the drawing painted.
    void ShowGraph(std::int32_t count, const std::function<void(TGraph&)>& build);

    // For the entry: the fields set to the numbers given, where given.
    void PresetNumbers(std::optional<std::int32_t> points, std::optional<std::int32_t> distance);
    // A new graph of the fields' numbers, as "OK" draws it.
    void DrawNewGraph();

    // Saving and copying the drawing, and saving the graph's data: the menu, Ctrl+S, Ctrl+C and
    // Ctrl+Shift+S.
    std::unique_ptr<TDrawingMenu> DrawingMenu;
    // What a screen reader says of each new drawing: its counts.
    TAnnouncement* Announcement = nullptr;

    // The window's whole state, open so that tests can read it; ShowGraph alone changes it. labels
    // holds one entry per vertex of graph and is null until the first "OK"; sizes holds how many
    // points each component has.
    TGraph graph;
    std::unique_ptr<std::int32_t[]> labels;
    std::vector<std::int32_t> sizes;

private:
    void GraphShown();
    QString Summary() const;
};

extern TForm1* Form1;
