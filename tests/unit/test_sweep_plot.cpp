// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep's plot read back from its pixels: the share's line, its 95 % band, the estimate's
// dotted line, the half-way mark, and ten sizes in ten colours with the legend beside the plot,
// never over it; the colours measured apart.
#include "ColourDifference.h"
#include "QtTestApplication.h"
#include "SweepPlot.h"
#include "Theory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

// Ten colours, pairwise at least 25 apart in CIEDE2000, and 12 as a protanope or a deuteranope
// sees them, none lighter than L* 70 on the white plot.
TEST(SweepPlot, TenColoursCanBeToldApartOnWhite)
{
    ASSERT_EQ(PlotColours.size(), static_cast<std::size_t>(MostPlotSizes));
    for (std::size_t i = 0; i < PlotColours.size(); ++i) {
        EXPECT_LE(colour::Lab(PlotColours[i]).L, 70) << std::hex << PlotColours[i];
        for (std::size_t j = i + 1; j < PlotColours.size(); ++j) {
            SCOPED_TRACE(testing::Message() << std::hex << PlotColours[i] << " and " << PlotColours[j]);
            EXPECT_GE(colour::Difference(PlotColours[i], PlotColours[j], colour::TVision::Normal), 25);
            EXPECT_GE(colour::Difference(PlotColours[i], PlotColours[j], colour::TVision::Protanopia), 12);
            EXPECT_GE(colour::Difference(PlotColours[i], PlotColours[j], colour::TVision::Deuteranopia), 12);
        }
    }
}

