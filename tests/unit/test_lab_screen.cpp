// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory on one screen, offscreen with the screen's size set (the test is run once for
// each of a table of screens): inside the screen's room on every page and at every presentation
// size it takes, with a prompt's answer shown too, none of its controls or texts cut off, and at
// least as large a presentation size taken as GC_LEAST_ZOOM says.
#include "Announce.h"
#include "LabWindow.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// What of the window's widgets lies outside it or is smaller than its contents need; empty where
// nothing is.
QString CutOff(QWidget& window)
{
    QStringList cut;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->isWindow())
            continue;
        // What a scroll area holds may be larger than what it shows, and a spin box lays out its
        // own parts; the screen reader's notice is no text on the screen.
        bool inside = false;
        for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(up) || qobject_cast<QAbstractSpinBox*>(up))
                inside = true;
        if (inside || qobject_cast<TAnnouncement*>(widget))
            continue;
        const QString name = QStringLiteral("%1 «%2»").arg(QString::fromUtf8(widget->metaObject()->className()),
                                                          widget->accessibleName().isEmpty() ? widget->objectName() : widget->accessibleName());
        const QRect at(widget->mapTo(&window, QPoint()), widget->size());
        if (!window.rect().contains(at))
            cut << name + QStringLiteral(" outside the window");
        const QSize least = widget->minimumSizeHint();
        if (widget->width() < least.width() || widget->height() < least.height())
            cut << QStringLiteral("%1 at %2 x %3, less than %4 x %5").arg(name).arg(widget->width()).arg(widget->height()).arg(least.width()).arg(least.height());
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
            cut << QStringLiteral("the text «%1» cut off").arg(label->text().left(40));
        if (auto* bar = qobject_cast<QTabBar*>(widget); bar && bar->tabRect(bar->count() - 1).right() >= bar->width())
            cut << QStringLiteral("the tabs scroll");
    }
    return cut.join(QStringLiteral("; "));
}

TEST(LabScreen, FitsTheScreenOnEveryPageAtEveryPresentationSize)
{
    const double least = qEnvironmentVariable("GC_LEAST_ZOOM", QStringLiteral("1")).toDouble();
    QWidget owner;
    TLabWindow* laboratory = OpenLaboratory(owner, TLabModel{1000, 42, {TBoundary::Square, TNorm::Euclid}}, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(laboratory));
    const QRect room = laboratory->screen()->availableGeometry();
    auto* pages = laboratory->findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    const auto everyPage = [&](const QString& at) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("%1, page «%2», the screen's room %3 x %4").arg(at, pages->tabText(page)).arg(room.width()).arg(room.height());
            EXPECT_TRUE(room.contains(laboratory->frameGeometry()))
                << where.toStdString() << ": the window at " << laboratory->frameGeometry().x() << ", " << laboratory->frameGeometry().y()
                << ", " << laboratory->frameGeometry().width() << " x " << laboratory->frameGeometry().height();
            EXPECT_EQ(CutOff(*laboratory), QString()) << where.toStdString();
        }
    };
    double reached = 1;
    for (;;) {
        everyPage(QStringLiteral("at %1 %").arg(laboratory->Zoom() * 100));
        reached = laboratory->Zoom();
        laboratory->ZoomBy(1);
        if (laboratory->Zoom() == reached)
            break;
    }
    EXPECT_GE(reached, least) << "the largest presentation size it takes";
    // With a prompt's question and its answer above the drawing, the longest answer's: the
    // window keeps to the screen, at a smaller presentation size where it must.
    laboratory->LoadPrompt(2);
    laboratory->ShowAnswer();
    QCoreApplication::processEvents();
    everyPage(QStringLiteral("at %1 % with a prompt's answer").arg(laboratory->Zoom() * 100));
    laboratory->ZoomTo(1);
    EXPECT_EQ(laboratory->Zoom(), 1);
    everyPage(QStringLiteral("at 100 % with a prompt's answer"));
    // The prompt put away, at the window's smallest.
    QPushButton* hide = nullptr;
    for (QPushButton* button : laboratory->findChildren<QPushButton*>())
        if (button->accessibleName() == QStringLiteral("Скрыть задачу"))
            hide = button;
    ASSERT_TRUE(hide);
    hide->click();
    EXPECT_EQ(laboratory->PromptShown(), QString());
    QCoreApplication::processEvents();
    laboratory->resize(laboratory->minimumSizeHint());
    everyPage(QStringLiteral("at its smallest"));
}

}  // namespace
