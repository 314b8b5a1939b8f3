// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The graph's data as the program writes it, read back and held against the graph the window
// shows after "OK": the CSV by hand, the GraphML by Boost.Graph's read_graphml.
#include "Globals.h"
#include "GraphData.h"
#include "Laboratory.h"
#include "QtTestApplication.h"
#include "ShownWindow.h"
#include "Unit1.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/graphml.hpp>

#include <QTest>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct TNode {
    int x = 0, y = 0, component = 0;
};
using TReadGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, TNode>;

// A GraphML file as Boost.Graph reads it: the graph, and what its graph element says made it.
struct TReadGraphml {
    TReadGraph graph;
    int points = 0, distance = 0;
    long seed = 0;
    std::string boundary, norm;
};

TReadGraphml ReadGraphml(const std::string& text)
{
    std::istringstream graphml(text);
    TReadGraphml read;
    boost::dynamic_properties properties(boost::ignore_other_properties);
    properties.property("x", boost::get(&TNode::x, read.graph));
    properties.property("y", boost::get(&TNode::y, read.graph));
    properties.property("component", boost::get(&TNode::component, read.graph));
    properties.property("points", boost::ref_property_map<TReadGraph*, int>(read.points));
    properties.property("distance", boost::ref_property_map<TReadGraph*, int>(read.distance));
    properties.property("seed", boost::ref_property_map<TReadGraph*, long>(read.seed));
    properties.property("boundary", boost::ref_property_map<TReadGraph*, std::string>(read.boundary));
    properties.property("norm", boost::ref_property_map<TReadGraph*, std::string>(read.norm));
    boost::read_graphml(graphml, read.graph, properties);
    return read;
}

class GraphData : public ShownWindow {
protected:
    void WhenShown() override
    {
        const SeedGuard seed(42);
        form.CSpinEdit1->setValue(20);
        form.CSpinEdit2->setValue(30);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_EQ(form.graph.count, 20);
    }

    // How many points the component of vertex v has, from the window's labels.
    int SizeOf(int v) const
    {
        int size = 0;
        for (int w = 0; w < form.graph.count; ++w)
            size += form.labels[w] == form.labels[v];
        return size;
    }

};

TEST_F(GraphData, TheCsvIsTheWindowsGraph)
{
    std::istringstream csv(GraphDataFile(form.graph, form.labels.get(), TDataFormat::Csv));
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, "point,x,y,component,size");
    for (int v = 0; v < form.graph.count; ++v) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(std::getline(csv, line));
        const TVertex& p = form.graph.vertices[v];
        EXPECT_EQ(line, std::to_string(v + 1) + ',' + std::to_string(p.x) + ',' + std::to_string(p.y) + ','
                            + std::to_string(form.labels[v] + 1) + ',' + std::to_string(SizeOf(v)));
    }
    EXPECT_FALSE(std::getline(csv, line)) << "a row too many: " << line;
}

TEST_F(GraphData, BoostReadsTheGraphmlAsTheWindowsGraph)
{
    TReadGraphml graphml;
    ASSERT_NO_THROW(graphml = ReadGraphml(GraphDataFile(form.graph, form.labels.get(), TDataFormat::Graphml)));
    const TReadGraph& read = graphml.graph;
    // The window's model: the square and its distance.
    EXPECT_EQ(graphml.boundary, "square");
    EXPECT_EQ(graphml.norm, "euclid");
    // What made it, to make it again: the window's numbers at "OK" and the seed it built from.
    EXPECT_EQ(graphml.points, 20);
    EXPECT_EQ(graphml.distance, 30);
    EXPECT_EQ(graphml.seed, 42);
    ASSERT_EQ(static_cast<int>(boost::num_vertices(read)), form.graph.count);
    int edges = 0;
    for (int i = 0; i < form.graph.count; ++i) {
        SCOPED_TRACE(i);
        const TVertex& p = form.graph.vertices[i];
        EXPECT_EQ(read[static_cast<std::size_t>(i)].x, p.x);
        EXPECT_EQ(read[static_cast<std::size_t>(i)].y, p.y);
        EXPECT_EQ(read[static_cast<std::size_t>(i)].component, form.labels[i] + 1);
        for (int j = i + 1; j < form.graph.count; ++j) {
            edges += form.graph.IsAdjacent(i, j);
            EXPECT_EQ(boost::edge(static_cast<std::size_t>(i), static_cast<std::size_t>(j), read).second, form.graph.IsAdjacent(i, j))
                << "edge " << i << "-" << j;
        }
    }
    EXPECT_EQ(static_cast<int>(boost::num_edges(read)), edges);
    EXPECT_GT(edges, 0) << "a graph without edges tells little";
}

// The laboratory's model as data: Boost reads its boundary and norm, its points and its edges,
// those the pairs within the distance give.
TEST(LabGraphData, BoostReadsTheTorusAndTheNormOfTheGraphml)
{
    const TLabPairs pairs({40, 7, {TBoundary::Torus, TNorm::Manhattan}});
    TReadGraphml graphml;
    ASSERT_NO_THROW(graphml = ReadGraphml(GraphDataFile(DataOf(pairs, 15), TDataFormat::Graphml)));
    const TReadGraph& read = graphml.graph;
    EXPECT_EQ(graphml.boundary, "torus");
    EXPECT_EQ(graphml.norm, "manhattan");
    EXPECT_EQ(graphml.distance, 15);
    EXPECT_EQ(graphml.points, 40);
    ASSERT_EQ(boost::num_vertices(read), 40u);
    for (std::size_t v = 0; v < 40; ++v) {
        EXPECT_EQ(read[v].x, pairs.Points()[v].x);
        EXPECT_EQ(read[v].y, pairs.Points()[v].y);
    }
    ASSERT_EQ(boost::num_edges(read), pairs.JoinedAt(15));
    for (std::size_t i = 0; i < pairs.JoinedAt(15); ++i)
        EXPECT_TRUE(boost::edge(pairs.Pairs()[i].a, pairs.Pairs()[i].b, read).second) << pairs.Pairs()[i].a << "-" << pairs.Pairs()[i].b;
}

}  // namespace
