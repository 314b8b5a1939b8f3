// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Sweep.h"

#include "Model.h"
#include "Theory.h"

#include <immintrin.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <limits>
#include <numeric>
#include <optional>
#include <system_error>
#include <sstream>
#include <thread>
#include <utility>

namespace {

constexpr int Distances = LargestDistance;
constexpr int Side = GridSide;

// A pair's truncated distance by its squared distance: the largest k with k * k <= dx * dx + dy * dy,
// so that a pair is joined at distance D exactly where dx * dx + dy * dy < (D + 1) * (D + 1).
const std::array<std::uint8_t, 2 * (Side - 1) * (Side - 1) + 1> TruncatedBySquare = [] {
    std::array<std::uint8_t, 2 * (Side - 1) * (Side - 1) + 1> table{};
    int k = 0;
    for (std::size_t squared = 0; squared < table.size(); ++squared) {
        while (static_cast<std::size_t>((k + 1) * (k + 1)) <= squared)
            ++k;
        table[squared] = static_cast<std::uint8_t>(k);
    }
    return table;
}();

// The longest distance on the grid under any norm: its diagonal, corner to corner by the sum of the
// offsets.
constexpr int LongestOnGrid = 2 * (Side - 1);

// A pair's distance by the number the trees compare, for the norms whose number is the distance.
const std::array<std::uint8_t, LongestOnGrid + 1> SameLength = [] {
    std::array<std::uint8_t, LongestOnGrid + 1> table{};
    std::iota(table.begin(), table.end(), std::uint8_t{0});
    return table;
}();

// The number the trees compare for an offset between two points, on a batch's lanes or on one
// trial: one that orders the pairs as their distances do and that fits 16 bits, the squared length
// for the window's distance, else the distance itself; on the torus each offset the shorter way
// round. LengthOf turns it into the distance.
template <TBoundary Boundary, TNorm Norm>
struct TKey {
    // The key into dx; by reference, so that a vector of lanes stays in the caller's registers.
    template <class T>
    [[gnu::always_inline]] static void Of(T& dx, T& dy)
    {
        if constexpr (Boundary == TBoundary::Torus || Norm != TNorm::Euclid) {
            dx = dx < T{} ? static_cast<T>(-dx) : dx;
            dy = dy < T{} ? static_cast<T>(-dy) : dy;
        }
        if constexpr (Boundary == TBoundary::Torus) {
            const T otherX = static_cast<T>(Side - dx), otherY = static_cast<T>(Side - dy);
            dx = otherX < dx ? otherX : dx;
            dy = otherY < dy ? otherY : dy;
        }
        if constexpr (Norm == TNorm::Manhattan)
            dx = static_cast<T>(dx + dy);
        else if constexpr (Norm == TNorm::Chebyshev)
            dx = dx < dy ? dy : dx;
        else
            dx = static_cast<T>(dx * dx + dy * dy);
    }

    static const std::uint8_t* LengthOf() { return Norm == TNorm::Euclid ? TruncatedBySquare.data() : SameLength.data(); }
};

// Trials are drawn in batches, one trial to each lane of the vector units.
constexpr std::size_t Lanes = 16;

// What one thread counts over its trials: whole numbers, which add up the same in any order, and
// from which every distance's numbers follow.
struct TTally {
    long long trials = 0;
    // The edges of the trials' minimum spanning trees, by truncated length: at a distance D a
    // trial has 1 + (its tree's edges longer than D) components.
    std::array<long long, LongestOnGrid + 1> edges{};
    // The trials by the first distance at which they are in one piece; the last place for those
    // that are not at the last distance.
    std::array<long long, Distances + 2> onePieceFrom{};
    // How much the trials' largest components grow, together, at each truncated length (a join of
    // length 0 at the first distance), from 1 point.
    std::array<long long, LongestOnGrid + 1> largestGrows{};

