// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Unit2.h"

#include "Model.h"

#include <cmath>
#include <cstdlib>

namespace {

std::time_t CalendarTime()
{
    return std::time(nullptr);
}

// Null is never stored here, because SetClockForTests puts CalendarTime in its place, so
// SeedToCome calls the pointer without a check.
TClock Clock = CalendarTime;
unsigned FixedSeed = 0;

}  // namespace

unsigned SetFixedSeed(unsigned seed)
{
    const unsigned previous = FixedSeed;
    FixedSeed = seed;
    return previous;
}

TClock SetClockForTests(TClock clock)
{
    const TClock previous = Clock;
    Clock = clock ? clock : CalendarTime;
    return previous;
}

unsigned SeedToCome()
{
    return FixedSeed != 0 ? FixedSeed : static_cast<unsigned>(Clock());
}

unsigned Randomize()
{
    // The seed is read once and kept, so the value returned is the one used even if the clock
    // moves on to the next second in between.
    const unsigned seed = SeedToCome();
    std::srand(seed);
    return seed;
}

std::int32_t RandomBelow(std::int32_t n)
{
    // Without this the remainder below would divide by zero.
    if (n == 0)
        return 0;
    // std::rand is never negative, so the signed remainder lies in 0 .. n - 1.
    return static_cast<std::int32_t>(std::rand() % n);
}

void PushNeighbour(TNeighbour*& head, std::int32_t index)
{
    head = new TNeighbour{index, head};
}

TGraph::~TGraph()
{
    Clear();
}

// Connect gives an edge a node in each end's list, so freeing list by list releases each node
// once. Leaving null and zero behind makes a second call harmless.
void TGraph::Clear()
{
    for (std::int32_t i = 0; i < count; ++i) {
        TNeighbour* node = vertices[i].neighbours;
        while (node) {
            TNeighbour* next = node->next;
            delete node;
            node = next;
        }
    }
    delete[] vertices;
    vertices = nullptr;
    count = 0;
}

void TGraph::Build(std::int32_t newCount, std::int32_t newDistance)
{
    Clear();
    seed = Randomize();
    Scatter(newCount, newDistance);
}

void TGraph::Build(std::int32_t newCount, std::int32_t newDistance, unsigned withSeed)
{
    Clear();
    // The caller's seed goes straight to the generator, so a fixed seed has no effect here.
    std::srand(withSeed);
    seed = withSeed;
    Scatter(newCount, newDistance);
}

void TGraph::Scatter(std::int32_t newCount, std::int32_t newDistance)
{
    distance = newDistance;

    // The array is in place, with empty lists, before count says it exists, so that a failed
    // allocation further on leaves a graph the destructor can release.
    vertices = new TVertex[newCount]{};
    count = newCount;
    // Drawing x before y, vertex by vertex, is part of what a seed means: another order would give
    // another graph. Points may share a position.
    for (std::int32_t i = 0; i < count; ++i) {
        vertices[i].x = RandomBelow(GridSide);
        vertices[i].y = RandomBelow(GridSide);
    }

    // Pairs are examined in ascending order and nodes go to the head, so every list reads in
    // strictly decreasing vertex order.
    for (std::int32_t i = 0; i < count; ++i)
        for (std::int32_t j = i + 1; j < count; ++j)
            if (Distance(i, j) <= distance)
                Connect(i, j);
}

std::int32_t TGraph::Distance(std::int32_t i, std::int32_t j) const
{
    const std::int32_t dx = vertices[i].x - vertices[j].x;
    const std::int32_t dy = vertices[i].y - vertices[j].y;
    // The cast drops the fraction: offsets 7 and 8 give 10.63, hence 10, and the pair is joined at
    // distance 10.
    return static_cast<std::int32_t>(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
}

void TGraph::Connect(std::int32_t i, std::int32_t j)
{
    PushNeighbour(vertices[i].neighbours, j);
    PushNeighbour(vertices[j].neighbours, i);
}

bool TGraph::IsAdjacent(std::int32_t i, std::int32_t j) const
{
    for (const TNeighbour* node = vertices[i].neighbours; node; node = node->next)
        if (node->index == j)
            return true;
    return false;
}

std::int32_t TGraph::CountComponents(std::int32_t* labels) const
{
    // Every label must be -1 before the first fill, since MarkComponent takes any other value as
    // already visited.
    for (std::int32_t v = 0; v < count; ++v)
        labels[v] = -1;
    std::int32_t k = 0;
    // With edges 0-2 and 1-3 among four vertices, v = 0 labels 0 and 2 with 0, v = 1 labels 1 and
    // 3 with 1, the last two are refused, and k ends at 2.
    for (std::int32_t v = 0; v < count; ++v)
        if (MarkComponent(labels, v, k))
            ++k;
    return k;
}

bool TGraph::MarkComponent(std::int32_t* labels, std::int32_t v, std::int32_t c) const
{
    if (labels[v] != -1)
        return false;
    // Set before the recursion, because each neighbour's list leads back to v and the calls would
    // otherwise never end.
    labels[v] = c;
    for (const TNeighbour* node = vertices[v].neighbours; node; node = node->next)
        MarkComponent(labels, node->index, c);
    return true;
}
