// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// Every rule of the command line in one place: argument lists against the mode they ask for, or
// the reason they are refused. The program's tests run it whole for what needs the process (exit
// codes, files, descriptors). No application object is made: the command line is read before one.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns a list of options into the argc and argv that main would receive and has them read. The
// list is taken by value because the program's name is added to it and the pointers handed on must
// be writable. Those pointers lead into this local copy, so they end with the call; the tests look
// at the result only after that.
TReading Read(std::vector<std::string> arguments)
{
    // This has to come before any pointer is taken: inserting at the front moves the strings, and
    // pointers taken earlier would no longer lead to their text.
    arguments.insert(arguments.begin(), "graph-components");
    std::vector<char*> argv;
    // By reference, since a pointer into a copy of the string would dangle after each turn of the
    // loop.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // The closing null that C promises at argv[argc]. The count below comes from the strings, so
    // it leaves the null out: {"--version"} gives a count of 2 and three pointers.
    argv.push_back(nullptr);
    return ReadArguments(static_cast<int>(arguments.size()), argv.data(), QStringLiteral("graph-components"), QStringLiteral("9.8.7"));
}

// Lists that must be accepted. The limits sit side by side: 20 points with a.png is still within
// the window's drawing, while 21 moves to the laboratory's. An ending counts in either case, as
// a.PDF shows, and "-" has no ending, so that row names its format. Rows for the window expect Png
// though they write no file.
TEST(CommandLine, EachListAsksForItsMode)
{
    struct Case {
        std::vector<std::string> arguments;
        TRunMode mode;
        TFileFormat format;
    } cases[] = {
        {{}, TRunMode::Window, TFileFormat::Png},
        {{"--seed", "42", "--points", "20", "--distance", "100", "--live"}, TRunMode::Window, TFileFormat::Png},
        {{"--lab", "--points", "1000"}, TRunMode::Window, TFileFormat::Png},
        {{"--output", "a.png"}, TRunMode::Drawing, TFileFormat::Png},
        {{"--output", "a.PDF"}, TRunMode::Drawing, TFileFormat::Pdf},
        {{"--output", "-", "--format", "pdf"}, TRunMode::Drawing, TFileFormat::Pdf},
        {{"--output", "a.csv"}, TRunMode::GraphData, TFileFormat::Csv},
        {{"--output", "a.graphml", "--torus"}, TRunMode::GraphData, TFileFormat::Graphml},
        // What the window cannot draw, the laboratory draws.
        {{"--output", "a.png", "--lab"}, TRunMode::LabDrawing, TFileFormat::Png},
        {{"--output", "a.png", "--norm", "chebyshev"}, TRunMode::LabDrawing, TFileFormat::Png},
        {{"--output", "a.png", "--points", "21"}, TRunMode::LabDrawing, TFileFormat::Png},
        {{"--sweep", "100", "--points", "10, 100,1000"}, TRunMode::SweepCsv, TFileFormat::Csv},
        {{"--sweep", "100", "--points", "10", "--output", "p.pdf", "--scaled", "--threads", "2"}, TRunMode::SweepPlot, TFileFormat::Pdf},
        {{"--sweep", "100", "--points", "10,1000", "--output", "p.png", "--neighbours"}, TRunMode::SweepPlot, TFileFormat::Png},
    };
    for (const Case& c : cases) {
        const TReading reading = Read(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // The message after << is evaluated only on failure, so an absent refusal is never
        // dereferenced. A failure here leaves the whole test, skipping the remaining rows.
        ASSERT_FALSE(reading.refused) << reading.refused->toStdString();
        EXPECT_FALSE(reading.answer);
        EXPECT_EQ(reading.request.Mode, c.mode);
        EXPECT_EQ(reading.request.Format, c.format);
    }
    // The sizes are one argument with a space after its first comma, which must not spoil the
    // number 100.
    const TRequest sweep = Read({"--sweep", "100", "--points", "10, 100,1000", "--torus", "--norm", "manhattan", "--seed", "7"}).request;
    EXPECT_EQ(sweep.Sizes, (std::vector<int>{10, 100, 1000}));
    EXPECT_EQ(sweep.Trials, 100);
    EXPECT_EQ(sweep.Seed, 7u);
    // The inner parentheses keep the macro from splitting the braced value at its comma.
    EXPECT_EQ(sweep.Geometry, (TGeometry{TBoundary::Torus, TNorm::Manhattan}));
}

// Each refusal is compared as a whole sentence, so rewording a message means changing its row. The
// bounds depend on the mode: 21 points alone is refused with a limit of 20, yet the test above
// accepts 21 with a.png.
TEST(CommandLine, RefusesEachRuleBrokenSayingWhich)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* refused;
    } cases[] = {
        // Each value.
        {{"--bogus"}, "unknown option 'bogus'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--seed", "0"}, "the seed must be a whole number from 1 to 4294967295, not '0'"},
        {{"--points", "ten"}, "the number of points must be a whole number, not 'ten'"},
        {{"--points", "10,20"}, "a list of points goes with --sweep only"},
        {{"--sweep", "20", "--points", "10,10"}, "--points names 10 twice"},
        {{"--sweep", "0", "--points", "10"}, "the number of trials must be a whole number from 1 to 100000, not '0'"},
        {{"--norm", "taxi"}, "the norm must be euclid, manhattan or chebyshev, not 'taxi'"},
        {{"--output", "a.png", "--format", "gif"}, "the format must be png, pdf, csv or graphml, not 'gif'"},
        // How they go together.
        {{"--sweep", "100"}, "--sweep needs --points N"},
        {{"--sweep", "100", "--points", "10", "--distance", "5"}, "--distance does not go with --sweep, which runs every distance from 1 to 100"},
        {{"--sweep", "100", "--points", "10", "--lab"}, "--lab does not go with --sweep, whose plot the laboratory's page of the sweep draws too"},
        {{"--live", "--output", "a.png"}, "--live goes with the window, not with --output"},
        {{"--threads", "2"}, "--threads goes with --sweep"},
        {{"--format", "png"}, "--format goes with --output FILE"},
        // What the mode writes.
        {{"--sweep", "10", "--points", "10", "--scaled"}, "--scaled goes with the sweep's plot, a .png or .pdf FILE"},
        {{"--sweep", "10", "--points", "10", "--neighbours"}, "--neighbours goes with the sweep's plot, a .png or .pdf FILE"},
        {{"--neighbours"}, "--neighbours goes with --sweep"},
        {{"--sweep", "10", "--points", "10", "--output", "p.png", "--neighbours", "--scaled"},
         "--neighbours does not go with --scaled: the plot has one axis"},
        {{"--sweep", "10", "--points", "1,2,3,4,5,6,7,8,9,10,11", "--output", "p.png"},
         "a plot keeps at most 10 sizes apart, not 11; the CSV table takes any number"},
        // The numbers' bounds for the mode.
        {{"--points", "21"}, "the number of points must be from 1 to 20, not 21"},
        {{"--points", "1001", "--output", "a.csv"}, "the number of points must be from 1 to 1000, not 1001"},
        {{"--distance", "101"}, "the distance must be from 1 to 100, not 101"},
    };
    for (const Case& c : cases) {
        const TReading reading = Read(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Must stop the test, as the next line dereferences the refusal.
        ASSERT_TRUE(reading.refused) << "not refused";
        EXPECT_EQ(reading.refused->toStdString(), c.refused);
    }
}

TEST(CommandLine, AnswersHelpAndVersion)
{
    // Help wins over a mistake beside it: zero trials would otherwise be refused, as the table
    // above shows.
    const TReading help = Read({"--help", "--sweep", "0"});
    ASSERT_TRUE(help.answer);
    EXPECT_FALSE(help.refused);
    EXPECT_TRUE(help.answer->startsWith(QStringLiteral("Usage: graph-components"))) << help.answer->left(80).toStdString();
    EXPECT_TRUE(help.answer->contains(QStringLiteral("--sweep")));
    const TReading version = Read({"--version"});
    ASSERT_TRUE(version.answer);
    // The name and number are those Read passes in, and the closing line break is part of the
    // answer.
    EXPECT_EQ(version.answer->toStdString(), "graph-components 9.8.7\n");
}

}  // namespace
