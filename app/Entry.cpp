// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The entry: the application object, the main window, the message loop. An exception that ends
// the program is shown to the user once, and the exit code says that it failed.
#include "Entry.h"

#include "CommandLine.h"
#include "Forms.h"
#include "Sweep.h"
#include "SweepPlot.h"
#include "Unit1.h"
#include "WholeFile.h"

#include <QGuiApplication>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <tuple>

namespace {

// Puts the command line's numbers into the fields, where they lie within the fields' bounds, as
// the design gives them; returns false, having complained, where one does not.
bool PresetFields(const TCommandLine& options)
{
    for (const auto& [value, field, what] : {std::tuple{options.Points, Form1->CSpinEdit1, "number of points"},
                                            std::tuple{options.Distance, Form1->CSpinEdit2, "distance"}}) {
        if (!value)
            continue;
        if (*value < field->minimum() || *value > field->maximum()) {
            Complain(QCoreApplication::applicationName(), QStringLiteral("the %1 must be from %2 to %3, not %4")
                                                              .arg(QLatin1String(what))
                                                              .arg(field->minimum())
                                                              .arg(field->maximum())
                                                              .arg(*value));
            return false;
        }
        field->setValue(*value);
    }
    return true;
}

// One line on the standard error, after the program's name.
void Say(const QString& text)
{
    ::Say(QCoreApplication::applicationName(), text);
}

// "OK" once, and the drawing written as the window saves it; no window is shown.
int WriteDrawing(const QString& path)
{
    Form1->Button1Click(Form1->Button1);
    try {
        if (TForm1::IsGraphData(path))
            Form1->WriteGraphData(path);
        else
            Form1->DrawingExport->Write(path);
        return 0;
    } catch (const Exception& failure) {
        Say(QStringLiteral("cannot write %1: %2").arg(path, QString::fromStdString(failure.Message)));
        return 1;
    }
}

// The sweep, written as CSV to the standard output or to a .csv file, or drawn as a plot.
int RunSweep(const TCommandLine& options)
{
    const int points = Form1->CSpinEdit1->Value();
    const QString path = options.Output.value_or(QString());
    const bool plot = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (!path.isEmpty() && !plot && !path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        Complain(QCoreApplication::applicationName(), QStringLiteral("the sweep writes a .csv, .png or .pdf file, not '%1'").arg(path));
        return 1;
    }
    unsigned seed = options.Seed.value_or(0);
    if (!options.Seed) {
        seed = static_cast<unsigned>(std::time(nullptr));
        Say(QStringLiteral("sweep seed %1").arg(seed));
    }
    // A long sweep says how far it is, where someone watches the terminal.
    const bool watched = isatty(STDERR_FILENO) != 0;
    const std::vector<TSweepRow> rows = Sweep(*options.Sweep, points, seed, [watched](int distance) {
        if (watched)
            std::fprintf(stderr, "\rdistance %d of 100%s", distance, distance == 100 ? "\n" : "");
    });
    std::ostringstream csv;
    WriteSweepCsv(csv, rows);
    try {
        if (plot)
            WriteWholeFile(path, SweepPlot(rows, points, *options.Sweep, seed, path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)));
        else if (!path.isEmpty())
            WriteWholeFile(path, QByteArray::fromStdString(csv.str()));
        else if (std::fwrite(csv.str().data(), 1, csv.str().size(), stdout) != csv.str().size() || std::fflush(stdout) != 0)
            throw Exception(std::strerror(errno));
        return 0;
    } catch (const Exception& failure) {
        Say(QStringLiteral("cannot write %1: %2").arg(path.isEmpty() ? QStringLiteral("the standard output") : path,
                                                     QString::fromStdString(failure.Message)));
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
    if (options.Seed)
        SetFixedSeed(*options.Seed);
    if (options.Output || options.Sweep) {
        // A drawing for a file needs no display, and is drawn at scale 1 as the window saves it at 1.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"})
            qunsetenv(scaling);
    }
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        if (!PresetFields(options))
            return Application->End(1);
        if (options.Sweep)
            return Application->End(RunSweep(options));
        if (options.Output)
            return Application->End(WriteDrawing(*options.Output));
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
        return Application->End(1);
    } catch (...) {
        // Nothing of a foreign exception is meant for the user: the box says only that it failed.
        Application->ShowException(Exception(""));
        return Application->End(1);
    }
    return Application->End(0);
}
