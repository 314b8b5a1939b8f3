// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The window's paint handler, painted into an image and read back pixel by pixel.
#include "QtTestApplication.h"
#include "Unit1.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const QRgb Ground = qRgb(10, 20, 30);  // stands for the picture beneath the paint box
constexpr int Shift = 150;

struct Point {
    int x, y;
};

// The picture a paint must give, laid pixel by pixel: a dot fills the 4 x 4 box from its point, a
// line runs from one dot's centre to the other's, both ends included; the rest is ground. Only
// lines whose pixels are beyond doubt are laid: horizontal, vertical and diagonal ones.
class Expected {
public:
    Expected() : image(265, 105, QImage::Format_RGB32) { image.fill(Ground); }

    void Dot(Point p, QRgb colour) { Fill(QRect(p.x, p.y, 4, 4), colour); }
    void Line(Point from, Point to, QRgb colour)
    {
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int t = 0; t <= steps; ++t)
            image.setPixel(from.x + 2 + (to.x - from.x) * t / steps, from.y + 2 + (to.y - from.y) * t / steps, colour);
    }

    // Compares a painted image with this one and names the first pixel that differs.
    void Check(const QImage& painted) const
    {
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (painted.pixel(x, y) != image.pixel(x, y) && wrong++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first.x() << "," << first.y() << ": painted "
                            << std::hex << painted.pixel(first) << ", expected " << image.pixel(first);
    }

private:
    void Fill(const QRect& box, QRgb colour)
    {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                image.setPixel(x, y, colour);
    }

    QImage image;
};

Point Right(Point p) { return {p.x + Shift, p.y}; }

const QRgb White = qRgb(255, 255, 255);

class Painting : public testing::Test {
protected:
    void SetUp() override { Form1 = &form; }
    void TearDown() override { Form1 = nullptr; }

    // Lays out a graph by hand: points at the given places, joined by the given edges, shown as
    // "OK" shows a graph.
    void Lay(const std::vector<Point>& points, const std::vector<std::pair<int, int>>& edges = {})
    {
        form.ShowGraph(static_cast<std::int32_t>(points.size()), [&](TGraph& graph) {
            graph.Build(static_cast<std::int32_t>(points.size()), -1);
            for (std::size_t i = 0; i < points.size(); ++i) {
                graph.vertices[i].x = points[i].x;
                graph.vertices[i].y = points[i].y;
            }
            for (auto [i, j] : edges)
                graph.Connect(i, j);
        });
    }

    QImage Paint()
    {
        QImage image(form.PaintBox1->size(), QImage::Format_RGB32);
        image.fill(Ground);
        QPainter painter(&image);
        form.PaintBox1->PaintTo(painter);
        return image;
    }

    // A dot fills the whole 4 x 4 box from its point.
    static void ExpectDot(const QImage& image, int x, int y, QRgb colour)
    {
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                EXPECT_EQ(image.pixel(x + dx, y + dy), colour) << "dot at " << x << "," << y << ", pixel +" << dx << ",+" << dy;
    }

    TForm1 form{nullptr};
};


TEST_F(Painting, EmptyGraphDrawsNothingAndNeedsNoLabels)
{
    ASSERT_EQ(form.graph.count, 0);
    ASSERT_EQ(form.labels, nullptr);
    Expected().Check(Paint());
    EXPECT_EQ(form.labels, nullptr);
}

TEST_F(Painting, OneVertexIsAWhiteDotAndACyanDot)
{
    Lay({{10, 20}});
    Expected expected;
    expected.Dot({10, 20}, White);
    expected.Dot(Right({10, 20}), qRgb(0, 255, 255));
    expected.Check(Paint());
    EXPECT_EQ(form.labels[0], 0);
}

