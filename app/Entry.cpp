// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The entry: the command line's request, then a function for each mode: the window and its message
// loop, or without a window the drawing, the graph's data, or the sweep's table or plot. The data
// and the table need no platform. An exception that ends the program is shown to the user once,
// in a box or without a window in a line, and the exit code says that it failed.
#include "Entry.h"

#include "CommandLine.h"
#include "FieldBounds.h"
#include "FileFormat.h"
#include "Forms.h"
#include "GraphData.h"
#include "LabDrawing.h"
#include "LabWindow.h"
#include "Laboratory.h"
#include "Model.h"
#include "Diagnostics.h"
#include "Sweep.h"
#include "SweepCsv.h"
#include "SweepPlot.h"
#include "SweepRun.h"
#include "Unit1.h"
#include "WholeFile.h"

#include <QGuiApplication>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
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

// Runs body with the application object made: for the window, or without one (headless) for a
// file drawn as the window saves it at scale 1, whatever the desktop's theme, scale and font
// resolution, and needing no display. Returns body's exit code, or 1 where an exception ended it,
// shown once.
int WithApplication(int argc, char* argv[], bool headless, const QByteArray& path, const std::function<int()>& body)
{
    if (headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own event loop, not GLib's: where memory runs out as a thread starts, GLib's
        // complaint about it allocates in turn and recurses until the thread's stack is gone.
        qputenv("QT_NO_GLIB", "1");
        for (const char* desktop : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                    "QT_QPA_PLATFORMTHEME", "QT_FONT_DPI"})
            qunsetenv(desktop);
    }
    TApplication application(argc, argv);
    // Qt's own texts in Russian, as every word of the program is, whatever the user's locale.
    application.QtCatalogue = QStringLiteral("qtbase_ru");
    if (headless)
        application.HeadlessFailure = CannotWriteWhat(path);
    try {
        Application->Initialize();
        return Application->End(body());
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
}

// The laboratory's model as the command line gives it, its own start where it says nothing, the
// seed as "OK" would take it.
std::pair<TLabModel, int> LabStart(const TRequest& request)
{
    const TLabModel model{request.Points.value_or(TLabModel{}.points), request.Seed.value_or(SeedToCome()), request.Geometry};
    return {model, request.Distance.value_or(LabStartDistance)};
}

// The main window, its fields preset, until it is closed; with --lab, the laboratory beside it,
// preset instead. The drawing's menu opens the laboratory at the main window's seed where it has
// drawn a graph, else at the one "OK" would take.
int RunWindow(int argc, char* argv[], const TRequest& request)
{
    return WithApplication(argc, argv, false, request.Output, [&] {
        Application->CreateForm(Form1);
        Form1->Live = request.Live;
        Form1->DrawingMenu->AddCommand(QStringLiteral("Лаборатория…"), QKeySequence(Qt::CTRL | Qt::Key_L), [] {
            TLabModel start;
            start.seed = Form1->labels ? Form1->graph.seed : SeedToCome();
            OpenLaboratory(*Form1, start, LabStartDistance);
        });
        if (request.Lab) {
            // Once the main window is shown, which Run does.
            QTimer::singleShot(0, Form1, [start = LabStart(request)] { OpenLaboratory(*Form1, start.first, start.second); });
        } else {
            Form1->PresetNumbers(request.Points, request.Distance);
        }
        Application->Run();
        return 0;
    });
}

// The laboratory's drawing, as it saves it; no window is shown.
int WriteLabDrawing(int argc, char* argv[], const TRequest& request)
{
    return WithApplication(argc, argv, true, request.Output, [&] {
        const auto [model, distance] = LabStart(request);
        const TLabPairs pairs(model);
        return WriteOutput(request.Output, request.Format, LabFile(pairs, distance, request.Format)) ? 0 : 1;
    });
}

// "OK" once, and the drawing written as the window saves it; no window is shown.
int WriteDrawing(int argc, char* argv[], const TRequest& request)
{
    return WithApplication(argc, argv, true, request.Output, [&] {
        Application->CreateForm(Form1);
        Form1->PresetNumbers(request.Points, request.Distance);
        Form1->DrawNewGraph();
        return WriteOutput(request.Output, request.Format, Form1->DrawingMenu->File(request.Format)) ? 0 : 1;
    });
}

