// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The main window on Qt's offscreen platform: its design data, and "OK" and "CANCEL" driven as a
// user would, with the pixels read back.
#include "Globals.h"
#include "QtTestApplication.h"
#include "ShownWindow.h"
#include "Unit1.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QKeySequence>
#include <QToolTip>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

class Window : public ShownWindow {
protected:
    // The grabbed window pixel at a paint-box point.
    QRgb At(const QImage& shot, int x, int y) const
    {
        return shot.pixel(form.PaintBox1->mapTo(&form, QPoint(x, y)));
    }

    void Type(TCSpinEdit* spin, const QString& text)
    {
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
    }

    // "OK" pressed through the accessibility interface, as a screen reader presses it: the focus
    // stays where it is, so nothing has confirmed the text being typed in a field.
    void PressOkKeepingFocus()
    {
        QSignalSpy clicks(form.Button1, &QPushButton::clicked);
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form.Button1);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(clicks.count() == 1 || clicks.wait(2000)) << "the press did not click OK";
    }

    // Pairs that lie at a truncated distance of exactly d, and of exactly d + 1: where a join off
    // by one, either way, would go wrong.
    struct Boundary {
        int at = 0, beyond = 0;
    };

    // Checks that the pairs joined are exactly those whose truncated distance is at most d, by
    // integer arithmetic, and counts the pairs on the boundary.
    void ExpectJoinedExactlyWithin(int d, Boundary& boundary)
    {
        const TGraph& graph = form.graph;
        for (int i = 0; i < graph.count; ++i)
            for (int j = i + 1; j < graph.count; ++j) {
                const int dx = graph.vertices[i].x - graph.vertices[j].x;
                const int dy = graph.vertices[i].y - graph.vertices[j].y;
                const int squared = dx * dx + dy * dy;
                ASSERT_EQ(graph.IsAdjacent(i, j), squared < (d + 1) * (d + 1))
                    << i << "-" << j << " at offset " << dx << "," << dy << ", distance field " << d;
                boundary.at += squared >= d * d && squared < (d + 1) * (d + 1);
                boundary.beyond += squared >= (d + 1) * (d + 1) && squared < (d + 2) * (d + 2);
            }
    }

};

