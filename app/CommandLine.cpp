// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include "Platform.h"
#include "Sweep.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

namespace {

// The options that Qt's application objects read themselves, with a value or without.
const char* const QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon",
                                          "icon", "session", "display", "name", "style", "stylesheet", "visual"};
const char* const QtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

// The bytes of an option's value as they stand in argv (the parser gives it as text decoded from
// UTF-8, in which a byte that is not UTF-8 becomes U+FFFD): the last --NAME VALUE, -NAME VALUE or
// --NAME=VALUE, as the parser takes the last.
QByteArray ValueAsGiven(int argc, char* argv[], const QByteArray& name)
{
    QByteArray value;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            break;
        for (const QByteArray& dashes : {QByteArray("--"), QByteArray("-")}) {
            if (argument == dashes + name && i + 1 < argc)
                value = argv[++i];
            else if (argument.startsWith(dashes + name + '='))
                value = argument.mid(dashes.size() + name.size() + 1);
            else
                continue;
            break;
        }
    }
    return value;
}

// An option of the program's own that takes a value, valueName in the help.
QCommandLineOption WithValue(const char* name, const char* valueName, const char* help)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help), QString::fromLatin1(valueName));
}

// Returns whether all of text was written; errno says why not.
bool Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

}  // namespace

void Complain(const QString& why)
{
    const QString program = QCoreApplication::applicationName();
    SayPlainly((why + QStringLiteral("\nTry '") + program + QStringLiteral(" --help' for its options.")).toLocal8Bit().toStdString());
}

