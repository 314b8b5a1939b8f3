// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// JPEG decoding over libjpeg, baseline and progressive alike, without Qt, so that it can be fuzzed on
// its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// An allocator that leaves the bytes it is asked to make as they come: the decoder writes every
// pixel, so clearing them first would only be time.
template <class T>
struct TUninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TUninitializedAllocator<U>;
    };
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
};
using TJpegRows = std::vector<std::uint8_t, TUninitializedAllocator<std::uint8_t>>;

struct TDecodedJpeg {
    int Width = 0;
    int Height = 0;
    int Stride = 0;  // bytes per row, a multiple of 4
    // Three bytes (red, green, blue) per pixel, or one palette index per pixel when Palette is
    // not empty; each row padded with zeros to the stride.
    TJpegRows Pixels;
    std::vector<std::array<std::uint8_t, 3>> Palette;
};

// The largest picture accepted, in pixels; a header claiming more is refused before any
// pixel memory is taken.
constexpr long long MaxJpegPixels = 64LL * 1024 * 1024;

// How a palette picture spreads the error of each pixel's nearest colour over its neighbours.
enum class TDither { FloydSteinberg, None };

// Decodes a whole JPEG at full scale, into 24-bit rows, or, with paletteColours set, into at most
// that many colours by libjpeg's own two-pass quantiser, dithered as dither says. Any error, and
// any warning about corrupt data, throws an Exception with libjpeg's message.
TDecodedJpeg DecodeJpeg(const std::uint8_t* data, std::size_t size, int paletteColours = 0,
                        TDither dither = TDither::FloydSteinberg);
