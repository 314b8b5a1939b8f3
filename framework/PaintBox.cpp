// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "PaintBox.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void TPaintBox::Repaint()
{
    repaint();
}

void TPaintBox::PaintTo(QPainter& painter)
{
    TCanvas paintCanvas(painter);
    canvas = &paintCanvas;
    Fire(OnPaint, this);
    canvas = nullptr;
}

bool TPaintBox::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = Fire(OnHint, static_cast<TObject*>(this), help->pos());
    if (hint.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), hint, this);
    }
    return true;
}

void TPaintBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!OnContextPopup) {
        event->ignore();
        return;
    }
    Fire(OnContextPopup, static_cast<TObject*>(this), event->globalPos());
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    // The box has no background: OnPaint draws straight over what its parent painted beneath it,
    // where the canvas sets the pixels itself (a 32-bit backing store at scale 1).
    QPainter painter(this);
    if (TCanvas::DrawsItself(painter)) {
        PaintTo(painter);
        return;
    }
    // Elsewhere QPainter draws, whose lines through a partial region can take other pixels than
    // through the whole, and which at a fractional scale rounds every shape on its own where the
    // box begins between device pixels. OnPaint then draws whole on an image of the box's own,
    // laid over through the region being painted.
    const qreal ratio = devicePixelRatioF();
    QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        PaintTo(layerPainter);
    }
    painter.drawImage(0, 0, layer);
}
