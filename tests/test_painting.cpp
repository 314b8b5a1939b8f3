// The window's paint handler, painted into an image and read back pixel by pixel.
#include "QtTestApplication.h"
#include "Unit1.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

const QRgb Ground = qRgb(10, 20, 30);  // stands for the picture beneath the paint box
// A vertex at x is drawn twice, at x in the left panel and at x + 150 in the right one, so the
// vertex at 10 in the single-dot test shows at 10 and at 160.
constexpr int Shift = 150;

struct Point {
    int x, y;
};

// The form is never shown here: the tests fill its graph directly and call the paint handler
// through PaintTo. GoogleTest makes a new fixture, and so a new form, for each test.
class Painting : public testing::Test {
protected:
    void SetUp() override { Form1 = &form; }
    // Runs before the fixture and its form are destroyed, so the global never points at a dead
    // form.
    void TearDown() override { Form1 = nullptr; }

    // Lays out a graph by hand: points at the given places, joined by the given edges, with a
    // label array of the right size, as "OK" leaves it.
    void Lay(const std::vector<Point>& points, const std::vector<std::pair<int, int>>& edges = {})
    {
        // Build makes room for the vertices and is given the distance -1, so that the only edges
        // are those connected below; the tests that expect isolated vertices rest on this. The
        // places it gives the vertices are overwritten in the next loop.
        form.graph.Build(static_cast<std::int32_t>(points.size()), -1);
        for (std::size_t i = 0; i < points.size(); ++i) {
            form.graph.vertices[i].x = points[i].x;
            form.graph.vertices[i].y = points[i].y;
        }
        for (auto [i, j] : edges)
            form.graph.Connect(i, j);
        // One label per vertex, all 0 to begin with; painting fills in the component numbers.
        form.labels = std::make_unique<std::int32_t[]>(points.size());
    }

    QImage Paint()
    {
        // The image has the paint box's own size, so image pixels and paint-box points are the
        // same coordinates.
        QImage image(form.PaintBox1->size(), QImage::Format_RGB32);
        // Filled before painting, so that a pixel still in this colour afterwards is one the
        // handler left alone.
        image.fill(Ground);
        QPainter painter(&image);
        form.PaintBox1->PaintTo(painter);
        return image;
    }

    // A dot's centre: the 2 x 2 pixels in the middle of its 4 x 4 box.
    static void ExpectDot(const QImage& image, int x, int y, QRgb colour)
    {
        // For a dot at 10,20 this reads the pixels 11 to 12 across and 21 to 22 down. The rim of
        // the box is not looked at.
        for (int dy = 1; dy <= 2; ++dy)
            for (int dx = 1; dx <= 2; ++dx)
                EXPECT_EQ(image.pixel(x + dx, y + dy), colour) << "dot at " << x << "," << y;
    }

    // Everything outside the given boxes still shows the ground.
    static void ExpectGroundOutside(const QImage& image, const std::vector<QRect>& drawn)
    {
        // Stray pixels are counted and reported once, as one wrong fill could otherwise print
        // thousands of failures.
        int stray = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                bool inside = false;
                for (const QRect& box : drawn)
                    inside = inside || box.contains(x, y);
                if (!inside && image.pixel(x, y) != Ground)
                    ++stray;
            }
        EXPECT_EQ(stray, 0) << "pixels drawn outside the dots and lines";
    }

    static QRect DotBox(int x, int y) { return QRect(x, y, 4, 4); }

    TForm1 form{nullptr};
};

TEST_F(Painting, EmptyGraphDrawsNothingAndNeedsNoLabels)
{
    ASSERT_EQ(form.graph.count, 0);
    // The labels must be null before painting, or the test would not show that the handler copes
    // without them.
    ASSERT_EQ(form.labels, nullptr);
    const QImage image = Paint();
    ExpectGroundOutside(image, {});
    EXPECT_EQ(form.labels, nullptr);
}

TEST_F(Painting, OneVertexIsAWhiteDotAndACyanDot)
{
    Lay({{10, 20}});
    const QImage image = Paint();
    ExpectDot(image, 10, 20, qRgb(255, 255, 255));
    ExpectDot(image, 10 + Shift, 20, qRgb(0, 255, 255));
    ExpectGroundOutside(image, {DotBox(10, 20), DotBox(10 + Shift, 20)});
    EXPECT_EQ(form.labels[0], 0);
}