// k isolated vertices make k components; component c is red = (255 div k) * c, green = blue = 255 - red.
TEST_F(Painting, ComponentColoursFollowTheirNumber)
{
    struct Row {
        int components;
        std::vector<QRgb> colours;  // of the first components, in order; the last one last
    };
    const std::vector<Row> rows = {
        {1, {qRgb(0, 255, 255)}},
        {2, {qRgb(0, 255, 255), qRgb(127, 128, 128)}},
        {3, {qRgb(0, 255, 255), qRgb(85, 170, 170), qRgb(170, 85, 85)}},
        {5, {qRgb(0, 255, 255), qRgb(51, 204, 204), qRgb(102, 153, 153), qRgb(153, 102, 102), qRgb(204, 51, 51)}},
        {20, {qRgb(0, 255, 255), qRgb(12, 243, 243), qRgb(24, 231, 231), qRgb(228, 27, 27)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.components);
        std::vector<Point> points;
        for (int v = 0; v < row.components; ++v)
            points.push_back({(v % 10) * 10, (v / 10) * 50});
        Lay(points);
        const QImage image = Paint();
        for (int v = 0; v < row.components; ++v) {
            ExpectDot(image, points[v].x, points[v].y, qRgb(255, 255, 255));
            EXPECT_EQ(form.labels[v], v);
        }
        for (std::size_t c = 0; c + 1 < row.colours.size(); ++c)
            ExpectDot(image, points[c].x + Shift, points[c].y, row.colours[c]);
        const Point last = points.back();
        ExpectDot(image, last.x + Shift, last.y, row.colours.back());
    }
}

TEST_F(Painting, EdgesJoinDotCentresExactlyInBothPanels)
{
    // 0-1 across, 2-3 down, 4-5 diagonal and 6 alone: four components.
    const std::vector<Point> points = {{10, 10}, {60, 10}, {30, 40}, {30, 90}, {70, 30}, {95, 55}, {90, 95}};
    Lay(points, {{0, 1}, {2, 3}, {4, 5}});
    Expected expected;
    const QRgb colours[] = {qRgb(0, 255, 255), qRgb(63, 192, 192), qRgb(126, 129, 129), qRgb(189, 66, 66)};
    const int component[] = {0, 0, 1, 1, 2, 2, 3};
    for (const Point& p : points)
        expected.Dot(p, White);
    for (std::size_t v = 0; v < points.size(); ++v)
        expected.Dot(Right(points[v]), colours[component[v]]);
    for (auto [i, j] : {std::pair{0, 1}, {2, 3}, {4, 5}}) {
        expected.Line(points[i], points[j], White);
        expected.Line(Right(points[i]), Right(points[j]), colours[component[i]]);
    }
    expected.Check(Paint());
}

TEST_F(Painting, DiagonalEdgeAcrossTheWholePanel)
{
    Lay({{0, 0}, {99, 99}}, {{0, 1}});
    Expected expected;
    for (const Point p : {Point{0, 0}, Point{99, 99}}) {
        expected.Dot(p, White);
        expected.Dot(Right(p), qRgb(0, 255, 255));
    }
    expected.Line({0, 0}, {99, 99}, White);
    expected.Line(Right({0, 0}), Right({99, 99}), qRgb(0, 255, 255));
    expected.Check(Paint());
}

// On the right, what is drawn later covers what was drawn before, whatever its component: vertex 0
// lies alone on the middle of the edge 1-2, and the edge, drawn after it, crosses its dot.
TEST_F(Painting, LaterVerticesCoverEarlierOnesAcrossComponents)
{
    Lay({{20, 50}, {10, 50}, {30, 50}}, {{1, 2}});
    const QImage image = Paint();
    const QRgb first = qRgb(0, 255, 255), second = qRgb(127, 128, 128);
    EXPECT_EQ(image.pixel(20 + Shift + 2, 52), second) << "the edge of component 1 must cross vertex 0's dot";
    EXPECT_EQ(image.pixel(20 + Shift + 1, 50), first) << "vertex 0's dot is still its own colour off the edge";
    EXPECT_EQ(std::vector<int>(form.labels.get(), form.labels.get() + 3), (std::vector<int>{0, 1, 1}));
}

// The hint under the cursor lists every point whose dot lies there, in either panel, numbered from
// 1, with its component in labelling order and that component's size; the drawing's description
// counts the points and components and names each component's points.
TEST_F(Painting, HintsAndDescriptionGiveTheNumbers)
{
    // 0 and 2 joined, 1 alone but overlapping 0's dot, 3 alone far off.
    Lay({{10, 10}, {12, 11}, {60, 60}, {90, 5}}, {{0, 2}});
    Paint();
    const QString first = QStringLiteral("Точка 1: x = 10, y = 10; компонента 1 из 3, точек в ней: 2");
    const QString second = QStringLiteral("Точка 2: x = 12, y = 11; компонента 2 из 3, точек в ней: 1");
    const std::pair<QPoint, QString> rows[] = {
        {{11, 10}, first},
        {{12, 12}, first + '\n' + second},
        {{12 + Shift, 12}, first + '\n' + second},
        {{15, 14}, second},
        {{93, 8}, QStringLiteral("Точка 4: x = 90, y = 5; компонента 3 из 3, точек в ней: 1")},
        {{40, 40}, QString()},
        {{125, 12}, QString()},
    };
    for (const auto& [where, hint] : rows) {
        SCOPED_TRACE(testing::Message() << where.x() << "," << where.y());
        EXPECT_EQ(form.PaintBox1Hint(form.PaintBox1, where).toStdString(), hint.toStdString());
    }
    EXPECT_EQ(form.PaintBox1->accessibleDescription().toStdString(),
              "Точек: 4. Компонент: 3. Компонента 1: точки 1, 3. Компонента 2: точка 2. Компонента 3: точка 4.");
    EXPECT_EQ(form.PaintBox1->accessibleName().toStdString(), "Рисунок графа");
}

TEST_F(Painting, CoincidentVerticesDrawOneDot)
{
    Lay({{40, 40}, {40, 40}}, {{0, 1}});
    const QImage joined = Paint();
    Lay({{40, 40}});
    EXPECT_EQ(joined, Paint());
}

TEST_F(Painting, RepaintGivesTheSamePixelsWhateverTheLabelsHeld)
{
    Lay({{5, 5}, {20, 30}, {90, 90}, {50, 10}, {52, 12}}, {{0, 1}, {3, 4}});
    const QImage first = Paint();
    for (int v = 0; v < 5; ++v)
        form.labels[v] = 1000 + v;
    EXPECT_EQ(Paint(), first);
    EXPECT_EQ(std::vector<int>(form.labels.get(), form.labels.get() + 5), (std::vector<int>{0, 0, 1, 2, 2}));
}

TEST_F(Painting, NothingFallsInTheStripBetweenThePanels)
{
    Lay({{99, 0}, {99, 99}, {0, 50}}, {{0, 1}});
    const QImage image = Paint();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 104; x < Shift; ++x)
            ASSERT_EQ(image.pixel(x, y), Ground) << x << "," << y;
}

}  // namespace