TEST_F(Window, CarriesItsDesignData)
{
    EXPECT_EQ(form.windowTitle(), QString(30, ' ') + QStringLiteral("Поиск связных компонент графа"));
    EXPECT_EQ(form.size(), QSize(365, 284));
    EXPECT_EQ(form.font().pixelSize(), 11);

    struct Control {
        QWidget* widget;
        QRect geometry;
        QString text;
        int fontPixels;
    };
    const Control controls[] = {
        {form.Chart1, {0, 5, 361, 268}, {}, 11},
        {form.Label1, {8, 160, 178, 19}, QStringLiteral("Введите количество точек"), 16},
        {form.Label2, {8, 192, 177, 19}, QStringLiteral("Введите расстояние"), 16},
        {form.PaintBox1, {16, 24, 265, 105}, {}, 11},
        {form.Button1, {56, 232, 73, 25}, QStringLiteral("OK"), 16},
        {form.CSpinEdit1, {208, 160, 113, 24}, {}, 13},
        {form.CSpinEdit2, {208, 192, 113, 24}, {}, 13},
        {form.Button2, {224, 232, 75, 25}, QStringLiteral("CANCEL"), 11},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(c.widget->geometry(), c.geometry);
        EXPECT_EQ(c.widget->font().pixelSize(), c.fontPixels);
        if (auto* label = qobject_cast<QLabel*>(c.widget)) {
            EXPECT_EQ(label->text(), c.text);
        }
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            EXPECT_EQ(button->text(), c.text);
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        }
    }
    EXPECT_EQ(form.Label1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(form.Label1->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.Chart1->title(), QStringLiteral("         1                      2          "));
    EXPECT_EQ(form.Chart1->titleFont().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(form.Chart1->titleFont().bold());
    EXPECT_EQ(form.Chart1->BackImage.Bitmap().size(), QSize(361, 282));

    EXPECT_EQ(form.CSpinEdit1->minimum(), 1);
    EXPECT_EQ(form.CSpinEdit1->maximum(), 20);
    EXPECT_EQ(form.CSpinEdit1->Value(), 5);
    EXPECT_EQ(form.CSpinEdit2->minimum(), 1);
    EXPECT_EQ(form.CSpinEdit2->maximum(), 100);
    EXPECT_EQ(form.CSpinEdit2->Value(), 25);

    EXPECT_EQ(form.graph.count, 0);
    EXPECT_EQ(form.labels, nullptr);
}

// What the user sees of the design: where the window opens, its colour around the chart, the
// title line, the labels' own colour, the icon and where the focus starts.
TEST_F(Window, ShowsItsDesignAsDesigned)
{
    EXPECT_EQ(form.pos(), QPoint(192, 114));
    const QImage shot = form.grab().toImage();
    const QRgb teal = qRgb(0, 128, 128);
    for (const QPoint p : {QPoint(2, 1), QPoint(363, 100), QPoint(180, 280)})
        EXPECT_EQ(shot.pixel(p), teal) << "window colour at " << p.x() << "," << p.y();

    // Rows 0 and 1 of each label lie above its text: the label's own white shows there.
    for (TLabel* label : {form.Label1, form.Label2})
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < label->width(); ++x)
                ASSERT_EQ(shot.pixel(label->mapTo(&form, QPoint(x, y))), qRgb(255, 255, 255))
                    << label->objectName().toStdString() << " at " << x << "," << y;

    // The title: what changes when its text is blanked. Its "1" and "2" stand at the 10th and 33rd
    // character of a left-aligned line, drawn in blue, bold Courier New of 11 pixels.
    const QString title = form.Chart1->title();
    form.Chart1->setTitle(QString(title.size(), ' '));
    const QImage blank = form.Chart1->grab().toImage();
    form.Chart1->setTitle(title);
    const QImage titled = form.Chart1->grab().toImage();
    const QFont font = form.Chart1->titleFont();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 11);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(' ');
    QRect changed;
    for (int y = 0; y < titled.height(); ++y)
        for (int x = 0; x < titled.width(); ++x)
            if (titled.pixel(x, y) != blank.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << "no title drawn";
    // The line starts 4 pixels in; a glyph's ink stays within its cell, give or take a pixel.
    const auto cell = [advance](int index) { return 4 + index * advance; };
    EXPECT_TRUE(changed.left() >= cell(9) - 1 && changed.left() < cell(10)) << "the 1 starts at " << changed.left();
    EXPECT_TRUE(changed.right() >= cell(32) && changed.right() < cell(33) + 1) << "the 2 ends at " << changed.right();
    EXPECT_LE(changed.height(), 11);
    bool blue = false;
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        for (int x = changed.left(); x <= changed.right(); ++x)
            blue = blue || titled.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue) << "no pixel of the title is pure blue";

    const QImage icon(QStringLiteral(":/assets/icon.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(form.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              icon.convertToFormat(QImage::Format_ARGB32));

    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button1) << "the focus does not start on OK";
}

// The labels keep their own white, and their text reads on it under any theme: black under the
// default palette, as today, and under a dark one, whose window text is white, still dark.
TEST(Theme, LabelsReadUnderLightAndDarkPalettes)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    struct Row {
        const char* name;
        QPalette palette;
    };
    const Row rows[] = {{"default", QApplication::palette()}, {"dark", dark}};
    const QPalette before = QApplication::palette();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QApplication::setPalette(row.palette);
        TForm1 form(nullptr);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QImage shot = form.grab().toImage();
        for (TLabel* label : {form.Label1, form.Label2}) {
            SCOPED_TRACE(label->objectName().toStdString());
            // The text's ink: every pixel that is not the label's white.
            int ink = 0, darkest = 255 * 3;
            for (int y = 0; y < label->height(); ++y)
                for (int x = 0; x < label->width(); ++x) {
                    const QRgb pixel = shot.pixel(label->mapTo(&form, QPoint(x, y)));
                    if (pixel == qRgb(255, 255, 255))
                        continue;
                    ++ink;
                    darkest = std::min(darkest, qRed(pixel) + qGreen(pixel) + qBlue(pixel));
                }
            EXPECT_GT(ink, 100) << "the text does not show on the label's white";
            EXPECT_EQ(darkest, 0) << "the text's darkest pixels are not black";
        }
    }
    QApplication::setPalette(before);
}

