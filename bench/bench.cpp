// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Measures what a user sees, on the X display in DISPLAY (an Xvfb with a black root that does not
// reset between clients), for the program against the same window written in plain Qt
// (plain_window), and prints a Markdown table:
// - instructions from the start to the first frame, counted by callgrind;
// - start-up: from fork to the window's first frame on the server, found by reading back a pixel
//   of the screen until it is no longer black, and the peak resident memory up to then; the two
//   are started in turn, in a rotating order, STARTS times each;
// - "OK" in-process, from the click to the graph painted, for both in turn, five runs each, and for
//   the program from the button's release (an XTest event) to the new drawing on the server,
//   PRESSES times.
// Measured from inside, both have the benchmark's preload (preload.cpp) loaded into them alike.
//     bench [STARTS [PRESSES]]
// With BENCH_MAX_INSTRUCTION_RATIO set, it fails when the program's instructions to the first frame
// exceed the plain window's by more than that ratio.
// To weigh one change, the start-up of any programs side by side, in the same rotating order:
//     bench compare STARTS PROGRAM...
// where a PROGRAM given as one word with spaces is a command with its arguments.
#include "Clock.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Where every measured window lies: at the design position, with the paint box's panels in it (the
// points come from tests/harness/window_points.sh); the probe pixel is in the middle of the left panel.
constexpr int WindowX = WINDOW_POSITION_X, WindowY = WINDOW_POSITION_Y;
constexpr int PanelsX = WindowX + PAINT_BOX_X, PanelsY = WindowY + PAINT_BOX_Y;
constexpr int PanelsWidth = PANEL_SHIFT + PANEL, PanelsHeight = PANEL;
constexpr int ProbeX = PanelsX + PANEL / 2, ProbeY = PanelsY + PANEL / 2;
constexpr int OkX = WindowX + OK_BUTTON_X, OkY = WindowY + OK_BUTTON_Y;
constexpr long long Second = 1'000'000'000;

struct TScreen {
    Display* display = nullptr;
    Window root = 0;

    std::vector<char> Grab(int x, int y, int width, int height) const
    {
        XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            throw std::runtime_error("cannot read the screen back");
        std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
        XDestroyImage(image);
        return pixels;
    }

    bool Lit() const
    {
        const std::vector<char> pixel = Grab(ProbeX, ProbeY, 1, 1);
        return std::any_of(pixel.begin(), pixel.begin() + 3, [](char c) { return c != 0; });
    }

    // Polls until lit() is wanted, for at most ten seconds; returns the time it became so.
    long long WaitUntil(bool wanted) const
    {
        const long long deadline = MonotonicNanoseconds() + 10 * Second;
        while (Lit() != wanted)
            if (MonotonicNanoseconds() > deadline)
                throw std::runtime_error(wanted ? "no window appeared" : "the screen did not turn black again");
        return MonotonicNanoseconds();
    }
};

std::string preload;  // the preload's path, beside the benchmark

