// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabCanvas.h"

#include "Model.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// Shows the laboratory's scene through a cached image and turns clicks and arrow keys into
// signals, changing no selection itself. Invalidate only marks the image stale; the next paint
// redraws it and starts a timer that fills the edge cover ahead in slices. Painting and hit
// testing both go through Ratio and Square, so a change to either must keep them agreeing.
TLabCanvas::TLabCanvas(std::function<TLabScene()> scene, QWidget* owner) : QWidget(owner), scene(std::move(scene))
{
    setFocusPolicy(Qt::StrongFocus);
    // It gives way before the pages and the counts do.
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Рисунок графа"));
    setAccessibleDescription(QStringLiteral("Щелчок по точке или стрелки выделяют компоненту, Esc снимает выделение"));
    // While the window waits, the edges of the distances to come are drawn ahead, a slice at a
    // time, so that a key or a click waits a millisecond at most.
    ahead.setInterval(0);
    connect(&ahead, &QTimer::timeout, this, [this] {
        // A stale image may mean another model or square, so the slices stop here; the next redraw
        // starts the timer again.
        if (!drawnCurrent || !cover.Prepare(this->scene().pairs, drawnSquare))
            ahead.stop();
    });
}

void TLabCanvas::Invalidate()
{
    drawnCurrent = false;
    update();
}

void TLabCanvas::SetZoom(double to)
{
    if (to == zoom)
        return;
    zoom = to;
    Invalidate();
}

qreal TLabCanvas::Ratio() const
{
    // Zoom must not be 0. At a screen ratio of 2 and zoom 2 this gives 1: half the screen's pixels
    // a side are drawn, then enlarged.
    return devicePixelRatioF() / zoom;
}

QRect TLabCanvas::Square(QSize pixels, qreal ratio)
{
    const int margin = static_cast<int>(std::lround(16 * ratio));
    // At ratio 1, 800 x 600 pixels give a side of 584 at left 108, top 8. The floor of 1 keeps a
    // tiny widget's square from being empty.
    const int side = std::max(1, std::min(pixels.width(), pixels.height()) - margin);
    return QRect((pixels.width() - side) / 2, (pixels.height() - side) / 2, side, side);
}

int TLabCanvas::PointAt(QPointF place, const std::vector<TLabPoint>& points) const
{
    // In device pixels, where the paint laid the points out.
    const qreal ratio = Ratio();
    const QRect square = Square((QSizeF(size()) * ratio).toSize(), ratio);
    place *= ratio;
    const double cell = square.width() / static_cast<double>(GridSide);
    int nearest = -1;
    // The reach is also the first distance to beat, so -1 stays where no point is nearer. The
    // strict comparison gives points sharing a place the lowest index.
    double best = std::max(6.0 * ratio, cell * 1.5);
    for (std::size_t v = 0; v < points.size(); ++v) {
        const double dx = square.left() + (points[v].x + 0.5) * cell - place.x(), dy = square.top() + (points[v].y + 0.5) * cell - place.y();
        if (std::hypot(dx, dy) < best) {
            best = std::hypot(dx, dy);
            nearest = static_cast<int>(v);
        }
    }
    return nearest;
}

void TLabCanvas::paintEvent(QPaintEvent*)
{
    const qreal ratio = Ratio();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The size check catches a resize or a new screen ratio, neither of which calls Invalidate.
    if (!drawnCurrent || drawn.size() != pixels) {
        drawn = QImage(pixels, QImage::Format_RGB32);
        drawn.fill(palette().color(QPalette::Window));
        drawnSquare = Square(pixels, ratio);
        PaintLabDrawing(drawn, drawnSquare, scene(), cover);
        drawnCurrent = true;
        ahead.start();
    }
    QPainter painter(this);
    if (zoom == 1) {
        // Pixel for pixel.
        drawn.setDevicePixelRatio(ratio);
        painter.drawImage(0, 0, drawn);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), drawn, QRectF(drawn.rect()));
    }
}

bool TLabCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::vector<TLabPoint>& points = scene().pairs.Points();
    const int v = PointAt(help->pos(), points);
    // The text is empty for a point alone in its place, which hides the tip just as a miss does.
    const QString shared = v < 0 ? QString() : SharedPlaceText(points, v);
    if (shared.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), shared, this);
    }
    return true;
}

void TLabCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    emit clicked(event->position());
}

void TLabCanvas::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return emit stepPoint(-1);
    case Qt::Key_Right:
        return emit stepPoint(1);
    case Qt::Key_Up:
        return emit stepComponent(1);
    case Qt::Key_Down:
        return emit stepComponent(-1);
    default:
        // The base class ignores keys it does not use, Esc among them, so they travel on to the
        // parent widget.
        QWidget::keyPressEvent(event);
    }
}