// The graph's data with no window: the graph built from the seed or the clock as "OK" builds it,
// of the fields' first values where no numbers are given.
int WriteGraphData(const TRequest& request)
{
    const TDataFormat format = request.Format == TFileFormat::Graphml ? TDataFormat::Graphml : TDataFormat::Csv;
    if (request.Lab || request.Geometry != TGeometry{}) {
        const auto [model, distance] = LabStart(request);
        const std::string data = GraphDataFile(DataOf(TLabPairs(model), distance), format);
        return WriteOutput(request.Output, request.Format, QByteArray::fromStdString(data)) ? 0 : 1;
    }
    TGraph graph;
    graph.Build(request.Points.value_or(PointsBounds.Value), request.Distance.value_or(DistanceBounds.Value));
    std::vector<std::int32_t> labels(static_cast<std::size_t>(graph.count));
    graph.CountComponents(labels.data());
    return WriteOutput(request.Output, request.Format, QByteArray::fromStdString(GraphDataFile(graph, labels.data(), format))) ? 0 : 1;
}

// The seed a sweep starts from: the one asked for, else the clock's, said on the standard error.
unsigned SweepSeed(const TRequest& request)
{
    if (request.Seed)
        return *request.Seed;
    const unsigned seed = std::min(static_cast<unsigned>(std::time(nullptr)), LastSweepSeed(request.Trials));
    Say(QStringLiteral("sweep seed %1").arg(seed).toLocal8Bit());
    return seed;
}

// The sweep of every size asked for; where the standard error is a terminal, how far it is. Empty,
// having said why, where the sweep's memory cannot be had.
std::optional<std::vector<TSweepRow>> RowsOfEverySize(const TRequest& request, unsigned seed)
{
    const bool watched = isatty(STDERR_FILENO) != 0;
    const TSweepAsked asked{request.Sizes, request.Trials, seed, request.Geometry, request.Threads.value_or(UsableCpus())};
    std::vector<TSweepRow> rows;
    try {
        TSizesHeard heard;
        if (watched)
            heard.progress = [&](int points, long long done) { std::fprintf(stderr, "\r%d points: %lld of %d trials", points, done, request.Trials); };
        heard.sizeDone = [&](int, const std::vector<TSweepRow>& size) {
            if (watched)
                std::fputc('\n', stderr);
            rows.insert(rows.end(), size.begin(), size.end());
        };
        SweepEverySize(asked, heard);
    } catch (const std::bad_alloc&) {
        CannotWrite(request.Output, "not enough memory for the sweep");
        return std::nullopt;
    }
    return rows;
}

// The sweep's table, with no platform.
int WriteSweepTable(const TRequest& request)
{
    const std::optional<std::vector<TSweepRow>> rows = RowsOfEverySize(request, SweepSeed(request));
    if (!rows)
        return 1;
    return WriteOutput(request.Output, TFileFormat::Csv, QByteArray::fromStdString(SweepCsvFile(*rows))) ? 0 : 1;
}

// The sweep's plot: the sweep first, then the plot drawn with no window.
int WriteSweepPlot(int argc, char* argv[], const TRequest& request)
{
    const unsigned seed = SweepSeed(request);
    const std::optional<std::vector<TSweepRow>> rows = RowsOfEverySize(request, seed);
    if (!rows)
        return 1;
    return WithApplication(argc, argv, true, request.Output, [&] {
        const TSweepAxis axis = request.Scaled ? TSweepAxis::Scaled : request.Neighbours ? TSweepAxis::Neighbours : TSweepAxis::Distance;
        const TSweepPlot plot{*rows, seed, request.Geometry, axis, std::nullopt};
        return WriteOutput(request.Output, request.Format, SweepPlotFile(plot, request.Format)) ? 0 : 1;
    });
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
    const TRequest request = ReadCommandLine(argc, argv, QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    if (request.ExitNow)
        return *request.ExitNow;
    // A seed is the main window's, or, where the laboratory is asked for, the laboratory's alone.
    if (request.Seed && !(request.Lab && request.Mode == TRunMode::Window))
        SetFixedSeed(*request.Seed);
    // A file-size limit is a failure to write like any other ("File too large"), not the end of
    // the program with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (request.Mode != TRunMode::Window) {
        SayOnFault(CannotWriteWhat(request.Output));
        outOfMemory = (CannotWriteWhat(request.Output) + ": out of memory").toStdString();
    }
    switch (request.Mode) {
    case TRunMode::Window:
        return RunWindow(argc, argv, request);
    case TRunMode::Drawing:
        return WriteDrawing(argc, argv, request);
    case TRunMode::LabDrawing:
        return WriteLabDrawing(argc, argv, request);
    case TRunMode::GraphData:
        return WriteGraphData(request);
    case TRunMode::SweepCsv:
        return WriteSweepTable(request);
    case TRunMode::SweepPlot:
        return WriteSweepPlot(argc, argv, request);
    }
    return 1;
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
