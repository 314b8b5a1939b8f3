// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include "FieldBounds.h"
#include "Model.h"
#include "Diagnostics.h"
#include "Sweep.h"
#include "SweepPlot.h"
#include "SweepRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <variant>

namespace {

// A table's words as a sentence lists them: "euclid, manhattan or chebyshev".
template <class T, std::size_t N>
QString Words(const std::array<TNamed<T>, N>& table)
{
    QStringList words;
    for (const TNamed<T>& names : table)
        words << QString::fromUtf8(names.word);
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

constexpr int MaxThreads = 1024;
constexpr unsigned MaxSeed = std::numeric_limits<unsigned>::max();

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
QCommandLineOption WithValue(const char* name, const char* valueName, const QString& help)
{
    return QCommandLineOption(QString::fromLatin1(name), help, QString::fromLatin1(valueName));
}

// Returns whether all of text was written; errno says why not.
bool Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

// A refusal, in the form every one takes: "PROGRAM: why", then the hint to --help, on the standard
// error.
void Complain(const QString& why)
{
    const QString program = QCoreApplication::applicationName();
    SayPlainly((why + QStringLiteral("\nTry '") + program + QStringLiteral(" --help' for its options.")).toLocal8Bit().toStdString());
}

// The program's options, which the help lists.
struct TOptions {
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Prints this help and exits.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Prints the version and exits.")};
    QCommandLineOption seed = WithValue("seed", "N",
        QStringLiteral("Seeds every graph with N, from 1 to %1, instead of the time, so that the same numbers show the same "
                       "graph.").arg(MaxSeed));
    QCommandLineOption points = WithValue("points", "N",
        QStringLiteral("Sets the number of points to N: %1 to %2 in the window, up to %3 for the laboratory, a drawing (the "
                       "laboratory's from %2 points on), the graph's data and the sweep, which also takes a list, such as 10,100,1000.")
            .arg(PointsBounds.Minimum)
            .arg(PointsBounds.Maximum)
            .arg(MaxPointsBeyondWindow));
    QCommandLineOption distance = WithValue("distance", "D", QStringLiteral("Sets the connection distance to D."));
    QCommandLineOption output = WithValue("output", "FILE",
        QStringLiteral("Builds one graph and writes its drawing to FILE, a PNG, or a PDF when FILE ends in .pdf, or its data, as CSV "
                       "for .csv or GraphML for .graphml, with no window and no display; - is the standard output. For example: "
                       "--points 20 --distance 30 --seed 42 --output graph.png"));
    QCommandLineOption format = WithValue("format", "F",
        QStringLiteral("What --output writes, png, pdf, csv or graphml, where its name does not say (-, /dev/stdout, a FIFO); "
                       "otherwise the drawing is a PNG and the sweep's table CSV."));
    QCommandLineOption sweep = WithValue("sweep", "TRIALS",
        QStringLiteral("Builds TRIALS graphs of --points N points at every distance from 1 to %1 and writes how often they are in "
                       "one piece: CSV to the standard output or to a .csv FILE, or a plot for a .png or .pdf FILE. For example: "
                       "--sweep 1000 --points 20 --output share.png")
            .arg(LargestDistance));
    QCommandLineOption threads = WithValue("threads", "N",
        QStringLiteral("Runs the sweep on N threads; without it, on as many as the CPUs the program may use."));
    QCommandLineOption lab{QStringLiteral("lab"),
                           QStringLiteral("Opens the laboratory beside the window, as the drawing's menu item «Лаборатория…» does: up to "
                                          "%1 points, its points, distance and seed set by --points, --distance and --seed; with --output, "
                                          "writes its drawing instead.").arg(MaxPointsBeyondWindow)};
    QCommandLineOption torus{QStringLiteral("torus"),
                             QStringLiteral("Joins the grid's opposite sides, a pair's offset on each axis the shorter way round: for the "
                                            "laboratory, its drawing, the graph's data and the sweep.")};
    QCommandLineOption norm = WithValue("norm", "NAME",
        QStringLiteral("Measures a pair's distance as euclid (the window's, the default), manhattan (the offsets' sum) or chebyshev "
                       "(the larger offset): for the laboratory, its drawing, the graph's data and the sweep."));
    QCommandLineOption scaled{QStringLiteral("scaled"),
                              QStringLiteral("Draws the sweep's plot against the radius a distance stands for over the radius at which "
                                             "a graph of that many points begins to hold together, instead of the distance.")};
    QCommandLineOption neighbours{QStringLiteral("neighbours"),
                                  QStringLiteral("Draws the sweep's plot against the mean number of neighbours of a point that the model "
                                                 "expects at each distance, marked at 4.5 and at each size's ln N, instead of the distance.")};
    QCommandLineOption live{QStringLiteral("live"),
                            QStringLiteral("Starts the window with the same points redrawn as the numbers change, "
                                           "as the drawing's menu item «Те же точки при изменении чисел» turns it on.")};
};

// The parser of the program's options and, hidden from the help, Qt's own.
void SetUpParser(QCommandLineParser& parser, const TOptions& options)
{
    // "-platform xcb" is one option with a value, as Qt reads it, not seven letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Shows the connected components of a random proximity graph in one window.\n"
        "Qt's own options, such as -platform NAME or -display DISPLAY, work as in any Qt program."));
    parser.addOptions({options.help, options.version, options.seed, options.points, options.distance, options.output,
                       options.format, options.sweep, options.threads, options.live, options.lab, options.torus, options.norm, options.scaled,
                       options.neighbours});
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
}

