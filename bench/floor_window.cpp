// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The floors the program's start-up is measured against, plain Qt windows of the program's size
// at its position, painting a solid colour:
//   floor_window: one label, one button and one spin box;
//   floor_window six: the design's six controls at their places, in the design's fonts, with the
//     title line in its font: what the window needs without the framework, picture and icon.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <cstring>

namespace {

const QColor Teal(0, 128, 128);

QFont Font(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(bool six) : six(six)
    {
        setWindowTitle(QString(30, ' ') + QStringLiteral("Поиск связных компонент графа"));
        move(WINDOW_POSITION_X, WINDOW_POSITION_Y);
        resize(365, 284);
        if (!six) {
            (new QLabel(QStringLiteral("Label"), this))->setGeometry(8, 165, 178, 19);
            (new QPushButton(QStringLiteral("OK"), this))->setGeometry(56, 237, 73, 25);
            (new QSpinBox(this))->setGeometry(208, 165, 113, 24);
            return;
        }
        setFont(Font("MS Sans Serif", 11));
        const auto label = [this](const QString& text, int y, int width) {
            auto* label = new QLabel(text, this);
            label->setGeometry(8, y, width, 19);
            label->setFont(Font("Times New Roman", 16));
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, Qt::white);
            label->setPalette(palette);
        };
        label(QStringLiteral("Введите количество точек"), 165, 178);
        label(QStringLiteral("Введите расстояние"), 197, 177);
        const auto spin = [this](int y, int maximum, int value) {
            auto* spin = new QSpinBox(this);
            spin->setGeometry(208, y, 113, 24);
            spin->setFont(Font("Times New Roman", 13));
            spin->setRange(1, maximum);
            spin->setValue(value);
        };
        spin(165, 20, 5);
        spin(197, 100, 25);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(56, 237, 73, 25);
        ok->setFont(Font("Times New Roman", 16));
        (new QPushButton(QStringLiteral("CANCEL"), this))->setGeometry(224, 237, 75, 25);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Teal);
        if (six) {
            painter.setFont(Font("Courier New", 11, true));
            painter.setPen(Qt::blue);
            painter.drawText(QRect(4, 9, 353, 14), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("         1                      2          "));
        }
    }

private:
    bool six;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FloorWindow window(argc > 1 && std::strcmp(argv[1], "six") == 0);
    window.show();
    return QApplication::exec();
}
