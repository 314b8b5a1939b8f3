// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabDrawing.h"

#include "Colours.h"
#include "Counted.h"
#include "Model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr QRgb Background = qRgb(255, 255, 255);
constexpr QRgb Outline = qRgb(60, 60, 60);
// Edges: as they are, beside a highlighted component, and of it.
constexpr QRgb Edge = qRgb(190, 190, 190), DimmedEdge = qRgb(236, 236, 236), BrightEdge = qRgb(70, 70, 70);
constexpr QRgb MarkedEdge = qRgb(20, 20, 20);  // a pair marked while stepping
constexpr int MaxBlock = 8;                     // the largest block of pixels the edges are set in

// A field of square blocks of block x block pixels over the drawing's square, a value of T a
// block. At a long distance there are half a million edges, most of whose pixels others cover too:
// each edge sets its blocks, and the colours are put in once, in one pass over the square.
template <class T>
class TBlockField {
public:
    TBlockField(QRect square, int block, T empty)
        : square(square), block(block), width((square.width() + block - 1) / block),
          cells(static_cast<std::size_t>(width) * static_cast<std::size_t>((square.height() + block - 1) / block), empty)
    {
    }

    int Block() const { return block; }
    // The blocks of the square's row y, its first pixel's block first.
    const T* Row(int y) const { return cells.data() + static_cast<std::ptrdiff_t>(y / block) * width; }

    // A line of width 1 (a block) from one pixel centre to another, both inside the square, set
    // calling set on each of its blocks.
    template <class TSet>
    void Line(int x0, int y0, int x1, int y1, TSet set)
    {
        x0 = (x0 - square.left()) / block;
        y0 = (y0 - square.top()) / block;
        x1 = (x1 - square.left()) / block;
        y1 = (y1 - square.top()) / block;
        const int dx = x1 - x0, dy = y1 - y0, steps = std::max(std::abs(dx), std::abs(dy));
        T* cell = cells.data() + y0 * width + x0;
        if (steps == 0) {
            set(*cell);
            return;
        }
        // Along the major axis a block a step, the minor axis in 16.16 fixed point from the middle
        // of the first block: each step's block from the step's number alone, so that one step
        // need not wait for the one before.
        const bool alongX = std::abs(dx) >= std::abs(dy);
        const std::ptrdiff_t major = alongX ? (dx > 0 ? 1 : -1) : (dy > 0 ? width : -width);
        const std::ptrdiff_t minor = alongX ? (dy > 0 ? width : -width) : (dx > 0 ? 1 : -1);
        const auto slope = static_cast<std::uint32_t>((static_cast<std::uint64_t>(alongX ? std::abs(dy) : std::abs(dx)) << 16)
                                                      / static_cast<std::uint64_t>(steps));
        std::uint32_t fraction = 0x8000;
        std::ptrdiff_t along = 0;
        for (int i = 0; i <= steps; ++i, along += major, fraction += slope)
            set(cell[along + static_cast<std::ptrdiff_t>(fraction >> 16) * minor]);
    }

    // A line between two points of the plane in pixels, the part of it inside the square.
    template <class TSet>
    void ClippedLine(QPointF from, QPointF to, TSet set)
    {
        // Liang and Barsky's clip against the square's pixel centres.
        const double left = square.left(), right = square.right(), top = square.top(), bottom = square.bottom();
        double enter = 0, leave = 1;
        const double dx = to.x() - from.x(), dy = to.y() - from.y();
        for (const auto& [p, q] : {std::pair{-dx, from.x() - left}, std::pair{dx, right - from.x()}, std::pair{-dy, from.y() - top},
                                   std::pair{dy, bottom - from.y()}}) {
            if (p == 0) {
                if (q < 0)
                    return;
                continue;
            }
            const double t = q / p;
            if (p < 0)
                enter = std::max(enter, t);
            else
                leave = std::min(leave, t);
        }
        if (enter > leave)
            return;
        const auto at = [&](double t, double a, double d) { return static_cast<int>(std::lround(a + t * d)); };
        Line(at(enter, from.x(), dx), at(enter, from.y(), dy), at(leave, from.x(), dx), at(leave, from.y(), dy), set);
    }

private:
    QRect square;
    int block;
    std::ptrdiff_t width;  // blocks a row
    std::vector<T> cells;
};

