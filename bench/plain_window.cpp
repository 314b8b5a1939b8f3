// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The window as a Qt developer would write it in plain Qt Widgets, with no framework layer: the
// program's yardstick. The same six controls at their places in the same fonts, the title line,
// the picture read by Qt's own JPEG reader and stretched over the chart in bands of 64 rows (so
// that the raster engine starts no thread pool), the icon read as the PNG it is, the graph drawn
// with QPainter, and Qt's Russian catalogue loaded, as the program loads it. The graph itself
// comes from the program's graph unit, which is plain C++.
#include "Unit2.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

const QColor Teal(0, 128, 128);
constexpr int Band = 64;
constexpr int Dot = 4;
constexpr int Shift = 150;

QFont Font(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The graph, white on the left and by component on the right, over the chart's picture.
class GraphView : public QWidget {
public:
    using QWidget::QWidget;

    void Rebuild(int points, int distance)
    {
        graph.Build(points, distance);
        labels = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(points));
        components = std::max(graph.CountComponents(labels.get()), 1);
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int side = 0; side < 2; ++side)
            for (std::int32_t i = 0; i < graph.count; ++i) {
                QColor colour = Qt::white;
                if (side == 1) {
                    const int red = (255 / components * labels[i]) & 0xFF;
                    colour = QColor(red, 255 - red, 255 - red);
                }
                painter.setPen(colour);
                painter.setBrush(colour);
                const TVertex& v = graph.vertices[i];
                const int x = v.x + side * Shift;
                for (const TNeighbour* n = v.neighbours; n; n = n->next) {
                    const TVertex& w = graph.vertices[n->index];
                    painter.drawLine(x + Dot / 2, v.y + Dot / 2, w.x + side * Shift + Dot / 2, w.y + Dot / 2);
                }
                painter.drawEllipse(x, v.y, Dot - 1, Dot - 1);  // an outlined box covers one pixel more
            }
    }

private:
    TGraph graph;
    std::unique_ptr<std::int32_t[]> labels;
    std::int32_t components = 1;
};

class PlainWindow : public QWidget {
public:
    PlainWindow()
    {
        setWindowTitle(QString(30, ' ') + QStringLiteral("Поиск связных компонент графа"));
        move(WINDOW_POSITION_X, WINDOW_POSITION_Y);
        resize(365, 284);
        setFont(Font("MS Sans Serif", 11));
        QImageReader icon(QStringLiteral(":/assets/icon.png"), "png");
        icon.setAutoDetectImageFormat(false);
        setWindowIcon(QPixmap::fromImage(icon.read()));
        QImageReader reader(QStringLiteral(":/assets/background.jpg"), "jpeg");
        reader.setAutoDetectImageFormat(false);
        picture = reader.read();

        const auto label = [this](const QString& text, int y, int width) {
            auto* label = new QLabel(text, this);
            label->setGeometry(8, y, width, 19);
            label->setFont(Font("Times New Roman", 16));
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, Qt::white);
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
        };
        label(QStringLiteral("Введите количество точек"), 165, 178);
        label(QStringLiteral("Введите расстояние"), 197, 177);
        view = new GraphView(this);
        view->setGeometry(16, 29, 265, 105);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(56, 237, 73, 25);
        ok->setFont(Font("Times New Roman", 16));
        QSpinBox* points = Spin(165, 20, 5);
        QSpinBox* distance = Spin(197, 100, 25);
        auto* cancel = new QPushButton(QStringLiteral("CANCEL"), this);
        cancel->setGeometry(224, 237, 75, 25);
        connect(ok, &QPushButton::clicked, this, [this, points, distance] { view->Rebuild(points->value(), distance->value()); });
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 5), Teal);
        painter.fillRect(QRect(0, 273, width(), height() - 273), Teal);
        painter.fillRect(QRect(361, 5, width() - 361, 268), Teal);
        const QRect chart(0, 5, 361, 268);
        for (int top = 0; top < chart.height(); top += Band) {
            painter.setClipRect(QRect(chart.x(), chart.y() + top, chart.width(), Band));
            painter.drawImage(chart, picture);
        }
        painter.setClipping(false);
        painter.setFont(Font("Courier New", 11, true));
        painter.setPen(Qt::blue);
        painter.drawText(QRect(4, 9, 353, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("         1                      2          "));
    }

private:
    QSpinBox* Spin(int y, int maximum, int value)
    {
        auto* spin = new QSpinBox(this);
        spin->setGeometry(208, y, 113, 24);
        spin->setFont(Font("Times New Roman", 13));
        spin->setRange(1, maximum);
        spin->setValue(value);
        return spin;
    }

    QImage picture;
    GraphView* view;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    PlainWindow window;
    window.show();
    return QApplication::exec();
}
