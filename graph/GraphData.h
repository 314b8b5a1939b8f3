// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The graph as data, for spreadsheets and graph tools: CSV, a row per point, and GraphML.
#pragma once

#include "Laboratory.h"
#include "Unit2.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// How many points each component has, in the order of their numbers; labels holds the component
// of every vertex, as CountComponents gives them.
std::vector<std::int32_t> ComponentSizes(const TGraph& graph, const std::int32_t* labels);

// What the data says of a graph: what made it, its points, each point's component (numbered from
// 0 in ascending order of the components' smallest points) and its edges, each once, in order of
// their points' numbers.
struct TGraphData {
    int distance = 0;
    unsigned seed = 0;
    TGeometry geometry;
    std::vector<TLabPoint> points;
    std::vector<std::int32_t> components;
    std::vector<std::pair<std::int32_t, std::int32_t>> edges;
};

// The window's graph, labels as CountComponents gives them; the laboratory's at a distance.
TGraphData DataOf(const TGraph& graph, const std::int32_t* labels);
TGraphData DataOf(const TLabPairs& pairs, int distance);

// A header row, "point,x,y,component,size", then a row per point: its number from 1, its place, the
// number of its component from 1 and how many points that component has.
void WriteCsv(std::ostream& out, const TGraphData& data);

// An undirected GraphML graph that carries what made it, the data keys points, distance, seed,
// boundary (square or torus) and norm (euclid, manhattan or chebyshev), so that it can be built
// again; then nodes n1..nN in point order with the data keys x, y and component (from 1), and
// every edge once.
void WriteGraphml(std::ostream& out, const TGraphData& data);

// The data's two formats.
enum class TDataFormat { Csv, Graphml };

// The graph's data as a file of its own.
std::string GraphDataFile(const TGraphData& data, TDataFormat format);
std::string GraphDataFile(const TGraph& graph, const std::int32_t* labels, TDataFormat format);