// An offset on one axis of the torus the shorter way round, in -50 .. 50.
int ShorterWay(int offset)
{
    if (std::abs(offset) > GridSide / 2)
        offset += offset > 0 ? -GridSide : GridSide;
    return offset;
}

QRgb Blend(QRgb colour, QRgb with, double share)
{
    const auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return qRgb(mix(qRed(colour), qRed(with)), mix(qGreen(colour), qGreen(with)), mix(qBlue(colour), qBlue(with)));
}

void DrawMark(QPainter& painter, TMark mark, QPointF centre, double radius)
{
    switch (mark) {
    case TMark::Circle:
        painter.drawEllipse(centre, radius, radius);
        break;
    case TMark::Square:
        painter.drawRect(QRectF(centre.x() - radius * 0.9, centre.y() - radius * 0.9, radius * 1.8, radius * 1.8));
        break;
    case TMark::Triangle:
        painter.drawPolygon(QPolygonF{{centre.x(), centre.y() - radius * 1.15},
                                      {centre.x() + radius * 1.1, centre.y() + radius * 0.8},
                                      {centre.x() - radius * 1.1, centre.y() + radius * 0.8}});
        break;
    case TMark::Diamond:
        painter.drawPolygon(QPolygonF{{centre.x(), centre.y() - radius * 1.25},
                                      {centre.x() + radius * 1.25, centre.y()},
                                      {centre.x(), centre.y() + radius * 1.25},
                                      {centre.x() - radius * 1.25, centre.y()}});
        break;
    }
}

TMark PointMark(const TLabComponents& components, int point)
{
    const auto c = static_cast<std::size_t>(components.componentOf[static_cast<std::size_t>(point)]);
    if (static_cast<std::int32_t>(c) == components.largest || components.colourNumbers[c] < 0)
        return TMark::Circle;
    return MarkOf(components.colourNumbers[c]);
}

}  // namespace

QRgb PointColour(const TLabComponents& components, int point)
{
    const auto c = static_cast<std::size_t>(components.componentOf[static_cast<std::size_t>(point)]);
    if (static_cast<std::int32_t>(c) == components.largest && components.sizes[c] > 1)
        return LargestColour | 0xff000000u;
    if (components.colourNumbers[c] < 0)
        return IsolatedColour | 0xff000000u;
    return PaletteColour(components.colourNumbers[c]) | 0xff000000u;
}

namespace {

// Where the grid's places lie in the drawing's square.
struct TLayout {
    QRect square;
    double cell;