    // A join of two components by an edge of the given length, the largest component growing from
    // before to after points (two points on one place of the grid are joined from the first
    // distance).
    void Joined(std::size_t length, std::size_t before, std::size_t after)
    {
        ++edges[length];
        largestGrows[std::max<std::size_t>(length, 1)] += static_cast<long long>(after - before);
    }

    // A trial whose longest join has the given length, where it is in one piece.
    void OnePieceFrom(std::size_t longest) { ++onePieceFrom[std::clamp<std::size_t>(longest, 1, Distances + 1)]; }

    void Add(const TTally& other)
    {
        trials += other.trials;
        for (std::size_t i = 0; i < edges.size(); ++i)
            edges[i] += other.edges[i];
        for (std::size_t d = 0; d < onePieceFrom.size(); ++d)
            onePieceFrom[d] += other.onePieceFrom[d];
        for (std::size_t i = 0; i < largestGrows.size(); ++i)
            largestGrows[i] += other.largestGrows[i];
    }

    // A row a distance, the sums over the trials divided by their number.
    std::vector<TSweepRow> Rows(int points, const std::array<double, LargestDistance + 1>& expectedIsolated) const
    {
        // The edges longer than each distance, from the longest down.
        std::array<long long, LongestOnGrid + 2> longer{};
        for (std::size_t i = edges.size(); i-- > 0;)
            longer[i] = longer[i + 1] + edges[i];
        std::vector<TSweepRow> rows;
        const double n = static_cast<double>(trials);
        long long connected = 0, largest = trials;
        for (std::size_t d = 1; d <= Distances; ++d) {
            connected += onePieceFrom[d];
            largest += largestGrows[d];
            const long long components = trials + longer[d + 1];
            rows.push_back({points, static_cast<int>(d), static_cast<double>(connected) / n, static_cast<double>(components) / n,
                            static_cast<double>(largest) / n, trials, connected, expectedIsolated[d]});
        }
        return rows;
    }
};

// The loops over a batch's lanes and over a trial's vertices, each written once and compiled once
// for the architecture's baseline and once for AVX2's wider units.

// The points of a batch of trials, trial l of it seeded with seed + l, as TRandom draws them, the
// generator's words of all lanes laid out row by row: the 31 words the seed fills, the 3 that the
// first sums read again, then each word the sum of those 31 and 3 places back; the numbers given
// are the words from the 344th, without their lowest bit. Point i of lane l goes to
// x[i * Lanes + l] and y[i * Lanes + l].
[[gnu::always_inline]] inline void DrawBody(unsigned seed, std::size_t points, std::uint32_t* __restrict words, std::int16_t* __restrict x,
                                            std::int16_t* __restrict y)
{
    constexpr std::size_t First = 344;
    constexpr std::int64_t Modulus = 2147483647;
    for (std::size_t l = 0; l < Lanes; ++l) {
        const unsigned own = seed + static_cast<unsigned>(l);
        words[l] = own == 0 ? 1 : own;  // a seed of 0 is taken as 1, as the C library takes it
    }
    // Each word 16807 times the one before, modulo 2^31 - 1, the one before read as the C library
    // holds it, a signed word (a seed past 2^31 is negative): the product's high bits added to
    // its low 31 (2^31 is 1 modulo 2^31 - 1), brought into 0 .. 2^31 - 2.
    for (std::size_t row = 1; row < TRandom::Words; ++row)
        for (std::size_t l = 0; l < Lanes; ++l) {
            const std::int64_t product = 16807 * static_cast<std::int64_t>(static_cast<std::int32_t>(words[(row - 1) * Lanes + l]));
            std::int64_t word = (product & Modulus) + (product >> 31);
            word += word < 0 ? Modulus : 0;
            word -= word >= Modulus ? Modulus : 0;
            words[row * Lanes + l] = static_cast<std::uint32_t>(word);
        }
    for (std::size_t i = TRandom::Words * Lanes; i < (TRandom::Words + 3) * Lanes; ++i)
        words[i] = words[i - TRandom::Words * Lanes];
    for (std::size_t i = (TRandom::Words + 3) * Lanes; i < (First + 2 * points) * Lanes; ++i)
        words[i] = words[i - TRandom::Words * Lanes] + words[i - 3 * Lanes];
    for (std::size_t i = 0; i < points; ++i)
        for (std::size_t l = 0; l < Lanes; ++l) {
            x[i * Lanes + l] = static_cast<std::int16_t>((words[(First + 2 * i) * Lanes + l] >> 1) % Side);
            y[i * Lanes + l] = static_cast<std::int16_t>((words[(First + 2 * i + 1) * Lanes + l] >> 1) % Side);
        }
}

// Numbers for the lanes of a batch that one of the vector units' registers holds, 8 on the
// baseline's units, 16 on AVX2's, and their moves from and to memory.
typedef std::int16_t TEightLanes __attribute__((vector_size(16)));
typedef std::int16_t TSixteenLanes __attribute__((vector_size(32)));

template <class TPart>
[[gnu::always_inline]] inline void Load(TPart& lanes, const std::int16_t* from)
{
    std::memcpy(&lanes, from, sizeof lanes);
}

template <class TPart>
[[gnu::always_inline]] inline void Store(std::int16_t* to, const TPart& lanes)
{
    std::memcpy(to, &lanes, sizeof lanes);
}

// Minimum spanning trees of all pairs of a batch's trials, one to a lane, by Prim's dense pass, the
// points laid out as DrawBody lays them: joins[k * Lanes + l] the key (TKey) of the length by which
// the k-th vertex lane l visits joined its tree (the components at every distance follow from any of Prim's
// visiting orders, as TTrials::SpanningTree says). Every lane takes one vertex a step, so that the vertices
// not yet in the trees are the first left places of every lane: the vertex a lane takes is
// replaced by its last such. The lanes go a TPart to a register.
template <class TPart, class TKey>
[[gnu::always_inline]] inline void TreesInLanesBody(std::size_t points, std::int16_t* __restrict x, std::int16_t* __restrict y,
                                                    std::int16_t* __restrict near, std::int16_t* __restrict joins)
{
    constexpr std::size_t Width = sizeof(TPart) / sizeof(std::int16_t), Parts = Lanes / Width;
    constexpr std::int16_t Far = std::numeric_limits<std::int16_t>::max();
    std::fill(near, near + points * Lanes, Far);
    std::size_t left = points - 1;
    TPart lastX[Parts], lastY[Parts];
    for (std::size_t p = 0; p < Parts; ++p) {
        Load(lastX[p], x + left * Lanes + p * Width);
        Load(lastY[p], y + left * Lanes + p * Width);
    }
    for (std::size_t k = 1; k < points; ++k, --left) {
        TPart shortest[Parts], nearestX[Parts], nearestY[Parts], nearest[Parts];
        for (std::size_t p = 0; p < Parts; ++p) {
            shortest[p] = Far - TPart{};
            nearestX[p] = nearestY[p] = nearest[p] = TPart{};
        }
        TPart at{};
        for (std::size_t i = 0; i < left; ++i, at += 1)
            for (std::size_t p = 0; p < Parts; ++p) {
                const std::size_t place = i * Lanes + p * Width;
                TPart xi, yi, ni;
                Load(xi, x + place);
                Load(yi, y + place);
                Load(ni, near + place);
                TPart key = xi - lastX[p], dy = yi - lastY[p];
                TKey::Of(key, dy);
                ni = key < ni ? key : ni;
                Store(near + place, ni);
                const auto closer = ni < shortest[p];
                shortest[p] = closer ? ni : shortest[p];
                nearestX[p] = closer ? xi : nearestX[p];
                nearestY[p] = closer ? yi : nearestY[p];
                nearest[p] = closer ? at : nearest[p];
            }
        const std::size_t last = (left - 1) * Lanes;
        for (std::size_t p = 0; p < Parts; ++p) {
            Store(joins + k * Lanes + p * Width, shortest[p]);
            lastX[p] = nearestX[p];
            lastY[p] = nearestY[p];
            for (std::size_t w = 0; w < Width; ++w) {
                const std::size_t l = p * Width + w, taken = static_cast<std::size_t>(nearest[p][w]) * Lanes + l;
                x[taken] = x[last + l];
                y[taken] = y[last + l];
                near[taken] = near[last + l];
            }
        }
    }
}

// One step of Prim's pass over the vertices left: each one's distance to the tree (its key) made the
// nearer of what it was and its distance to the vertex last taken, and the shortest of them
// returned.
template <class TKey>
[[gnu::always_inline]] inline std::int16_t NearerBody(std::int16_t* near, const std::int16_t* xs, const std::int16_t* ys, std::size_t left,
                                                     std::int16_t lastX, std::int16_t lastY)
{
    std::int16_t shortest = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < left; ++i) {
        auto key = static_cast<std::int16_t>(xs[i] - lastX), dy = static_cast<std::int16_t>(ys[i] - lastY);
        TKey::Of(key, dy);
        near[i] = std::min(near[i], key);
        shortest = std::min(shortest, near[i]);
    }
    return shortest;
}

