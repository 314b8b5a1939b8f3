// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The main window: two numbers in, the graph drawn twice, bare and by component.
#pragma once

#include "Forms.h"
#include "Unit2.h"
#include "ui_Unit1.h"

#include <QImage>
#include <QMenu>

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

    // The two panels as the window shows them, over their part of the picture, at the screen's
    // device pixel ratio.
    QImage Drawing();
    // Saves the drawing as a PDF when path ends in .pdf (in any case), as a PNG otherwise. A file
    // that cannot be written whole gives the error box with the system's reason, and leaves any
    // file already there as it was; returns whether it was saved.
    bool SaveDrawing(const QString& path);
    void SaveDrawingAs();  // asks where, in a file dialog
    void CopyDrawing();    // to the clipboard, as an image

    // The window's whole state, open so that tests can lay out a graph by hand. labels holds one
    // entry per vertex of graph and is null until the first "OK".
    TGraph graph;
    std::unique_ptr<std::int32_t[]> labels;

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Ctrl+S and Ctrl+C, wherever no control took them

private:
    // From labels as the last paint left them: how many points each component has, in order.
    std::vector<std::int32_t> ComponentSizes() const;
    QString Summary() const;
    // The drawing's file, made in memory: a PDF or a PNG.
    QByteArray DrawingFile(bool pdf);

    std::unique_ptr<QMenu> drawingMenu;  // made when first asked for
};

extern TForm1* Form1;
