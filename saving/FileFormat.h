// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What a file that the program writes holds, as its name or the --format option says it: the one
// map from a name to a format, for the save dialogs and the command line alike. Plain C++.
#pragma once

#include <optional>
#include <string_view>

enum class TFileFormat { Png, Pdf, Csv, Graphml };

// The format that a name's extension says, in any case: .png, .pdf, .csv or .graphml; none for
// another extension or none.
std::optional<TFileFormat> FormatOfName(std::string_view name);

// Whether the name's last part has an extension at all, known or not (".hidden" has none).
bool HasExtension(std::string_view name);

// The extension, without its dot, and the word of a format: "png", "pdf", "csv", "graphml".
std::string_view FormatSuffix(TFileFormat format);

// The format a word names, as --format takes it: png, pdf, csv or graphml, in lower case.
std::optional<TFileFormat> FormatNamed(std::string_view word);
