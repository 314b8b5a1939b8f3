// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory as a user drives it, offscreen: its controls, its new points, a clicked point's
// component and the keys, its file, and its drawing's pixels read back; its colours measured apart.
#include "Announce.h"
#include "ColourDifference.h"
#include "Colours.h"
#include "LabDrawing.h"
#include "LabHistogram.h"
#include "LabSweep.h"
#include "LabWindow.h"
#include "Prompts.h"
#include "QtTestApplication.h"
#include "Sweep.h"
#include "SweepPlot.h"
#include "SweepRun.h"
#include "Theory.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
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
        window = std::make_unique<TLabWindow>(TLabModel{300, 42, {TBoundary::Square, TNorm::Euclid}}, 6);
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        for (QSpinBox* field : window->findChildren<QSpinBox*>()) {
            if (field->accessibleName() == QStringLiteral("Точек"))
                points = field;
            else if (field->accessibleName() == QStringLiteral("Расстояние"))
                distance = field;
        }
        ASSERT_TRUE(points && distance);
        for (QLineEdit* field : window->findChildren<QLineEdit*>())
            if (field->accessibleName() == QStringLiteral("Зерно"))
                seed = field;
        ASSERT_TRUE(seed);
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
    const TLabComponents want = ComponentsAt(TLabPairs({1000, 42, {TBoundary::Square, TNorm::Euclid}}), 5);
    EXPECT_EQ(window->CountsShown(), CountsText(want));
    EXPECT_EQ(window->Components().componentOf, want.componentOf);
    // A seed past the last is the last.
    seed->setText(QStringLiteral("9999999999"));
    emit seed->textEdited(seed->text());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Model().seed, 4294967295u);
    EXPECT_EQ(seed->text(), QStringLiteral("4294967295"));
    // "Новые точки": the next seed, and after the last the first.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Новые точки"))
            button->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Model().seed, 1u);
    EXPECT_EQ(seed->text(), QStringLiteral("1"));
    EXPECT_EQ(window->Pairs().Points().front().x, TLabPairs({1000, 1, {TBoundary::Square, TNorm::Euclid}}).Points().front().x);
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
    const TLabComponents want = ComponentsAt(TLabPairs({300, 42, {TBoundary::Square, TNorm::Euclid}}), 100);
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
    const std::vector<std::int32_t> atOnce = window->Components().colourNumbers;
    for (const std::vector<int>& way : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{60, 9, 5, 4}, std::vector<int>{100, 1, 4}}) {
        for (const int d : way) {
            distance->setValue(d);
            QCoreApplication::processEvents();
            window->Components();
        }
        EXPECT_EQ(window->Components().colourNumbers, atOnce) << "by way of " << way.front();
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
    for (std::size_t v = 0; v < components.componentOf.size(); ++v)
        onePlace |= components.componentOf[v] == component && window->Pairs().Points()[v].x == clicked.x && window->Pairs().Points()[v].y == clicked.y;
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
    EXPECT_EQ(window->Highlighted(), components.componentOf[1]);
    EXPECT_TRUE(window->SelectionShown().startsWith(QStringLiteral("Компонента точки 2:")));
}

