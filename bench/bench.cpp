// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Starts the program and the floor window alternately and compares them on the same display: time
// from start to the first paint and peak resident memory, as medians over many starts; then the
// time from "OK" to the paint box painted. Prints a Markdown table.
//     bench [STARTS]
#include "Clock.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TRun {
    long long startToPaint = 0;  // ns
    long peakResident = 0;       // KiB
    std::string output;
};

// Runs a program with BENCH_MODE=mode and reads what it prints.
TRun Start(const std::string& program, const char* mode)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const long long started = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("BENCH_MODE", mode, 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    TRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    long long painted = 0;
    if (std::sscanf(run.output.c_str(), "painted %lld", &painted) != 1)
        throw std::runtime_error(program + " did not report its first paint");
    run.startToPaint = painted - started;
    run.peakResident = usage.ru_maxrss;
    return run;
}

template <class T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string self = argv[0];
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    const int starts = argc > 1 ? std::atoi(argv[1]) : 41;
    try {
        std::vector<long long> appTimes, floorTimes;
        std::vector<long> appMemory, floorMemory;
        Start(dir + "bench_window", "startup");  // warm the caches for both
        Start(dir + "floor_window", "startup");
        for (int i = 0; i < starts; ++i) {
            const TRun app = Start(dir + "bench_window", "startup");
            const TRun floor = Start(dir + "floor_window", "startup");
            appTimes.push_back(app.startToPaint);
            floorTimes.push_back(floor.startToPaint);
            appMemory.push_back(app.peakResident);
            floorMemory.push_back(floor.peakResident);
        }
        const TRun ok = Start(dir + "bench_window", "ok");
        int presses = 0;
        long long okMedian = 0, okMax = 0;
        const std::size_t line = ok.output.find("ok presses");
        if (line == std::string::npos
            || std::sscanf(ok.output.c_str() + line, "ok presses %d median_ns %lld max_ns %lld", &presses, &okMedian, &okMax) != 3)
            throw std::runtime_error("no OK timings");

        const double appStart = Median(appTimes) / 1e6, floorStart = Median(floorTimes) / 1e6;
        const long appPeak = Median(appMemory), floorPeak = Median(floorMemory);
        std::printf("| measure | program | floor window | ratio | goal |\n");
        std::printf("| --- | --- | --- | --- | --- |\n");
        std::printf("| start to first paint, median of %d | %.1f ms | %.1f ms | %.2f | at most 1.15 |\n", starts,
                    appStart, floorStart, appStart / floorStart);
        std::printf("| peak resident memory, median of %d | %ld KiB | %ld KiB | %.2f | at most 1.15 |\n", starts,
                    appPeak, floorPeak, static_cast<double>(appPeak) / static_cast<double>(floorPeak));
        std::printf("| OK to paint box painted, 20 points at distance 100, %d presses | median %.3f ms, max %.3f ms | | | median under 1 ms |\n",
                    presses, okMedian / 1e6, okMax / 1e6);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
