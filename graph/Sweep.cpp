// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Sweep.h"

#include "Model.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <limits>
#include <numeric>
#include <optional>
#include <system_error>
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

// The longest truncated distance on the grid, across its diagonal.
constexpr int LongestOnGrid = TruncatedBySquare.back();


struct TPair {
    std::int32_t a, b;
};

// What one thread counts over its trials, per distance: whole numbers, which add up the same in
// any order.
struct TTally {
    std::array<long long, Distances + 1> connected{}, components{}, largest{};

    // A trial in pieces pieces at distance d, the largest of largest points.
    void Count(int d, int pieces, int largestPiece)
    {
        components[d] += pieces;
        largest[d] += largestPiece;
    }

    // A trial of points in one piece from distance d to the last.
    void OnePieceFrom(int d, int points)
    {
        for (; d <= Distances; ++d) {
            ++connected[d];
            ++components[d];
            largest[d] += points;
        }
    }

    void Add(const TTally& other)
    {
        for (int d = 1; d <= Distances; ++d) {
            connected[d] += other.connected[d];
            components[d] += other.components[d];
            largest[d] += other.largest[d];
        }
    }
};

// One trial's work, its buffers kept from trial to trial.
// One step of Prim's pass over the vertices left: each one's squared distance to the tree made
// the nearer of what it was and its distance to the vertex last taken, and the shortest of them
// returned. A loop the compiler gives to vector units, compiled once for the architecture's
// baseline and once for AVX2's wider units.
[[gnu::always_inline]] inline int NearerStepBody(int* near, const int* xs, const int* ys, std::size_t left, int lastX, int lastY)
{
    int shortest = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < left; ++i) {
        const int dx = xs[i] - lastX, dy = ys[i] - lastY;
        near[i] = std::min(near[i], dx * dx + dy * dy);
        shortest = std::min(shortest, near[i]);
    }
    return shortest;
}

int NearerStepBaseline(int* near, const int* xs, const int* ys, std::size_t left, int lastX, int lastY)
{
    return NearerStepBody(near, xs, ys, left, lastX, lastY);
}

[[gnu::target("avx2")]] int NearerStepWide(int* near, const int* xs, const int* ys, std::size_t left, int lastX, int lastY)
{
    return NearerStepBody(near, xs, ys, left, lastX, lastY);
}

bool CpuHasWideUnits()
{
    __builtin_cpu_init();  // where this runs before the C runtime's own look at the CPU
    return __builtin_cpu_supports("avx2");
}

// How the sweep finds a trial's components: Prim's step, and the size from which the pairs in
// order of distance are the quicker (RunByPairs) than the spanning tree (RunByTree). With the wide
// units the tree is the quicker at every size the sweep takes.
struct TMethod {
    int (*NearerStep)(int* near, const int* xs, const int* ys, std::size_t left, int lastX, int lastY);
    int TreeBelow;
};
constexpr TMethod Baseline{NearerStepBaseline, 850};
constexpr TMethod Wide{NearerStepWide, MaxPointsBeyondWindow + 1};

// The wide one where the CPU has its units, unless a test says otherwise.
std::atomic<const TMethod*> method{CpuHasWideUnits() ? &Wide : &Baseline};

class TTrial {
public:
    explicit TTrial(int points)
        : points(points), x(static_cast<std::size_t>(points)), y(static_cast<std::size_t>(points)),
          parent(static_cast<std::size_t>(points)), size(static_cast<std::size_t>(points))
    {
    }

