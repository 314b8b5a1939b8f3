// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The question a class asks next: from which distance on is a graph of N points usually in one
// piece? For every distance from 1 to 100, many graphs of N points, and how often they hold
// together. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

// The largest seed a sweep of trials may start from: trial t is seeded with seed + t, which must
// not pass the largest seed and wrap.
constexpr unsigned LastSweepSeed(int trials)
{
    return std::numeric_limits<unsigned>::max() - static_cast<unsigned>(trials - 1);
}

struct TSweepRow {
    int points = 0;
    int distance = 0;
    double connectedShare = 0;  // of the trials, the share whose graph is one component
    double meanComponents = 0;
    double meanLargest = 0;     // points in the largest component, on average
};

// The numbers of the C library's rand() after srand(seed), computed here, on a state of its own, so
// that threads draw each trial's points as the window draws its graph's: glibc's additive generator
// over 31 words (each new word the sum of the words 31 and 3 places back, given without its
// lowest bit), its words first filled by the multiplier 16807 modulo 2^31 - 1 and then stepped 310
// times.
class TRandom {
public:
    static constexpr int Words = 31;

    explicit TRandom(unsigned seed)
    {
        SeedWords(seed, state);
        for (int i = 0; i < 10 * Words; ++i)
            Next();
    }

    // The generator's first words, as srand(seed) fills them.
    static void SeedWords(unsigned seed, std::uint32_t* words)
    {
        if (seed == 0)
            seed = 1;  // as the C library takes it
        // The seed as a signed word, as the C library holds it: a seed past 2^31 is negative here.
        std::int32_t word = static_cast<std::int32_t>(seed);
        words[0] = static_cast<std::uint32_t>(word);
        for (int i = 1; i < Words; ++i) {
            // 16807 * word modulo 2^31 - 1, without passing 31 bits.
            const long high = word / 127773, low = word % 127773;
            long next = 16807 * low - 2836 * high;
            if (next < 0)
                next += 2147483647;
            word = static_cast<std::int32_t>(next);
            words[i] = static_cast<std::uint32_t>(word);
        }
    }

    int Next()
    {
        const std::uint32_t value = state[front] + state[rear];
        state[front] = value;
        front = front + 1 == Words ? 0 : front + 1;
        rear = rear + 1 == Words ? 0 : rear + 1;
        return static_cast<int>(value >> 1);
    }

    // In 0 .. n - 1 as the window takes it, the number modulo n.
    std::int32_t Below(std::int32_t n) { return static_cast<std::int32_t>(Next() % n); }

private:
    std::uint32_t state[Words];
    int front = 3, rear = 0;  // the word that takes the sum, and the one 3 places behind it
};

// (int) hypot(dx, dy), as the window truncates a pair's distance, for an offset between two points of
// the grid, read off the squared distance with no floating point.
std::int32_t TruncatedDistance(std::int32_t dx, std::int32_t dy);

// The sweep's rows: for every distance from 1 to 100, as many graphs as trials, each of that many
// points, trial t (from 0) placing its points from seed + t as the window does, so that each trial
// keeps its points as the distance grows and the share can only grow. Each trial reads every
// distance's numbers off one pass, a minimum spanning tree of all its pairs: below 450 points the
// trees of 16 trials at once, one to each lane of the vector units, from it each trial's alone.
// The trials are shared among the calling thread and up to threads - 1 more, whose counts are
// summed as whole numbers, so that any number of threads gives the same rows. A thread that cannot
// be started, or whose memory runs out, leaves its trials to the others; where not even the calling
// thread can hold a trial, the sweep ends with std::bad_alloc. progress, where set, hears from the
// calling thread how many trials are done, at most ten times a second and once at the end.
std::vector<TSweepRow> Sweep(int trials, int points, unsigned seed, int threads = 1,
                             const std::function<void(long long done)>& progress = {});

// The sweep's loops over its trials' lanes and pairs come in two builds: for the architecture's
// baseline, and for AVX2's wider vector units, which the sweep takes where the CPU has them. For tests: makes the
// sweep take path from now on; false, changing nothing, where the CPU lacks it.
enum class TVectorPath { Baseline, Wide };
bool UseVectorPathForTests(TVectorPath path);

// The CPUs this process may run on, as its affinity mask has them.
int UsableCpus();

// A header row, "points,distance,connected_share,mean_components,mean_largest", then a row per
// size and distance, each number the shortest text that reads back as the same double.
void WriteSweepCsv(std::ostream& out, const std::vector<TSweepRow>& rows);