// The window's file leaves a highlight out: the same bytes as the drawing of the model alone, 800
// pixels of square and its band, carrying what makes it again.
TEST_F(LabWindow, ItsFileIsTheModelsDrawingWithoutTheHighlight)
{
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, PlaceOf(3));
    ASSERT_GE(window->Highlighted(), 0);
    const QByteArray file = window->File(TFileFormat::Png);
    EXPECT_EQ(file, LabFile(TLabPairs({300, 42, {TBoundary::Square, TNorm::Euclid}}), 6, TFileFormat::Png));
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
    const TLabPairs pairs({200, 9, {TBoundary::Square, TNorm::Euclid}});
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
        largest += components.componentOf[v] == components.largest;
        isolated += components.sizes[static_cast<std::size_t>(components.componentOf[v])] == 1;
    }
    EXPECT_GT(largest, 10);
    EXPECT_GT(isolated, 0);
    // Highlighting the largest dims a single point.
    PaintLabDrawing(image, QRect(0, 0, 800, 800), {pairs, components, 6, components.largest});
    for (std::size_t v = 0; v < pairs.Points().size(); ++v)
        if (components.sizes[static_cast<std::size_t>(components.componentOf[v])] == 1) {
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
        const TLabPairs pairs({12, seed, {TBoundary::Torus, TNorm::Chebyshev}});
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

// Each prompt's button loads its settings into the laboratory's fields.
TEST_F(LabWindow, EachPromptLoadsItsSettings)
{
    QTabWidget* pages = window->findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    pages->setCurrentIndex(1);
    std::vector<QPushButton*> loads;
    for (QPushButton* button : pages->widget(1)->findChildren<QPushButton*>())
        loads.push_back(button);
    ASSERT_EQ(loads.size(), Prompts.size() + SweepPrompts.size());
    ASSERT_GE(Prompts.size(), 6u);
    const auto boundary = window->findChildren<QComboBox*>()[0], norm = window->findChildren<QComboBox*>()[1];
    for (std::size_t i = 0; i < Prompts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        loads[i]->click();
        QCoreApplication::processEvents();
        const TPrompt& prompt = Prompts[i];
        EXPECT_EQ(points->value(), prompt.Model.points);
        EXPECT_EQ(distance->value(), prompt.Distance);
        EXPECT_EQ(seed->text(), QString::number(prompt.Model.seed));
        EXPECT_EQ(boundary->currentIndex(), prompt.Model.geometry.boundary == TBoundary::Torus ? 1 : 0);
        EXPECT_EQ(norm->currentIndex(), static_cast<int>(prompt.Model.geometry.norm));
        EXPECT_EQ(window->CountsShown(), CountsText(ComponentsAt(TLabPairs(prompt.Model), prompt.Distance)));
    }
    // A sweep's prompt sets the laboratory's boundary and distance, and runs its sweep on its page.
    for (std::size_t i = 0; i < SweepPrompts.size(); ++i) {
        SCOPED_TRACE(Prompts.size() + i + 1);
        const TSweepPrompt& prompt = SweepPrompts[i];
        loads[Prompts.size() + i]->click();
        EXPECT_EQ(boundary->currentIndex(), prompt.Geometry.boundary == TBoundary::Torus ? 1 : 0);
        EXPECT_EQ(norm->currentIndex(), static_cast<int>(prompt.Geometry.norm));
        EXPECT_EQ(pages->currentWidget(), &window->SweepPage());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->SweepPage().Running(); }, 60000)) << "the prompt's sweep did not end";
        const std::optional<TSweepPlot>& plot = window->SweepView().Plot();
        ASSERT_TRUE(plot);
        QStringList sizes;
        for (const auto& size : RowsBySize(plot->rows)) {
            sizes << QString::number(size.front().points);
            EXPECT_EQ(size.front().trials, prompt.Trials);
        }
        EXPECT_EQ(sizes.join(QStringLiteral(", ")), QString::fromUtf8(prompt.Sizes));
        EXPECT_EQ(plot->seed, prompt.Seed);
        EXPECT_EQ(plot->geometry.boundary, prompt.Geometry.boundary);
        EXPECT_EQ(plot->scaled, prompt.Scaled);
    }
}