    // Counts trial seed's graphs, one a distance, into tally.
    void Run(unsigned seed, TTally& tally)
    {
        Draw(seed);
        const TMethod& how = *method.load(std::memory_order_relaxed);
        if (points < how.TreeBelow)
            RunByTree(how.NearerStep, tally);
        else
            RunByPairs(tally);
    }

private:
    // The trial's points, as TRandom draws them, its words laid out in a row: the 31 words the
    // seed fills, the 3 that the first sums read again, then each word the sum of those 31 and 3
    // places back; the numbers given are the words from the 344th, without their lowest bit.
    void Draw(unsigned seed)
    {
        constexpr std::size_t First = 344;
        words.resize(First + 2 * x.size());
        TRandom::SeedWords(seed, words.data());
        for (std::size_t i = 31; i < 34; ++i)
            words[i] = words[i - 31];
        for (std::size_t i = 34; i < words.size(); ++i)
            words[i] = words[i - 31] + words[i - 3];
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = static_cast<int>((words[First + 2 * i] >> 1) % Side);
            y[i] = static_cast<int>((words[First + 2 * i + 1] >> 1) % Side);
        }
    }

    // The components at every distance from a minimum spanning tree of all pairs, found by Prim's
    // dense pass. The components at a distance D are the runs of the tree's visiting order between
    // tree edges longer than D: Prim's pass, having entered a component, takes all of it before any
    // edge longer than D. So there are 1 + (the tree's edges longer than D) of them, the trial is in
    // one piece where the longest is within D, and the largest is the longest run.
    void RunByTree(int (*nearerStep)(int*, const int*, const int*, std::size_t, int, int), TTally& tally)
    {
        // Prim's pass: the vertices not yet in the tree, each with its squared distance to the
        // nearest vertex in it; the length each vertex joins the tree by, in visiting order.
        const std::size_t n = x.size();
        std::vector<int>& leftX = parent;
        std::vector<int>& leftY = size;
        near.assign(n, std::numeric_limits<int>::max());
        joins.resize(n);
        std::copy(x.begin(), x.end(), leftX.begin());
        std::copy(y.begin(), y.end(), leftY.begin());
        std::size_t left = n - 1;
        int lastX = leftX[left], lastY = leftY[left];
        for (std::size_t k = 1; k < n; ++k) {
            const int shortest = nearerStep(near.data(), leftX.data(), leftY.data(), left, lastX, lastY);
            std::size_t nearest = 0;
            while (near[nearest] != shortest)
                ++nearest;
            joins[k] = TruncatedBySquare[static_cast<std::size_t>(shortest)];
            lastX = leftX[nearest];
            lastY = leftY[nearest];
            --left;
            leftX[nearest] = leftX[left];
            leftY[nearest] = leftY[left];
            near[nearest] = near[left];
        }
        CountRuns(tally);
    }

    // Every distance's numbers from the lengths the tree's vertices joined by: the runs of the
    // visiting order merged across each join as the distance reaches its length.
    void CountRuns(TTally& tally)
    {
        const std::size_t n = x.size();
        // The joins in order of length, by counting.
        std::array<int, LongestOnGrid + 2> from{};
        for (std::size_t k = 1; k < n; ++k)
            ++from[static_cast<std::size_t>(joins[k]) + 1];
        std::partial_sum(from.begin(), from.end(), from.begin());
        byLength.resize(n);
        for (std::size_t k = 1; k < n; ++k)
            byLength[static_cast<std::size_t>(from[static_cast<std::size_t>(joins[k])]++)] = static_cast<int>(k);
        // Each run's far end at its first place, and its first place at its far end.
        std::vector<int>& runEnd = parent;
        std::vector<int>& runStart = size;
        std::iota(runEnd.begin(), runEnd.end(), 0);
        std::iota(runStart.begin(), runStart.end(), 0);
        int pieces = points, longest = 1;
        std::size_t next = 0;
        for (int d = 0; d <= Distances; ++d) {
            for (; next + 1 < n && joins[static_cast<std::size_t>(byLength[next])] <= d; ++next) {
                const auto k = static_cast<std::size_t>(byLength[next]);
                const int first = runStart[k - 1], last = runEnd[k];
                runEnd[static_cast<std::size_t>(first)] = last;
                runStart[static_cast<std::size_t>(last)] = first;
                longest = std::max(longest, last - first + 1);
                --pieces;
            }
            if (d == 0)
                continue;  // two points on one place of the grid are joined from the first distance
            if (pieces == 1)
                return tally.OnePieceFrom(d, points);
            tally.Count(d, pieces, longest);
        }
    }

    // The components at every distance from the pairs in order of distance, joined by a
    // union-find, as far as the distance at which the trial is in one piece; the pairs come from a
    // grid of cells, stage by stage (the sizes this serves, from 850 points, are beyond the few
    // points at which every pair would be the quicker).
    void RunByPairs(TTally& tally)
    {
        std::iota(parent.begin(), parent.end(), 0);
        std::fill(size.begin(), size.end(), 1);
        components = points;
        largest = 1;
        for (auto& bucket : buckets)
            bucket.clear();
        // The stages of the grid: the pairs up to each distance are found once the last stage's
        // pairs are joined and the trial is not yet one piece.
        int found = -1;  // pairs of a truncated distance up to this are in the buckets
        for (int d = 1; d <= Distances; ++d) {
            if (d > found)
                found = Collect(found, std::min(Distances, 2 * d + 3));
            for (const TPair& pair : buckets[static_cast<std::size_t>(d)])
                Join(pair.a, pair.b);
            if (d == 1)
                for (const TPair& pair : buckets[0])
                    Join(pair.a, pair.b);
            if (components == 1)
                return tally.OnePieceFrom(d, points);
            tally.Count(d, components, largest);
        }
    }

    // Puts into the buckets the pairs whose truncated distance lies in (from, to], and returns to.
    int Collect(int from, int to)
    {
        const auto add = [&](int a, int b) {
            const int dx = x[static_cast<std::size_t>(a)] - x[static_cast<std::size_t>(b)];
            const int dy = y[static_cast<std::size_t>(a)] - y[static_cast<std::size_t>(b)];
            const int k = TruncatedDistance(dx, dy);
            if (k > from && k <= to)
                buckets[static_cast<std::size_t>(k)].push_back({a, b});
        };
        if (to >= Side / 2) {
            to = Distances;
            for (int a = 0; a < points; ++a)
                for (int b = a + 1; b < points; ++b)
                    add(a, b);
            return to;  // every pair that counts is in
        }
        // Cells to + 1 wide: two points of a pair no longer than to lie in one cell or in two
        // that touch, side or corner.
        const int cell = to + 1, across = (Side + cell - 1) / cell;
        start.assign(static_cast<std::size_t>(across * across + 1), 0);
        const auto cellOf = [&](int v) {
            return y[static_cast<std::size_t>(v)] / cell * across + x[static_cast<std::size_t>(v)] / cell;
        };
        for (int v = 0; v < points; ++v)
            ++start[static_cast<std::size_t>(cellOf(v) + 1)];
        std::partial_sum(start.begin(), start.end(), start.begin());
        order.resize(static_cast<std::size_t>(points));
        std::vector<int> next(start.begin(), start.end() - 1);
        for (int v = 0; v < points; ++v)
            order[static_cast<std::size_t>(next[static_cast<std::size_t>(cellOf(v))]++)] = v;
        for (int cy = 0; cy < across; ++cy)
            for (int cx = 0; cx < across; ++cx) {
                const int here = cy * across + cx;
                for (int i = start[static_cast<std::size_t>(here)]; i < start[static_cast<std::size_t>(here + 1)]; ++i) {
                    const int a = order[static_cast<std::size_t>(i)];
                    for (int j = i + 1; j < start[static_cast<std::size_t>(here + 1)]; ++j)
                        add(a, order[static_cast<std::size_t>(j)]);
                    // The neighbours after this cell, each pair of cells once.
                    for (const auto& [ox, oy] : {std::pair{1, 0}, std::pair{-1, 1}, std::pair{0, 1}, std::pair{1, 1}}) {
                        const int nx = cx + ox, ny = cy + oy;
                        if (nx < 0 || nx >= across || ny >= across)
                            continue;
                        const int there = ny * across + nx;
                        for (int j = start[static_cast<std::size_t>(there)]; j < start[static_cast<std::size_t>(there + 1)]; ++j)
                            add(a, order[static_cast<std::size_t>(j)]);
                    }
                }
            }
        return to;
    }

    int Find(int v)
    {
        while (parent[static_cast<std::size_t>(v)] != v) {
            parent[static_cast<std::size_t>(v)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
            v = parent[static_cast<std::size_t>(v)];
        }
        return v;
    }

    void Join(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        if (a == b)
            return;
        if (size[static_cast<std::size_t>(a)] < size[static_cast<std::size_t>(b)])
            std::swap(a, b);
        parent[static_cast<std::size_t>(b)] = a;
        size[static_cast<std::size_t>(a)] += size[static_cast<std::size_t>(b)];
        largest = std::max(largest, size[static_cast<std::size_t>(a)]);
        --components;
    }

    int points;
    std::vector<int> x, y, parent, size, start, order;
    std::vector<int> near, joins, byLength;  // the tree's pass
    std::vector<std::uint32_t> words;        // the generator's
    std::array<std::vector<TPair>, Distances + 1> buckets;
    int components = 0, largest = 0;
};

