// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The entry: the application object, the main window, the message loop. An exception that ends
// the program is shown to the user once, and the exit code says that it failed.
#include "Entry.h"

#include "CommandLine.h"
#include "FieldBounds.h"
#include "FileFormat.h"
#include "Forms.h"
#include "Platform.h"
#include "Sweep.h"
#include "SweepPlot.h"
#include "Unit1.h"
#include "WholeFile.h"

#include <QGuiApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <tuple>

namespace {

// Whether the command line's numbers lie within the fields' bounds, as the design data gives them;
// false, having complained, where one does not. Checked before any platform starts, so that a
// number out of range is said as such with or without a display.
bool NumbersInBounds(const TCommandLine& options)
{
    for (const auto& [value, bounds, what] : {std::tuple{options.Points, PointsBounds, "number of points"},
                                             std::tuple{options.Distance, DistanceBounds, "distance"}}) {
        if (value && (*value < bounds.Minimum || *value > bounds.Maximum)) {
            Complain(QCoreApplication::applicationName(), QStringLiteral("the %1 must be from %2 to %3, not %4")
                                                              .arg(QLatin1String(what))
                                                              .arg(bounds.Minimum)
                                                              .arg(bounds.Maximum)
                                                              .arg(*value));
            return false;
        }
    }
    return true;
}

void PresetFields(const TCommandLine& options)
{
    if (options.Points)
        Form1->CSpinEdit1->setValue(*options.Points);
    if (options.Distance)
        Form1->CSpinEdit2->setValue(*options.Distance);
}

// One line on the standard error, after the program's name; a file's name goes out as its bytes.
void Say(const QByteArray& text)
{
    ::Say(QCoreApplication::applicationName(), text);
}

// "cannot write NAME: REASON", the standard output named as such.
void CannotWrite(const QByteArray& path, const Exception& failure)
{
    Say("cannot write " + (path == "-" ? QByteArray("the standard output") : path) + ": "
        + QByteArray::fromStdString(failure.Message));
}

// Writes contents to the file path names, or to the standard output for "-".
void WriteOutput(const QByteArray& path, const QByteArray& contents)
{
    if (path == "-")
        WriteStandardOutput(contents);
    else
        WriteWholeFile(path, contents);
}

// Whether a name says nothing of a format because it is not a file's: the standard output, or a
// FIFO, device or terminal.
bool NamesNoFile(const QByteArray& path)
{
    struct stat status {};
    return path == "-" || (stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode));
}

// "OK" once, and the drawing or the graph's data written as the window saves them; no window is
// shown. A name that says no format gets a PNG.
int WriteDrawing(const QByteArray& path, std::optional<TFileFormat> format)
{
    Form1->Button1Click(Form1->Button1);
    const TFileFormat chosen = format.value_or(FormatOfName(path.toStdString()).value_or(TFileFormat::Png));
    try {
        if (chosen == TFileFormat::Csv || chosen == TFileFormat::Graphml)
            WriteOutput(path, Form1->GraphData(chosen == TFileFormat::Graphml));
        else if (path == "-")
            WriteStandardOutput(Form1->DrawingExport->File(chosen == TFileFormat::Pdf));
        else
            Form1->DrawingExport->Write(path, chosen == TFileFormat::Pdf);
        return 0;
    } catch (const Exception& failure) {
        CannotWrite(path, failure);
        return 1;
    }
}

// The sweep, written as CSV to the standard output or to a file, or drawn as a plot.
int RunSweep(const TCommandLine& options)
{
    const int points = Form1->CSpinEdit1->Value();
    const QByteArray path = options.Output.value_or("-");
    std::optional<TFileFormat> format = options.Format ? options.Format : FormatOfName(path.toStdString());
    if (!format && NamesNoFile(path))
        format = TFileFormat::Csv;
    if (!format || format == TFileFormat::Graphml) {
        Complain(QCoreApplication::applicationName(),
                 QStringLiteral("the sweep writes a .csv, .png or .pdf file, not '%1'").arg(QString::fromLocal8Bit(path)));
        return 1;
    }
    unsigned seed = options.Seed.value_or(0);
    if (!options.Seed) {
        seed = static_cast<unsigned>(std::time(nullptr));
        Say(QStringLiteral("sweep seed %1").arg(seed).toLocal8Bit());
    }
    // A long sweep says how far it is, where someone watches the terminal.
    const bool watched = isatty(STDERR_FILENO) != 0;
    const std::vector<TSweepRow> rows = Sweep(*options.Sweep, points, seed, [watched](int distance) {
        if (watched)
            std::fprintf(stderr, "\rdistance %d of 100%s", distance, distance == 100 ? "\n" : "");
    });
    try {
        if (format == TFileFormat::Csv) {
            std::ostringstream csv;
            WriteSweepCsv(csv, rows);
            WriteOutput(path, QByteArray::fromStdString(csv.str()));
        } else {
            WriteOutput(path, SweepPlot(rows, points, *options.Sweep, seed, format == TFileFormat::Pdf));
        }
        return 0;
    } catch (const Exception& failure) {
        CannotWrite(path, failure);
        return 1;
    }
}

}  // namespace

int RunEntry(int argc, char* argv[])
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
    if (!NumbersInBounds(options))
        return 1;
    if (options.Seed)
        SetFixedSeed(*options.Seed);
    // A file-size limit is a failure to write like any other ("File too large"), not the end of
    // the program with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options.Output || options.Sweep) {
        // A drawing for a file needs no display, and is drawn at scale 1 as the window saves it at
        // 1, whatever the desktop's theme, scale and font resolution.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* desktop : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                                    "QT_QPA_PLATFORMTHEME", "QT_FONT_DPI"})
            qunsetenv(desktop);
    }
    TApplication application(argc, argv);
    application.Headless = options.Output || options.Sweep;
    if (application.Headless) {
        const QByteArray path = options.Output.value_or("-");
        SayOnFault("cannot write " + (path == "-" ? QByteArray("the standard output") : path));
    }
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        PresetFields(options);
        if (options.Sweep)
            return Application->End(RunSweep(options));
        if (options.Output)
            return Application->End(WriteDrawing(*options.Output, options.Format));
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
