// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory as a user drives it, offscreen: its controls, its new points, a clicked point's
// component and the keys, its file, its prompts, its steps and its histogram.
#include "Announce.h"
#include "Colours.h"
#include "LabDrawing.h"
#include "LabHistogram.h"
#include "LabSweep.h"
#include "LabWindow.h"
#include "OracleDistance.h"
#include "Prompts.h"
#include "QtTestApplication.h"
#include "Sweep.h"
#include "SweepPlot.h"
#include "Theory.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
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
    // PageUp and PageDown step the distance by 5, on its field and on its slider alike, the slider
    // at least a third of the controls' width.
    QSlider* slider = nullptr;
    for (QSlider* each : window->findChildren<QSlider*>())
        if (each->accessibleName() == QStringLiteral("Расстояние"))
            slider = each;
    ASSERT_TRUE(slider);
    QTest::keyClick(distance, Qt::Key_PageUp);
    EXPECT_EQ(distance->value(), 10);
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(distance->value(), 5);
    EXPECT_GE(slider->width() * 3, slider->parentWidget()->width()) << "the slider is " << slider->width() << " of " << slider->parentWidget()->width() << " pixels";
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
    QComboBox *boundary = nullptr, *norm = nullptr;
    for (QComboBox* choice : window->findChildren<QComboBox*>()) {
        if (choice->accessibleName() == QStringLiteral("Поле"))
            boundary = choice;
        if (choice->accessibleName() == QStringLiteral("Расстояние между точками"))
            norm = choice;
    }
    ASSERT_TRUE(boundary && norm);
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
        // The drawing's page, the question above the drawing, its answer only when asked for.
        EXPECT_EQ(pages->currentIndex(), 0) << "the prompt left its page in front of the controls it asks to move";
        const QString question = QStringLiteral("Задача %1. %2").arg(i + 1).arg(QString::fromUtf8(prompt.Question));
        EXPECT_EQ(window->PromptShown(), question);
        window->ShowAnswer();
        EXPECT_EQ(window->PromptShown(), question + QLatin1Char('\n') + PromptAnswer(i));
        const TLabPairs pairs(prompt.Model);
        EXPECT_TRUE(PromptAnswer(i).contains(QStringLiteral("Граф в одном куске с расстояния %1.").arg(FirstDistanceInOnePiece(pairs))))
            << PromptAnswer(i).toStdString();
        for (const int d : prompt.Looks)
            if (d > 0) {
                const QString counts = CountsText(ComponentsAt(pairs, d));
                EXPECT_TRUE(PromptAnswer(i).contains(QStringLiteral("При расстоянии %1 — %2%3.").arg(d).arg(counts.front().toLower()).arg(counts.mid(1))));
            }
    }
    // Prompt 1 asks where the giant appears before it has: at its start the largest component holds
    // under a tenth of the points.
    const TLabComponents start = ComponentsAt(TLabPairs(Prompts[0].Model), Prompts[0].Distance);
    EXPECT_LT(start.sizes[static_cast<std::size_t>(start.largest)], Prompts[0].Model.points / 10);
    // A sweep's prompt sets the laboratory's boundary and distance, and runs its sweep on its page.
    for (std::size_t i = 0; i < SweepPrompts.size(); ++i) {
        SCOPED_TRACE(Prompts.size() + i + 1);
        const TSweepPrompt& prompt = SweepPrompts[i];
        loads[Prompts.size() + i]->click();
        EXPECT_EQ(boundary->currentIndex(), prompt.Geometry.boundary == TBoundary::Torus ? 1 : 0);
        EXPECT_EQ(norm->currentIndex(), static_cast<int>(prompt.Geometry.norm));
        EXPECT_EQ(pages->currentWidget(), &window->SweepPage());
        EXPECT_EQ(window->PromptShown(), QStringLiteral("Задача %1. %2").arg(Prompts.size() + i + 1).arg(QString::fromUtf8(prompt.Question)));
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
        EXPECT_EQ(plot->axis, prompt.Scaled ? TSweepAxis::Scaled : TSweepAxis::Distance);
    }
}