// What the threads of one sweep share: the trials handed out and done, the counts of the runs
// finished, and the runs that a thread could not finish for want of memory.
struct TSharedTrials {
    int trials = 0, points = 0, run = 1;
    unsigned seed = 0;
    std::atomic<int> next{0};
    std::atomic<long long> done{0};
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;  // the threads started that have not yet ended
    TTally total;
    std::vector<std::pair<int, int>> unfinished;  // [first, last) of each; room kept for one a thread
};

// Runs trials first to last (not included) on trial, and counts them into counted once they are all
// done, so that a run cut short counts nothing.
void RunWhole(TSharedTrials& shared, TTrial& trial, int first, int last, TTally& counted)
{
    TTally run;
    for (int t = first; t < last; ++t)
        trial.Run(shared.seed + static_cast<unsigned>(t), run);
    counted.Add(run);
    shared.done += last - first;
}

// Takes runs of trials while any are left and counts them into counted; between, where set, is
// called after each run. Where memory runs out, the run under way is left to the calling thread
// and the std::bad_alloc goes on.
void Work(TSharedTrials& shared, TTrial& trial, TTally& counted, const std::function<void()>& between)
{
    for (int first; (first = shared.next.fetch_add(shared.run)) < shared.trials;) {
        const int last = std::min(shared.trials, first + shared.run);
        try {
            RunWhole(shared, trial, first, last, counted);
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
    TSharedTrials shared;
    shared.trials = trials;
    shared.points = points;
    shared.seed = seed;
    threads = std::max(1, std::min(threads, trials));
    // Trials are handed out in runs of a few, few enough that every thread gets some and that
    // threads that run at different speeds end together.
    shared.run = std::clamp(trials / (threads * 16), 1, 16);
    shared.unfinished.reserve(static_cast<std::size_t>(threads));

    // The calling thread is one of the threads; the others are started as far as the system lets
    // them (a limit on processes or on memory refuses a thread), and the sweep runs on those it got.
    const auto worker = [&shared] {
        TTally counted;
        try {
            TTrial trial(shared.points);
            Work(shared, trial, counted, {});
        } catch (const std::bad_alloc&) {
            // What this thread could not finish is left to the calling thread.
        }
        const std::lock_guard<std::mutex> guard(shared.lock);
        shared.total.Add(counted);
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

    const auto report = [&progress, &shared, last = std::chrono::steady_clock::now()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (progress && now - last >= std::chrono::milliseconds(100)) {
            last = now;
            progress(shared.done);
        }
    };
    TTally counted;
    std::optional<TTrial> trial;
    try {
        trial.emplace(points);
        Work(shared, *trial, counted, report);
    } catch (const std::bad_alloc&) {
        // Tried again below, once the other threads have ended and given back their memory.
    }
    {
        std::unique_lock<std::mutex> guard(shared.lock);
        while (!shared.ended.wait_for(guard, std::chrono::milliseconds(100), [&] { return shared.running == 0; }))
            if (progress)
                progress(shared.done);
    }
    for (std::thread& thread : workers)
        thread.join();
    // What no thread could finish, and what none took; where even that cannot be had, the
    // std::bad_alloc ends the sweep.
    if (!trial)
        trial.emplace(points);
    for (const auto& [first, last] : shared.unfinished)
        RunWhole(shared, *trial, first, last, counted);
    Work(shared, *trial, counted, report);
    if (progress)
        progress(shared.done);

    shared.total.Add(counted);
    std::vector<TSweepRow> rows;
    const double n = trials;
    for (int d = 1; d <= Distances; ++d)
        rows.push_back({points, d, shared.total.connected[d] / n, shared.total.components[d] / n, shared.total.largest[d] / n});
    return rows;
}

bool UseVectorPathForTests(TVectorPath path)
{
    if (path == TVectorPath::Wide && !CpuHasWideUnits())
        return false;
    method = path == TVectorPath::Wide ? &Wide : &Baseline;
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
    out << "points,distance,connected_share,mean_components,mean_largest\n";
    for (const TSweepRow& row : rows) {
        out << row.points << ',' << row.distance << ',';
        number(row.connectedShare);
        out << ',';
        number(row.meanComponents);
        out << ',';
        number(row.meanLargest);
        out << '\n';
    }
}
