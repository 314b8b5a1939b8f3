// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A test fixture with the main window made, set as the global window, shown and exposed.
#pragma once

#include "Unit1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

class ShownWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Form1 = &form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form)) << "the window was never shown";
        WhenShown();
    }
    void TearDown() override { Form1 = nullptr; }

    // What a fixture of its own does once the window is shown.
    virtual void WhenShown() {}

    // The item of the drawing's menu, opened by a right click and closed again, that reads text;
    // null, the failure said, where no menu opened, and null where it has no such item.
    QAction* DrawingMenuItem(const QString& text)
    {
        const QPoint at(200, 40);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, form.PaintBox1->mapToGlobal(at));
        QCoreApplication::sendEvent(form.PaintBox1, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return nullptr;
        }
        QAction* found = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == text)
                found = action;
        menu->close();
        return found;
    }

    TForm1 form{nullptr};
};
