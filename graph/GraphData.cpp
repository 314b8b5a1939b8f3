// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "GraphData.h"

#include <sstream>

std::vector<std::int32_t> ComponentSizes(const TGraph& graph, const std::int32_t* labels)
{
    std::vector<std::int32_t> sizes;
    for (std::int32_t v = 0; v < graph.count; ++v) {
        const auto c = static_cast<std::size_t>(labels[v]);
        if (sizes.size() <= c)
            sizes.resize(c + 1);
        ++sizes[c];
    }
    return sizes;
}

void WriteCsv(std::ostream& out, const TGraph& graph, const std::int32_t* labels)
{
    const std::vector<std::int32_t> sizes = ComponentSizes(graph, labels);
    out << "point,x,y,component,size\n";
    for (std::int32_t v = 0; v < graph.count; ++v)
        out << v + 1 << ',' << graph.vertices[v].x << ',' << graph.vertices[v].y << ',' << labels[v] + 1 << ','
            << sizes[static_cast<std::size_t>(labels[v])] << '\n';
}

void WriteGraphml(std::ostream& out, const TGraph& graph, const std::int32_t* labels)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
           "  <key id=\"points\" for=\"graph\" attr.name=\"points\" attr.type=\"int\"/>\n"
           "  <key id=\"distance\" for=\"graph\" attr.name=\"distance\" attr.type=\"int\"/>\n"
           // A seed runs to 4294967295, past GraphML's int.
           "  <key id=\"seed\" for=\"graph\" attr.name=\"seed\" attr.type=\"long\"/>\n"
           "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n"
           "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"int\"/>\n"
           "  <key id=\"component\" for=\"node\" attr.name=\"component\" attr.type=\"int\"/>\n"
           "  <graph id=\"G\" edgedefault=\"undirected\">\n";
    out << "    <data key=\"points\">" << graph.count << "</data><data key=\"distance\">" << graph.distance
        << "</data><data key=\"seed\">" << graph.seed << "</data>\n";
    for (std::int32_t v = 0; v < graph.count; ++v)
        out << "    <node id=\"n" << v + 1 << "\"><data key=\"x\">" << graph.vertices[v].x << "</data><data key=\"y\">"
            << graph.vertices[v].y << "</data><data key=\"component\">" << labels[v] + 1 << "</data></node>\n";
    for (std::int32_t i = 0; i < graph.count; ++i)
        for (std::int32_t j = i + 1; j < graph.count; ++j)
            if (graph.IsAdjacent(i, j))
                out << "    <edge source=\"n" << i + 1 << "\" target=\"n" << j + 1 << "\"/>\n";
    out << "  </graph>\n</graphml>\n";
}

std::string GraphDataFile(const TGraph& graph, const std::int32_t* labels, TFileFormat format)
{
    std::ostringstream out;
    if (format == TFileFormat::Graphml)
        WriteGraphml(out, graph, labels);
    else
        WriteCsv(out, graph, labels);
    return out.str();
}