// The pairs joined one at a time: a step to the next pair, with Shift to the next that joins two
// components; the steps to a distance end in the slider's graph there; once in one piece, the
// distance said is the sweep's first in one piece for that trial; "Сначала" goes back to none.
TEST_F(LabWindow, StepsJoinThePairsInTheirOrderFromTheGraphShown)
{
    points->setValue(200);
    seed->setText(QStringLiteral("7"));
    emit seed->textEdited(seed->text());
    QCoreApplication::processEvents();
    const TLabPairs pairs({200, 7, {TBoundary::Square, TNorm::Euclid}});
    // The first step joins the next pair beyond the distance shown, 6.
    const std::size_t shown = pairs.JoinedAt(6);
    window->Step(false);
    EXPECT_EQ(window->StepsDone(), shown + 1) << "the first step did not start from the graph shown";
    EXPECT_TRUE(window->StepShown().contains(QStringLiteral("расстояние %1.").arg(pairs.Pairs()[shown].distance)));
    // Shift: past the pairs that join nothing.
    for (int i = 0; i < 5; ++i)
        window->Step(true);
    const std::size_t done = window->StepsDone();
    ASSERT_LT(done, pairs.JoinedAt(10));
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
    // "До одного куска": on the pair that joins the last two, at the distance from which the
    // sweep's one trial of the same seed is connected, and not a pair beyond.
    window->StepToOnePiece();
    const std::vector<TSweepRow> rows = Sweep(1, 200, 7, 1);
    const auto first = std::find_if(rows.begin(), rows.end(), [](const TSweepRow& row) { return row.connectedShare == 1; });
    ASSERT_NE(first, rows.end());
    ASSERT_GT(window->StepsDone(), 0u);
    EXPECT_EQ(pairs.Pairs()[window->StepsDone() - 1].JoinedFrom(), first->distance);
    EXPECT_TRUE(window->Components().OnePiece());
    TLabSteps before(pairs);
    before.StepTo(window->StepsDone() - 1);
    EXPECT_FALSE(before.LastJoin()) << "it stepped past the pair that joined the last two";
    EXPECT_TRUE(window->StepShown().contains(QStringLiteral("в одном куске с расстояния %1:").arg(first->distance)))
        << window->StepShown().toStdString();
    EXPECT_EQ(FirstDistanceInOnePiece(pairs), first->distance);
    window->Restart();
    EXPECT_EQ(window->StepsDone(), 0u);
    EXPECT_EQ(window->Components().Count(), 200u);
    window->Step(false);
    EXPECT_EQ(window->StepsDone(), 1u) << "after «Сначала» the steps start from no edges";
    // Moving the slider ends the steps and shows that distance's graph.
    distance->setValue(30);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->Stepping());
    EXPECT_EQ(window->Components().edges, pairs.JoinedAt(30));
    // After a prompt, the first step joins the first pair beyond the prompt's distance.
    const TPrompt& prompt = Prompts[3];
    window->LoadPrompt(3);
    window->Step(false);
    EXPECT_EQ(window->StepsDone(), TLabPairs(prompt.Model).JoinedAt(prompt.Distance) + 1);
}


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

// The histogram's bins are 1, 2–3, 4–7, ..., 512–1023, and what it tells assistive technologies
// is the components counted by those bins, counted here apart.
// The mean number of neighbours shown against a count of the pairs within the distance by the
// points' own positions, the model's mean beside it, and ln N.
TEST_F(LabWindow, ShowsTheMeanNumberOfNeighboursBesideTheModelsAndLnN)
{
    for (const TGeometry geometry : {TGeometry{TBoundary::Square, TNorm::Euclid}, TGeometry{TBoundary::Torus, TNorm::Manhattan}})
        for (const int d : {2, 6, 14}) {
            window->SetModel({300, 42, geometry}, d);
            const std::vector<TLabPoint>& at = window->Pairs().Points();
            long long pairs = 0;
            for (std::size_t a = 0; a < at.size(); ++a)
                for (std::size_t b = a + 1; b < at.size(); ++b)
                    pairs += OracleDistance(at[a].x, at[a].y, at[b].x, at[b].y, geometry) <= d;
            const auto decimal = [](double value) { return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); };
            EXPECT_EQ(window->NeighboursShown(), QStringLiteral("Соседей у точки в среднем: %1 (модель ждёт %2; ln N = 5,7)")
                                                     .arg(decimal(2.0 * static_cast<double>(pairs) / 300),
                                                          decimal(ExpectedNeighbours(300, geometry)[static_cast<std::size_t>(d)])))
                << "at distance " << d;
        }
}

