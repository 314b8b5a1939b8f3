// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The main window: two numbers in, the graph drawn twice, bare and by component.
#pragma once

#include "Announce.h"
#include "Export.h"
#include "Forms.h"
#include "Unit2.h"
#include "ui_Unit1.h"

#include <cstdint>
#include <memory>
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

    // Everything that follows the graph shown, once it is built or laid out: its labels and
    // component sizes, the drawing's name, title and texts, the drawing's description; then the
    // drawing painted.
    void GraphShown();

    // Saving and copying the drawing, and saving the graph's data: the menu, Ctrl+S, Ctrl+C and
    // Ctrl+Shift+S.
    std::unique_ptr<TDrawingExport> DrawingExport;
    // What a screen reader says of each new drawing: its counts.
    TAnnouncement* Announcement = nullptr;

    // The window's whole state, open so that tests can lay out a graph by hand. labels holds one
    // entry per vertex of graph and is null until the first "OK"; sizes holds how many points each
    // component has, as GraphShown last counted them.
    TGraph graph;
    std::unique_ptr<std::int32_t[]> labels;
    std::vector<std::int32_t> sizes;

private:
    QString Summary() const;
};

extern TForm1* Form1;
