// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "GraphData.h"

#include <algorithm>
#include <sstream>

// Turns a graph, whether the window's linked lists or the laboratory's ordered pairs, into one
// plain record and writes that record as CSV or GraphML text. Both sources end in the same form,
// numbered from 0 and with sorted edges, smaller point first, so the writers need not know where a
// graph came from. Point and component numbers are raised by one only as they are written.
std::vector<std::int32_t> ComponentSizes(const TGraph& graph, const std::int32_t* labels)
{
    std::vector<std::int32_t> sizes;
    for (std::int32_t v = 0; v < graph.count; ++v) {
        const auto c = static_cast<std::size_t>(labels[v]);
        // A larger number than any so far lengthens the list, and a skipped one counts 0: labels
        // 0, 0, 1, 0 give sizes 3, 1. A label must not be negative, as the cast would make it a
        // huge index.
        if (sizes.size() <= c)
            sizes.resize(c + 1);
        ++sizes[c];
    }
    return sizes;
}

TGraphData DataOf(const TGraph& graph, const std::int32_t* labels)
{
    // The geometry stays at its default, square and euclid, which is how the window measures.
    TGraphData data;
    data.distance = graph.distance;
    data.seed = graph.seed;
    for (std::int32_t v = 0; v < graph.count; ++v) {
        data.points.push_back({static_cast<std::int16_t>(graph.vertices[v].x), static_cast<std::int16_t>(graph.vertices[v].y)});
        data.components.push_back(labels[v]);
        // Each list reads in decreasing order: its larger neighbours, turned round.
        const std::size_t first = data.edges.size();
        // Taking only larger neighbours keeps an edge listed at both its ends from appearing
        // twice. For v = 2 with the list 7, 5, 1 this appends (2, 7), (2, 5), and the reversal
        // from first on makes it (2, 5), (2, 7), leaving earlier points' edges alone.
        for (const TNeighbour* node = graph.vertices[v].neighbours; node; node = node->next)
            if (node->index > v)
                data.edges.emplace_back(v, node->index);
        std::reverse(data.edges.begin() + static_cast<std::ptrdiff_t>(first), data.edges.end());
    }
    return data;
}

TGraphData DataOf(const TLabPairs& pairs, int distance)
{
    const TLabModel& model = pairs.Model();
    const TLabComponents components = ComponentsAt(pairs, distance);
    TGraphData data;
    data.distance = distance;
    data.seed = model.seed;
    data.geometry = model.geometry;
    data.points = pairs.Points();
    data.components = components.componentOf;
    for (std::size_t i = 0; i < components.edges; ++i)
        data.edges.emplace_back(pairs.Pairs()[i].a, pairs.Pairs()[i].b);
    // The pairs come by distance, so (0, 9) at distance 3 stands before (0, 4) at distance 5;
    // sorting puts them in point order.
    std::sort(data.edges.begin(), data.edges.end());
    return data;
}

void WriteCsv(std::ostream& out, const TGraphData& data)
{
    std::vector<std::int32_t> sizes;
    // Every component is counted before the first row goes out, because each row states its
    // component's full size.
    for (const std::int32_t c : data.components) {
        if (sizes.size() <= static_cast<std::size_t>(c))
            sizes.resize(static_cast<std::size_t>(c) + 1);
        ++sizes[static_cast<std::size_t>(c)];
    }
    out << "point,x,y,component,size\n";
    for (std::size_t v = 0; v < data.points.size(); ++v)
        out << v + 1 << ',' << data.points[v].x << ',' << data.points[v].y << ',' << data.components[v] + 1 << ','
            << sizes[static_cast<std::size_t>(data.components[v])] << '\n';
}

void WriteGraphml(std::ostream& out, const TGraphData& data)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
           "  <key id=\"points\" for=\"graph\" attr.name=\"points\" attr.type=\"int\"/>\n"
           "  <key id=\"distance\" for=\"graph\" attr.name=\"distance\" attr.type=\"int\"/>\n"
           // A seed runs to 4294967295, past GraphML's int.
           "  <key id=\"seed\" for=\"graph\" attr.name=\"seed\" attr.type=\"long\"/>\n"
           "  <key id=\"boundary\" for=\"graph\" attr.name=\"boundary\" attr.type=\"string\"/>\n"
           "  <key id=\"norm\" for=\"graph\" attr.name=\"norm\" attr.type=\"string\"/>\n"
           "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n"
           "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"int\"/>\n"
           "  <key id=\"component\" for=\"node\" attr.name=\"component\" attr.type=\"int\"/>\n"
           "  <graph id=\"G\" edgedefault=\"undirected\">\n";
    // Each data element refers by id to a key declared above, so the two must change together.
    out << "    <data key=\"points\">" << data.points.size() << "</data><data key=\"distance\">" << data.distance
        << "</data><data key=\"seed\">" << data.seed << "</data><data key=\"boundary\">" << NamesOf(data.geometry.boundary).word
        << "</data><data key=\"norm\">" << NamesOf(data.geometry.norm).word << "</data>\n";
    for (std::size_t v = 0; v < data.points.size(); ++v)
        out << "    <node id=\"n" << v + 1 << "\"><data key=\"x\">" << data.points[v].x << "</data><data key=\"y\">" << data.points[v].y
            << "</data><data key=\"component\">" << data.components[v] + 1 << "</data></node>\n";
    // Edges name their ends by node id, so the + 1 must match the one in the nodes: (0, 4) becomes
    // n1 to n5.
    for (const auto& [i, j] : data.edges)
        out << "    <edge source=\"n" << i + 1 << "\" target=\"n" << j + 1 << "\"/>\n";
    out << "  </graph>\n</graphml>\n";
}

std::string GraphDataFile(const TGraphData& data, TDataFormat format)
{
    // A stream whose memory runs out sets its bad bit and writes no more, and the file would end
    // there, short: told so, it throws instead.
    std::ostringstream out;
    out.exceptions(std::ios::badbit);
    if (format == TDataFormat::Graphml)
        WriteGraphml(out, data);
    else
        WriteCsv(out, data);
    return out.str();
}

std::string GraphDataFile(const TGraph& graph, const std::int32_t* labels, TDataFormat format)
{
    return GraphDataFile(DataOf(graph, labels), format);
}
