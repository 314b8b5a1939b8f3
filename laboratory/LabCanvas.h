// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's drawing widget: the square as large as the area allows, drawn again only where
// what it shows or its size changed; a click on it, and the keys that move through the points and
// the components, handed on.
#pragma once

#include "LabDrawing.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class TLabCanvas : public QWidget {
    Q_OBJECT
public:
    // scene gives what to draw, asked for at the paint that follows Invalidate.
    TLabCanvas(std::function<TLabScene()> scene, QWidget* owner);

    // What the drawing shows changed: it is drawn again at the next paint.
    void Invalidate();
    // The presentation size: the drawing made at 1 / zoom of the pixels and shown enlarged, its
    // dots and lines zoom times as large, the points where they were.
    void SetZoom(double zoom);
    // The point drawn nearest place (in the widget's logical pixels), where one lies within a dot's
    // reach of it; -1 where none does.
    int PointAt(QPointF place, const std::vector<TLabPoint>& points) const;
    // The grid's square in a drawing of pixels device pixels at the screen's ratio: the paint lays
    // the points out in it, and a click is read back through it.
    static QRect Square(QSize pixels, qreal ratio);

signals:
    void clicked(QPointF place);
    void stepPoint(int by);      // Left and Right: the point before or after the one selected
    void stepComponent(int by);  // Up and Down: the next larger or smaller component

protected:
    // The device pixels a logical pixel of the drawing takes.
    qreal Ratio() const;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Over a place that several points share, a tip names them all.
    bool event(QEvent* event) override;

private:
    std::function<TLabScene()> scene;
    QImage drawn;  // the last drawing, its square, and whether it shows what is to be shown
    QRect drawnSquare;
    bool drawnCurrent = false;
    double zoom = 1;
    TLabEdgeCover cover;  // the edges of the model's drawings in the square
    QTimer ahead;         // drawing the edges of distances to come while the window waits
};