pid_t Launch(const std::vector<std::string>& command, const char* mode, int output)
{
    const pid_t child = fork();
    if (child == 0) {
        dup2(output, STDOUT_FILENO);
        if (mode) {
            setenv("BENCH_MODE", mode, 1);
            setenv("LD_PRELOAD", preload.c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0)
        throw std::runtime_error("fork failed");
    return child;
}

// Ends a child and returns its peak resident memory in KiB.
long Stop(pid_t child)
{
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

struct TStart {
    long long time;  // ns, from fork to the first frame on the server
    long peak;       // KiB
};

TStart StartOnce(const TScreen& screen, const std::vector<std::string>& command)
{
    screen.WaitUntil(false);
    const int null = open("/dev/null", O_WRONLY);
    const long long started = MonotonicNanoseconds();
    const pid_t child = Launch(command, nullptr, null);
    close(null);
    long long shown = 0;
    try {
        shown = screen.WaitUntil(true);
    } catch (...) {
        Stop(child);
        throw;
    }
    return {shown - started, Stop(child)};
}

struct TStats {
    double median, low, high;  // the middle, and the quartiles around it
};

template <class T>
TStats Quartiles(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return static_cast<double>(values[static_cast<std::size_t>(q * (values.size() - 1))]); };
    return {at(0.5), at(0.25), at(0.75)};
}

// "OK" pressed from outside: XTest moves the pointer over the button and presses it; the time
// runs from the release to the moment the panels on the screen differ from before.
std::vector<long long> PressFromOutside(const TScreen& screen, const std::string& program, int presses)
{
    const int null = open("/dev/null", O_WRONLY);
    const pid_t child = Launch({program}, "serve", null);
    close(null);
    std::vector<long long> times;
    try {
        screen.WaitUntil(true);
        XTestFakeMotionEvent(screen.display, -1, OkX, OkY, 0);
        for (int i = -10; i < presses; ++i) {  // the first ten warm up
            const std::vector<char> before = screen.Grab(PanelsX, PanelsY, PanelsWidth, PanelsHeight);
            XTestFakeButtonEvent(screen.display, 1, True, 0);
            XSync(screen.display, False);
            const long long released = MonotonicNanoseconds();
            XTestFakeButtonEvent(screen.display, 1, False, 0);
            XFlush(screen.display);
            const long long deadline = released + 10 * Second;
            while (screen.Grab(PanelsX, PanelsY, PanelsWidth, PanelsHeight) == before)
                if (MonotonicNanoseconds() > deadline)
                    throw std::runtime_error("OK drew nothing new");
            if (i >= 0)
                times.push_back(MonotonicNanoseconds() - released);
        }
    } catch (...) {
        Stop(child);
        throw;
    }
    Stop(child);
    return times;
}

struct TPresses {
    int presses = 0;
    long long median = 0, max = 0;  // ns
};

// "OK" pressed in-process by the preload, which prints the figures.
TPresses PressInProcess(const std::string& program)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = Launch({program}, "ok", pipeFds[1]);
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    TPresses result;
    const std::size_t line = output.find("ok presses");
    if (line == std::string::npos
        || std::sscanf(output.c_str() + line, "ok presses %d median_ns %lld max_ns %lld", &result.presses, &result.median,
                       &result.max) != 3)
        throw std::runtime_error("no in-process OK timings from " + program);
    return result;
}

// "OK" in-process for each program, rounds times in turn: the run whose median is the median of
// the runs', so that one run on a busy moment does not make the figure.
std::vector<TPresses> PressInProcessInTurn(const std::vector<std::string>& programs, int rounds)
{
    std::vector<std::vector<TPresses>> runs(programs.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t k = 0; k < programs.size(); ++k)
            runs[k].push_back(PressInProcess(programs[k]));
    std::vector<TPresses> middle;
    for (std::vector<TPresses>& each : runs) {
        std::sort(each.begin(), each.end(), [](const TPresses& a, const TPresses& b) { return a.median < b.median; });
        middle.push_back(each[each.size() / 2]);
    }
    return middle;
}

// The instructions a program runs from its start to its first frame, counted by callgrind: the
// preload ends it there. The same binary gives nearly the same count from run to run, whatever
// else the machine is doing.
long long InstructionsToFirstFrame(const std::string& program)
{
    std::string path = (std::filesystem::temp_directory_path() / "bench-callgrind-XXXXXX").string();
    const int file = mkstemp(path.data());
    if (file < 0)
        throw std::runtime_error("cannot make a file for callgrind");
    close(file);
    const char* name = path.c_str();
    const int null = open("/dev/null", O_WRONLY);
    const pid_t child = Launch({"valgrind", "-q", "--tool=callgrind", std::string("--callgrind-out-file=") + name, program},
                               "first-frame", null);
    close(null);
    int status = 0;
    waitpid(child, &status, 0);
    long long total = -1;
    if (FILE* out = std::fopen(name, "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, out))
            if (std::sscanf(line, "summary: %lld", &total) == 1 || std::sscanf(line, "totals: %lld", &total) == 1)
                break;
        std::fclose(out);
    }
    unlink(name);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || total < 0)
        throw std::runtime_error("callgrind counted nothing for " + program + " (is valgrind installed?)");
    return total;
}

// Starts the programs in turn, in a rotating order, rounds times each after one start each to
// warm the caches, and returns their start times and peaks.
void StartInTurn(const TScreen& screen, const std::vector<std::vector<std::string>>& commands, int rounds,
                 std::vector<std::vector<long long>>& times, std::vector<std::vector<long>>& peaks)
{
    times.assign(commands.size(), {});
    peaks.assign(commands.size(), {});
    for (const auto& command : commands)
        StartOnce(screen, command);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t k = 0; k < commands.size(); ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(round)) % commands.size();
            const TStart start = StartOnce(screen, commands[which]);
            times[which].push_back(start.time);
            peaks[which].push_back(start.peak);
        }
}