// The first of the vertices left at the shortest distance, a block of them compared at a time:
// near has room for a block past the vertices left, and the first block with a hit holds the first
// vertex at the shortest distance before any place past them.
std::size_t BaselineFirstAt(const std::int16_t* near, std::size_t, std::int16_t shortest)
{
    const __m128i wanted = _mm_set1_epi16(shortest);
    for (std::size_t i = 0;; i += 8)
        if (const unsigned hits = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(near + i)), wanted))))
            return i + static_cast<unsigned>(__builtin_ctz(hits)) / 2;
}

[[gnu::target("avx2")]] std::size_t WideFirstAt(const std::int16_t* near, std::size_t, std::int16_t shortest)
{
    const __m256i wanted = _mm256_set1_epi16(shortest);
    for (std::size_t i = 0;; i += 16)
        if (const unsigned hits = static_cast<unsigned>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(near + i)), wanted))))
            return i + static_cast<unsigned>(__builtin_ctz(hits)) / 2;
}

// The block FirstAt compares at a time on the widest units.
constexpr std::size_t FirstAtBlock = 16;

// The loops of the trees for one model, as one build compiles them.
struct TModelLoops {
    void (*TreesInLanes)(std::size_t points, std::int16_t* x, std::int16_t* y, std::int16_t* near, std::int16_t* joins);
    std::int16_t (*Nearer)(std::int16_t* near, const std::int16_t* xs, const std::int16_t* ys, std::size_t left, std::int16_t lastX,
                           std::int16_t lastY);
    const std::uint8_t* (*LengthOf)();
};