// The pairs joined one at a time: a step to the next pair, with Shift to the next that joins two
// components; the steps to a distance end in the slider's graph there; once in one piece, the
// distance said is the sweep's first in one piece for that trial; "Сначала" goes back to none.
TEST_F(LabWindow, StepsJoinThePairsInTheirOrder)
{
    points->setValue(200);
    seed->setText(QStringLiteral("7"));
    emit seed->textEdited(seed->text());
    QCoreApplication::processEvents();
    const TLabPairs pairs({200, 7, {TBoundary::Square, TNorm::Euclid}});
    window->Step(false);
    EXPECT_EQ(window->StepsDone(), 1u);
    EXPECT_TRUE(window->StepShown().contains(QStringLiteral("расстояние %1.").arg(pairs.Pairs()[0].distance)));
    // Shift: past the pairs that join nothing.
    for (int i = 0; i < 150; ++i)
        window->Step(true);
    const std::size_t done = window->StepsDone();
    TLabSteps check(pairs);
    check.StepTo(done - 1);
    EXPECT_TRUE(check.Step()) << "the last step of Shift joined nothing";
    // To distance 10's last pair: the slider's graph at 10, colours and all.
    while (window->StepsDone() < pairs.JoinedAt(10))
        window->Step(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(distance->value(), 10);
    const TLabComponents atTen = ComponentsAt(pairs, 10);
    EXPECT_EQ(window->Components().componentOf, atTen.componentOf);
    EXPECT_EQ(window->Components().colourNumbers, atTen.colourNumbers);
    EXPECT_EQ(SizeHistogram(window->Components()), SizeHistogram(atTen));
    // On to one piece: the distance said is the sweep's, and the window's at the last join.
    while (!window->StepShown().contains(QStringLiteral("в одном куске")))
        window->Step(true);
    const std::vector<TSweepRow> rows = Sweep(1, 200, 7, 1);
    const auto first = std::find_if(rows.begin(), rows.end(), [](const TSweepRow& row) { return row.connectedShare == 1; });
    ASSERT_NE(first, rows.end());
    EXPECT_TRUE(window->StepShown().contains(QStringLiteral("в одном куске с расстояния %1:").arg(first->distance)))
        << window->StepShown().toStdString();
    EXPECT_EQ(FirstDistanceInOnePiece(pairs), first->distance);
    window->Restart();
    EXPECT_EQ(window->StepsDone(), 0u);
    EXPECT_EQ(window->Components().Count(), 200u);
    // Moving the slider ends the steps and shows that distance's graph.
    distance->setValue(30);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->Stepping());
    EXPECT_EQ(window->Components().edges, pairs.JoinedAt(30));
}