QImage Drawn(const TSweepPlot& plot)
{
    QImage image(SweepPlotSize, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawSweepPlot(painter, plot);
    return image;
}

bool Dark(QRgb pixel)
{
    return qRed(pixel) < 160 && qGreen(pixel) < 160 && qBlue(pixel) < 160;
}

// The plot's frame, found in the image: the first dark pixels inward from where the axes' titles
// and labels leave a clear line.
struct TFrame {
    int left = 0, right = 0, top = 0, bottom = 0;
    double X(double distance) const { return left + distance / 100 * (right - left); }
    double Y(double share) const { return bottom - share * (bottom - top); }
};

TFrame FrameOf(const QImage& image)
{
    TFrame frame;
    const int clearRow = 450;
    while (!Dark(image.pixel(frame.left, clearRow)))
        ++frame.left;
    frame.right = 710;
    while (!Dark(image.pixel(frame.right, clearRow)))
        --frame.right;
    frame.top = 60;
    while (!Dark(image.pixel(frame.left + 7, frame.top)))
        ++frame.top;
    frame.bottom = 515;
    while (!Dark(image.pixel(frame.left + 7, frame.bottom)))
        --frame.bottom;
    return frame;
}

// How far a pixel is from a colour, the largest of its channels' differences.
int Off(QRgb pixel, std::uint32_t colour)
{
    return std::max({std::abs(qRed(pixel) - static_cast<int>(colour >> 16 & 0xff)), std::abs(qGreen(pixel) - static_cast<int>(colour >> 8 & 0xff)),
                     std::abs(qBlue(pixel) - static_cast<int>(colour & 0xff))});
}

// One size of 50 points over 20 trials: no graph in one piece below distance 29, 4 of 20 there,
// 12 of 20 at 30 (one half crossed at 29.75), all of them from 60; an estimate of 1/4 throughout
// and a largest component of 3/4 of the points.
std::vector<TSweepRow> OneSize()
{
    std::vector<TSweepRow> rows;
    for (int d = 1; d <= 100; ++d) {
        const long long connected = d < 29 ? 0 : d == 29 ? 4 : d < 60 ? 12 : 20;
        rows.push_back({50, d, connected / 20.0, 2, 37.5, 20, connected, std::log(4.0)});
    }
    return rows;
}

TEST(SweepPlot, DrawsTheShareItsBandTheEstimateAndTheHalfWayMark)
{
    const QImage image = Drawn({OneSize(), 1, {}, TSweepAxis::Distance, std::nullopt});
    const TFrame frame = FrameOf(image);
    ASSERT_NEAR(frame.right - frame.left, 560, 2) << "the frame was not found where the plot has it: " << frame.left << ".." << frame.right << ", "
                                                  << frame.top << ".." << frame.bottom;
    ASSERT_NEAR(frame.bottom - frame.top, 420, 2) << frame.top << ".." << frame.bottom;
    const std::uint32_t colour = PlotColours[0];
    const int x = static_cast<int>(std::lround(frame.X(45)));
    // The share, 12 of 20, in the size's colour; its Wilson interval 0.387 .. 0.781 a light tint of
    // it, above the share and below it; past the interval, white.
    EXPECT_LE(Off(image.pixel(x, static_cast<int>(std::lround(frame.Y(0.6)))), colour), 20) << "no line where the share is";
    const TInterval band = WilsonInterval(12, 20);
    for (const double share : {0.6 + (band.high - 0.6) / 2, 0.6 - (0.6 - band.low) / 2}) {
        SCOPED_TRACE(share);
        const QRgb tint = image.pixel(x, static_cast<int>(std::lround(frame.Y(share))));
        EXPECT_LT(qRed(tint), 235) << "no band";
        EXPECT_GT(qBlue(tint), qRed(tint) + 15) << "the band is not the size's blue";
    }
    EXPECT_EQ(image.pixel(x, static_cast<int>(std::lround(frame.Y(band.high + 0.04)))), qRgb(255, 255, 255)) << "the band reaches past its interval";
    // The estimate, exp(-ln 4) = 1/4, dotted along its row.
    int dotted = 0;
    const int estimate = static_cast<int>(std::lround(frame.Y(0.25)));
    for (int along = static_cast<int>(frame.X(31)); along < static_cast<int>(frame.X(58)); ++along)
        dotted += Off(image.pixel(along, estimate), colour) <= 60;
    EXPECT_GT(dotted, static_cast<int>((frame.X(58) - frame.X(31)) / 5)) << "no dotted estimate at one quarter";
    // The half-way mark, a dot wider than the steep line through it, at 29.75.
    const int halfX = static_cast<int>(std::lround(frame.X(29.75))), halfY = static_cast<int>(std::lround(frame.Y(0.5)));
    for (const int beside : {-3, 3})
        EXPECT_LE(Off(image.pixel(halfX + beside, halfY), colour), 40) << "no mark at 29.75, " << beside << " pixels beside";
}

// Ten sizes: each its colour in the legend, beside the plot; nothing of the legend's black text
// inside the frame.
TEST(SweepPlot, KeepsTenSizesApartWithTheLegendBeside)
{
    std::vector<TSweepRow> rows;
    for (int size = 0; size < MostPlotSizes; ++size)
        for (TSweepRow row : OneSize()) {
            row.points = 10 + size;
            rows.push_back(row);
        }
    const QImage image = Drawn({rows, 1, {}, TSweepAxis::Distance, std::nullopt});
    const TFrame frame = FrameOf(image);
    int black = 0;
    for (int y = frame.top + 3; y < frame.bottom - 3; ++y)
        for (int x = frame.left + 3; x < frame.right - 3; ++x) {
            const QRgb pixel = image.pixel(x, y);
            black += Dark(pixel) && std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 20 &&
                     qRed(pixel) < 90;
        }
    EXPECT_EQ(black, 0) << "black text inside the plot's frame";
    for (const std::uint32_t colour : PlotColours) {
        int shown = 0;
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.right + 80; x < image.width(); ++x)
                shown += Off(image.pixel(x, y), colour) <= 8;
        EXPECT_GE(shown, 20) << std::hex << colour << " is not in the legend beside the plot";
    }
}

}  // namespace

