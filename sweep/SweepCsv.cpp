// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SweepCsv.h"

#include "Theory.h"

#include <charconv>
#include <sstream>

void WriteSweepCsv(std::ostream& out, const std::vector<TSweepRow>& rows)
{
    const auto number = [&out](double value) {
        char text[32];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value);
        out.write(text, end - text);
    };
    out << "points,distance,connected_share,mean_components,mean_largest,connected_low,connected_high,expected_isolated\n";
    for (const TSweepRow& row : rows) {
        const TInterval band = WilsonInterval(row.connected, row.trials);
        out << row.points << ',' << row.distance;
        for (const double value : {row.connectedShare, row.meanComponents, row.meanLargest, band.low, band.high, row.expectedIsolated}) {
            out << ',';
            number(value);
        }
        out << '\n';
    }
}

std::string SweepCsvFile(const std::vector<TSweepRow>& rows)
{
    // A stream whose memory runs out sets its bad bit and writes no more: told so, it throws instead.
    std::ostringstream csv;
    csv.exceptions(std::ios::badbit);
    WriteSweepCsv(csv, rows);
    return csv.str();
}
