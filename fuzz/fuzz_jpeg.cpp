// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// libFuzzer target for the JPEG decoder: any input either decodes or throws an Exception; it never
// crashes, exits, leaks or reads out of bounds.
#include "Exception.h"
#include "JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the path, so both the 24-bit and the palette decoder are fuzzed.
    if (size == 0)
        return 0;
    const int colours = data[0] & 1 ? 236 : 0;
    try {
        const TDecodedJpeg picture = DecodeJpeg(data + 1, size - 1, colours);
        if (picture.Pixels.size() != static_cast<std::size_t>(picture.Stride) * picture.Height)
            __builtin_trap();
    } catch (const Exception&) {
    }
    return 0;
}
