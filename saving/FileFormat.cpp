// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "FileFormat.h"

#include <algorithm>
#include <utility>

namespace {

// One table of lower-case words serves the lookups both ways, from a name's ending or a bare word
// to a format and back, so a new format needs its row here.
constexpr std::pair<std::string_view, TFileFormat> Formats[] = {
    {"png", TFileFormat::Png}, {"pdf", TFileFormat::Pdf}, {"csv", TFileFormat::Csv}, {"graphml", TFileFormat::Graphml}};

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<TFileFormat> FormatOfName(std::string_view name)
{
    for (const auto& [word, format] : Formats) {
        // The length is tested first, or the index would wrap below zero; "a.png" has its dot at 5
        // - 3 - 1 = 1.
        if (name.size() <= word.size() || name[name.size() - word.size() - 1] != '.')
            continue;
        const std::string_view extension = name.substr(name.size() - word.size());
        // Only the name's side is lowered, so the table's words must stay lower case.
        if (std::equal(extension.begin(), extension.end(), word.begin(), [](char a, char b) { return Lower(a) == b; }))
            return format;
    }
    return std::nullopt;
}

bool HasExtension(std::string_view name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.find_last_of('.');
    // A trailing dot, as in "plot.", counts as an extension.
    return dot != std::string_view::npos && dot > 0;
}

std::string_view FormatSuffix(TFileFormat format)
{
    for (const auto& [word, named] : Formats)
        if (named == format)
            return word;
    // A format without a row gives an empty word.
    return {};
}

std::optional<TFileFormat> FormatNamed(std::string_view word)
{
    for (const auto& [name, format] : Formats)
        if (word == name)
            return format;
    return std::nullopt;
}
