// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The random proximity graph: points on a 100 x 100 grid, joined when they lie close enough,
// and the labelling of its connected components. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <ctime>

struct TNeighbour {
    std::int32_t index;
    TNeighbour* next;
};

struct TVertex {
    std::int32_t x;
    std::int32_t y;
    TNeighbour* neighbours;  // head of the list; null for none
};

// Prepends one node to a neighbour list.
void PushNeighbour(TNeighbour*& head, std::int32_t index);

// Seeds the C run time's generator from the calendar time in whole seconds, or from the fixed
// seed where one is set, and returns the seed it used.
unsigned Randomize();
// The seed Randomize would use now, without seeding.
unsigned SeedToCome();

// A pseudo-random integer in 0 .. n - 1; 0, without drawing, when n is 0.
std::int32_t RandomBelow(std::int32_t n);

// From now on Randomize seeds with seed instead of the time, so that the same numbers give the same
// graph; 0 goes back to the time (the C library would take a seed of 0 as 1). Returns the fixed
// seed before, 0 for none.
unsigned SetFixedSeed(unsigned seed);

// For tests: where Randomize reads the time, so that builds within one second can differ, or stay
// the same across seconds; passing null restores std::time. Returns the previous clock.
using TClock = std::time_t (*)();
TClock SetClockForTests(TClock clock);

class TGraph {
public:
    TGraph() = default;
    ~TGraph();
    TGraph(const TGraph&) = delete;
    TGraph& operator=(const TGraph&) = delete;

    // Replaces the whole graph: reseeds through Randomize, scatters count points, joins every pair
    // whose truncated distance is at most distance.
    void Build(std::int32_t count, std::int32_t distance);
    // The same from a seed of the caller's: the same seed places the same points.
    void Build(std::int32_t count, std::int32_t distance, unsigned withSeed);

    std::int32_t Distance(std::int32_t i, std::int32_t j) const;
    void Connect(std::int32_t i, std::int32_t j);
    bool IsAdjacent(std::int32_t i, std::int32_t j) const;

    // Gives every vertex the 0-based number of its component, numbered in ascending order of
    // their smallest vertex, and returns how many components there are. labels needs room for
    // count entries; it is not touched when the graph is empty.
    std::int32_t CountComponents(std::int32_t* labels) const;

    // Depth-first flood fill from v: false, changing nothing, when v already carries a label.
    bool MarkComponent(std::int32_t* labels, std::int32_t v, std::int32_t c) const;

    std::int32_t count = 0;
    TVertex* vertices = nullptr;
    std::int32_t distance = 0;  // what the last Build joined pairs within
    unsigned seed = 0;          // what the last Build seeded with: the same seed builds the same graph

private:
    void Clear();
    // Scatters count points from the generator as it is seeded, and joins them.
    void Scatter(std::int32_t count, std::int32_t distance);
};