    explicit TLayout(QRect square) : square(square), cell(square.width() / static_cast<double>(GridSide)) {}
    QPointF Centre(double x, double y) const { return QPointF(square.left() + (x + 0.5) * cell, square.top() + (y + 0.5) * cell); }
    // A place's pixel, from the square's corner.
    int Pixel(int v) const { return static_cast<int>(std::floor(v * cell + cell / 2)); }
};

bool OnTorus(const TLabScene& scene)
{
    return scene.pairs.Model().geometry.boundary == TBoundary::Torus;
}

// Where the edges' pixels would number more than Saturated, 47 times a square of 800 (each pixel
// covered many times over, a grey field), they are set in blocks of pixels, as many fewer: what
// costs the time is setting pixels, about a nanosecond each. The block for the first edges of
// pairs, from their lengths in places, 1 to 8 pixels a side.
int BlockFor(long long places, const TLayout& layout)
{
    constexpr long long Saturated = 30'000'000;
    const auto length = static_cast<long long>(static_cast<double>(places) * layout.cell);
    return static_cast<int>(std::clamp<long long>((length + Saturated - 1) / Saturated, 1, MaxBlock));
}

// A pair's length in places along its longer axis, as the block's choice counts it.
int Places(const TLabPairs& pairs, std::size_t i)
{
    const TLabPoint a = pairs.Points()[pairs.Pairs()[i].a], b = pairs.Points()[pairs.Pairs()[i].b];
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// Pair i's edge into field, its blocks passed to set; on the torus an edge the shorter way round
// that crosses a border leaves at one and comes back at the other: drawn from each end towards the
// other's copy beyond the border.
template <class T, class TSet>
void DrawEdge(TBlockField<T>& field, const TLayout& layout, const TLabPairs& pairs, std::size_t i, bool torus, TSet set)
{
    const TLabPoint a = pairs.Points()[pairs.Pairs()[i].a], b = pairs.Points()[pairs.Pairs()[i].b];
    int dx = b.x - a.x, dy = b.y - a.y;
    if (!torus || (std::abs(dx) <= GridSide / 2 && std::abs(dy) <= GridSide / 2)) {
        const QRect square = layout.square;
        field.Line(square.left() + layout.Pixel(a.x), square.top() + layout.Pixel(a.y), square.left() + layout.Pixel(b.x),
                   square.top() + layout.Pixel(b.y), set);
        return;
    }
    dx = ShorterWay(dx);
    dy = ShorterWay(dy);
    field.ClippedLine(layout.Centre(a.x, a.y), layout.Centre(a.x + dx, a.y + dy), set);
    field.ClippedLine(layout.Centre(b.x, b.y), layout.Centre(b.x - dx, b.y - dy), set);
}

constexpr std::uint32_t Uncovered = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// For each block size the drawings of one model in one square use, the first pair (in the pairs'
// order, which is the order of distance) whose edge covers each block: the first edges of any
// number of pairs are then the blocks whose first pair is among them, the same blocks whatever the
// number, and what a longer distance or a step adds is the new pairs' edges alone.
struct TLabEdgeCover::TKept {
    TLabModel model;
    QRect square;
    // The first edges that block b serves: from begins[b] to begins[b + 1] - 1 pairs, found as far
    // as the drawings so far asked (scanned pairs, whose lengths add to places); a block not yet
    // found begins beyond.
    std::array<std::size_t, MaxBlock + 2> begins;
    std::size_t scanned = 0;
    long long places = 0;
    int lastFound = 1;
    std::array<std::optional<TBlockField<std::uint32_t>>, MaxBlock + 1> first;
    std::array<std::size_t, MaxBlock + 1> drawn{};  // the pairs whose edges are in first[b]

    TKept(const TLabPairs& pairs, QRect square) : model(pairs.Model()), square(square)
    {
        begins.fill(std::numeric_limits<std::size_t>::max());
        begins[1] = 0;
    }

    bool Holds(const TLabPairs& pairs, QRect at) const
    {
        return at == square && pairs.Model().points == model.points && pairs.Model().seed == model.seed
               && pairs.Model().geometry == model.geometry;
    }

    // The blocks found for the first edges of up to edges pairs.
    void Scan(const TLabPairs& pairs, std::size_t edges)
    {
        const TLayout layout(square);
        for (; scanned < edges; ++scanned) {
            places += Places(pairs, scanned);
            while (lastFound < BlockFor(places, layout))
                begins[static_cast<std::size_t>(++lastFound)] = scanned + 1;
        }
    }

    int BlockOf(const TLabPairs& pairs, std::size_t edges)
    {
        Scan(pairs, edges);
        int block = 1;
        while (block < MaxBlock && begins[static_cast<std::size_t>(block) + 1] <= edges)
            ++block;
        return block;
    }

    // The field of block b, holding at least the first edges of pairs, at most slice more drawn.
    const TBlockField<std::uint32_t>& Field(const TLabPairs& pairs, int block, std::size_t edges,
                                            std::size_t slice = std::numeric_limits<std::size_t>::max())
    {
        const auto b = static_cast<std::size_t>(block);
        if (!first[b])
            first[b].emplace(square, block, Uncovered);
        const TLayout layout(square);
        const bool torus = model.geometry.boundary == TBoundary::Torus;
        const std::size_t until = drawn[b] + std::min(slice, edges - std::min(edges, drawn[b]));
        for (std::size_t i = drawn[b]; i < until; ++i) {
            const auto index = static_cast<std::uint32_t>(i);
            DrawEdge(*first[b], layout, pairs, i, torus, [index](std::uint32_t& cell) {
                if (cell == Uncovered)
                    cell = index;
            });
        }
        drawn[b] = std::max(drawn[b], until);
        return *first[b];
    }
};

TLabEdgeCover::TLabEdgeCover() = default;
TLabEdgeCover::~TLabEdgeCover() = default;

TLabEdgeCover::TKept& TLabEdgeCover::Kept(const TLabPairs& pairs, QRect square)
{
    if (!kept || !kept->Holds(pairs, square))
        kept = std::make_unique<TKept>(pairs, square);
    return *kept;
}

bool TLabEdgeCover::Prepare(const TLabPairs& pairs, QRect square, std::size_t slice)
{
    TKept& at = Kept(pairs, square);
    const std::size_t count = pairs.Pairs().size();
    at.Scan(pairs, count);
    for (int block = 1; block <= MaxBlock; ++block) {
        const auto b = static_cast<std::size_t>(block);
        const std::size_t from = at.begins[b], to = std::min(at.begins[b + 1], count + 1);
        if (from >= to || at.drawn[b] >= to - 1)
            continue;
        at.Field(pairs, block, to - 1, slice);
        return true;
    }
    return false;
}

namespace {

// Puts the edges' colours into the square, block by block: rowOf(y) gives for pixel row y a
// function of a block's number along it that says whether no edge covers it (0), an edge (1) or an
// edge of the highlighted component (2).
template <class TRowOf>
void ColourEdges(QImage& image, QRect square, int block, bool highlighting, TRowOf rowOf)
{
    const QRgb any = highlighting ? DimmedEdge : Edge;
    for (int y = 0; y < square.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(square.top() + y)) + square.left();
        const auto markOf = rowOf(y);
        for (int x = 0, b = 0; x < square.width(); x += block, ++b)
            if (const int mark = markOf(b))
                std::fill_n(row + x, std::min(block, square.width() - x), mark == 2 ? BrightEdge : any);
    }
}

// The highlighted component's edges among the first edges into field.
template <class T>
void DrawHighlighted(TBlockField<T>& field, const TLayout& layout, const TLabScene& scene, T mark)
{
    const bool torus = OnTorus(scene);
    for (std::size_t i = 0; i < scene.components.edges; ++i)
        if (scene.components.componentOf[scene.pairs.Pairs()[i].a] == scene.highlighted)
            DrawEdge(field, layout, scene.pairs, i, torus, [mark](T& cell) { cell = mark; });
}

// Every edge joined, the highlighted component's over the rest, for one drawing alone: a byte a
// block.
void DrawEdges(QImage& image, const TLayout& layout, const TLabScene& scene)
{
    const std::size_t edges = scene.components.edges;
    long long places = 0;
    for (std::size_t i = 0; i < edges; ++i)
        places += Places(scene.pairs, i);
    const int block = BlockFor(places, layout);
    TBlockField<std::uint8_t> marks(layout.square, block, 0);
    const bool torus = OnTorus(scene);
    for (std::size_t i = 0; i < edges; ++i)
        DrawEdge(marks, layout, scene.pairs, i, torus, [](std::uint8_t& cell) { cell = 1; });
    const bool highlighting = scene.highlighted >= 0;
    if (highlighting)
        DrawHighlighted(marks, layout, scene, std::uint8_t{2});
    ColourEdges(image, layout.square, block, highlighting, [&](int y) {
        const std::uint8_t* row = marks.Row(y);
        return [row](int b) { return static_cast<int>(row[b]); };
    });
}

// The same from the kept blocks, the highlighted component's drawn apart.
void DrawEdges(QImage& image, const TLayout& layout, const TLabScene& scene, TLabEdgeCover::TKept& kept)
{
    const std::size_t edges = scene.components.edges;
    const int block = kept.BlockOf(scene.pairs, edges);
    const TBlockField<std::uint32_t>& first = kept.Field(scene.pairs, block, edges);
    const bool highlighting = scene.highlighted >= 0;
    std::optional<TBlockField<std::uint8_t>> bright;
    if (highlighting) {
        bright.emplace(layout.square, block, 0);
        DrawHighlighted(*bright, layout, scene, std::uint8_t{1});
    }
    const auto shown = static_cast<std::uint32_t>(edges);
    ColourEdges(image, layout.square, block, highlighting, [&](int y) {
        const std::uint32_t* covered = first.Row(y);
        const std::uint8_t* lit = bright ? bright->Row(y) : nullptr;
        return [covered, lit, shown](int b) { return lit && lit[b] ? 2 : covered[b] < shown ? 1 : 0; };
    });
}

// The marked pairs, wide, the one that joined the last two components dashed; on the torus to
// both borders, as the edges.
void DrawMarkedPairs(QPainter& painter, const TLayout& layout, const TLabScene& scene)
{
    const std::vector<TLabPoint>& points = scene.pairs.Points();
    const bool torus = OnTorus(scene);
    painter.save();
    painter.setClipRect(layout.square);
    for (const auto& [pair, dashed] : {std::pair{scene.lastJoin, true}, std::pair{scene.justJoined, false}}) {
        // The pair that has just joined the last two components is marked as the last join at once.
        if (!pair || (!dashed && pair == scene.lastJoin))
            continue;
        const TLabPoint a = points[scene.pairs.Pairs()[*pair].a], b = points[scene.pairs.Pairs()[*pair].b];
        const int dx = torus ? ShorterWay(b.x - a.x) : b.x - a.x, dy = torus ? ShorterWay(b.y - a.y) : b.y - a.y;
        painter.setPen(QPen(QColor(MarkedEdge), dashed ? 5 : 3, dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(layout.Centre(a.x, a.y), layout.Centre(a.x + dx, a.y + dy));
        // Once, where it does not cross a border: the same line drawn back from its other end
        // would fill the dashes' gaps.
        if (dx != b.x - a.x || dy != b.y - a.y)
            painter.drawLine(layout.Centre(b.x, b.y), layout.Centre(b.x - dx, b.y - dy));
    }
    painter.restore();
}

// The points' dots, which stay apart at 1,000 points and grow where there are few: each kind of
// dot drawn once, antialiased, and set where each point lies; the dimmed first, the highlighted
// component over them.
void DrawDots(QPainter& painter, const TLayout& layout, const TLabScene& scene)
{
    const std::vector<TLabPoint>& points = scene.pairs.Points();
    const double side = layout.square.width();
    const double r = std::clamp(side / std::sqrt(static_cast<double>(points.size())) * 0.12, std::max(1.5, side * 0.0025),
                                std::max(2.0, side * 0.012));
    struct TDot {
        QRgb colour;
        TMark mark;
        bool lit;
        QImage image;
    };
    std::vector<TDot> dots;
    const int reach = static_cast<int>(std::ceil(r * 1.3)) + 1;
    const auto dot = [&](QRgb colour, TMark mark, bool lit) -> const QImage& {
        for (const TDot& made : dots)
            if (made.colour == colour && made.mark == mark && made.lit == lit)
                return made.image;
        QImage image(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter sprite(&image);
        sprite.setRenderHint(QPainter::Antialiasing);
        QRgb fill = colour, edge = Blend(colour, qRgb(0, 0, 0), 0.45);
        if (!lit) {
            fill = Blend(fill, Background, 0.75);
            edge = Blend(edge, Background, 0.75);
        }
        sprite.setPen(QPen(QColor(edge), 1));
        sprite.setBrush(QColor(fill));
        DrawMark(sprite, mark, QPointF(reach + 0.5, reach + 0.5), r);
        sprite.end();
        dots.push_back({colour, mark, lit, std::move(image)});
        return dots.back().image;
    };
    const bool highlighting = scene.highlighted >= 0;
    for (const bool bright : {false, true})
        for (std::size_t v = 0; v < points.size(); ++v) {
            const bool lit = !highlighting || scene.components.componentOf[v] == scene.highlighted;
            if (lit != bright)
                continue;
            const QPointF at = layout.Centre(points[v].x, points[v].y);
            painter.drawImage(QPoint(static_cast<int>(std::floor(at.x())) - reach, static_cast<int>(std::floor(at.y())) - reach),
                              dot(PointColour(scene.components, static_cast<int>(v)), PointMark(scene.components, static_cast<int>(v)), lit));
        }
    // Where several points share a place, one ring around it for each beyond the first, so that
    // one who counts the dots counts them all.
    std::vector<std::uint8_t> here(static_cast<std::size_t>(GridSide) * GridSide);
    for (const TLabPoint& p : points)
        ++here[static_cast<std::size_t>(p.y) * GridSide + static_cast<std::size_t>(p.x)];
    painter.setBrush(Qt::NoBrush);
    const double gap = std::max(2.0, r * 0.6);
    for (std::size_t v = 0; v < points.size(); ++v) {
        std::uint8_t& count = here[static_cast<std::size_t>(points[v].y) * GridSide + static_cast<std::size_t>(points[v].x)];
        if (count < 2)
            continue;
        const bool lit = !highlighting || scene.components.componentOf[v] == scene.highlighted;
        painter.setPen(QPen(QColor(lit ? Outline : Blend(Outline, Background, 0.75)), 1));
        const QPointF at = layout.Centre(points[v].x, points[v].y);
        for (int ring = 1; ring < count; ++ring)
            painter.drawEllipse(at, r * 1.3 + gap * ring, r * 1.3 + gap * ring);
        count = 0;  // drawn
    }
}

}  // namespace

namespace {

// The drawing, its edges drawn by drawEdges.
template <class TDrawEdges>
void Paint(QImage& image, QRect square, const TLabScene& scene, TDrawEdges drawEdges)
{
    for (int y = square.top(); y <= square.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + square.left(), square.width(), Background);
    const TLayout layout(square);
    drawEdges(layout);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Outline), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5));
    DrawMarkedPairs(painter, layout, scene);
    DrawDots(painter, layout, scene);
}

}  // namespace

void PaintLabDrawing(QImage& image, QRect square, const TLabScene& scene)
{
    Paint(image, square, scene, [&](const TLayout& layout) { DrawEdges(image, layout, scene); });
}

void PaintLabDrawing(QImage& image, QRect square, const TLabScene& scene, TLabEdgeCover& cover)
{
    Paint(image, square, scene, [&](const TLayout& layout) { DrawEdges(image, layout, scene, cover.Kept(scene.pairs, square)); });
}

QString BoundaryText(TBoundary boundary)
{
    return QString::fromUtf8(NamesOf(boundary).shown);
}

QString NormText(TNorm norm)
{
    return QString::fromUtf8(NamesOf(norm).shown);
}

QString ModelText(const TLabScene& scene)
{
    const TLabModel& model = scene.pairs.Model();
    return QStringLiteral("Точек: %1, расстояние: %2, зерно: %3, поле: %4, расстояние между точками: %5")
        .arg(model.points)
        .arg(scene.distance)
        .arg(model.seed)
        .arg(BoundaryText(model.geometry.boundary), NormText(model.geometry.norm));
}

QString CountsText(const TLabComponents& components)
{
    const std::size_t n = components.componentOf.size();
    const std::int32_t largest = components.sizes[static_cast<std::size_t>(components.largest)];
    return QStringLiteral("Компонент: %1, крупнейшая: %2 из %3 (%4 %), одиноких точек: %5, %6")
        .arg(components.Count())
        .arg(largest)
        .arg(Counted(static_cast<long long>(n), Russian::Point, TCase::Genitive))
        // Short of all the points, never "100 %".
        .arg(static_cast<std::size_t>(largest) == n ? 100 : std::min(99, static_cast<int>(std::lround(100.0 * largest / static_cast<double>(n)))))
        .arg(components.isolated)
        .arg(components.OnePiece() ? QStringLiteral("граф связен") : QStringLiteral("граф не связен"));
}

QString SharedPlaceText(const std::vector<TLabPoint>& points, int v)
{
    const TLabPoint at = points[static_cast<std::size_t>(v)];
    QStringList here;
    for (std::size_t w = 0; w < points.size(); ++w)
        if (points[w].x == at.x && points[w].y == at.y)
            here << QString::number(w + 1);
    if (here.size() < 2)
        return {};
    const QString last = here.takeLast();
    return QStringLiteral("В одном месте %1: %2 и %3.").arg(Counted(here.size() + 1, Russian::Point), here.join(QStringLiteral(", ")), last);
}

QString NeighboursText(const TLabComponents& components, double expected)
{
    const auto n = static_cast<double>(components.componentOf.size());
    const auto decimal = [](double value) { return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); };
    return QStringLiteral("Соседей у точки в среднем: %1 (модель ждёт %2; ln N = %3)")
        .arg(decimal(2.0 * static_cast<double>(components.edges) / n), decimal(expected), decimal(std::log(n)));
}

