// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The program's entry, run whole in-process on Qt's offscreen platform: how it ends, and the
// error box it shows when an exception ends it. The scenario starts from a Qt start-up routine,
// once the entry's own event loop is running.
#include "Entry.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Box {
    QString title, text;
    QMessageBox::Icon icon;
};

// What a scenario does inside the running program, and what it saw of error boxes.
std::function<void()> scenario;
std::vector<Box> boxes;

// Answers every error box as a user would, after noting what it said.
void WatchForBoxes()
{
    auto* watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                boxes.push_back({box->windowTitle(), box->text(), box->icon()});
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    watcher->start(10);
    // A scenario that never ends the program fails instead of hanging the test.
    QTimer::singleShot(20'000, qApp, [] {
        ADD_FAILURE() << "the program did not end";
        QCoreApplication::exit(0);
    });
}

void StartScenario()
{
    QTimer::singleShot(0, qApp, [] {
        WatchForBoxes();
        scenario();
    });
}

// Runs the program with the options given, and what inside it.
int RunProgram(std::function<void()> what, std::vector<std::string> options = {})
{
    static const bool registered = (qAddPreRoutine(StartScenario), true);
    (void)registered;
    scenario = std::move(what);
    boxes.clear();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    options.insert(options.begin(), "graph-components");
    std::vector<char*> argv;
    for (std::string& option : options)
        argv.push_back(option.data());
    argv.push_back(nullptr);
    return RunEntry(static_cast<int>(options.size()), argv.data());
}

TEST(Entry, CancelEndsWithZero)
{
    int count = -1;
    EXPECT_EQ(RunProgram([&] {
        Form1->Button1->click();
        count = Form1->graph.count;
        Form1->Button2->click();
    }), 0);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Form1, nullptr) << "the window outlived the program";
}

// Started with --live, the drawing's menu shows the mode's item checked; choosing it turns the
// mode off.
TEST(Entry, LiveStartsWithTheMenusItemChecked)
{
    bool checked = false, liveAfter = true;
    EXPECT_EQ(RunProgram(
                  [&] {
                      const QPoint at(200, 40);
                      QContextMenuEvent click(QContextMenuEvent::Mouse, at, Form1->PaintBox1->mapToGlobal(at));
                      QCoreApplication::sendEvent(Form1->PaintBox1, &click);
                      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                      ASSERT_NE(menu, nullptr) << "no menu opened";
                      for (QAction* action : menu->actions())
                          if (action->text() == QStringLiteral("Те же точки при изменении чисел")) {
                              checked = action->isChecked();
                              menu->close();
                              action->trigger();
                          }
                      liveAfter = Form1->Live;
                      Form1->close();
                  },
                  {"--live"}),
              0);
    EXPECT_TRUE(checked) << "the live item was not checked";
    EXPECT_FALSE(liveAfter) << "choosing the checked item did not turn the mode off";
}

TEST(Entry, CloseBoxEndsWithZero)
{
    EXPECT_EQ(RunProgram([] { Form1->close(); }), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST(Entry, ExceptionsFromHandlersShowOneErrorBoxAndEndWithOne)
{
    struct Row {
        const char* name;
        std::function<void()> fault;
        QString message;
    };
    const Row rows[] = {
        {"framework_exception_in_click",
         [] {
             Form1->Button1->OnClick = [](TObject*) { throw Exception("Сбой при построении"); };
             Form1->Button1->click();
         },
         QStringLiteral("Сбой при построении")},
        {"foreign_exception_in_click",
         [] {
             Form1->Button1->OnClick = [](TObject*) { throw std::runtime_error("not for the user"); };
             Form1->Button1->click();
         },
         QString()},
        {"foreign_non_std_exception",
         [] {
             Form1->Button2->OnClick = [](TObject*) { throw 42; };
             Form1->Button2->click();
         },
         QString()},
        {"second_exception_before_the_loop_ends",
         [] {
             Form1->Button1->OnClick = [](TObject*) { throw Exception("первая"); };
             Form1->Button2->OnClick = [](TObject*) { throw Exception("вторая"); };
             Form1->Button1->click();
             Form1->Button2->click();
         },
         QStringLiteral("первая")},
        {"exception_in_paint",
         [] {
             Form1->PaintBox1->OnPaint = [](TObject*) { throw Exception("paint failed"); };
             Form1->Button1->click();
         },
         QStringLiteral("paint failed")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RunProgram(row.fault), 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, row.message);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].title, QStringLiteral("graph-components"));
    }
}

}  // namespace
