// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "PaintBox.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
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
    // OnPaint draws on a transparent image of the box's own, where the canvas can set line
    // pixels itself, and the image is then laid over whatever lies beneath the box.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (layer.size() != pixels) {
        layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
    }
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        PaintTo(layerPainter);
    }
    QPainter(this).drawImage(0, 0, layer);
}