QImage LabPicture(const TLabPairs& pairs, const TLabComponents& components, int distance)
{
    QImage image(FileSquare, FileSquare + FileBand, QImage::Format_RGB32);
    image.fill(Background);
    const TLabScene scene{pairs, components, distance, -1};
    PaintLabDrawing(image, QRect(0, 0, FileSquare, FileSquare), scene);
    // The band: the model, the counts and the key.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(QColor(Outline));
    painter.drawText(QRect(12, FileSquare + 6, FileSquare - 24, 24), Qt::AlignLeft | Qt::AlignVCenter, ModelText(scene));
    painter.drawText(QRect(12, FileSquare + 32, FileSquare - 24, 24), Qt::AlignLeft | Qt::AlignVCenter, CountsText(components));
    double x = 20;
    const double y = FileSquare + 80;
    const auto key = [&](QRgb colour, TMark mark, const QString& text) {
        painter.setPen(QPen(QColor(Blend(colour, qRgb(0, 0, 0), 0.45)), 1));
        painter.setBrush(QColor(colour));
        DrawMark(painter, mark, QPointF(x, y), 6);
        x += 12;
        if (!text.isEmpty()) {
            painter.setPen(QColor(Outline));
            const QRectF room(x, y - 12, 300, 24);
            QRectF used;
            painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text, &used);
            x = used.right() + 28;
        }
    };
    key(LargestColour, TMark::Circle, QStringLiteral("крупнейшая компонента (красный)"));
    key(IsolatedColour, TMark::Circle, QStringLiteral("одинокая точка"));
    for (std::size_t i = 0; i < Palette.size(); ++i)
        key(Palette[i], TMark::Circle, i + 1 < Palette.size() ? QString() : QStringLiteral("прочие компоненты"));
    return image;
}

TFileTexts LabFileTexts(const TLabModel& model, int distance)
{
    return {{QStringLiteral("points"), QString::number(model.points)},
            {QStringLiteral("distance"), QString::number(distance)},
            {QStringLiteral("seed"), QString::number(model.seed)},
            {QStringLiteral("boundary"), QString::fromUtf8(NamesOf(model.geometry.boundary).word)},
            {QStringLiteral("norm"), QString::fromUtf8(NamesOf(model.geometry.norm).word)}};
}

QByteArray LabFile(const TLabPairs& pairs, int distance, TFileFormat format)
{
    const TLabComponents components = ComponentsAt(pairs, distance);
    const QImage picture = LabPicture(pairs, components, distance);
    const TFileTexts texts = LabFileTexts(pairs.Model(), distance);
    if (format != TFileFormat::Pdf)
        return PngFile(picture, texts);
    const TLabScene scene{pairs, components, distance, -1};
    return PdfFile(picture.size(), QStringLiteral("Лаборатория: ") + ModelText(scene), texts,
                   [&](QPainter& painter) { painter.drawImage(0, 0, picture); });
}
