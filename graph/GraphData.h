// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The graph as data, for spreadsheets and graph tools: CSV, a row per point, and GraphML.
#pragma once

#include "FileFormat.h"
#include "Unit2.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// How many points each component has, in the order of their numbers; labels holds the component
// of every vertex, as CountComponents gives them.
std::vector<std::int32_t> ComponentSizes(const TGraph& graph, const std::int32_t* labels);

// A header row, "point,x,y,component,size", then a row per point: its number from 1, its place, the
// number of its component from 1 and how many points that component has. labels holds the
// component of every vertex, as CountComponents gives them.
void WriteCsv(std::ostream& out, const TGraph& graph, const std::int32_t* labels);

// An undirected GraphML graph that carries what made it, the data keys points, distance and seed,
// so that it can be built again; then nodes n1..nN in point order with the data keys x, y and
// component (from 1), and every edge once.
void WriteGraphml(std::ostream& out, const TGraph& graph, const std::int32_t* labels);

// The graph's data as a file of its own: GraphML for that format, CSV for any other.
std::string GraphDataFile(const TGraph& graph, const std::int32_t* labels, TFileFormat format);