// A field lays its text out in its font only once it is polished, but draws it in the font it was
// last given all the same: given a family and then a height before it is shown, or a new font
// after, it shows what Qt's own spin box given that font at once shows.
TEST(Field, DrawsItsTextInTheFontLastGiven)
{
    QFont family(QStringLiteral("Times New Roman"));
    QFont sized = family;
    sized.setPixelSize(20);
    struct Row {
        const char* name;
        bool changedWhenShown;
    };
    for (const Row row : {Row{"family, then height, then shown", false}, Row{"shown, then a new font", true}}) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.resize(300, 100);  // the fields well away from the pointer, which lies at the origin
        auto* field = new TCSpinEdit(&window);
        auto* qt = new QSpinBox(&window);
        field->setGeometry(10, 50, 140, 40);
        qt->setGeometry(150, 50, 140, 40);
        for (QSpinBox* spin : {static_cast<QSpinBox*>(field), qt}) {
            spin->setValue(42);
            spin->setFocusPolicy(Qt::NoFocus);  // no caret or focus frame in either
        }
        if (!row.changedWhenShown) {
            field->setFont(family);
            field->setFont(sized);
        }
        qt->setFont(sized);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (row.changedWhenShown)
            field->setFont(sized);
        EXPECT_EQ(field->grab().toImage(), qt->grab().toImage()) << "the field's text is not drawn in its font";
    }
}

// Qt's own texts speak Russian with the window: the field's context menu, as a right click opens it.
TEST_F(Window, TheFieldsMenuIsInRussian)
{
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text().remove(QLatin1Char('&'));
            menu->close();
        }
    });
    poll.start(10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), form.CSpinEdit1->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(form.CSpinEdit1, &click);
    ASSERT_GE(texts.size(), 5) << "no menu, or a short one: " << texts.join(QStringLiteral(", ")).toStdString();
    const QStringList english{QStringLiteral("Undo"), QStringLiteral("Copy"), QStringLiteral("Select All"), QStringLiteral("Step up")};
    for (const QString& text : texts) {
        EXPECT_FALSE(english.contains(text)) << "English in the menu: " << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")))) << "not Russian: " << text.toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Выделить всё"))) << texts.join(QStringLiteral(", ")).toStdString();
}

TEST_F(Window, TabWalksButtonsAndFieldsInDesignOrder)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Button1->setFocus();
    QWidget* const expected[] = {form.CSpinEdit1, form.CSpinEdit2, form.Button2, form.Button1};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(Window, SpaceReturnAndEnterPressTheFocusedButton)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        form.graph.Build(0, 0);
        form.Button1->setFocus();
        QTest::keyClick(form.Button1, key, modifiers);
        EXPECT_EQ(form.graph.count, 5) << "OK was not pressed";
        ASSERT_TRUE(form.isVisible());
    }
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        form.show();
        form.Button2->setFocus();
        QTest::keyClick(form.Button2, key, modifiers);
        EXPECT_FALSE(form.isVisible()) << "CANCEL was not pressed";
    }
}

// No button is the default or the cancel one: Return, Enter and Escape in a field build nothing
// and close nothing; Return takes the field's text in.
TEST_F(Window, ReturnAndEscapeInAFieldPressNoButton)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.CSpinEdit1->setFocus();
    Type(form.CSpinEdit1, QStringLiteral("0"));
    QTest::keyClick(form.CSpinEdit1, Qt::Key_Return);
    EXPECT_EQ(form.CSpinEdit1->text(), QStringLiteral("1"));
    QTest::keyClick(form.CSpinEdit1, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form.CSpinEdit1, Qt::Key_Escape);
    EXPECT_EQ(form.graph.count, 0);
    EXPECT_TRUE(form.isVisible());
}

// The focused OK shows its focus frame before any key is pressed: it looks otherwise than once
// the focus has gone to CANCEL.
TEST_F(Window, FocusFrameShowsFromTheStart)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.Button1);
    const QImage focused = form.Button1->grab().toImage();
    form.Button2->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(form.Button1->grab().toImage(), focused);
}

TEST_F(Window, AssistiveTechnologiesSeeANamedWindow)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Поиск связных компонент графа"));
    EXPECT_TRUE(form.windowTitle().startsWith(QString(30, ' '))) << "the caption itself keeps its spaces";
}

TEST_F(Window, ControlsCarryAccessibleNames)
{
    const std::pair<QWidget*, QString> named[] = {
        {form.CSpinEdit1, QStringLiteral("Введите количество точек")},
        {form.CSpinEdit2, QStringLiteral("Введите расстояние")},
        {form.Button1, QStringLiteral("OK")},
        {form.Button2, QStringLiteral("CANCEL")},
    };
    for (const auto& [widget, name] : named) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << widget->objectName().toStdString();
    }
}