// The lesson's page for a teacher gives, for each prompt, its settings, what the laboratory shows
// for them and the distance from which the graph is in one piece, as the program gives them, and
// the other numbers it quotes.
TEST(Lesson, ItsNumbersAreTheProgramsOwn)
{
    QFile file(QStringLiteral(LESSON_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString lesson = QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const auto has = [&](const QString& text) { return lesson.contains(text); };
    for (std::size_t i = 0; i < Prompts.size(); ++i) {
        const TPrompt& prompt = Prompts[i];
        SCOPED_TRACE(i + 1);
        const QString norm = prompt.Model.geometry.norm == TNorm::Euclid ? QStringLiteral("евклидово расстояние")
                             : prompt.Model.geometry.norm == TNorm::Manhattan ? QStringLiteral("манхэттенское расстояние")
                                                                     : QStringLiteral("расстояние Чебышёва");
        const QString section = lesson.section(QStringLiteral("## %1. ").arg(i + 1), 1).section(QStringLiteral("## "), 0, 0);
        ASSERT_FALSE(section.isEmpty());
        const TLabPairs pairs(prompt.Model);
        for (const QString& line : {QStringLiteral("Настройки: %1 точек, расстояние %2, зерно %3, %4, %5.")
                                        .arg(prompt.Model.points)
                                        .arg(prompt.Distance)
                                        .arg(prompt.Model.seed)
                                        .arg(BoundaryText(prompt.Model.geometry.boundary), norm),
                                    QStringLiteral("Видно: %1.").arg(CountsText(ComponentsAt(pairs, prompt.Distance))),
                                    QStringLiteral("В одном куске с расстояния %1.").arg(FirstDistanceInOnePiece(pairs))})
            EXPECT_TRUE(section.contains(line)) << "no '" << line.toStdString() << "'";
    }
    // The numbers quoted beside them.
    const TLabPairs giant({1000, 42, {TBoundary::Square, TNorm::Euclid}});
    QStringList largest;
    for (const int d : {2, 3, 4}) {
        const TLabComponents at = ComponentsAt(giant, d);
        const std::int32_t size = at.sizes[static_cast<std::size_t>(at.largest)];
        largest << QStringLiteral("%1 (%2 %)").arg(size).arg(static_cast<int>(std::lround(size / 10.0)));
    }
    EXPECT_TRUE(has(QStringLiteral("лишь %1").arg(largest[0].replace(QStringLiteral(" ("), QStringLiteral(" точки (")))));
    EXPECT_TRUE(has(QStringLiteral("при 3 — %1, при 4 — %2").arg(largest[1], largest[2])));
    const TLabPairs square({100, 7, {TBoundary::Square, TNorm::Euclid}});
    EXPECT_TRUE(has(QStringLiteral("при том же расстоянии 12 граф распадается на %1 компоненты, и связен он лишь с расстояния %2")
                        .arg(ComponentsAt(square, 12).Count())
                        .arg(FirstDistanceInOnePiece(square))));
    EXPECT_TRUE(has(QStringLiteral("С евклидовым расстоянием эти точки связны уже при %1.").arg(FirstDistanceInOnePiece(square))));
    const TLabPairs edge({200, 7, {TBoundary::Square, TNorm::Euclid}});
    TLabSteps steps(edge);
    steps.StepTo(steps.Total());
    ASSERT_TRUE(steps.LastJoin());
    const TLabComponents before = ComponentsAt(edge, 14);
    int lonely = -1;
    for (std::size_t v = 0; v < before.componentOf.size(); ++v)
        if (before.sizes[static_cast<std::size_t>(before.componentOf[v])] == 1)
            lonely = static_cast<int>(v);
    ASSERT_GE(lonely, 0);
    const TLabPoint p = edge.Points()[static_cast<std::size_t>(lonely)];
    EXPECT_TRUE(has(QStringLiteral("Последней присоединяется точка %1 в левом нижнем углу (%2, %3)").arg(lonely + 1).arg(p.x).arg(p.y)));
}

// The lesson's sweeps: each prompt's settings, each size's half-way words, and the numbers
// quoted beside them, as the program's sweep gives them.
TEST(Lesson, ItsSweepsNumbersAreTheProgramsOwn)
{
    QFile file(QStringLiteral(LESSON_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString lesson = QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const auto decimals = [](double value, int places) { return QString::number(value, 'f', places).replace(QLatin1Char('.'), QLatin1Char(',')); };
    const auto halfWay = [](const std::vector<TSweepRow>& size, bool estimate) {
        std::vector<double> shares;
        for (const TSweepRow& row : size)
            shares.push_back(estimate ? std::exp(-row.expectedIsolated) : row.connectedShare);
        return HalfWay(shares).distance;
    };
    std::vector<std::vector<std::vector<TSweepRow>>> swept;
    for (std::size_t i = 0; i < SweepPrompts.size(); ++i) {
        const TSweepPrompt& prompt = SweepPrompts[i];
        SCOPED_TRACE(Prompts.size() + i + 1);
        const QString section = lesson.section(QStringLiteral("## %1. ").arg(Prompts.size() + i + 1), 1).section(QStringLiteral("## "), 0, 0);
        ASSERT_FALSE(section.isEmpty());
        TSweepAsked asked{{}, prompt.Trials, prompt.Seed, prompt.Geometry, UsableCpus()};
        for (const QString& points : QString::fromUtf8(prompt.Sizes).split(QStringLiteral(", ")))
            asked.sizes.push_back(points.toInt());
        std::vector<TSweepRow> rows;
        SweepEverySize(asked, {.progress = {}, .partial = {}, .sizeDone = [&](int, const std::vector<TSweepRow>& size) { rows.insert(rows.end(), size.begin(), size.end()); }});
        swept.push_back(RowsBySize(rows));
        QStringList seen;
        for (const auto& size : swept.back())
            seen << QStringLiteral("точек %1: %2").arg(size.front().points).arg(HalfWayText(size));
        const QString norm = prompt.Geometry.norm == TNorm::Euclid ? QStringLiteral("евклидово расстояние") : NormText(prompt.Geometry.norm);
        for (const QString& line : {QStringLiteral("Перебор: точек %1, графов %2, зерно %3, %4, %5%6.")
                                        .arg(QString::fromUtf8(prompt.Sizes))
                                        .arg(prompt.Trials)
                                        .arg(prompt.Seed)
                                        .arg(BoundaryText(prompt.Geometry.boundary), norm)
                                        .arg(prompt.Scaled ? QStringLiteral(", ось в долях r_c") : QString()),
                                    QStringLiteral("Видно: %1.").arg(seen.join(QStringLiteral("; ")))})
            EXPECT_TRUE(section.contains(line)) << "no '" << line.toStdString() << "'";
    }
    // 8: the largest component's share at 2, 3 and 4.
    const std::vector<TSweepRow>& giant = swept[0][0];
    EXPECT_TRUE(lesson.contains(QStringLiteral("%1 при расстоянии 2, %2 при 3 и %3 при 4")
                                    .arg(decimals(giant[1].meanLargest / 1000, 3), decimals(giant[2].meanLargest / 1000, 3),
                                         decimals(giant[3].meanLargest / 1000, 3))));
    // 9 and 10: where the estimate crosses one half, and how far behind the share.
    const auto behind = [&](const std::vector<TSweepRow>& size) {
        return QString::number(std::lround(100 * (halfWay(size, false) - halfWay(size, true)) / halfWay(size, false)));
    };
    EXPECT_TRUE(lesson.contains(QStringLiteral("при %1 (100 точек) и при %2 (1000 точек)")
                                    .arg(decimals(halfWay(swept[1][0], true), 1), decimals(halfWay(swept[1][1], true), 1))));
    EXPECT_TRUE(lesson.contains(QStringLiteral("Оценка проходит половину при %1 и %2.")
                                    .arg(decimals(halfWay(swept[2][0], true), 1), decimals(halfWay(swept[2][1], true), 1))));
    EXPECT_TRUE(lesson.contains(QStringLiteral("на %1 % (в квадрате на %2 %), при 1000 — на %3 %")
                                    .arg(behind(swept[2][0]), behind(swept[1][0]), behind(swept[2][1]))));
    // 11: the half-way distances in parts of r_c.
    QStringList scaled;
    for (const auto& size : swept[3])
        scaled << decimals(*ScaledDistance(halfWay(size, false), size.front().points, TNorm::Euclid), 2);
    EXPECT_TRUE(lesson.contains(QStringLiteral("В долях r_c это %1, %2 и %3").arg(scaled[0], scaled[1], scaled[2])));
    // 12: the interval of one half over 20 trials and over 1000.
    const TInterval few = WilsonInterval(10, 20), many = WilsonInterval(500, 1000);
    EXPECT_TRUE(lesson.contains(QStringLiteral("95 % интервал доли — от %1 до %2; если 500 из 1000 — от %3 до %4")
                                    .arg(decimals(few.low, 2), decimals(few.high, 2), decimals(many.low, 2), decimals(many.high, 2))));
}

}  // namespace

namespace {

// A component keeps its colour as a single point joins it: point 28 of 30 (seed 1) has one
// neighbour at distance 6 and a third point joins them at 7. Where every point is alone, every
// dot is grey and none red: a largest component of one point is no giant.
TEST(LabColourRule, KeepsAComponentsColourAndGreysSinglePoints)
{
    const TLabPairs pairs({30, 1, {TBoundary::Square, TNorm::Euclid}});
    const TLabComponents six = ComponentsAt(pairs, 6), seven = ComponentsAt(pairs, 7);
    const auto sizeOf = [](const TLabComponents& components, int point) {
        return components.sizes[static_cast<std::size_t>(components.componentOf[static_cast<std::size_t>(point)])];
    };
    ASSERT_EQ(sizeOf(six, 27), 2);
    ASSERT_EQ(sizeOf(seven, 27), 3);
    EXPECT_NE(PointColour(six, 27) & 0xffffff, IsolatedColour);
    EXPECT_EQ(PointColour(seven, 27), PointColour(six, 27)) << "the component changed its colour as a point joined it";

    for (const TLabModel model : {TLabModel{30, 3, {TBoundary::Square, TNorm::Euclid}}, TLabModel{30, 4, {TBoundary::Torus, TNorm::Chebyshev}}}) {
        const TLabPairs alone(model);
        const TLabComponents none = ComponentsAt(alone, 1);
        ASSERT_EQ(none.isolated, model.points) << "some points are not alone at distance 1";
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::black);
        PaintLabDrawing(image, image.rect(), {alone, none, 1});
        for (int v = 0; v < model.points; ++v) {
            const TLabPoint p = alone.Points()[static_cast<std::size_t>(v)];
            EXPECT_EQ(PointColour(none, v) & 0xffffff, IsolatedColour) << "point " << v + 1;
            EXPECT_EQ(image.pixel(static_cast<int>((p.x + 0.5) * 2), static_cast<int>((p.y + 0.5) * 2)) & 0xffffff, IsolatedColour)
                << "the dot of point " << v + 1 << " alone is not grey";
        }
    }
}

}  // namespace

namespace {

// Left on the first point goes round to the last and Right on the last to the first; the line
// names a point that exists.
TEST_F(LabWindow, TheArrowsGoRoundThePoints)
{
    QTest::keyClick(canvas, Qt::Key_Right);
    ASSERT_TRUE(window->SelectionShown().startsWith(QStringLiteral("Компонента точки 1:"))) << window->SelectionShown().toStdString();
    QTest::keyClick(canvas, Qt::Key_Left);
    EXPECT_TRUE(window->SelectionShown().startsWith(QStringLiteral("Компонента точки 300:"))) << window->SelectionShown().toStdString();
    EXPECT_EQ(window->Highlighted(), window->Components().componentOf[299]);
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_TRUE(window->SelectionShown().startsWith(QStringLiteral("Компонента точки 1:"))) << window->SelectionShown().toStdString();
}

}  // namespace

namespace {

// The histogram's bins are 1, 2–3, 4–7, ..., 512–1023, and what it tells assistive technologies
// is the components counted by those bins, counted here apart.
TEST_F(LabWindow, TheHistogramCountsTheComponentsByTheirBins)
{
    const QStringList labels{QStringLiteral("1"), QStringLiteral("2–3"), QStringLiteral("4–7"), QStringLiteral("8–15"),
                             QStringLiteral("16–31"), QStringLiteral("32–63"), QStringLiteral("64–127"), QStringLiteral("128–255"),
                             QStringLiteral("256–511"), QStringLiteral("512–1023")};
    ASSERT_EQ(static_cast<qsizetype>(SizeBins), labels.size());
    for (std::size_t bin = 0; bin < SizeBins; ++bin)
        EXPECT_EQ(TLabHistogram::BinText(bin), labels[static_cast<qsizetype>(bin)]);
    TLabHistogram* histogram = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
        histogram = histogram ? histogram : dynamic_cast<TLabHistogram*>(child);
    ASSERT_TRUE(histogram);
    for (const int d : {3, 6, 9}) {
        distance->setValue(d);
        QCoreApplication::processEvents();
        std::vector<int> counts(labels.size());
        for (const std::int32_t size : window->Components().sizes) {
            int bin = 0;
            while ((2 << bin) <= size)
                ++bin;
            ++counts[static_cast<std::size_t>(bin)];
        }
        QStringList said;
        for (std::size_t bin = 0; bin < counts.size(); ++bin)
            if (counts[bin] > 0)
                said << labels[static_cast<qsizetype>(bin)] + QStringLiteral(": ") + QString::number(counts[bin]);
        EXPECT_EQ(histogram->accessibleDescription(), said.join(QStringLiteral(", "))) << "at distance " << d;
    }
}

}  // namespace

namespace {

// Saved under a .pdf name, the drawing is a PDF, in any case of the name; under .png, or a name
// of no type, a PNG: the file's first bytes say which.
TEST_F(LabWindow, ItsDrawingIsSavedInTheTypeItsNameSays)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* name;
        QByteArray begins;
    } cases[] = {{"a.pdf", "%PDF-"}, {"b.PDF", "%PDF-"}, {"c.png", "\x89PNG\r\n"}, {"d", "\x89PNG\r\n"}};
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(window->Save(path)) << c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(file.read(c.begins.size()), c.begins) << c.name;
    }
}

}  // namespace
