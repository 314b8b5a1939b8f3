#include "Graphics.h"

#include <QColor>
#include <QPainter>
#include <QPen>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

TCanvas::TCanvas(QPainter& painter) : painter(painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::UsePen()
{
    painter.setPen(QPen(ToQColor(Pen.Color), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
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
    UsePen();
    const QPoint to(X, Y);
    painter.drawLine(penPosition, to);
    penPosition = to;
}