constexpr std::size_t Models = 6;

constexpr std::size_t ModelIndex(TSweepModel model)
{
    return static_cast<std::size_t>(model.boundary) * 3 + static_cast<std::size_t>(model.norm);
}

// The loops as one build compiles them.
struct TLoops {
    void (*Draw)(unsigned seed, std::size_t points, std::uint32_t* words, std::int16_t* x, std::int16_t* y);
    std::size_t (*FirstAt)(const std::int16_t* near, std::size_t left, std::int16_t shortest);
    std::array<TModelLoops, Models> models;  // by ModelIndex
};

#define GC_LOOPS(attributes, name, part)                                                                                                     \
    attributes void name##Draw(unsigned seed, std::size_t points, std::uint32_t* words, std::int16_t* x, std::int16_t* y)               \
    {                                                                                                                                   \
        DrawBody(seed, points, words, x, y);                                                                                            \
    }                                                                                                                                   \
    template <TBoundary Boundary, TNorm Norm>                                                                                           \
    attributes void name##TreesInLanes(std::size_t points, std::int16_t* x, std::int16_t* y, std::int16_t* near, std::int16_t* joins) \
    {                                                                                                                                   \
        TreesInLanesBody<part, TKey<Boundary, Norm>>(points, x, y, near, joins);                                                        \
    }                                                                                                                                   \
    template <TBoundary Boundary, TNorm Norm>                                                                                           \
    attributes std::int16_t name##Nearer(std::int16_t* near, const std::int16_t* xs, const std::int16_t* ys, std::size_t left,          \
                                         std::int16_t lastX, std::int16_t lastY)                                                        \
    {                                                                                                                                   \
        return NearerBody<TKey<Boundary, Norm>>(near, xs, ys, left, lastX, lastY);                                                      \
    }                                                                                                                                   \
    template <TBoundary Boundary, TNorm Norm>                                                                                           \
    constexpr TModelLoops name##Model{name##TreesInLanes<Boundary, Norm>, name##Nearer<Boundary, Norm>, TKey<Boundary, Norm>::LengthOf}; \
    constexpr TLoops name{name##Draw,                                                                                                   \
                          name##FirstAt,                                                                                                \
                          {name##Model<TBoundary::Square, TNorm::Euclid>, name##Model<TBoundary::Square, TNorm::Manhattan>,               \
                           name##Model<TBoundary::Square, TNorm::Chebyshev>, name##Model<TBoundary::Torus, TNorm::Euclid>,                \
                           name##Model<TBoundary::Torus, TNorm::Manhattan>, name##Model<TBoundary::Torus, TNorm::Chebyshev>}};
GC_LOOPS(, Baseline, TEightLanes)
GC_LOOPS([[gnu::target("avx2")]], Wide, TSixteenLanes)
#undef GC_LOOPS

bool CpuHasWideUnits()
{
    __builtin_cpu_init();  // where this runs before the C runtime's own look at the CPU
    return __builtin_cpu_supports("avx2");
}

// The wide units' build where the CPU has them, unless a test says otherwise.
std::atomic<const TLoops*> loops{CpuHasWideUnits() ? &Wide : &Baseline};

// The size from which a trial's tree is the quicker found alone than in a batch's lanes: about where
// a batch's points and distances (3 numbers of 2 bytes a point and lane) outgrow the first level
// of the cache.
constexpr std::size_t AloneFrom = 450;

// One thread's work on a batch of trials at a time, its buffers kept from batch to batch.
class TTrials {
public:
    TTrials(int points, TSweepModel model)
        : points(static_cast<std::size_t>(points)), model(ModelIndex(model)), inLanes(this->points < AloneFrom), words((344 + 2 * this->points) * Lanes),
          x(Lanes * this->points), y(Lanes * this->points), joins(this->points), byLength(this->points), runStart(this->points),
          runEnd(this->points)
    {
        if (inLanes) {
            near.resize(Lanes * this->points);
            laneJoins.resize(Lanes * this->points);
        } else {
            leftX.resize(this->points);
            leftY.resize(this->points);
            near.resize(this->points + FirstAtBlock);
        }
    }

    // Counts the graphs of trials seed .. seed + count - 1 (count at most Lanes), one a distance,
    // into tally.
    void Run(unsigned seed, std::size_t count, TTally& tally)
    {
        const TLoops& build = *loops.load(std::memory_order_relaxed);
        const TModelLoops& trees = build.models[model];
        const std::uint8_t* lengthOf = trees.LengthOf();
        build.Draw(seed, points, words.data(), x.data(), y.data());
        if (inLanes)
            trees.TreesInLanes(points, x.data(), y.data(), near.data(), laneJoins.data());
        for (std::size_t l = 0; l < count; ++l) {
            if (inLanes) {
                for (std::size_t k = 1; k < points; ++k)
                    joins[k] = lengthOf[static_cast<std::size_t>(laneJoins[k * Lanes + l])];
            } else {
                SpanningTree(build, trees, lengthOf, l);
            }
            CountRuns(tally);
        }
    }

private:
    // A minimum spanning tree of all pairs of the points of the batch's lane l, by Prim's dense
    // pass over the vertices not yet in it: joins[k] the truncated length by which the k-th vertex
    // visited joined the tree. The components at a distance D are the runs of this visiting order
    // (or of any of Prim's) between tree edges longer than D: Prim's pass, having entered a
    // component, takes all of it before any edge longer than D.
    [[gnu::noinline]] void SpanningTree(const TLoops& build, const TModelLoops& trees, const std::uint8_t* lengthOf,
                                        std::size_t l)  // apart, for a profile
    {
        // The vertices not yet in the tree, each with its squared distance to the nearest vertex
        // in it.
        for (std::size_t i = 0; i < points; ++i) {
            leftX[i] = x[i * Lanes + l];
            leftY[i] = y[i * Lanes + l];
        }
        std::fill(near.begin(), near.end(), std::numeric_limits<std::int16_t>::max());
        std::size_t left = points - 1;
        std::int16_t lastX = leftX[left], lastY = leftY[left];
        for (std::size_t k = 1; k < points; ++k) {
            const std::int16_t shortest = trees.Nearer(near.data(), leftX.data(), leftY.data(), left, lastX, lastY);
            const std::size_t nearest = build.FirstAt(near.data(), left, shortest);
            joins[k] = lengthOf[static_cast<std::size_t>(shortest)];
            lastX = leftX[nearest];
            lastY = leftY[nearest];
            --left;
            leftX[nearest] = leftX[left];
            leftY[nearest] = leftY[left];
            near[nearest] = near[left];
        }
    }

    // Every distance's numbers from the lengths the tree's vertices joined by, counted into tally:
    // the runs of the visiting order merged across each join, in order of length; the trial is in
    // one piece from its longest join on, and its largest component is the longest run.
    [[gnu::noinline]] void CountRuns(TTally& tally)  // apart, for a profile
    {
        ++tally.trials;
        if (points == 1)
            return tally.OnePieceFrom(0);
        // The joins in order of length, by counting.
        std::fill(from.begin(), from.end(), std::uint16_t{0});
        std::size_t longest = 0;
        for (std::size_t k = 1; k < points; ++k) {
            ++from[joins[k] + 1u];
            longest = std::max<std::size_t>(longest, joins[k]);
        }
        std::partial_sum(from.data(), from.data() + longest + 2, from.data());
        for (std::size_t k = 1; k < points; ++k)
            byLength[from[joins[k]]++] = static_cast<std::uint16_t>(k);
        tally.OnePieceFrom(longest);
        // Each run's far end at its first place, and its first place at its far end.
        std::iota(runEnd.begin(), runEnd.end(), std::uint16_t{0});
        std::iota(runStart.begin(), runStart.end(), std::uint16_t{0});
        std::size_t run = 1;
        for (std::size_t next = 0; next + 1 < points; ++next) {
            const std::size_t k = byLength[next];
            const std::uint16_t first = runStart[k - 1], last = runEnd[k];
            runEnd[first] = last;
            runStart[last] = first;
            const std::size_t longer = std::max<std::size_t>(run, last - first + 1u);
            tally.Joined(joins[k], run, longer);
            run = longer;
        }
    }

    std::size_t points;
    std::size_t model;                 // by ModelIndex
    bool inLanes;                      // the batch's trees found together, in its lanes
    std::vector<std::uint32_t> words;  // the batch's generators
    std::vector<std::int16_t> x, y;    // the batch's points, point by point, a lane for each trial
    // Prim's passes, and the runs of their visiting orders
    std::vector<std::int16_t> near, laneJoins, leftX, leftY;
    std::vector<std::uint8_t> joins;
    std::vector<std::uint16_t> byLength, runStart, runEnd;
    std::array<std::uint16_t, LongestOnGrid + 2> from{};
};

// What the threads of one sweep share: the trials handed out and done, the counts of the runs
// finished, in the trials' order, and the runs that a thread could not finish for want of memory.
struct TSharedTrials {
    int trials = 0, points = 0, run = 1;
    unsigned seed = 0;
    TSweepModel model;
    const std::atomic<bool>* stop = nullptr;
    std::atomic<int> next{0};
    std::atomic<long long> done{0};
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;  // the threads started that have not yet ended
    // The counts of trials 0 .. prefixEnd - 1, and of the runs finished past them, by first trial,
    // each with its last.
    TTally prefix;
    int prefixEnd = 0;
    std::map<int, std::pair<int, TTally>> waiting;
    std::vector<std::pair<int, int>> unfinished;  // [first, last) of each; room kept for one a thread

    bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }

    // Counts the run of trials first to last: into the prefix where it follows it, with the runs
    // waiting that then follow; else it waits. Counts nothing where its place cannot be had.
    void Finished(int first, int last, const TTally& counts)
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (first != prefixEnd) {
            waiting.emplace(first, std::make_pair(last, counts));
            return;
        }
        prefix.Add(counts);
        prefixEnd = last;
        for (auto after = waiting.begin(); after != waiting.end() && after->first == prefixEnd; after = waiting.erase(after)) {
            prefix.Add(after->second.second);
            prefixEnd = after->second.first;
        }
    }

    TTally Prefix()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return prefix;
    }
};

