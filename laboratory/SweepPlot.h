// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep drawn for a class, in the laboratory and by the command line alike: per size, the
// share of graphs in one piece against the distance with its 95 % band, the model's estimate from
// the expected lonely points, the half-way mark, and the largest component's share of the points
// on an axis of its own.
#pragma once

#include "Sweep.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// The most sizes one plot keeps apart, each its colour.
constexpr int MostPlotSizes = 10;

// The plot's size, as its files have it; the laboratory draws it scaled to its place.
constexpr QSize SweepPlotSize(1000, 600);

struct TSweepPlot {
    std::vector<TSweepRow> rows;  // the sizes in turn, each from distance 1, each with its trials
    unsigned seed = 0;
    TSweepModel model;
    bool scaled = false;  // the radius over the radius at which a size begins to hold together
    // While the sweep runs, the sizes and trials asked, which its title says.
    struct TUnderWay {
        std::vector<int> sizes;
        int trials = 0;
    };
    std::optional<TUnderWay> underWay;
};

// Each size's rows, in the order the sizes come.
std::vector<std::vector<TSweepRow>> RowsBySize(const std::vector<TSweepRow>& rows);

// What the legend says of a size's half-way distance: "половина ≈ 15,1", "половина при 1 или
// меньше", "доля не достигла половины" or "ни разу не связен".
QString HalfWayText(const std::vector<TSweepRow>& size);

class QPainter;
// Draws the plot at SweepPlotSize, with no more than MostPlotSizes sizes.
void DrawSweepPlot(QPainter& painter, const TSweepPlot& plot);

// The plot as a PNG or a PDF file made in memory, carrying the numbers that make it again as its
// texts (points, trials, seed, boundary, norm, scaled), the PDF after its title.
QByteArray SweepPlotFile(const TSweepPlot& plot, bool pdf);