QString InBounds(std::optional<int> value, int minimum, int maximum, const char* what);

// --points N,N,...: the sweep's sizes, by the rule the laboratory's page reads them by too.
QString ReadSizes(const QCommandLineParser& parser, const TOptions& options, TRequest& read)
{
    // A list of sizes is for the sweep; a single number is the field's too.
    const QStringList sizes = parser.value(options.points).split(QLatin1Char(','));
    if (parser.isSet(options.points) && sizes.size() > 1) {
        if (!parser.isSet(options.sweep))
            return QStringLiteral("a list of points goes with --sweep only");
        const auto list = ReadSweepSizes(parser.value(options.points).toStdString());
        if (const auto* refused = std::get_if<TSizesRefusal>(&list)) {
            const QString word = QString::fromStdString(refused->word);
            switch (refused->kind) {
            case TSizesRefusal::TKind::NotANumber:
                return QStringLiteral("the number of points must be a whole number, not '%1'").arg(word);
            case TSizesRefusal::TKind::OutOfRange:
                return InBounds(refused->value, 1, MaxPointsBeyondWindow, "number of points");
            case TSizesRefusal::TKind::Twice:
                return QStringLiteral("--points names %1 twice").arg(refused->value);
            }
        }
        read.Sizes = std::get<std::vector<int>>(list);
    }
    return {};
}

// --seed N, from 1 to the largest seed.
QString ReadSeed(const QCommandLineParser& parser, const TOptions& options, TRequest& read)
{
    if (parser.isSet(options.seed)) {
        // The C library seeds with 1 where it is given 0, so 0 would draw the graphs of 1: every
        // seed the range allows draws graphs of its own.
        bool number = false;
        const unsigned value = parser.value(options.seed).toUInt(&number);
        if (!number || value == 0)
            return QStringLiteral("the seed must be a whole number from 1 to %1, not '%2'").arg(MaxSeed).arg(parser.value(options.seed));
        read.Seed = value;
    }
    return {};
}

// The number of points, the distance, the trials and the threads, each a whole number; whether
// they lie in the fields' ranges is checked with the run's mode.
QString ReadNumbers(const QCommandLineParser& parser, const TOptions& options, TRequest& read)
{
    const bool list = parser.value(options.points).contains(QLatin1Char(','));
    for (const auto& [option, into, what] : {std::tuple{&options.points, &read.Points, "number of points"},
                                             std::tuple{&options.distance, &read.Distance, "distance"}}) {
        if (!parser.isSet(*option) || (option == &options.points && list))
            continue;
        bool number = false;
        *into = parser.value(*option).toInt(&number);
        if (!number)
            return QStringLiteral("the %1 must be a whole number, not '%2'").arg(QLatin1String(what), parser.value(*option));
    }
    if (parser.isSet(options.sweep)) {
        bool number = false;
        read.Trials = parser.value(options.sweep).toInt(&number);
        if (!number || read.Trials < 1 || read.Trials > MostTrials)
            return QStringLiteral("the number of trials must be a whole number from 1 to %1, not '%2'").arg(MostTrials).arg(parser.value(options.sweep));
    }
    if (parser.isSet(options.threads)) {
        bool number = false;
        read.Threads = parser.value(options.threads).toInt(&number);
        if (!number || *read.Threads < 1 || *read.Threads > MaxThreads)
            return QStringLiteral("the number of threads must be a whole number from 1 to %1, not '%2'").arg(MaxThreads).arg(parser.value(options.threads));
    }
    return {};
}