// The bars count the points in each bin's components, or on choice the components; the largest
// component's part of its bin, and no more, in its red: its pixels read back.
TEST_F(LabWindow, TheHistogramCountsThePointsOrTheComponentsByTheirBins)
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
    QComboBox* counted = nullptr;
    for (QComboBox* choice : window->findChildren<QComboBox*>())
        if (choice->accessibleName() == QStringLiteral("Столбцы гистограммы"))
            counted = choice;
    ASSERT_TRUE(counted);
    EXPECT_EQ(histogram->Count(), THistogramCount::Points) << "the bars do not count points at first";
    for (const THistogramCount count : {THistogramCount::Points, THistogramCount::Components}) {
        counted->setCurrentIndex(counted->findData(static_cast<int>(count)));
        for (const int d : {3, 6, 9}) {
            distance->setValue(d);
            QCoreApplication::processEvents();
            std::vector<int> counts(labels.size());
            for (const std::int32_t size : window->Components().sizes) {
                int bin = 0;
                while ((2 << bin) <= size)
                    ++bin;
                counts[static_cast<std::size_t>(bin)] += count == THistogramCount::Points ? size : 1;
            }
            QStringList said;
            for (std::size_t bin = 0; bin < counts.size(); ++bin)
                if (counts[bin] > 0)
                    said << labels[static_cast<qsizetype>(bin)] + QStringLiteral(": ") + QString::number(counts[bin]);
            EXPECT_EQ(histogram->accessibleDescription(), said.join(QStringLiteral(", ")))
                << "at distance " << d << (count == THistogramCount::Points ? ", points" : ", components");
        }
    }
    // The first distance at which the largest component's bin holds another.
    std::int32_t largest = 0;
    int sharing = 0, inBin = 0;
    for (int d = 1; d <= 20 && sharing < 2; ++d) {
        distance->setValue(d);
        QCoreApplication::processEvents();
        const TLabComponents& now = window->Components();
        largest = now.sizes[static_cast<std::size_t>(now.largest)];
        sharing = inBin = 0;
        for (const std::int32_t size : now.sizes)
            if (SizeBin(size) == SizeBin(largest)) {
                ++sharing;
                inBin += size;
            }
    }
    ASSERT_GE(sharing, 2) << "the largest component's bin holds no other";
    for (const THistogramCount count : {THistogramCount::Points, THistogramCount::Components}) {
        counted->setCurrentIndex(counted->findData(static_cast<int>(count)));
        histogram->resize(480, 600);
        const QImage bars = histogram->grab().toImage();
        const QRgb red = LargestColour | 0xff000000u, grey = histogram->palette().color(QPalette::Mid).rgb();
        int column = -1;
        for (int x = 0; x < bars.width() && column < 0; ++x)
            for (int y = 0; y < bars.height(); ++y)
                if (bars.pixel(x, y) == red && x + 4 < bars.width() && bars.pixel(x + 4, y) == red) {
                    column = x + 4;
                    break;
                }
        ASSERT_GE(column, 0) << "no red on the histogram";
        int redRows = 0, greyRows = 0;
        for (int y = 0; y < bars.height(); ++y) {
            redRows += bars.pixel(column, y) == red;
            greyRows += bars.pixel(column, y) == grey;
        }
        const double part = count == THistogramCount::Points ? static_cast<double>(largest) / inBin : 1.0 / sharing;
        // Within the red outline's 2 pixels and a pixel of rounding.
        EXPECT_NEAR(redRows, part * (redRows + greyRows), 3)
            << redRows << " rows red and " << greyRows << " grey where the largest is " << part << " of its bin";
    }
}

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
