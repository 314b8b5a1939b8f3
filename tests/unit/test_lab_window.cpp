// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory as a user drives it, offscreen: its controls, its new points, a clicked point's
// component and the keys, its file, and its drawing's pixels read back; its colours measured apart.
#include "Announce.h"
#include "ColourDifference.h"
#include "Colours.h"
#include "LabDrawing.h"
#include "LabWindow.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// The palette, the largest's colour and the single points' grey, pairwise far enough apart to be
// told apart, also as a protanope and a deuteranope see them; and the measure itself against
// Sharma, Wu and Dalal's worked pairs.
TEST(LabColours, CanBeToldApartWithAnyOfThreeVisions)
{
    EXPECT_NEAR(colour::Ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(colour::Ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(colour::Ciede2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644, 1e-4);
    std::vector<std::uint32_t> all(Palette.begin(), Palette.end());
    all.push_back(LargestColour);
    all.push_back(IsolatedColour);
    ASSERT_GE(Palette.size(), 8u);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            SCOPED_TRACE(testing::Message() << std::hex << all[i] << " and " << all[j]);
            EXPECT_GE(colour::Difference(all[i], all[j], colour::TVision::Normal), 20);
            EXPECT_GE(colour::Difference(all[i], all[j], colour::TVision::Protanopia), 10);
            EXPECT_GE(colour::Difference(all[i], all[j], colour::TVision::Deuteranopia), 10);
        }
    // Past the palette its colours come round again, each time with another mark.
    EXPECT_EQ(PaletteColour(3), PaletteColour(3 + static_cast<int>(Palette.size())));
    EXPECT_NE(MarkOf(3), MarkOf(3 + static_cast<int>(Palette.size())));
}

class LabWindow : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TLabWindow>(TLabModel{300, 42, TBoundary::Square, TNorm::Euclid}, 6);
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        const auto fields = window->findChildren<QSpinBox*>();
        ASSERT_EQ(fields.size(), 2);
        points = fields[0];
        distance = fields[1];
        seed = window->findChild<QLineEdit*>();
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child->accessibleName() == QStringLiteral("Рисунок графа"))
                canvas = child;
        ASSERT_TRUE(canvas);
    }

    // Where point v is drawn on the canvas.
    QPoint PlaceOf(int v)
    {
        const QRect area = canvas->rect();
        const int side = std::min(area.width(), area.height()) - 16;
        const QRect square(area.left() + (area.width() - side) / 2, area.top() + (area.height() - side) / 2, side, side);
        const TLabPoint p = window->Pairs().Points()[static_cast<std::size_t>(v)];
        const double cell = side / 100.0;
        return QPoint(static_cast<int>(square.left() + (p.x + 0.5) * cell), static_cast<int>(square.top() + (p.y + 0.5) * cell));
    }

    std::unique_ptr<TLabWindow> window;
    QSpinBox* points = nullptr;
    QSpinBox* distance = nullptr;
    QLineEdit* seed = nullptr;
    QWidget* canvas = nullptr;
};

// Each control redraws the same points at once: the counts shown are those of the model the
// controls now say.
TEST_F(LabWindow, ItsControlsSetTheModel)
{
    points->setValue(1000);
    distance->setValue(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Model().points, 1000);
    EXPECT_EQ(window->Distance(), 5);
    const TLabComponents want = ComponentsAt(TLabPairs({1000, 42, TBoundary::Square, TNorm::Euclid}), 5);
    EXPECT_EQ(window->CountsShown(), CountsText(want));
    EXPECT_EQ(window->Components().of, want.of);
    // A seed past the last is the last.
    seed->setText(QStringLiteral("9999999999"));
    emit seed->textEdited(seed->text());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Model().seed, 4294967295u);
    EXPECT_EQ(seed->text(), QStringLiteral("4294967295"));
    // "Новые точки": the next seed, and after the last the first.
    window->findChild<QPushButton*>()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Model().seed, 1u);
    EXPECT_EQ(seed->text(), QStringLiteral("1"));
    EXPECT_EQ(window->Pairs().Points().front().x, TLabPairs({1000, 1, TBoundary::Square, TNorm::Euclid}).Points().front().x);
}