// The output, its format, the norm and the switches.
QString ReadWords(const QCommandLineParser& parser, const TOptions& options, int argc, char* argv[], TRequest& read)
{
    if (parser.isSet(options.output)) {
        if (parser.value(options.output).isEmpty())
            return QStringLiteral("the output needs a file name");
        read.Output = ValueAsGiven(argc, argv, "output");
    }
    if (parser.isSet(options.format) && !FormatNamed(parser.value(options.format).toStdString()))
        return QStringLiteral("the format must be png, pdf, csv or graphml, not '%1'").arg(parser.value(options.format));
    if (parser.isSet(options.norm)) {
        const std::optional<TNorm> named = Named(NormNames, parser.value(options.norm).toStdString());
        if (!named)
            return QStringLiteral("the norm must be %1, not '%2'").arg(Words(NormNames), parser.value(options.norm));
        read.Geometry.norm = *named;
    }
    read.Live = parser.isSet(options.live);
    read.Lab = parser.isSet(options.lab);
    read.Geometry.boundary = parser.isSet(options.torus) ? TBoundary::Torus : TBoundary::Square;
    read.Scaled = parser.isSet(options.scaled);
    read.Neighbours = parser.isSet(options.neighbours);
    return {};
}

// Each option's value as what it is: a number a whole number of its range, a format a format's
// word. Returns the refusal, empty where every value is one; what the sweep needs of the other
// options is checked with the combinations.
QString ReadValues(const QCommandLineParser& parser, const TOptions& options, int argc, char* argv[], TRequest& read)
{
    if (QString refused = ReadSeed(parser, options, read); !refused.isEmpty())
        return refused;
    if (QString refused = ReadSizes(parser, options, read); !refused.isEmpty())
        return refused;
    if (QString refused = ReadNumbers(parser, options, read); !refused.isEmpty())
        return refused;
    return ReadWords(parser, options, argc, argv, read);
}

// Whether the options go together; the refusal where they do not, else empty.
QString CheckCombinations(const QCommandLineParser& parser, const TOptions& options, TRequest& read)
{
    const bool sweep = parser.isSet(options.sweep), output = parser.isSet(options.output);
    if (sweep) {
        if (parser.isSet(options.distance))
            return QStringLiteral("--distance does not go with --sweep, which runs every distance from 1 to %1").arg(LargestDistance);
        if (!parser.isSet(options.points))
            return QStringLiteral("--sweep needs --points N");
        if (read.Points)
            read.Sizes = {*read.Points};
        if (read.Seed && *read.Seed > LastSweepSeed(read.Trials))
            return QStringLiteral("the seed of %1 trials must be at most %2, not %3").arg(read.Trials).arg(LastSweepSeed(read.Trials)).arg(*read.Seed);
    }
    if (sweep && read.Lab)
        return QStringLiteral("--lab does not go with --sweep, whose plot the laboratory's page of the sweep draws too");
    // The boundary and the norm are the laboratory's, of its window, its drawing, the graph's data
    // and the sweep.
    for (const QCommandLineOption* option : {&options.torus, &options.norm})
        if (parser.isSet(*option) && !output && !read.Lab && !sweep)
            return QStringLiteral("--%1 goes with --lab, --output or --sweep").arg(option->names().constFirst());
    // The live mode is the window's.
    if (read.Live && (output || sweep))
        return QStringLiteral("--live goes with the window, not with %1").arg(sweep ? QStringLiteral("--sweep") : QStringLiteral("--output"));
    if (read.Threads && !sweep)
        return QStringLiteral("--threads goes with --sweep");
    if (read.Scaled && !sweep)
        return QStringLiteral("--scaled goes with --sweep");
    if (read.Neighbours && !sweep)
        return QStringLiteral("--neighbours goes with --sweep");
    if (read.Neighbours && read.Scaled)
        return QStringLiteral("--neighbours does not go with --scaled: the plot has one axis");
    if (parser.isSet(options.format) && !output && !sweep)
        return QStringLiteral("--format goes with --output FILE");
    // A file is drawn as the window saves it at scale 1, whatever the desktop: no platform of the
    // user's choosing.
    for (const char* option : {"platform", "platformtheme"})
        if ((output || sweep) && parser.isSet(QString::fromLatin1(option)))
            return QStringLiteral("-%1 does not go with %2, which opens no window")
                .arg(QLatin1String(option), sweep ? QStringLiteral("--sweep") : QStringLiteral("--output"));
    return {};
}

