// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Graphics.h"

#include <QColor>
#include <QPainter>
#include <QPen>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

namespace {

// The pixel value of an opaque colour, premultiplied or not alike.
QRgb PixelOf(TColor color)
{
    return qRgb(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

}  // namespace

TCanvas::TCanvas(QPainter& painter) : painter(painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    direct = TDirectPixels::Of(painter);
}

bool TCanvas::DrawsItself(QPainter& painter)
{
    return TDirectPixels::Of(painter).has_value();
}

void TCanvas::UsePen()
{
    if (painterPen == Pen.Color)
        return;
    painter.setPen(QPen(ToQColor(Pen.Color), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painterPen = Pen.Color;
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    if (direct && direct->Ellipse(QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1)), PixelOf(Pen.Color), PixelOf(Brush.Color)))
        return;
    UsePen();
    painter.setBrush(ToQColor(Brush.Color));
    // An outlined QRect covers one pixel more than its size in each direction.
    painter.drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::MoveTo(int X, int Y)
{
    penPosition = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    const QPoint to(X, Y);
    if (direct) {
        direct->Line(penPosition, to, PixelOf(Pen.Color));
    } else {
        UsePen();
        painter.drawLine(penPosition, to);
    }
    penPosition = to;
}
