#include "PaintBox.h"

#include <QPainter>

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

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintTo(painter);
}