// k isolated vertices make k components; component c is red = (255 div k) * c, green = blue = 255 - red.
TEST_F(Painting, ComponentColoursFollowTheirNumber)
{
    struct Row {
        int components;
        std::vector<QRgb> colours;  // of the first components, in order; the last one last
    };
    // The division drops the remainder: with 3 components 255 div 3 is 85, so component 2 has red
    // 170 and green 85. With 20 the step is 12, and the last colour belongs to component 19: red
    // 12 * 19 = 228, green 27.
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
        // Ten to a row, 10 pixels apart, so that the 4-pixel dots never touch: vertex 13 goes to
        // 30,50.
        for (int v = 0; v < row.components; ++v)
            points.push_back({(v % 10) * 10, (v / 10) * 50});
        Lay(points);
        const QImage image = Paint();
        for (int v = 0; v < row.components; ++v) {
            ExpectDot(image, points[v].x, points[v].y, qRgb(255, 255, 255));
            EXPECT_EQ(form.labels[v], v);
        }
        // Stops one short of the end, because the row's last colour belongs to the last vertex,
        // which is checked below. With a single colour the loop does not run at all.
        for (std::size_t c = 0; c + 1 < row.colours.size(); ++c)
            ExpectDot(image, points[c].x + Shift, points[c].y, row.colours[c]);
        const Point last = points.back();
        ExpectDot(image, last.x + Shift, last.y, row.colours.back());
    }
}

TEST_F(Painting, EdgesJoinDotCentresInBothPanels)
{
    // 0-1 joined across, 2 alone: components {0, 1} and {2}.
    Lay({{10, 10}, {60, 10}, {30, 80}}, {{0, 1}});
    const QImage image = Paint();
    const QRgb first = qRgb(0, 255, 255), second = qRgb(127, 128, 128);
    // Lines run between dot centres, 2 pixels in from the corner: from 10 + 2 to 60 + 2, at y 10 +
    // 2.
    for (int x = 12; x <= 62; ++x) {
        EXPECT_EQ(image.pixel(x, 12), qRgb(255, 255, 255)) << "left line at x " << x;
        EXPECT_EQ(image.pixel(x + Shift, 12), first) << "right line at x " << x;
    }
    ExpectDot(image, 30, 80, qRgb(255, 255, 255));
    ExpectDot(image, 30 + Shift, 80, second);
    // The 54-pixel box covers both dots and the line between them: from 10 to the second dot's
    // last column, 63.
    ExpectGroundOutside(image, {QRect(10, 10, 54, 4), QRect(10 + Shift, 10, 54, 4), DotBox(30, 80),
                                DotBox(30 + Shift, 80)});
}

TEST_F(Painting, DiagonalEdgeStaysBetweenItsEnds)
{
    Lay({{0, 0}, {99, 99}}, {{0, 1}});
    const QImage image = Paint();
    // From centre 2,2 to centre 101,101 in steps of 9, which lands on both ends.
    for (int t = 2; t <= 101; t += 9) {
        EXPECT_EQ(image.pixel(t, t), qRgb(255, 255, 255)) << t;
        EXPECT_EQ(image.pixel(t + Shift, t), qRgb(0, 255, 255)) << t;
    }
    ExpectGroundOutside(image, {QRect(0, 0, 104, 104), QRect(Shift, 0, 104, 104)});
    // The square box above would let a stray mark within it pass, so one point well off the
    // diagonal is checked as well.
    EXPECT_EQ(image.pixel(2, 90), Ground);
}

TEST_F(Painting, CoincidentVerticesDrawOneDot)
{
    // The edge keeps the two in one component and gives a line of no length. The picture must then
    // equal that of a single vertex, colour included.
    Lay({{40, 40}, {40, 40}}, {{0, 1}});
    const QImage joined = Paint();
    Lay({{40, 40}});
    EXPECT_EQ(joined, Paint());
}

TEST_F(Painting, RepaintGivesTheSamePixelsWhateverTheLabelsHeld)
{
    Lay({{5, 5}, {20, 30}, {90, 90}, {50, 10}, {52, 12}}, {{0, 1}, {3, 4}});
    const QImage first = Paint();
    // Stale labels that match no component: the handler has to number the components afresh, not
    // read what it finds.
    for (int v = 0; v < 5; ++v)
        form.labels[v] = 1000 + v;
    EXPECT_EQ(Paint(), first);
    // Numbers follow the lowest vertex of each component: {0, 1} is 0, {2} is 1 and {3, 4} is 2.
    EXPECT_EQ(std::vector<int>(form.labels.get(), form.labels.get() + 5), (std::vector<int>{0, 0, 1, 2, 2}));
}

TEST_F(Painting, NothingFallsInTheStripBetweenThePanels)
{
    // The outermost places: a dot at x 99 ends at 102 in the left panel, and one at x 0 starts at
    // 150 in the right.
    Lay({{99, 0}, {99, 99}, {0, 50}}, {{0, 1}});
    const QImage image = Paint();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 104; x < Shift; ++x)
            ASSERT_EQ(image.pixel(x, y), Ground) << x << "," << y;
}

}  // namespace