namespace {

// A sweep just begun, before any row, is titled as the one it will be once done: its sizes, its
// trials and its seed, line for line the title of the finished sweep's plot.
// The distance axis fitted to where the shares change, for a table of size lists: below its
// start every size's curves are still low, past its end all are high, and the 1,000 points' step
// fills most of the axis, not the leftmost 6 % of it.
TEST(SweepPlot, FitsTheDistanceAxisToWhereTheSharesChange)
{
    EXPECT_EQ(FittedRange({}).from, 0);
    EXPECT_EQ(FittedRange({}).to, LargestDistance);
    for (const std::vector<int>& list : {std::vector<int>{1000}, std::vector<int>{100, 1000}, std::vector<int>{10, 100, 1000}, std::vector<int>{20}}) {
        std::vector<std::vector<TSweepRow>> sizes;
        for (const int points : list)
            sizes.push_back(Sweep(300, points, 1, 1));
        const TDistanceRange range = FittedRange(sizes);
        SCOPED_TRACE(testing::Message() << list.size() << " sizes from " << list.front() << ": " << range.from << " .. " << range.to);
        ASSERT_LT(range.from, range.to);
        for (const auto& size : sizes)
            for (const TSweepRow& row : size) {
                const double estimate = std::exp(-row.expectedIsolated), largest = row.meanLargest / row.points;
                if (row.distance <= range.from) {
                    EXPECT_TRUE(row.connectedShare < 0.01 && estimate < 0.01 && largest < 0.05) << "changing before the axis, at " << row.distance;
                }
                if (row.distance >= range.to) {
                    EXPECT_TRUE(row.connectedShare > 0.99 && estimate > 0.99 && largest > 0.99) << "changing past the axis, at " << row.distance;
                }
            }
        if (list == std::vector<int>{1000}) {
            EXPECT_LE(range.to - range.from, 15) << "the 1,000 points' step on a wide axis";
        }
    }
}

// On the neighbours' axis a size's distance stands at the mean number of neighbours the model
// expects there (between two whole distances, linearly), and the half-way marks of 100 and 1,000
// points stand nearer together, for the axis's width, than on the distance axis, both shown.
TEST(SweepPlot, BringsTheSizesTogetherOnTheNeighboursAxis)
{
    std::vector<TSweepRow> rows;
    for (const int points : {100, 1000}) {
        const std::vector<TSweepRow> size = Sweep(300, points, 1, 1);
        rows.insert(rows.end(), size.begin(), size.end());
    }
    TSweepPlot plot{rows, 1, {}, TSweepAxis::Neighbours, std::nullopt};
    const auto expected = ExpectedNeighbours(1000, {});
    EXPECT_NEAR(*AxisValue(plot, 5, 1000), expected[5], 1e-12);
    EXPECT_NEAR(*AxisValue(plot, 5.5, 1000), (expected[5] + expected[6]) / 2, 1e-12);
    std::vector<double> halfWay;
    for (const auto& size : RowsBySize(rows)) {
        std::vector<double> shares;
        for (const TSweepRow& row : size)
            shares.push_back(row.connectedShare);
        halfWay.push_back(HalfWay(shares).distance);
    }
    const auto spread = [&](TSweepAxis axis) {
        plot.axis = axis;
        const TAxisRange range = PlotRange(plot);
        const double small = *AxisValue(plot, halfWay[0], 100), large = *AxisValue(plot, halfWay[1], 1000);
        for (const double at : {small, large}) {
            EXPECT_TRUE(at >= range.from && at <= range.to) << at << " outside " << range.from << " .. " << range.to;
        }
        return std::abs(small - large) / (range.to - range.from);
    };
    const double onNeighbours = spread(TSweepAxis::Neighbours), onDistance = spread(TSweepAxis::Distance);
    EXPECT_LT(onNeighbours, onDistance / 2) << "apart by " << onNeighbours << " of the neighbours' axis, " << onDistance << " of the distance's";
}

TEST(SweepPlot, ASweepUnderWayIsTitledByWhatItWasAsked)
{
    std::vector<TSweepRow> rows;
    for (const int points : {5, 20})
        for (const TSweepRow& row : Sweep(30, points, 4))
            rows.push_back(row);
    const QImage done = Drawn({rows, 4, {}, TSweepAxis::Distance, std::nullopt});
    const QImage begun = Drawn({{}, 4, {}, TSweepAxis::Distance, TSweepPlot::TUnderWay{{5, 20}, 30}});
    const QImage stopped = Drawn({{rows.begin(), rows.begin() + 100}, 4, {}, TSweepAxis::Distance, std::nullopt});
    const QRect title(0, 8, SweepPlotSize.width(), 26);
    EXPECT_EQ(begun.copy(title), done.copy(title));
    EXPECT_NE(stopped.copy(title), done.copy(title)) << "the title does not show the sizes";
}

}  // namespace
