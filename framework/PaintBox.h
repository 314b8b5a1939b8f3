// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A surface that paints nothing of its own: whatever its OnPaint handler leaves undrawn shows the
// parent beneath it.
#pragma once

#include "Events.h"
#include "Graphics.h"

#include <QWidget>

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TNotifyEvent OnPaint;
    THintEvent OnHint;
    TContextPopupEvent OnContextPopup;

    // The canvas of the paint in progress; null outside OnPaint.
    TCanvas* Canvas() const { return canvas; }

    // Paints at once where the box is visible: OnPaint has run when this returns. A hidden box (a
    // window not shown, as without a display) paints when it is shown, or through PaintTo.
    void Repaint();

    // Runs OnPaint on another painter, such as one on a QImage.
    void PaintTo(QPainter& painter);

protected:
    bool event(QEvent* event) override;  // shows OnHint's text as the tooltip
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TCanvas* canvas = nullptr;
};
