// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The entry: the command line, then either the numbers written with no window and no platform (the
// graph's data, the sweep's CSV), or the application object, for the main window and its message
// loop or for a drawing or the sweep's plot made without a window. An exception that ends the
// program is shown to the user once, in a box or without a window in a line, and the exit code
// says that it failed.
#include "Entry.h"

#include "CommandLine.h"
#include "FieldBounds.h"
#include "FileFormat.h"
#include "Forms.h"
#include "GraphData.h"
#include "Model.h"
#include "Platform.h"
#include "Sweep.h"
#include "SweepPlot.h"
#include "Unit1.h"
#include "WholeFile.h"

#include <QGuiApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>

// The sweep runs every distance the window's field takes, up to its maximum.
static_assert(DistanceBounds.Maximum == LargestDistance, "the sweep's last distance is not the distance field's maximum");

namespace {

// One line on the standard error, after the program's name; a file's name goes out as its bytes.
void Say(const QByteArray& text)
{
    SayPlainly(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// Whether value, where given, lies within minimum and maximum; false, having complained, where not.
bool InBounds(std::optional<int> value, int minimum, int maximum, const char* what)
{
    if (!value || (*value >= minimum && *value <= maximum))
        return true;
    Complain(QStringLiteral("the %1 must be from %2 to %3, not %4").arg(QLatin1String(what)).arg(minimum).arg(maximum).arg(*value));
    return false;
}

// Whether the command line's numbers lie within bounds: the fields' as the design data gives
// them for the window and its drawing, the sweep's for the graph's data and the sweep. Checked
// before any platform starts, so that a number out of range is said as such, display or none.
bool NumbersInBounds(const TCommandLine& options, bool beyondWindow)
{
    if (!InBounds(options.Distance, DistanceBounds.Minimum, DistanceBounds.Maximum, "distance"))
        return false;
    if (beyondWindow) {
        for (const int points : options.SweepPoints)
            if (!InBounds(points, 1, MaxPointsBeyondWindow, "number of points"))
                return false;
        return InBounds(options.Points, 1, MaxPointsBeyondWindow, "number of points");
    }
    if (options.Output && options.Points && (*options.Points < PointsBounds.Minimum || *options.Points > PointsBounds.Maximum)) {
        Say(QStringLiteral("the number of points must be from %1 to %2 for a drawing, as in the window, not %3 (the graph's data "
                           "and the sweep take up to %4)")
                .arg(PointsBounds.Minimum)
                .arg(PointsBounds.Maximum)
                .arg(*options.Points)
                .arg(MaxPointsBeyondWindow)
                .toLocal8Bit());
        return false;
    }
    return InBounds(options.Points, PointsBounds.Minimum, PointsBounds.Maximum, "number of points");
}

void PresetFields(const TCommandLine& options)
{
    Form1->Live = options.Live;
    Form1->PresetNumbers(options.Points, options.Distance);
}

// "cannot write NAME", the standard output named as such.
QByteArray CannotWriteWhat(const QByteArray& path)
{
    return "cannot write " + (path == "-" ? QByteArray("the standard output") : path);
}

// "cannot write NAME: REASON".
void CannotWrite(const QByteArray& path, const std::string& reason)
{
    Say(CannotWriteWhat(path) + ": " + QByteArray::fromStdString(reason));
}

// Writes contents, in format, to the file path names, or to the standard output for "-"; false,
// having said why, where it cannot.
bool WriteOutput(const QByteArray& path, TFileFormat format, const QByteArray& contents)
{
    try {
        if (path == "-")
            WriteStandardOutput(contents);
        else
            WriteWholeFile(path, contents);
        return true;
    } catch (const TFolderRefusesReplace& failure) {
        // The shell's > writes into the file itself, which the folder allows.
        CannotWrite(path, "its folder cannot take the temporary file that replacing it whole needs (" + failure.Message
                              + "); with --output - --format " + std::string(FormatSuffix(format)) + " > "
                              + ShellWord(path).toStdString() + " the same options write into it in place");
        return false;
    } catch (const Exception& failure) {
        CannotWrite(path, failure.Message);
        return false;
    }
}

// Whether a name says nothing of a format because it is not a file's: the standard output, or a
// FIFO, device or terminal.
bool NamesNoFile(const QByteArray& path)
{
    struct stat status {};
    return path == "-" || (stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode));
}

// What a run writes to path: what --format says, else what the name's extension says, else, for
// a name with no extension or none of its own (-, a FIFO), fallback. A format that is not taken,
// or an extension that is another's, is refused, naming what is taken.
std::optional<TFileFormat> ChosenFormat(const TCommandLine& options, const QByteArray& path, TFileFormat fallback,
                                        std::initializer_list<TFileFormat> taken, const QString& refusal)
{
    std::optional<TFileFormat> format = options.Format ? options.Format : FormatOfName(path.toStdString());
    if (!format && (!HasExtension(path.toStdString()) || NamesNoFile(path)))
        format = fallback;
    if (!format || std::find(taken.begin(), taken.end(), *format) == taken.end()) {
        Complain(refusal.arg(QString::fromLocal8Bit(path)));
        return std::nullopt;
    }
    return format;
}

// The graph's data with no window: the graph built from the seed or the clock as "OK" builds it,
// of the fields' first values where no numbers are given.
int WriteGraphData(const TCommandLine& options, const QByteArray& path, TFileFormat format)
{
    TGraph graph;
    graph.Build(options.Points.value_or(PointsBounds.Value), options.Distance.value_or(DistanceBounds.Value));
    std::vector<std::int32_t> labels(static_cast<std::size_t>(graph.count));
    graph.CountComponents(labels.data());
    return WriteOutput(path, format, QByteArray::fromStdString(GraphDataFile(graph, labels.data(), format))) ? 0 : 1;
}

// The sweep of every size asked for, each size's trial t seeded with seed + t; where the standard
// error is a terminal, how far it is.
std::vector<TSweepRow> SweepEverySize(const TCommandLine& options, unsigned seed)
{
    const bool watched = isatty(STDERR_FILENO) != 0;
    const int threads = options.Threads.value_or(UsableCpus());
    std::vector<TSweepRow> rows;
    for (const int points : options.SweepPoints) {
        const std::vector<TSweepRow> size = Sweep(*options.Sweep, points, seed, threads, [&](long long done) {
            if (watched)
                std::fprintf(stderr, "\r%d points: %lld of %d trials", points, done, *options.Sweep);
        });
        if (watched)
            std::fputc('\n', stderr);
        rows.insert(rows.end(), size.begin(), size.end());
    }
    return rows;
}

// "OK" once, and the drawing written as the window saves it; no window is shown.
int WriteDrawing(const QByteArray& path, TFileFormat format)
{
    Form1->DrawNewGraph();
    return WriteOutput(path, format, Form1->DrawingExport->File(format == TFileFormat::Pdf)) ? 0 : 1;
}

// Runs what needs Qt: the window, or without one the drawing or the sweep's plot. rows holds the
// sweep's, where there is one.
int RunWithQt(int argc, char* argv[], const TCommandLine& options, std::optional<TFileFormat> format,
              const std::vector<TSweepRow>& rows, unsigned seed)
{
    const bool headless = options.Output || options.Sweep;
    if (headless) {
        // A file needs no display, and is drawn at scale 1 as the window saves it at 1, whatever
        // the desktop's theme, scale and font resolution.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* desktop : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                    "QT_QPA_PLATFORMTHEME", "QT_FONT_DPI"})
            qunsetenv(desktop);
    }
    TApplication application(argc, argv);
    if (headless)
        application.HeadlessFailure = CannotWriteWhat(options.Output.value_or("-"));
    try {
        Application->Initialize();
        if (options.Sweep)
            return Application->End(
                WriteOutput(options.Output.value_or("-"), *format, SweepPlot(rows, *options.Sweep, seed, format == TFileFormat::Pdf)) ? 0 : 1);
        Application->CreateForm(Form1);
        PresetFields(options);
        if (options.Output)
            return Application->End(WriteDrawing(*options.Output, *format));
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
        return Application->End(1);
    } catch (const std::bad_alloc&) {
        Application->ShowException(Exception("out of memory"));
        // Where memory has run out, taking the window and Qt down could fail in turn.
        EndProcessNow(1);
    } catch (...) {
        // Nothing of a foreign exception is meant for the user: the box says only that it failed.
        Application->ShowException(Exception(""));
        return Application->End(1);
    }
    return Application->End(0);
}

// What a run says where memory runs out before it could say more: "NAME: cannot write FILE: out
// of memory" once the file is known, made beforehand so that saying it allocates nothing.
std::string outOfMemory = "out of memory";

int Run(int argc, char* argv[])
{
    // The name titles the error box and is the X11 window class, whatever the executable is called;
    // the desktop entry's id is the Wayland app id. Both let a desktop match the window to its
    // launcher and icon.
    QCoreApplication::setApplicationName(QStringLiteral("graph-components"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GC_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.graphcomponents.GraphComponents"));
    const TCommandLine options =
        ReadCommandLine(argc, argv, QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    if (options.ExitNow)
        return *options.ExitNow;
    const QByteArray path = options.Output.value_or("-");
    std::optional<TFileFormat> format;
    if (options.Sweep)
        format = ChosenFormat(options, path, TFileFormat::Csv, {TFileFormat::Csv, TFileFormat::Png, TFileFormat::Pdf},
                              QStringLiteral("the sweep writes a .csv, .png or .pdf file, not '%1'"));
    else if (options.Output)
        format = ChosenFormat(options, path, TFileFormat::Png,
                              {TFileFormat::Png, TFileFormat::Pdf, TFileFormat::Csv, TFileFormat::Graphml},
                              QStringLiteral("--output writes a .png, .pdf, .csv or .graphml file, not '%1'"));
    if ((options.Sweep || options.Output) && !format)
        return 1;
    const bool numbers = format == TFileFormat::Csv || format == TFileFormat::Graphml;
    if (!NumbersInBounds(options, options.Sweep || numbers))
        return 1;
    if (options.Seed)
        SetFixedSeed(*options.Seed);
    // A file-size limit is a failure to write like any other ("File too large"), not the end of
    // the program with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options.Output || options.Sweep) {
        SayOnFault(CannotWriteWhat(path));
        outOfMemory = (CannotWriteWhat(path) + ": out of memory").toStdString();
    }

    // The numbers need no window, no platform and no picture.
    if (options.Output && !options.Sweep && numbers)
        return WriteGraphData(options, path, *format);
    std::vector<TSweepRow> rows;
    unsigned seed = options.Seed.value_or(0);
    if (options.Sweep) {
        if (!options.Seed) {
            seed = static_cast<unsigned>(std::time(nullptr));
            seed = std::min(seed, LastSweepSeed(*options.Sweep));
            Say(QStringLiteral("sweep seed %1").arg(seed).toLocal8Bit());
        }
        try {
            rows = SweepEverySize(options, seed);
        } catch (const std::bad_alloc&) {
            CannotWrite(path, "not enough memory for the sweep");
            return 1;
        }
        if (format == TFileFormat::Csv) {
            std::ostringstream csv;
            WriteSweepCsv(csv, rows);
            return WriteOutput(path, TFileFormat::Csv, QByteArray::fromStdString(csv.str())) ? 0 : 1;
        }
    }
    return RunWithQt(argc, argv, options, format, rows, seed);
}

}  // namespace

int RunEntry(int argc, char* argv[])
{
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        SayPlainly(outOfMemory);
        EndProcessNow(1);
    }
}