// A slider dragged shows its last value, with no redraw queued behind it; a screen reader hears
// the counts once the changes stop.
TEST_F(LabWindow, ADraggedSliderIsDrawnAtItsLastValue)
{
    QSlider* slider = nullptr;
    for (QSlider* each : window->findChildren<QSlider*>())
        if (each->maximum() == 100)
            slider = each;
    ASSERT_TRUE(slider);
    for (int d = 1; d <= 100; ++d)
        slider->setValue(d);
    EXPECT_EQ(window->CountsShown(), QString()) << "counted before the changes stopped";
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Distance(), 100);
    const TLabComponents want = ComponentsAt(TLabPairs({300, 42, TBoundary::Square, TNorm::Euclid}), 100);
    EXPECT_EQ(window->CountsShown(), CountsText(want));
    const TAnnouncement* announcement = window->findChild<TAnnouncement*>();
    ASSERT_TRUE(announcement);
    QTest::qWait(TAnnouncement::SettleTime + 200);
    EXPECT_EQ(announcement->text(), CountsText(want));
}

// The colours at a distance are the same reached from below, from above or at once.
TEST_F(LabWindow, ItsColoursAtADistanceDoNotDependOnTheWayThere)
{
    points->setValue(1000);
    distance->setValue(4);
    QCoreApplication::processEvents();
    const std::vector<std::int32_t> atOnce = window->Components().colours;
    for (const std::vector<int>& way : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{60, 9, 5, 4}, std::vector<int>{100, 1, 4}}) {
        for (const int d : way) {
            distance->setValue(d);
            QCoreApplication::processEvents();
            window->Components();
        }
        EXPECT_EQ(window->Components().colours, atOnce) << "by way of " << way.front();
    }
}

// A click on a point highlights its component and says its size and first points; Escape clears
// it; the arrows go through the points and the components.
TEST_F(LabWindow, AClickedPointShowsItsComponent)
{
    distance->setValue(12);
    QCoreApplication::processEvents();
    const TLabComponents& components = window->Components();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, PlaceOf(7));
    ASSERT_GE(window->Highlighted(), 0);
    const int component = window->Highlighted();
    // The point clicked, or one drawn on the same place.
    const TLabPoint clicked = window->Pairs().Points()[7];
    bool onePlace = false;
    for (std::size_t v = 0; v < components.of.size(); ++v)
        onePlace |= components.of[v] == component && window->Pairs().Points()[v].x == clicked.x && window->Pairs().Points()[v].y == clicked.y;
    EXPECT_TRUE(onePlace);
    const int size = components.sizes[static_cast<std::size_t>(component)];
    EXPECT_TRUE(window->SelectionShown().contains(QStringLiteral(": %1 точек: ").arg(size))) << window->SelectionShown().toStdString();
    if (size > 20) {
        EXPECT_TRUE(window->SelectionShown().endsWith(QStringLiteral(" и ещё %1").arg(size - 20)));
    }
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(window->Highlighted(), -1);
    // Up: the largest component first; Right: the next point by number.
    QTest::keyClick(canvas, Qt::Key_Up);
    EXPECT_EQ(window->Highlighted(), components.largest);
    QTest::keyClick(canvas, Qt::Key_Escape);
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(window->Highlighted(), components.of[1]);
    EXPECT_TRUE(window->SelectionShown().startsWith(QStringLiteral("Компонента точки 2:")));
}

// The window's file leaves a highlight out: the same bytes as the drawing of the model alone, 800
// pixels of square and its band, carrying what makes it again.
TEST_F(LabWindow, ItsFileIsTheModelsDrawingWithoutTheHighlight)
{
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, PlaceOf(3));
    ASSERT_GE(window->Highlighted(), 0);
    const QByteArray file = window->File(false);
    EXPECT_EQ(file, LabFile(TLabPairs({300, 42, TBoundary::Square, TNorm::Euclid}), 6, false));
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "png");
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(FileSquare, FileSquare + FileBand));
    EXPECT_EQ(image.text(QStringLiteral("points")), QStringLiteral("300"));
    EXPECT_EQ(image.text(QStringLiteral("distance")), QStringLiteral("6"));
    EXPECT_EQ(image.text(QStringLiteral("seed")), QStringLiteral("42"));
    EXPECT_EQ(image.text(QStringLiteral("boundary")), QStringLiteral("square"));
    EXPECT_EQ(image.text(QStringLiteral("norm")), QStringLiteral("euclid"));
}

