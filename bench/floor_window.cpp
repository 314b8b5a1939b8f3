// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The floor the program's start-up is measured against: a plain Qt window of the same size with
// one label, one button and one spin box, painting a solid colour. It ends after its first paint.
#include "probe.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

namespace {

class FloorWindow : public QWidget {
public:
    FloorWindow()
    {
        resize(365, 284);
        auto* label = new QLabel(QStringLiteral("Label"), this);
        label->setGeometry(8, 165, 178, 19);
        auto* button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(56, 237, 73, 25);
        auto* spin = new QSpinBox(this);
        spin->setGeometry(208, 165, 113, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 128, 128)); }
};

}  // namespace

int main(int argc, char* argv[])
{
    OnFirstPaint([] { QCoreApplication::exit(0); });
    QApplication application(argc, argv);
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