// "a, b or c", each format's word after prefix.
QString Listed(std::initializer_list<TFileFormat> formats, const QString& prefix)
{
    QStringList words;
    for (const TFileFormat format : formats)
        words << prefix + QString::fromLatin1(FormatSuffix(format));
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

// Whether a name says nothing of a format because it is not a file's: the standard output, or a
// FIFO, device or terminal.
bool NamesNoFile(const QByteArray& path)
{
    struct stat status {};
    return path == "-" || (stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode));
}

// What a run writes to its output, into read.Format: what --format says, else what the name's
// extension says, else, for a name with no extension or none of its own (-, a FIFO), fallback. A
// format that is not among taken is refused, in words of the option or of the name: the refusal,
// else empty.
QString ChooseFormat(const QCommandLineParser& parser, const TOptions& options, TFileFormat fallback,
                     std::initializer_list<TFileFormat> taken, const QString& writer, TRequest& read)
{
    const auto among = [&](std::optional<TFileFormat> format) {
        return format && std::find(taken.begin(), taken.end(), *format) != taken.end();
    };
    if (parser.isSet(options.format)) {
        const std::optional<TFileFormat> named = FormatNamed(parser.value(options.format).toStdString());
        if (!among(named))
            return QStringLiteral("%1 %2, not %3").arg(writer, Listed(taken, QString()), parser.value(options.format));
        read.Format = *named;
        return {};
    }
    std::optional<TFileFormat> format = FormatOfName(read.Output.toStdString());
    if (!format && (!HasExtension(read.Output.toStdString()) || NamesNoFile(read.Output)))
        format = fallback;
    if (!among(format))
        return QStringLiteral("%1 a %2 file, not '%3'").arg(writer, Listed(taken, QStringLiteral(".")), QString::fromLocal8Bit(read.Output));
    read.Format = *format;
    return {};
}

// Whether value, where given, lies within minimum and maximum; the refusal where not, else empty.
QString InBounds(std::optional<int> value, int minimum, int maximum, const char* what)
{
    if (!value || (*value >= minimum && *value <= maximum))
        return {};
    return QStringLiteral("the %1 must be from %2 to %3, not %4").arg(QLatin1String(what)).arg(minimum).arg(maximum).arg(*value);
}

// Whether the numbers lie within the mode's bounds: the fields' as the design data gives them for
// the window and its drawing, those beyond the window for the graph's data and the sweep. Checked
// before any platform starts, so that a number out of range is said as such, display or none.
QString NumbersInBounds(const TRequest& read)
{
    if (QString refused = InBounds(read.Distance, DistanceBounds.Minimum, DistanceBounds.Maximum, "distance"); !refused.isEmpty())
        return refused;
    if (read.Mode == TRunMode::SweepCsv || read.Mode == TRunMode::SweepPlot || read.Mode == TRunMode::GraphData) {
        for (const int points : read.Sizes)
            if (QString refused = InBounds(points, 1, MaxPointsBeyondWindow, "number of points"); !refused.isEmpty())
                return refused;
        return InBounds(read.Points, 1, MaxPointsBeyondWindow, "number of points");
    }
    // The laboratory, shown or drawn, and a drawing of any number of points, which the laboratory
    // draws where the window's cannot.
    if (read.Lab || read.Mode == TRunMode::LabDrawing || read.Mode == TRunMode::Drawing)
        return InBounds(read.Points, 1, MaxPointsBeyondWindow, "number of points");
    return InBounds(read.Points, PointsBounds.Minimum, PointsBounds.Maximum, "number of points");
}