TEST_F(Window, OkBuildsAndPaintsBothPanelsAtOnce)
{
    int paints = 0;
    const TNotifyEvent paint = form.PaintBox1->OnPaint;
    form.PaintBox1->OnPaint = [&](TObject* sender) { ++paints; paint(sender); };

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_GE(paints, 1) << "the click returned before the paint box was painted";
    ASSERT_EQ(form.graph.count, 5);
    ASSERT_NE(form.labels, nullptr);

    const QImage shot = form.grab().toImage();
    for (int i = 0; i < 5; ++i) {
        const TVertex& v = form.graph.vertices[i];
        EXPECT_EQ(At(shot, v.x + 1, v.y + 1), qRgb(255, 255, 255)) << "left dot " << i;
        // Whatever lies over a right-hand dot is drawn in some component colour: red + green = 255,
        // green = blue.
        const QRgb right = At(shot, v.x + 151, v.y + 1);
        EXPECT_EQ(qRed(right) + qGreen(right), 255) << "right dot " << i;
        EXPECT_EQ(qGreen(right), qBlue(right)) << "right dot " << i;
    }
    // Between the panels the picture's dark separator shows through.
    const QRgb strip = At(shot, 125, 50);
    EXPECT_LT(qRed(strip) + qGreen(strip) + qBlue(strip), 3 * 130);
}

// "OK" reads the fields without repainting them when their text stays as it was.
TEST_F(Window, OkLeavesUnchangedFieldsUnpainted)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    for (TCSpinEdit* field : {form.CSpinEdit1, form.CSpinEdit2}) {
        field->installEventFilter(&counter);
        for (QWidget* child : field->findChildren<QWidget*>())
            child->installEventFilter(&counter);
    }
    QTest::qWait(50);  // let the first paints of the window pass
    counter.paints = 0;
    for (int press = 0; press < 5; ++press) {
        form.Button1->click();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 0);
}

// Hovering a dot shows the hint as a tooltip; hovering the ground shows none.
TEST_F(Window, HoveringADotShowsItsNumbers)
{
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const TVertex& v = form.graph.vertices[0];
    const QPoint dot(v.x + 1, v.y + 1);
    QHelpEvent help(QEvent::ToolTip, dot, form.PaintBox1->mapToGlobal(dot));
    QCoreApplication::sendEvent(form.PaintBox1, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Точка 1: x = %1, y = %2;").arg(v.x).arg(v.y)))
        << QToolTip::text().toStdString();
    QToolTip::hideText();
    EXPECT_FALSE(form.PaintBox1->accessibleDescription().isEmpty());
}

// After every "OK" the drawing's description counts the points and components it shows now.
TEST_F(Window, TheDescriptionFollowsEveryOk)
{
    for (const int points : {5, 12, 1}) {
        SCOPED_TRACE(points);
        form.CSpinEdit1->setValue(points);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // Components counted here by joining neighbours, apart from the window's labels.
        const TGraph& graph = form.graph;
        std::vector<int> root(static_cast<std::size_t>(graph.count));
        for (int v = 0; v < graph.count; ++v)
            root[static_cast<std::size_t>(v)] = v;
        const auto find = [&](int v) {
            while (root[static_cast<std::size_t>(v)] != v)
                v = root[static_cast<std::size_t>(v)];
            return v;
        };
        int components = graph.count;
        for (int i = 0; i < graph.count; ++i)
            for (int j = i + 1; j < graph.count; ++j)
                if (graph.IsAdjacent(i, j) && find(i) != find(j)) {
                    root[static_cast<std::size_t>(find(i))] = find(j);
                    --components;
                }
        EXPECT_TRUE(form.PaintBox1->accessibleDescription().startsWith(
            QStringLiteral("Точек: %1. Компонент: %2. ").arg(points).arg(components)))
            << form.PaintBox1->accessibleDescription().toStdString();
    }
}

// The hint follows the mouse as a user moves it: a dot's hint shows over the dot, goes away over
// empty ground, and the next dot shows its own.
TEST_F(Window, TheHintFollowsTheMouse)
{
    form.CSpinEdit1->setValue(20);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const TGraph& graph = form.graph;
    // Two dots whose hints name them alone, and ground that no dot covers.
    const auto alone = [&](int v) {
        for (int w = 0; w < graph.count; ++w)
            if (w != v && std::abs(graph.vertices[w].x - graph.vertices[v].x) < 5 && std::abs(graph.vertices[w].y - graph.vertices[v].y) < 5)
                return false;
        return true;
    };
    std::vector<int> dots;
    for (int v = 0; v < graph.count && dots.size() < 2; ++v)
        if (alone(v))
            dots.push_back(v);
    ASSERT_EQ(dots.size(), 2u) << "no two dots stand alone in this graph";
    const QPoint ground(form.PaintBox1->width() - 2, form.PaintBox1->height() - 2);  // below the panels
    const auto dot = [&](int v) { return QPoint(graph.vertices[v].x + 1, graph.vertices[v].y + 1); };
    const auto hintOf = [&](int v) { return QStringLiteral("Точка %1: ").arg(v + 1); };

    QTest::mouseMove(form.PaintBox1, dot(dots[0]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 5000)) << "no hint over the first dot";
    EXPECT_TRUE(QToolTip::text().startsWith(hintOf(dots[0]))) << QToolTip::text().toStdString();
    QTest::mouseMove(form.PaintBox1, ground);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QToolTip::isVisible(); }, 5000)) << "the hint stayed over empty ground";
    QTest::mouseMove(form.PaintBox1, dot(dots[1]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 5000)) << "no hint over the second dot";
    EXPECT_TRUE(QToolTip::text().startsWith(hintOf(dots[1]))) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