// Runs trials first to last (not included) on trials, and counts them once they are all done, so
// that a run cut short, by a stop or by memory, counts nothing.
void RunWhole(TSharedTrials& shared, TTrials& trials, int first, int last)
{
    TTally run;
    for (int t = first; t < last; t += static_cast<int>(Lanes)) {
        if (shared.Stopped())
            return;
        trials.Run(shared.seed + static_cast<unsigned>(t), std::min<std::size_t>(Lanes, static_cast<std::size_t>(last - t)), run);
    }
    shared.Finished(first, last, run);
    shared.done += last - first;
}

// Takes runs of trials while any are left and the sweep goes on, and counts them; between, where
// set, is called after each run. Where memory runs out, the run under way is left to the calling
// thread and the std::bad_alloc goes on.
void Work(TSharedTrials& shared, TTrials& trials, const std::function<void()>& between)
{
    for (int first; !shared.Stopped() && (first = shared.next.fetch_add(shared.run)) < shared.trials;) {
        const int last = std::min(shared.trials, first + shared.run);
        try {
            RunWhole(shared, trials, first, last);
        } catch (const std::bad_alloc&) {
            const std::lock_guard<std::mutex> guard(shared.lock);
            shared.unfinished.emplace_back(first, last);
            throw;
        }
        if (between)
            between();
    }
}

}  // namespace

