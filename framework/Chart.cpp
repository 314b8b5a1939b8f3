#include "Chart.h"

#include <QPainter>
#include <cstdlib>

namespace {

// Where the title line starts, from the chart's top-left corner.
constexpr int TitleMargin = 4;

}  // namespace

TChart::TChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChart::setBackImage(const QString& path)
{
    BackImage.LoadFromFile(path);
    backImagePath = path;
    update();
}

void TChart::setTitle(const QString& text)
{
    titleText = text;
    update();
}

void TChart::setTitleFont(const QFont& titleFont)
{
    font = titleFont;
    update();
}

void TChart::setTitleFontHeight(int height)
{
    font.setPixelSize(std::abs(height));
    update();
}

void TChart::setTitleColor(const QColor& color)
{
    textColor = color;
    update();
}

void TChart::setPanelColor(const QColor& color)
{
    panel = color;
    update();
}

void TChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), panel);
    if (!BackImage.Empty())
        BackImage.Draw(painter, rect());
    painter.setFont(font);
    painter.setPen(textColor);
    const QRect line(TitleMargin, TitleMargin, width() - 2 * TitleMargin, QFontMetrics(font).height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, titleText);
}