// A right click opens the drawing's menu with its corner under the cursor, on a window away from
// the screen's corner.
TEST_F(Window, TheMenuOpensUnderTheCursor)
{
    ASSERT_NE(form.pos(), QPoint(0, 0));
    for (const QPoint at : {QPoint(200, 40), QPoint(20, 90)}) {
        SCOPED_TRACE(at.x());
        // What a right click makes of itself on its way to the widget under the cursor.
        const QPoint cursor = form.PaintBox1->mapToGlobal(at);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, cursor);
        QCoreApplication::sendEvent(form.PaintBox1, &click);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) << "no menu opened";
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_LE((menu->geometry().topLeft() - cursor).manhattanLength(), 4)
            << "the menu is at " << menu->x() << "," << menu->y() << ", the cursor at " << cursor.x() << "," << cursor.y();
        menu->close();
    }
}

TEST_F(Window, OkTwiceWithinOneSecondShowsTheSamePicture)
{
    struct Frozen {
        static std::time_t Clock() { return 1'700'000'000; }
    };
    const ClockGuard clock(Frozen::Clock);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QImage first = form.grab().toImage();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QImage second = form.grab().toImage();
    EXPECT_EQ(first, second);
}

TEST_F(Window, RepaintAfterOkRedrawsTheSameGraph)
{
    // The paint box's part of the window: the buttons' look may change with the focus.
    const QRect box(form.PaintBox1->mapTo(&form, QPoint()), form.PaintBox1->size());
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QImage first = form.grab(box).toImage();
    form.hide();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PaintBox1->Repaint();
    EXPECT_EQ(form.grab(box).toImage(), first);
}

// Over many graphs, "OK" joins exactly the pairs within the distance the field shows: once with
// the initial values, once with values typed into both fields and not confirmed.
TEST_F(Window, OkJoinsExactlyWithinTheFieldsDistance)
{
    const ClockGuard clock(TickingClock);
    struct Row {
        const char* name;
        const char* points;  // typed into the fields, or null to keep the initial values
        const char* distance;
        int n, d;
        int presses;
    };
    const Row rows[] = {{"initial_values", nullptr, nullptr, 5, 25, 400}, {"typed", "20", "30", 20, 30, 60}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.points) {
            QApplication::setActiveWindow(&form);
            Type(form.CSpinEdit1, QString::fromLatin1(row.points));
            Type(form.CSpinEdit2, QString::fromLatin1(row.distance));
            form.CSpinEdit2->setFocus();
        }
        Boundary boundary;
        PressOkKeepingFocus();
        for (int press = 0; press < row.presses; ++press) {
            if (press > 0)
                form.Button1->click();  // the same click, without the press's animation
            ASSERT_EQ(form.graph.count, row.n);
            ExpectJoinedExactlyWithin(row.d, boundary);
        }
        // Without such pairs a distance off by one would have passed unseen.
        EXPECT_GT(boundary.at, 0);
        EXPECT_GT(boundary.beyond, 0);
    }
}

