// The main window on Qt's offscreen platform: its design data, and "OK" and "CANCEL" driven as a
// user would, with the pixels read back.
#include "QtTestApplication.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test gets its own form, shown and exposed before the test body runs. If the window is not
// exposed in time, the fatal failure in SetUp makes GoogleTest skip the body.
class Window : public testing::Test {
protected:
    void SetUp() override
    {
        Form1 = &form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { Form1 = nullptr; }

    // The grabbed window pixel at a paint-box point.
    QRgb At(const QImage& shot, int x, int y) const
    {
        // The shot covers the whole window, so the paint box's offset is added: with the box at
        // 16,24 the point 125,50 is read at 141,74.
        return shot.pixel(form.PaintBox1->mapTo(&form, QPoint(x, y)));
    }

    // Replaces the field's text by key presses, as a user would. Everything is selected and
    // deleted first, since the new text would otherwise join the old value; an empty text leaves
    // the field empty.
    void Type(TCSpinEdit* spin, const QString& text)
    {
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
    }

    TForm1 form{nullptr};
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
    // Geometries are x, y, width and height within the parent. The text is compared for labels and
    // buttons only, so the other controls leave it empty.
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
            // Neither button may be one that Enter presses from another field, which is what these
            // two properties allow in a Qt dialog.
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        }
    }
    EXPECT_EQ(form.Label1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(form.Label1->color(), QColor(Qt::white));
    EXPECT_EQ(form.Chart1->title(), QStringLiteral("         1                      2          "));
    EXPECT_EQ(form.Chart1->titleFont().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(form.Chart1->titleFont().bold());
    EXPECT_EQ(form.Chart1->BackImage.Bitmap().size(), QSize(361, 282));

    // The starting value 5 matters beyond this test: those that click OK without typing expect 5
    // points.
    EXPECT_EQ(form.CSpinEdit1->minimum(), 1);
    EXPECT_EQ(form.CSpinEdit1->maximum(), 20);
    EXPECT_EQ(form.CSpinEdit1->Value(), 5);
    EXPECT_EQ(form.CSpinEdit2->minimum(), 1);
    EXPECT_EQ(form.CSpinEdit2->maximum(), 100);
    EXPECT_EQ(form.CSpinEdit2->Value(), 25);

    // Opening the window builds nothing; the graph and its labels come with the first OK.
    EXPECT_EQ(form.graph.count, 0);
    EXPECT_EQ(form.labels, nullptr);
}

TEST_F(Window, TabWalksButtonsAndFieldsInDesignOrder)
{
    // Qt gives keyboard focus only within the active window. Without this, focusWidget() could be
    // null in the loop below.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Button1->setFocus();
    // Starts from Button1 and ends there again, so the fourth Tab also proves that the order wraps
    // round.
    QWidget* const expected[] = {form.CSpinEdit1, form.CSpinEdit2, form.Button2, form.Button1};
    for (QWidget* next : expected) {
        // The key goes to whatever has the focus now, so every step carries on from where the last
        // one really landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(Window, SpaceActivatesTheFocusedButton)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_Space);
    EXPECT_EQ(form.graph.count, 5);
    // CANCEL comes second because it closes the window, after which no button could take the
    // focus.
    form.Button2->setFocus();
    QTest::keyClick(form.Button2, Qt::Key_Space);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Window, ControlsCarryAccessibleNames)
{
    // The spin fields show only a number, so they are expected to carry the text of the label
    // beside them; the buttons carry their captions.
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
    // Wraps the form's own handler: each call is counted and then passed on, so the graph is still
    // drawn.
    form.PaintBox1->OnPaint = [&](TObject* sender) { ++paints; paint(sender); };

    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // Checked before grab(), which paints the widgets itself and would raise the count even if the
    // click had painted nothing.
    EXPECT_GE(paints, 1) << "the click returned before the paint box was painted";
    ASSERT_EQ(form.graph.count, 5);
    ASSERT_NE(form.labels, nullptr);

    const QImage shot = form.grab().toImage();
    for (int i = 0; i < 5; ++i) {
        const TVertex& v = form.graph.vertices[i];
        // One pixel in from the dot's corner lies in its filled middle; the right-hand dot is read
        // at 150 + 1.
        EXPECT_EQ(At(shot, v.x + 1, v.y + 1), qRgb(255, 255, 255)) << "left dot " << i;
        // Whatever lies over a right-hand dot is drawn in some component colour: red + green = 255,
        // green = blue.
        const QRgb right = At(shot, v.x + 151, v.y + 1);
        EXPECT_EQ(qRed(right) + qGreen(right), 255) << "right dot " << i;
        EXPECT_EQ(qGreen(right), qBlue(right)) << "right dot " << i;
    }
    // Between the panels the picture's dark separator shows through.
    const QRgb strip = At(shot, 125, 50);
    // The three channels must average below 130, where white would give 765 in all against the
    // limit of 390.
    EXPECT_LT(qRed(strip) + qGreen(strip) + qBlue(strip), 3 * 130);
}

TEST_F(Window, OkTwiceWithinOneSecondShowsTheSamePicture)
{
    // The clock seeds the random points, so a clock that stands still must give both clicks the
    // same graph.
    struct Frozen {
        static std::time_t Clock() { return 1'700'000'000; }
    };
    const TClock previous = SetRandomClock(Frozen::Clock);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QImage first = form.grab().toImage();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QImage second = form.grab().toImage();
    // Put back before the comparison, so the tests after this one get the real clock whatever the
    // outcome.
    SetRandomClock(previous);
    EXPECT_EQ(first, second);
}

TEST_F(Window, RepaintAfterOkRedrawsTheSameGraph)
{
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    const QImage first = form.grab().toImage();
    // Hiding and showing makes the window paint again without a click. The picture can only match
    // if painting draws the stored graph and does not build a new one.
    form.hide();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PaintBox1->Repaint();
    EXPECT_EQ(form.grab().toImage(), first);
}

TEST_F(Window, TypedTextNeverTakesTheFieldsOutOfBounds)
{
    struct Row {
        const char* typed;
        // 0 can serve as the mark because it lies below the field's minimum of 1 and is never a
        // valid count.
        int expected;  // 0: any value within the bounds
    };
    const Row rows[] = {{"", 0}, {"abc", 0}, {"0", 0}, {"-5", 0}, {"99", 0}, {"20000", 0}, {"17", 17}, {"1", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        Type(form.CSpinEdit1, QString::fromLatin1(row.typed));
        // The added 0 takes the second field past its own bounds too: 17 becomes 170, above the
        // maximum of 100, while 1 becomes 10, which fits.
        Type(form.CSpinEdit2, QString::fromLatin1(row.typed) + QStringLiteral("0"));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // The bounds are checked on the graph that was built, not just on the field, so a bad
        // value that slipped through to OK would show here.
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
    // The form is a member of the fixture and outlives its closing, so it can still be asked
    // whether it is visible.
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
