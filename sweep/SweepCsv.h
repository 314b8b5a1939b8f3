// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The sweep's rows as a table of comma-separated values. Plain C++.
#pragma once

#include "Sweep.h"

#include <ostream>
#include <string>
#include <vector>

// A header row, "points,distance,connected_share,mean_components,mean_largest,connected_low,
// connected_high,expected_isolated", then a row per size and distance, each number the shortest text
// that reads back as the same double: the share's 95 % Wilson interval after the first five.
void WriteSweepCsv(std::ostream& out, const std::vector<TSweepRow>& rows);
// The same table as a file made in memory; throws std::bad_alloc where its memory runs out.
std::string SweepCsvFile(const std::vector<TSweepRow>& rows);
