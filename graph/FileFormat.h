// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What a file that the program writes holds, as its name or the --format option says it.
#pragma once

#include <optional>
#include <string_view>

enum class TFileFormat { Png, Pdf, Csv, Graphml };

// The format that a name's extension says, in any case: .png, .pdf, .csv or .graphml; none for
// another extension or none.
std::optional<TFileFormat> FormatOfName(std::string_view name);

// The format a word names, as --format takes it: png, pdf, csv or graphml, in lower case.
std::optional<TFileFormat> FormatNamed(std::string_view word);
