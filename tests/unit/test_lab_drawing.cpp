// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's drawing without its window: its colours measured apart, its colour rule, and
// its pixels read back.
#include "ColourDifference.h"
#include "Colours.h"
#include "LabDrawing.h"
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>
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

// A place that two points share is ringed, a lone point is not, and the place's points are named:
// the pixels around each read back, at 8 pixels a place.
TEST(LabDrawing, RingsAPlaceThatPointsShareAndNamesThem)
{
    const TLabPairs pairs({1000, 42, {TBoundary::Square, TNorm::Euclid}});
    const std::vector<TLabPoint>& points = pairs.Points();
    // Points within 2 places of point v, itself excluded, and those on its own place.
    const auto near = [&](std::size_t v, bool samePlace) {
        int count = 0;
        for (std::size_t w = 0; w < points.size(); ++w) {
            const int dx = std::abs(points[w].x - points[v].x), dy = std::abs(points[w].y - points[v].y);
            count += w != v && (samePlace ? dx == 0 && dy == 0 : dx <= 2 && dy <= 2);
        }
        return count;
    };
    int shared = -1, other = -1, lone = -1;
    for (std::size_t v = 0; v < points.size(); ++v) {
        if (shared < 0 && near(v, true) == 1 && near(v, false) == 1) {
            shared = static_cast<int>(v);
            for (std::size_t w = v + 1; w < points.size(); ++w)
                if (points[w].x == points[v].x && points[w].y == points[v].y)
                    other = static_cast<int>(w);
        }
        if (lone < 0 && near(v, false) == 0)
            lone = static_cast<int>(v);
    }
    ASSERT_GE(shared, 0) << "no place that two points alone share";
    ASSERT_GE(lone, 0) << "no point alone";
    QImage image(800, 800, QImage::Format_RGB32);
    PaintLabDrawing(image, QRect(0, 0, 800, 800), {pairs, ComponentsAt(pairs, 1), 1, -1});
    const auto darkAround = [&](int v) {
        const int cx = points[static_cast<std::size_t>(v)].x * 8 + 4, cy = points[static_cast<std::size_t>(v)].y * 8 + 4;
        int dark = 0;
        for (int y = cy - 10; y <= cy + 10; ++y)
            for (int x = cx - 10; x <= cx + 10; ++x) {
                const double r = std::hypot(x - cx, y - cy);
                dark += r >= 5 && r <= 9 && x >= 0 && y >= 0 && x < 800 && y < 800 && qGray(image.pixel(x, y)) < 120;
            }
        return dark;
    };
    EXPECT_GE(darkAround(shared), 20) << "the shared place is not ringed";
    EXPECT_LE(darkAround(lone), 2) << "a lone point is ringed";
    EXPECT_EQ(SharedPlaceText(points, shared), QStringLiteral("В одном месте 2 точки: %1 и %2.").arg(shared + 1).arg(other + 1));
    EXPECT_EQ(SharedPlaceText(points, lone), QString());
}

// The pair that joins the last two components is marked as the last join, dashed, at the step
// that joins it, not first as the pair just joined, solid; and its dashes show: its pixels read
// back.
TEST(LabDrawing, MarksTheLastJoinAtTheJoin)
{
    const TLabPairs pairs({200, 7, {TBoundary::Square, TNorm::Euclid}});
    TLabSteps steps(pairs);
    while (!steps.LastJoin()) {
        ASSERT_LT(steps.Done(), steps.Total());
        steps.Step();
    }
    const std::size_t join = *steps.LastJoin();
    ASSERT_EQ(join, steps.Done() - 1);
    const auto drawn = [&](std::optional<std::size_t> justJoined, std::optional<std::size_t> lastJoin) {
        QImage image(600, 600, QImage::Format_RGB32);
        PaintLabDrawing(image, QRect(0, 0, 600, 600), {pairs, steps.Components(), 1, -1, justJoined, lastJoin});
        return image;
    };
    const QImage atTheJoin = drawn(join, join);
    EXPECT_EQ(atTheJoin, drawn(std::nullopt, join)) << "the last join is not drawn as the last join alone";
    EXPECT_NE(atTheJoin, drawn(join, std::nullopt)) << "the last join is drawn as the pair just joined";
    // Its dashes' gaps are the edge's own grey and the white around it, not the mark's black.
    const TLabPoint a = pairs.Points()[pairs.Pairs()[join].a], b = pairs.Points()[pairs.Pairs()[join].b];
    int black = 0, along = 0;
    for (double t = 0.15; t <= 0.85; t += 0.005, ++along) {
        const double x = (a.x + (b.x - a.x) * t + 0.5) * 6, y = (a.y + (b.y - a.y) * t + 0.5) * 6;
        black += qGray(atTheJoin.pixel(static_cast<int>(x), static_cast<int>(y))) < 60;
    }
    EXPECT_LT(black, along * 0.9) << "the last join's mark has no gaps: " << black << " of " << along << " places along it black";
    EXPECT_GT(black, along * 0.4) << "the last join's mark is not drawn: " << black << " of " << along << " places along it black";
}

// The edges kept from one drawing to the next draw what a drawing made afresh draws: up and down
// the distances, across the block sizes of the long ones, with a highlight, after steps, once drawn
// ahead, and for another model or square in the same cover.
TEST(LabDrawing, KeptEdgesDrawWhatAFreshDrawingDraws)
{
    TLabEdgeCover cover;
    const auto same = [&](const TLabScene& scene, QRect square) {
        QImage fresh(square.right() + 1, square.bottom() + 1, QImage::Format_RGB32);
        fresh.fill(Qt::black);
        QImage kept = fresh;
        PaintLabDrawing(fresh, square, scene);
        PaintLabDrawing(kept, square, scene, cover);
        return fresh == kept;
    };
    const QRect square(0, 0, 800, 800);
    for (const TBoundary boundary : {TBoundary::Square, TBoundary::Torus}) {
        const TLabPairs pairs({1000, 42, {boundary, TNorm::Euclid}});
        for (const int distance : {1, 2, 3, 19, 21, 35, 100, 60, 4, 99}) {
            const TLabComponents components = ComponentsAt(pairs, distance);
            EXPECT_TRUE(same({pairs, components, distance, -1}, square)) << "distance " << distance;
            if (distance == 35) {
                EXPECT_TRUE(same({pairs, components, distance, components.largest}, square)) << "the largest highlighted";
            }
        }
        TLabSteps steps(pairs);
        for (const std::size_t joined : {10u, 9000u, 2u}) {
            steps.StepTo(joined);
            EXPECT_TRUE(same({pairs, steps.Components(), 1, -1, joined - 1, steps.LastJoin()}, square)) << joined << " pairs joined";
        }
        while (cover.Prepare(pairs, square)) {
        }
        EXPECT_TRUE(same({pairs, ComponentsAt(pairs, 70), 70, -1}, square)) << "drawn ahead";
    }
    const TLabPairs pairs({200, 9, {TBoundary::Square, TNorm::Chebyshev}});
    EXPECT_TRUE(same({pairs, ComponentsAt(pairs, 30), 30, -1}, QRect(5, 3, 613, 613))) << "another square";
}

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