// How text reached a field, against the value "OK" builds with and the text shown afterwards.
TEST_F(Window, OkBuildsFromTheTextTheFieldsShow)
{
    enum class How { Typed, SetDirectly };
    struct Row {
        const char* name;
        How how;
        bool distanceField;
        const char* text;
        int used;
        const char* shown;
    };
    const Row rows[] = {
        {"typed_unconfirmed_12_points", How::Typed, false, "12", 12, "12"},
        {"typed_0_points", How::Typed, false, "0", 1, "1"},
        {"typed_0_distance", How::Typed, true, "0", 1, "1"},
        {"typed_999_distance_keeps_99", How::Typed, true, "999", 99, "99"},
        {"typed_letters_refused", How::Typed, false, "7abc", 7, "7"},
        {"set_999_distance", How::SetDirectly, true, "999", 100, "100"},
        {"set_0_points", How::SetDirectly, false, "0", 1, "1"},
        {"set_minus_5_distance", How::SetDirectly, true, "-5", 1, "1"},
        {"set_abc_points", How::SetDirectly, false, "abc", 1, "1"},
        {"set_empty_distance", How::SetDirectly, true, "", 1, "1"},
        {"set_17_points", How::SetDirectly, false, "17", 17, "17"},
        // Beyond any 32-bit integer, and beyond 64 bits: still the nearer bound.
        {"set_99999999999_points", How::SetDirectly, false, "99999999999", 20, "20"},
        {"set_minus_99999999999_distance", How::SetDirectly, true, "-99999999999", 1, "1"},
        {"set_20_digits_points", How::SetDirectly, false, "99999999999999999999", 20, "20"},
        {"set_minus_20_digits_distance", How::SetDirectly, true, "-99999999999999999999", 1, "1"},
        {"set_plus_20_digits_distance", How::SetDirectly, true, "+99999999999999999999", 100, "100"},
    };
    QApplication::setActiveWindow(&form);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form.CSpinEdit1->setValue(20);
        form.CSpinEdit2->setValue(50);
        TCSpinEdit* const field = row.distanceField ? form.CSpinEdit2 : form.CSpinEdit1;
        field->setFocus();
        if (row.how == How::Typed) {
            Type(field, QString::fromLatin1(row.text));
        } else {
            // As an assistive technology sets it: the whole text at once, past the validator.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(accessible, nullptr);
            ASSERT_NE(accessible->editableTextInterface(), nullptr);
            accessible->editableTextInterface()->replaceText(0, static_cast<int>(field->text().size()),
                                                             QString::fromLatin1(row.text));
            ASSERT_EQ(field->text(), QString::fromLatin1(row.text)) << "the text did not arrive whole";
        }
        PressOkKeepingFocus();
        if (row.distanceField) {
            Boundary boundary;
            EXPECT_EQ(form.graph.count, 20);
            ExpectJoinedExactlyWithin(row.used, boundary);
        } else {
            EXPECT_EQ(form.graph.count, row.used);
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(row.shown));
    }
}

TEST_F(Window, TypedTextNeverTakesTheFieldsOutOfBounds)
{
    struct Row {
        const char* typed;
        int expected;  // 0: any value within the bounds
    };
    const Row rows[] = {{"", 0}, {"abc", 0}, {"0", 0}, {"-5", 0}, {"99", 0}, {"20000", 0}, {"17", 17}, {"1", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        Type(form.CSpinEdit1, QString::fromLatin1(row.typed));
        Type(form.CSpinEdit2, QString::fromLatin1(row.typed) + QStringLiteral("0"));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        EXPECT_GE(form.graph.count, 1);
        EXPECT_LE(form.graph.count, 20);
        if (row.expected) {
            EXPECT_EQ(form.graph.count, row.expected);
        }
        const int d = form.CSpinEdit2->Value();
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 100);
    }
}