// The run's mode, and the format of its file: the refusal where the file's name or format is not
// one the mode writes, else empty.
QString ChooseMode(const QCommandLineParser& parser, const TOptions& options, TRequest& read)
{
    if (parser.isSet(options.sweep)) {
        const QString refused = ChooseFormat(parser, options, TFileFormat::Csv, {TFileFormat::Csv, TFileFormat::Png, TFileFormat::Pdf},
                                             QStringLiteral("the sweep writes"), read);
        read.Mode = read.Format == TFileFormat::Csv ? TRunMode::SweepCsv : TRunMode::SweepPlot;
        if (!refused.isEmpty())
            return refused;
        // A plot keeps its sizes apart by colour; the table takes any number.
        if (read.Mode == TRunMode::SweepPlot && read.Sizes.size() > static_cast<std::size_t>(MostPlotSizes))
            return QStringLiteral("a plot keeps at most %1 sizes apart, not %2; the CSV table takes any number").arg(MostPlotSizes).arg(read.Sizes.size());
        if (read.Scaled && read.Mode != TRunMode::SweepPlot)
            return QStringLiteral("--scaled goes with the sweep's plot, a .png or .pdf FILE");
        if (read.Neighbours && read.Mode != TRunMode::SweepPlot)
            return QStringLiteral("--neighbours goes with the sweep's plot, a .png or .pdf FILE");
        return {};
    }
    if (parser.isSet(options.output)) {
        const QString refused = ChooseFormat(parser, options, TFileFormat::Png,
                                             {TFileFormat::Png, TFileFormat::Pdf, TFileFormat::Csv, TFileFormat::Graphml},
                                             QStringLiteral("--output writes"), read);
        if (read.Format == TFileFormat::Csv || read.Format == TFileFormat::Graphml)
            read.Mode = TRunMode::GraphData;
        else if (read.Lab || read.Geometry != TGeometry{} || read.Points.value_or(0) > PointsBounds.Maximum)
            read.Mode = TRunMode::LabDrawing;  // what the window cannot draw
        else
            read.Mode = TRunMode::Drawing;
        return refused;
    }
    read.Mode = TRunMode::Window;
    return {};
}

}  // namespace

TReading ReadArguments(int argc, char* argv[], const QString& program, const QString& programVersion)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TOptions options;
    QCommandLineParser parser;
    SetUpParser(parser, options);

    TReading reading;
    const auto refuse = [&](const QString& why) {
        reading.refused = why;
        return reading;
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
    if (parser.isSet(options.help)) {
        // Without an application object yet, the parser does not know the program's name.
        reading.answer = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        return reading;
    }
    if (parser.isSet(options.version)) {
        reading.answer = program + QLatin1Char(' ') + programVersion + QLatin1Char('\n');
        return reading;
    }
    // Four steps: each value read, then how they go together, then the mode (what the run writes),
    // then the numbers' bounds for that mode.
    TRequest& read = reading.request;
    if (const QString refused = ReadValues(parser, options, argc, argv, read); !refused.isEmpty())
        return refuse(refused);
    if (const QString refused = CheckCombinations(parser, options, read); !refused.isEmpty())
        return refuse(refused);
    if (const QString refused = ChooseMode(parser, options, read); !refused.isEmpty())
        return refuse(refused);
    if (const QString refused = NumbersInBounds(read); !refused.isEmpty())
        return refuse(refused);
    return reading;
}

TRequest ReadCommandLine(int argc, char* argv[], const QString& program, const QString& programVersion)
{
    TReading reading = ReadArguments(argc, argv, program, programVersion);
    if (reading.refused) {
        Complain(*reading.refused);
        reading.request.ExitNow = 1;
    } else if (reading.answer) {
        // Help and version are the whole of what the user asked for: an output that cannot take
        // them is a failure, said on the standard error.
        reading.request.ExitNow = 0;
        if (!Print(stdout, *reading.answer)) {
            SayPlainly(std::string("cannot write the standard output: ") + std::strerror(errno));
            reading.request.ExitNow = 1;
        }
    }
    return reading.request;
}