std::int32_t TruncatedDistance(std::int32_t dx, std::int32_t dy)
{
    return TruncatedBySquare[static_cast<std::size_t>(dx * dx + dy * dy)];
}

std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, int threads, const std::function<void(long long)>& progress)
{
    TSweepOptions options;
    options.threads = threads;
    options.progress = progress;
    return Sweep(trials, points, seed, options);
}

std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, const TSweepOptions& options)
{
    TSharedTrials shared;
    shared.trials = trials;
    shared.points = points;
    shared.seed = seed;
    shared.model = options.model;
    shared.stop = options.stop;
    const int threads = std::max(1, std::min(options.threads, trials));
    // Trials are handed out in runs, each counted apart and added in the trials' order under a
    // lock: where their trees are found in a batch's lanes, whole batches, as many as keep the
    // lock's share of the time small (a trial of few points takes well under a microsecond) while
    // every thread gets about eight runs; else a few trials, few enough that every thread gets
    // some and that threads that run at different speeds end together.
    constexpr int Batch = static_cast<int>(Lanes);
    if (static_cast<std::size_t>(points) < AloneFrom) {
        shared.run = std::clamp(trials / (threads * 8), 1, 64 * Batch);
        shared.run -= shared.run > Batch ? shared.run % Batch : 0;
    } else {
        shared.run = std::clamp(trials / (threads * 16), 1, Batch);
    }
    shared.unfinished.reserve(static_cast<std::size_t>(threads));
    // The model's expected lonely points, worked out by the calling thread once the others are at
    // work.
    std::array<double, LargestDistance + 1> expected{};
    const auto rows = [&](const TTally& counts) { return counts.trials == 0 ? std::vector<TSweepRow>{} : counts.Rows(points, expected); };

    // The calling thread is one of the threads; the others are started as far as the system lets
    // them (a limit on processes or on memory refuses a thread), and the sweep runs on those it got.
    const auto worker = [&shared] {
        try {
            TTrials trials(shared.points, shared.model);
            Work(shared, trials, {});
        } catch (const std::bad_alloc&) {
            // What this thread could not finish is left to the calling thread.
        }
        const std::lock_guard<std::mutex> guard(shared.lock);
        if (--shared.running == 0)
            shared.ended.notify_one();
    };
    std::vector<std::thread> workers;
    try {
        workers.reserve(static_cast<std::size_t>(threads - 1));
        for (int w = 1; w < threads; ++w) {
            {
                const std::lock_guard<std::mutex> guard(shared.lock);
                ++shared.running;
            }
            try {
                workers.emplace_back(worker);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(shared.lock);
                --shared.running;
                throw;
            }
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }

    // Where its memory cannot be had here, it is tried again once the other threads have ended.
    bool expectedKnown = false;
    try {
        expected = ExpectedIsolated(points, options.model.boundary, options.model.norm);
        expectedKnown = true;
    } catch (const std::bad_alloc&) {
    }
    const auto tell = [&] {
        if (options.progress)
            options.progress(shared.done);
        // The rows so far need memory of their own; where it cannot be had they wait for the next time.
        if (options.partial && expectedKnown) {
            std::vector<TSweepRow> so;
            try {
                so = rows(shared.Prefix());
            } catch (const std::bad_alloc&) {
                return;
            }
            options.partial(so);
        }
    };
    const auto report = [&tell, last = std::chrono::steady_clock::now()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= std::chrono::milliseconds(100)) {
            last = now;
            tell();
        }
    };
    std::optional<TTrials> trial;
    try {
        trial.emplace(points, options.model);
        Work(shared, *trial, report);
    } catch (const std::bad_alloc&) {
        // Tried again below, once the other threads have ended and given back their memory.
    }
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(shared.lock);
            if (shared.ended.wait_for(guard, std::chrono::milliseconds(100), [&] { return shared.running == 0; }))
                break;
        }
        tell();
    }
    for (std::thread& thread : workers)
        thread.join();
    if (!expectedKnown) {
        expected = ExpectedIsolated(points, options.model.boundary, options.model.norm);
        expectedKnown = true;
    }
    // What no thread could finish, and what none took; where even that cannot be had, the
    // std::bad_alloc ends the sweep.
    if (!shared.Stopped()) {
        if (!trial)
            trial.emplace(points, options.model);
        for (const auto& [first, last] : shared.unfinished)
            RunWhole(shared, *trial, first, last);
        Work(shared, *trial, report);
    }
    tell();
    return rows(shared.Prefix());
}

bool UseVectorPathForTests(TVectorPath path)
{
    if (path == TVectorPath::Wide && !CpuHasWideUnits())
        return false;
    loops = path == TVectorPath::Wide ? &Wide : &Baseline;
    return true;
}

int UsableCpus()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&cpus));
}

void WriteSweepCsv(std::ostream& out, const std::vector<TSweepRow>& rows)
{
    const auto number = [&out](double value) {
        char text[32];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value);
        out.write(text, end - text);
    };
    out << "points,distance,connected_share,mean_components,mean_largest,connected_low,connected_high,expected_isolated\n";
    for (const TSweepRow& row : rows) {
        const TInterval sure = WilsonInterval(row.connected, row.trials);
        out << row.points << ',' << row.distance;
        for (const double value : {row.connectedShare, row.meanComponents, row.meanLargest, sure.low, sure.high, row.expectedIsolated}) {
            out << ',';
            number(value);
        }
        out << '\n';
    }
}

std::string SweepCsvFile(const std::vector<TSweepRow>& rows)
{
    // A stream whose memory runs out sets its bad bit and writes no more: told so, it throws instead.
    std::ostringstream csv;
    csv.exceptions(std::ios::badbit);
    WriteSweepCsv(csv, rows);
    return csv.str();
}
