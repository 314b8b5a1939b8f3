// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep drawn for a class, in the laboratory and by the command line alike: per size, the
// share of graphs in one piece against the distance with its 95 % band, the model's estimate from
// the expected lonely points, the half-way mark, and the largest component's share of the points
// on an axis of its own.
#pragma once

#include "FileFormat.h"
#include "Sweep.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The sweep's plot's colours, a size each, on white: pairwise at least 25 apart in CIEDE2000 and at
// least 12 as a protanope or a deuteranope sees them (the tests measure it), none lighter than
// L* 70.
constexpr std::array<std::uint32_t, 10> PlotColours{0x003399, 0xff7700, 0x00bb99, 0xdd5566, 0xbb00ee,
                                                    0x886600, 0x55aaff, 0x224411, 0x771144, 0x777788};

// The most sizes one plot keeps apart, each its colour.
constexpr int MostPlotSizes = static_cast<int>(PlotColours.size());

// The plot's size, as its files have it; the laboratory draws it scaled to its place.
constexpr QSize SweepPlotSize(1000, 600);

// What the plot's horizontal axis measures: the distance D; the mean number of neighbours of a
// point the model expects at D, on which a giant component appears near 4.5 and the graph holds
// together near ln N whatever the size; or the radius D stands for over the radius at which a
// size begins to hold together.
enum class TSweepAxis { Distance, Neighbours, Scaled };

struct TSweepPlot {
    std::vector<TSweepRow> rows;  // the sizes in turn, each from distance 1, each with its trials
    unsigned seed = 0;
    TGeometry geometry;
    TSweepAxis axis = TSweepAxis::Distance;
    // While the sweep runs, the sizes and trials asked, which its title says.
    struct TUnderWay {
        std::vector<int> sizes;
        int trials = 0;
    };
    std::optional<TUnderWay> underWay;
    bool wholeRange = false;  // the axis from 0 to the largest distance's, not only where the shares change
};

// Where the plot's axis starts and ends, in its own measure, and where a size's distance (a
// fractional one between the two whole ones around it) lies on it; none where the scaled axis
// has no place for the size.
struct TAxisRange {
    double from = 0, to = LargestDistance;
};
TAxisRange PlotRange(const TSweepPlot& plot);
std::optional<double> AxisValue(const TSweepPlot& plot, double distance, int points);

// Each size's rows, in the order the sizes come.
std::vector<std::vector<TSweepRow>> RowsBySize(const std::vector<TSweepRow>& rows);

// The distances the plot's axis shows, fitted to where the shares change: from where every size's
// share in one piece and its estimate are below 0.01 and its largest component's share below 0.05,
// to where all of them are above 0.99, with a tenth of that again on either side, in 0 .. the
// largest distance; the whole range where the rows give no such place.
struct TDistanceRange {
    double from = 0, to = LargestDistance;
};
TDistanceRange FittedRange(const std::vector<std::vector<TSweepRow>>& sizes);

// What the legend says of a size's half-way distance: "половина ≈ 15,1", "половина при 1 или
// меньше", "доля не достигла половины" or "ни разу не связен".
QString HalfWayText(const std::vector<TSweepRow>& size);

class QPainter;
// Draws the plot at SweepPlotSize, with no more than MostPlotSizes sizes.
void DrawSweepPlot(QPainter& painter, const TSweepPlot& plot);

// The plot as a PNG or a PDF file made in memory, carrying the numbers that make it again as its
// texts (points, trials, seed, boundary, norm, scaled), the PDF after its title.
QByteArray SweepPlotFile(const TSweepPlot& plot, TFileFormat format);