TEST_F(Window, CancelClosesTheWindow)
{
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace

namespace {

// Counts the events of one type that reach an object, for as long as it lives.
class TEventCounter : public QObject {
public:
    TEventCounter(QObject* watched, QEvent::Type type, int& count) : type(type), count(count) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type;
        return false;
    }

private:
    QEvent::Type type;
    int& count;
};

// The same points as the numbers change, turned on by the drawing's menu.
class LiveWindow : public Window {
protected:
    // Every "OK" a new seed, for the whole test.
    const SeedGuard noFixedSeed{0};
    const ClockGuard clock{TickingClock};

    // Chooses the menu's item that turns the mode on or off.
    void ToggleLive()
    {
        QAction* live = DrawingMenuItem(QStringLiteral("Те же точки при изменении чисел"));
        ASSERT_NE(live, nullptr) << "the menu has no item for the same points";
        ASSERT_TRUE(live->isCheckable());
        live->trigger();
    }

    // The paint box as the window shows it.
    QImage Drawing() { return form.grab(QRect(form.PaintBox1->mapTo(&form, QPoint()), form.PaintBox1->size())).toImage(); }

    // The drawing of a graph built afresh from seed at these numbers, by "OK" with the mode off.
    QImage FreshDrawing(unsigned seed, int points, int distance)
    {
        const bool live = form.Live;
        form.Live = false;
        form.CSpinEdit1->setValue(points);
        form.CSpinEdit2->setValue(distance);
        {
            const SeedGuard fixed(seed);
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        }
        form.Live = live;
        return Drawing();
    }

};

// A new distance, from the arrow keys or typed and taken in, redraws the same points at it; a new
// number of points keeps the first points; the saved drawing's texts and the description follow.
TEST_F(LiveWindow, RedrawsTheSamePointsAsTheNumbersChange)
{
    ToggleLive();
    ASSERT_TRUE(form.Live);
    form.CSpinEdit1->setValue(12);
    form.CSpinEdit2->setValue(20);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const unsigned seed = form.graph.seed;
    std::vector<TVertex> first(form.graph.vertices, form.graph.vertices + form.graph.count);

    form.CSpinEdit2->setFocus();
    QTest::keyClick(form.CSpinEdit2, Qt::Key_Up);
    EXPECT_EQ(form.graph.seed, seed) << "the arrow key scattered new points";
    EXPECT_EQ(form.graph.distance, 21);
    const QImage up = Drawing();
    const QString description = form.PaintBox1->accessibleDescription();
    EXPECT_EQ(form.DrawingMenu->Texts[1].second, QStringLiteral("21"));

    Type(form.CSpinEdit2, QStringLiteral("35"));
    EXPECT_EQ(form.graph.distance, 21) << "a keystroke redrew before the text was taken in";
    QTest::keyClick(form.CSpinEdit2, Qt::Key_Return);
    EXPECT_EQ(form.graph.distance, 35);
    const QImage typed = Drawing();

    Type(form.CSpinEdit1, QStringLiteral("15"));
    QTest::keyClick(form.CSpinEdit1, Qt::Key_Return);
    ASSERT_EQ(form.graph.count, 15);
    for (std::size_t v = 0; v < first.size(); ++v) {
        EXPECT_EQ(form.graph.vertices[v].x, first[v].x) << "point " << v + 1 << " moved";
        EXPECT_EQ(form.graph.vertices[v].y, first[v].y) << "point " << v + 1 << " moved";
    }
    const QImage more = Drawing();

    EXPECT_EQ(up, FreshDrawing(seed, 12, 21));
    EXPECT_EQ(description, form.PaintBox1->accessibleDescription());
    EXPECT_EQ(typed, FreshDrawing(seed, 12, 35));
    EXPECT_EQ(more, FreshDrawing(seed, 15, 35));
}

// Quick steps are said once they stop: ten steps of the distance, with no pause in which the
// event loop could run, give no notification until the changes settle, then one, of the last
// drawing's counts; the description follows each drawing at once.
TEST_F(LiveWindow, QuickStepsAreSaidOnceTheyStop)
{
    ToggleLive();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    auto* announcement = form.findChild<TAnnouncement*>();
    ASSERT_NE(announcement, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return announcement->isVisible(); }, 5000)) << "OK was never said";
    int shown = 0;
    TEventCounter showing(announcement, QEvent::Show, shown);
    form.CSpinEdit2->setFocus();
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(form.CSpinEdit2, Qt::Key_Up);
        EXPECT_EQ(form.PaintBox1->accessibleDescription().section(QLatin1Char('.'), 0, 1) + QLatin1Char('.'),
                  QStringLiteral("Точек: %1. Компонент: %2.").arg(form.graph.count).arg(form.sizes.size()));
    }
    ASSERT_EQ(form.graph.distance, 35);
    EXPECT_EQ(shown, 0) << "a step was said before the steps stopped";
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown > 0; }, 5000)) << "the last drawing was never said";
    QTest::qWait(2 * TAnnouncement::SettleTime);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(announcement->text(), QStringLiteral("Точек: %1. Компонент: %2.").arg(form.graph.count).arg(form.sizes.size()));
}

