// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SweepRun.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <numeric>
#include <utility>

namespace {

// A trial's cost by its size, about: a tree over all its pairs.
double TrialCost(int points)
{
    // The cast comes first so that the square is taken in double and cannot overflow an int. The
    // constant outweighs the square for small sizes: 10 points cost 1100, 1000 points 1001000.
    return static_cast<double>(points) * points + 1000;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view word)
{
    // A word of spaces alone ends empty. The result is a view into the caller's text, so it lasts
    // no longer than that text.
    while (!word.empty() && IsSpace(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && IsSpace(word.back()))
        word.remove_suffix(1);
    return word;
}

}  // namespace

std::variant<std::vector<int>, TSizesRefusal> ReadSweepSizes(std::string_view text)
{
    std::vector<int> sizes;
    if (Trimmed(text).empty())
        return sizes;
    // A comma at the very end still leads to one more round, with from at text.size(): the word is
    // then empty, so "10," is refused.
    for (std::size_t from = 0;;) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view word = Trimmed(text.substr(from, comma - from));
        // A sign is taken as Qt's and the C library's readers of numbers take it.
        const std::string_view digits = word.starts_with('+') ? word.substr(1) : word;
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars takes no plus itself, so one is cut off above and a second, as in "++5", is
        // refused here. The check of end refuses "10x", which would otherwise read as 10; a number
        // too long for an int sets error and counts as NotANumber, not OutOfRange.
        if (digits.empty() || digits.starts_with("+") || error != std::errc() || end != digits.data() + digits.size())
            return TSizesRefusal{TSizesRefusal::TKind::NotANumber, std::string(word)};
        if (value < 1 || value > MaxPointsBeyondWindow)
            return TSizesRefusal{TSizesRefusal::TKind::OutOfRange, std::string(word), value};
        // Values are compared, not words, so "10,+10" is refused as Twice.
        if (std::find(sizes.begin(), sizes.end(), value) != sizes.end())
            return TSizesRefusal{TSizesRefusal::TKind::Twice, std::string(word), value};
        sizes.push_back(value);
        if (comma == text.size())
            return sizes;
        from = comma + 1;
    }
}

void SweepEverySize(const TSweepAsked& asked, const TSizesHeard& heard, const std::atomic<bool>* stop)
{
    for (const int points : asked.sizes) {
        // Looked at between sizes only; within a size Sweep has the same flag through
        // options.stop.
        if (stop && *stop)
            return;
        TSweepOptions options;
        options.threads = asked.threads;
        options.geometry = asked.geometry;
        options.stop = stop;
        if (heard.progress)
            options.progress = [&](long long trials) { heard.progress(points, trials); };
        options.partial = heard.partial;
        const std::vector<TSweepRow> rows = Sweep(asked.trials, points, asked.seed, options);
        if (heard.sizeDone)
            heard.sizeDone(points, rows);
    }
}

TSweepRun::TSweepRun(TSweepAsked asked) : asked(std::move(asked)), thread([this] { Run(); }) {}

TSweepRun::~TSweepRun()
{
    // Set before waiting, or the destructor would last until every size is done.
    stop = true;
    Wait();
}

void TSweepRun::Wait()
{
    // A thread can be joined only once; the check lets the destructor wait again after a caller's
    // Wait.
    if (thread.joinable())
        thread.join();
}

TSweepRun::TState TSweepRun::State() const
{
    const std::lock_guard<std::mutex> guard(lock);
    // Copied under the lock, so rows and counts belong to one moment.
    TState state{rowsDone, trialsDone, workDone, finished, outOfMemory};
    state.rows.insert(state.rows.end(), underWay.begin(), underWay.end());
    return state;
}

void TSweepRun::Run()
{
    // The whole work, by which progress is divided. With sizes 10 and 100 at 10 trials each it is
    // 11000 + 110000 = 121000, so the first size ends at about 0.09 of the work, though half the
    // trials are done.
    const double all = std::accumulate(asked.sizes.begin(), asked.sizes.end(), 0.0,
                                       [&](double sum, int points) { return sum + TrialCost(points) * asked.trials; });
    double before = 0;  // the work of the sizes done, and their trials
    long long trialsBefore = 0;
    try {
        // The hooks are made within the try: a hook may need memory of its own.
        TSizesHeard heard;
        heard.progress = [&](int points, long long trials) {
            const std::lock_guard<std::mutex> guard(lock);
            trialsDone = trialsBefore + trials;
            workDone = (before + TrialCost(points) * static_cast<double>(trials)) / all;
        };
        // The sweep's threads are still at work here: memory that runs out for a copy only leaves the
        // rows shown as they were.
        heard.partial = [&](const std::vector<TSweepRow>& rows) {
            const std::lock_guard<std::mutex> guard(lock);
            try {
                underWay = rows;
            } catch (const std::bad_alloc&) {
            }
        };
        heard.sizeDone = [&](int points, const std::vector<TSweepRow>& rows) {
            const std::lock_guard<std::mutex> guard(lock);
            try {
                rowsDone.insert(rowsDone.end(), rows.begin(), rows.end());
            } catch (const std::bad_alloc&) {
                // Caught here, the exception does not end the loop, so stop does, before the next
                // size.
                outOfMemory = true;
                stop = true;
            }
            // Under the same lock as the insertion above, so State never shows a size both as done
            // and as under way.
            underWay.clear();
            before += TrialCost(points) * asked.trials;
            trialsBefore += asked.trials;
            workDone = before / all;
        };
        SweepEverySize(asked, heard, &stop);
    } catch (const std::bad_alloc&) {
        const std::lock_guard<std::mutex> guard(lock);
        // The rows of the sizes already done stay readable.
        underWay.clear();
        outOfMemory = true;
    }
    // Reached after a full sweep, a stop or a lack of memory alike, once the rows no longer
    // change.
    const std::lock_guard<std::mutex> guard(lock);
    finished = true;
}
