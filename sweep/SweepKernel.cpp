// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SweepKernel.h"

#include "Model.h"

#include <immintrin.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

constexpr int Side = GridSide;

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

    static const std::uint8_t* LengthOf() { return Norm == TNorm::Euclid ? TruncatedBySquare() : SameLength.data(); }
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

}  // namespace

// The loops of the trees for one model, as one build compiles them.
struct TModelLoops {
    void (*TreesInLanes)(std::size_t points, std::int16_t* x, std::int16_t* y, std::int16_t* near, std::int16_t* joins);
    std::int16_t (*Nearer)(std::int16_t* near, const std::int16_t* xs, const std::int16_t* ys, std::size_t left, std::int16_t lastX,
                           std::int16_t lastY);
    const std::uint8_t* (*LengthOf)();
};

namespace {

constexpr std::size_t Models = 6;

constexpr std::size_t ModelIndex(TGeometry geometry)
{
    return static_cast<std::size_t>(geometry.boundary) * 3 + static_cast<std::size_t>(geometry.norm);
}

}  // namespace

// The loops as one build compiles them.
struct TLoops {
    void (*Draw)(unsigned seed, std::size_t points, std::uint32_t* words, std::int16_t* x, std::int16_t* y);
    std::size_t (*FirstAt)(const std::int16_t* near, std::size_t left, std::int16_t shortest);
    std::array<TModelLoops, Models> models;  // by ModelIndex
};

namespace {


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

}  // namespace

TTrialBuffers::TTrialBuffers(int points, TGeometry geometry)
    : points(static_cast<std::size_t>(points)), model(ModelIndex(geometry)), inLanes(this->points < AloneFrom), words((344 + 2 * this->points) * Lanes),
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

void TTrialBuffers::Run(unsigned seed, std::size_t count, TTally& tally)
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

// A minimum spanning tree of all pairs of the points of the batch's lane l, by Prim's dense
// pass over the vertices not yet in it: joins[k] the truncated length by which the k-th vertex
// visited joined the tree. The components at a distance D are the runs of this visiting order
// (or of any of Prim's) between tree edges longer than D: Prim's pass, having entered a
// component, takes all of it before any edge longer than D.
[[gnu::noinline]] void TTrialBuffers::SpanningTree(const TLoops& build, const TModelLoops& trees, const std::uint8_t* lengthOf,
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
[[gnu::noinline]] void TTrialBuffers::CountRuns(TTally& tally)  // apart, for a profile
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

bool UseVectorPathForTests(TVectorPath path)
{
    if (path == TVectorPath::Wide && !CpuHasWideUnits())
        return false;
    loops = path == TVectorPath::Wide ? &Wide : &Baseline;
    return true;
}