// "OK" still scatters new points in the mode; before the first "OK", and with the mode off, a
// change of a field draws nothing.
TEST_F(LiveWindow, OnlyOkScattersAndNothingFollowsBeforeIt)
{
    ToggleLive();
    form.CSpinEdit2->setValue(40);
    EXPECT_EQ(form.graph.count, 0) << "a change before the first OK drew a graph";
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const unsigned seed = form.graph.seed;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_NE(form.graph.seed, seed) << "OK did not scatter new points";

    ToggleLive();
    ASSERT_FALSE(form.Live);
    const QImage before = Drawing();
    form.CSpinEdit2->setValue(60);
    EXPECT_EQ(form.graph.distance, 40) << "with the mode off a field's change redrew";
    EXPECT_EQ(Drawing(), before);
}

// A form on its way out fires no handler: the field with the focus loses it as the form goes and
// takes its typed text in, and a handler of the window's would then run on a form half destroyed.
TEST(Form, FiresNoHandlerOnItsWayOut)
{
    auto form = std::make_unique<TForm1>(nullptr);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << "the window was never active";
    form->CSpinEdit1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->CSpinEdit1; })) << "the field never had the focus";
    QTest::keyClick(form->CSpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->CSpinEdit1, QStringLiteral("3"));
    bool fired = false;
    form->CSpinEdit1->OnChange = [&fired](TObject*) { fired = true; };
    form.reset();
    EXPECT_FALSE(fired) << "the field's handler ran while the form was being destroyed";
}

// The description is worked out with the graph, not in painting: right after "OK" on a window
// that is not shown.
TEST_F(Window, TheDescriptionIsRightOnAHiddenWindow)
{
    form.hide();
    form.CSpinEdit1->setValue(3);
    form.CSpinEdit2->setValue(100);
    {
        const SeedGuard fixed(5);
        PressOkKeepingFocus();
    }
    // At distance 100 three points of the grid are one piece unless two lie more than 100 apart.
    std::vector<std::int32_t> labels(3);
    const int components = form.graph.CountComponents(labels.data());
    QString want = QStringLiteral("Точек: 3. Компонент: %1.").arg(components);
    for (int c = 0; c < components; ++c) {
        QStringList points;
        for (int v = 0; v < 3; ++v)
            if (labels[static_cast<std::size_t>(v)] == c)
                points << QString::number(v + 1);
        want += QStringLiteral(" Компонента %1: %2 %3.").arg(c + 1).arg(points.size() == 1 ? QStringLiteral("точка") : QStringLiteral("точки"), points.join(QStringLiteral(", ")));
    }
    EXPECT_EQ(form.PaintBox1->accessibleDescription().toStdString(), want.toStdString());
}

// On a button, Shift+F10 and the Menu key open the drawing's menu at the drawing's corner; in a
// field they open the field's own.
TEST_F(Window, TheKeyboardOpensTheDrawingsMenu)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        form.Button1->setFocus();
        QTest::keyClick(form.Button1, key, modifiers);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) << "no menu opened";
        QWidget* menu = QApplication::activePopupWidget();
        const QPoint corner = form.PaintBox1->mapToGlobal(QPoint(0, 0));
        EXPECT_LE((menu->geometry().topLeft() - corner).manhattanLength(), 4);
        bool data = false;
        for (QAction* action : menu->actions())
            data |= action->text() == QStringLiteral("Сохранить данные графа…")
                    && action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        EXPECT_TRUE(data) << "the drawing's menu does not show the data's Ctrl+Shift+S";
        menu->close();
    }
    // A field keeps its own menu, of its text (which the field runs until it is closed).
    form.CSpinEdit2->setFocus();
    QWidget* edit = form.CSpinEdit2->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QStringList items;
    bool opened = false;
    const auto look = [&] {
        if (auto* own = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = true;
            for (QAction* action : own->actions())
                items << action->text();
            own->close();
        }
    };
    QTimer poll;  // ends with the test, unlike a single shot still pending
    QObject::connect(&poll, &QTimer::timeout, look);
    poll.start(100);
    QTest::keyClick(edit, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(opened || QTest::qWaitFor([&] { return opened; }, 4000)) << "the field opened no menu";
    EXPECT_FALSE(items.contains(QStringLiteral("Сохранить рисунок…"))) << "a field opened the drawing's menu";
    // Ctrl+Shift+S saves the graph's data, in the data's own dialog.
    form.Button1->setFocus();
    QString title;
    QTimer closing;
    QObject::connect(&closing, &QTimer::timeout, [&title] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    closing.start(100);
    QTest::keyClick(form.Button1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(title, QStringLiteral("Сохранить данные графа"));
}

}  // namespace