// The drawing read back: each point's dot in its component's colour at its centre, the largest in
// its own and single points grey; with a highlight the others dimmed.
TEST(LabDrawing, PaintsEachPointInItsComponentsColour)
{
    const TLabPairs pairs({200, 9, TBoundary::Square, TNorm::Euclid});
    const TLabComponents components = ComponentsAt(pairs, 6);
    QImage image(800, 800, QImage::Format_RGB32);
    PaintLabDrawing(image, QRect(0, 0, 800, 800), {pairs, components, 6, -1});
    int largest = 0, isolated = 0;
    for (std::size_t v = 0; v < pairs.Points().size(); ++v) {
        const TLabPoint p = pairs.Points()[v];
        const QRgb seen = image.pixel(static_cast<int>(p.x * 8 + 4), static_cast<int>(p.y * 8 + 4)) & 0xffffff;
        // A point drawn over by another on its place shows that one's colour.
        bool shared = false;
        for (std::size_t w = v + 1; w < pairs.Points().size(); ++w)
            shared |= std::abs(pairs.Points()[w].x - p.x) <= 1 && std::abs(pairs.Points()[w].y - p.y) <= 1;
        if (shared)
            continue;
        SCOPED_TRACE(v);
        EXPECT_EQ(seen, PointColour(components, static_cast<int>(v)) & 0xffffff);
        largest += components.of[v] == components.largest;
        isolated += components.sizes[static_cast<std::size_t>(components.of[v])] == 1;
    }
    EXPECT_GT(largest, 10);
    EXPECT_GT(isolated, 0);
    // Highlighting the largest dims a single point.
    PaintLabDrawing(image, QRect(0, 0, 800, 800), {pairs, components, 6, components.largest});
    for (std::size_t v = 0; v < pairs.Points().size(); ++v)
        if (components.sizes[static_cast<std::size_t>(components.of[v])] == 1) {
            const QRgb seen = image.pixel(pairs.Points()[v].x * 8 + 4, pairs.Points()[v].y * 8 + 4);
            EXPECT_GT(qRed(seen), qRed(IsolatedColour | 0xff000000u)) << "a single point not dimmed";
            break;
        }
}

// On the torus an edge that wraps is drawn from each end to the border it crosses: the columns
// inside the square's sides carry its pixels beside its ends' rows, and the middle between its ends
// none of it.
TEST(LabDrawing, DrawsAWrappingEdgeToBothBorders)
{
    const QRgb edge = qRgb(190, 190, 190);
    for (unsigned seed = 1; seed < 500; ++seed) {
        const TLabPairs pairs({12, seed, TBoundary::Torus, TNorm::Chebyshev});
        const TLabComponents components = ComponentsAt(pairs, 12);
        for (std::size_t i = 0; i < components.edges; ++i) {
            const TLabPoint a = pairs.Points()[pairs.Pairs()[i].a], b = pairs.Points()[pairs.Pairs()[i].b];
            if (std::abs(a.x - b.x) <= 50 || std::abs(a.y - b.y) > 2 || components.edges > 3)
                continue;  // one of few edges, that wraps across the side borders only, nearly along a row
            QImage image(800, 800, QImage::Format_RGB32);
            PaintLabDrawing(image, QRect(0, 0, 800, 800), {pairs, components, 12, -1});
            const auto edgeIn = [&](int column) {
                for (int row = std::min(a.y, b.y) * 8; row <= std::max(a.y, b.y) * 8 + 8; ++row)
                    if (image.pixel(column, row) == edge)
                        return true;
                return false;
            };
            // Inside the square's outline.
            EXPECT_TRUE(edgeIn(1)) << "seed " << seed << ": nothing of the edge at the left border";
            EXPECT_TRUE(edgeIn(798)) << "seed " << seed << ": nothing of the edge at the right border";
            EXPECT_FALSE(edgeIn((a.x + b.x) * 4 + 4)) << "seed " << seed << ": the edge went across the middle";
            return;
        }
    }
    FAIL() << "no edge that wraps along a row among the seeds tried";
}

}  // namespace