int Compare(const TScreen& screen, int rounds, const std::vector<std::vector<std::string>>& commands)
{
    std::vector<std::vector<long long>> times;
    std::vector<std::vector<long>> peaks;
    StartInTurn(screen, commands, rounds, times, peaks);
    std::printf("| program | start to first frame, median (quartiles) of %d | peak resident memory, median |\n", rounds);
    std::printf("| --- | --- | --- |\n");
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const TStats t = Quartiles(times[k]), m = Quartiles(peaks[k]);
        std::string name;
        for (const std::string& word : commands[k])
            name += (name.empty() ? "" : " ") + word;
        std::printf("| %s | %.2f ms (%.2f-%.2f) | %.0f KiB |\n", name.c_str(), t.median / 1e6, t.low / 1e6,
                    t.high / 1e6, m.median);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string self = argv[0];
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    preload = dir + "libbench_preload.so";
    const bool comparing = argc > 1 && std::strcmp(argv[1], "compare") == 0;
    if (comparing && (argc < 4 || std::atoi(argv[2]) < 1)) {
        std::fprintf(stderr, "bench: compare needs a number of starts and at least one program: bench compare STARTS PROGRAM...\n");
        return 2;
    }
    const int starts = argc > 1 && !comparing ? std::atoi(argv[1]) : 61;
    const int presses = argc > 2 && !comparing ? std::atoi(argv[2]) : 200;
    TScreen screen;
    screen.display = XOpenDisplay(nullptr);
    if (!screen.display) {
        std::fprintf(stderr, "bench: cannot open the display\n");
        return 1;
    }
    screen.root = DefaultRootWindow(screen.display);
    try {
        if (comparing) {
            std::vector<std::vector<std::string>> commands;
            for (int i = 3; i < argc; ++i) {
                const std::string command = argv[i];
                std::vector<std::string> words;
                for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
                    end = command.find(' ', at);
                    words.push_back(command.substr(at, end - at));
                }
                commands.push_back(words);
            }
            const int result = Compare(screen, std::atoi(argv[2]), commands);
            XCloseDisplay(screen.display);
            return result;
        }
        const std::string program = dir + "../graph-components", plain = dir + "plain_window";
        const double instructions[] = {double(InstructionsToFirstFrame(program)), double(InstructionsToFirstFrame(plain))};
        std::vector<std::vector<long long>> times;
        std::vector<std::vector<long>> peaks;
        StartInTurn(screen, {{program}, {plain}}, starts, times, peaks);
        constexpr int OkRounds = 5;
        const std::vector<TPresses> ok = PressInProcessInTurn({program, plain}, OkRounds);
        const std::vector<long long> outside = PressFromOutside(screen, program, presses);
        const TStats release = Quartiles(outside);

        const TStats t[] = {Quartiles(times[0]), Quartiles(times[1])};
        const TStats m[] = {Quartiles(peaks[0]), Quartiles(peaks[1])};
        std::printf("| measure | program | the window in plain Qt | program / plain Qt | goal |\n");
        std::printf("| --- | --- | --- | --- | --- |\n");
        std::printf("| instructions from the start to the first frame (callgrind) | %.2f M | %.2f M | %.3f | at most 1.00 |\n",
                    instructions[0] / 1e6, instructions[1] / 1e6, instructions[0] / instructions[1]);
        std::printf("| start to first frame on the server, median (quartiles) of %d | %.1f ms (%.1f-%.1f) | %.1f ms (%.1f-%.1f) "
                    "| %.2f | at most 1.00 |\n",
                    starts, t[0].median / 1e6, t[0].low / 1e6, t[0].high / 1e6, t[1].median / 1e6, t[1].low / 1e6,
                    t[1].high / 1e6, t[0].median / t[1].median);
        std::printf("| peak resident memory, median of %d | %.0f KiB | %.0f KiB | %.3f | at most 1.00 |\n", starts, m[0].median,
                    m[1].median, m[0].median / m[1].median);
        std::printf("| OK in-process, click to graph painted, 20 points at distance 100, the middle of %d alternating runs of %d presses "
                    "| median %.3f ms, max %.3f ms "
                    "| median %.3f ms, max %.3f ms | %.2f | at most 0.50 |\n",
                    OkRounds, ok[0].presses, ok[0].median / 1e6, ok[0].max / 1e6, ok[1].median / 1e6, ok[1].max / 1e6,
                    double(ok[0].median) / double(ok[1].median));
        std::printf("| OK from the button's release to the new drawing on the server, %d presses | median %.3f ms (%.3f-%.3f), max %.3f ms "
                    "| | | median at most 1.0 ms |\n",
                    presses, release.median / 1e6, release.low / 1e6, release.high / 1e6,
                    *std::max_element(outside.begin(), outside.end()) / 1e6);
        // Instructions repeat from run to run, so CI can hold the program to a bound on them.
        std::fflush(stdout);
        if (const char* bound = std::getenv("BENCH_MAX_INSTRUCTION_RATIO");
            bound && instructions[0] / instructions[1] > std::atof(bound)) {
            std::fprintf(stderr, "bench: the program ran %.3f x the plain window's instructions to its first frame, more than %s x\n",
                         instructions[0] / instructions[1], bound);
            XCloseDisplay(screen.display);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        XCloseDisplay(screen.display);
        return 1;
    }
    XCloseDisplay(screen.display);
    return 0;
}