TCommandLine ReadCommandLine(int argc, char* argv[], const QString& program, const QString& programVersion)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // "-platform xcb" is one option with a value, as Qt reads it, not seven letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Shows the connected components of a random proximity graph in one window.\n"
        "Qt's own options, such as -platform NAME or -display DISPLAY, work as in any Qt program."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Prints this help and exits."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Prints the version and exits."));
    const QCommandLineOption seed = WithValue("seed", "N",
        "Seeds every graph with N, from 1 to 4294967295, instead of the time, so that the same numbers show the same "
        "graph.");
    const QCommandLineOption points = WithValue("points", "N",
        "Sets the number of points to N: 1 to 20 in the window and its drawing, up to 1000 for the graph's data and "
        "the sweep, which also takes a list, such as 10,100,1000.");
    const QCommandLineOption distance = WithValue("distance", "D", "Sets the connection distance to D.");
    const QCommandLineOption output = WithValue("output", "FILE",
        "Builds one graph and writes its drawing to FILE, a PNG, or a PDF when FILE ends in .pdf, or its data, as CSV "
        "for .csv or GraphML for .graphml, with no window and no display; - is the standard output. For example: "
        "--points 20 --distance 30 --seed 42 --output graph.png");
    const QCommandLineOption format = WithValue("format", "F",
        "What --output writes, png, pdf, csv or graphml, where its name does not say (-, /dev/stdout, a FIFO); "
        "otherwise the drawing is a PNG and the sweep's table CSV.");
    const QCommandLineOption sweep = WithValue("sweep", "TRIALS",
        "Builds TRIALS graphs of --points N points at every distance from 1 to 100 and writes how often they are in "
        "one piece: CSV to the standard output or to a .csv FILE, or a plot for a .png or .pdf FILE. For example: "
        "--sweep 1000 --points 20 --output share.png");
    const QCommandLineOption threads = WithValue("threads", "N",
        "Runs the sweep on N threads; without it, on as many as the CPUs the program may use.");
    const QCommandLineOption live(QStringLiteral("live"),
                                  QStringLiteral("Starts the window with the same points redrawn as the numbers change, "
                                                 "as the drawing's menu item «Те же точки при изменении чисел» turns it on."));
    parser.addOptions({help, version, seed, points, distance, output, format, sweep, threads, live});
    for (const char* name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    TCommandLine read;
    const auto refuse = [&](const QString& why) {
        Complain(why);
        read.ExitNow = 1;
        return read;
    };
    if (!parser.parse(arguments)) {
        // Qt's sentence ("Unknown option 'v'.") in the program's own voice: lower case, no stop.
        QString why = parser.errorText().trimmed();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        if (!why.isEmpty())
            why[0] = why[0].toLower();
        return refuse(why);
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    // Help and version are the whole of what the user asked for: an output that cannot take them
    // is a failure, said on the standard error.
    const auto answer = [&](const QString& text) {
        read.ExitNow = 0;
        if (!Print(stdout, text)) {
            SayPlainly(std::string("cannot write the standard output: ") + std::strerror(errno));
            read.ExitNow = 1;
        }
        return read;
    };
    if (parser.isSet(help)) {
        // Without an application object yet, the parser does not know the program's name.
        return answer(parser.helpText().replace(QStringLiteral("<executable_name>"), program));
    }
    if (parser.isSet(version))
        return answer(program + QLatin1Char(' ') + programVersion + QLatin1Char('\n'));
    if (parser.isSet(seed)) {
        // The C library seeds with 1 where it is given 0, so 0 would draw the graphs of 1: every
        // seed the range allows draws graphs of its own.
        bool number = false;
        const unsigned value = parser.value(seed).toUInt(&number);
        if (!number || value == 0)
            return refuse(QStringLiteral("the seed must be a whole number from 1 to 4294967295, not '%1'")
                              .arg(parser.value(seed)));
        read.Seed = value;
    }
    // Whether the numbers lie in the fields' ranges is known once the window's design is read.
    // A list of sizes is for the sweep; a single number is the field's too.
    const QStringList sizes = parser.value(points).split(QLatin1Char(','));
    if (parser.isSet(points) && sizes.size() > 1) {
        if (!parser.isSet(sweep))
            return refuse(QStringLiteral("a list of points goes with --sweep only"));
        for (const QString& size : sizes) {
            bool number = false;
            const int value = size.toInt(&number);
            if (!number)
                return refuse(QStringLiteral("the number of points must be a whole number, not '%1'").arg(size));
            // Two blocks of one size would be drawn as one line doubling back.
            if (std::find(read.SweepPoints.begin(), read.SweepPoints.end(), value) != read.SweepPoints.end())
                return refuse(QStringLiteral("--points names %1 twice").arg(value));
            read.SweepPoints.push_back(value);
        }
    }
    for (const auto& [option, into, what] : {std::tuple{&points, &read.Points, "number of points"},
                                             std::tuple{&distance, &read.Distance, "distance"}}) {
        if (!parser.isSet(*option) || (option == &points && sizes.size() > 1))
            continue;
        bool number = false;
        *into = parser.value(*option).toInt(&number);
        if (!number)
            return refuse(QStringLiteral("the %1 must be a whole number, not '%2'").arg(QLatin1String(what), parser.value(*option)));
    }
    if (parser.isSet(sweep)) {
        bool number = false;
        const int trials = parser.value(sweep).toInt(&number);
        if (!number || trials < 1 || trials > 100000)
            return refuse(QStringLiteral("the number of trials must be a whole number from 1 to 100000, not '%1'").arg(parser.value(sweep)));
        if (parser.isSet(distance))
            return refuse(QStringLiteral("--distance does not go with --sweep, which runs every distance from 1 to 100"));
        if (!parser.isSet(points))
            return refuse(QStringLiteral("--sweep needs --points N"));
        read.Sweep = trials;
        if (read.Points)
            read.SweepPoints = {*read.Points};
        if (read.Seed && *read.Seed > LastSweepSeed(trials))
            return refuse(
                QStringLiteral("the seed of %1 trials must be at most %2, not %3").arg(trials).arg(LastSweepSeed(trials)).arg(*read.Seed));
    }
    if (parser.isSet(threads)) {
        bool number = false;
        const int count = parser.value(threads).toInt(&number);
        if (!number || count < 1 || count > 1024)
            return refuse(QStringLiteral("the number of threads must be a whole number from 1 to 1024, not '%1'").arg(parser.value(threads)));
        if (!read.Sweep)
            return refuse(QStringLiteral("--threads goes with --sweep"));
        read.Threads = count;
    }
    if (parser.isSet(output)) {
        if (parser.value(output).isEmpty())
            return refuse(QStringLiteral("the output needs a file name"));
        read.Output = ValueAsGiven(argc, argv, "output");
    }
    if (parser.isSet(format)) {
        read.Format = FormatNamed(parser.value(format).toStdString());
        if (!read.Format)
            return refuse(QStringLiteral("the format must be png, pdf, csv or graphml, not '%1'").arg(parser.value(format)));
        if (!read.Output && !read.Sweep)
            return refuse(QStringLiteral("--format goes with --output FILE"));
        if (read.Sweep && read.Format == TFileFormat::Graphml)
            return refuse(QStringLiteral("the sweep writes csv, png or pdf, not graphml"));
    }
    // The live mode is the window's.
    read.Live = parser.isSet(live);
    if (read.Live && (read.Output || read.Sweep))
        return refuse(QStringLiteral("--live goes with the window, not with %1").arg(read.Sweep ? QStringLiteral("--sweep") : QStringLiteral("--output")));
    // A file is drawn as the window saves it at scale 1, whatever the desktop: no platform of the
    // user's choosing.
    for (const char* option : {"platform", "platformtheme"})
        if ((read.Output || read.Sweep) && parser.isSet(QString::fromLatin1(option)))
            return refuse(QStringLiteral("-%1 does not go with %2, which opens no window")
                              .arg(QLatin1String(option), read.Sweep ? QStringLiteral("--sweep") : QStringLiteral("--output")));
    return read;
}
