// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>


namespace {

std::function<void()> afterPaint;

class FirstPaintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow() && !seen) {
            seen = true;
            // Queued, so that it runs once the paint has been flushed to the screen.
            QTimer::singleShot(0, [] { afterPaint(); });
        }
        return false;
    }

private:
    bool seen = false;
};

void Install()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintFilter(QCoreApplication::instance()));
}

}  // namespace

void OnFirstPaint(std::function<void()> then)
{
    afterPaint = std::move(then);
    qAddPreRoutine(Install);
}
