// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "JpegDecoder.h"

#include "Exception.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// libjpeg reports errors through callbacks; its default handler calls exit(). Ours records the
// message and jumps back into Decode, which destroys the decoder and reports the failure.
struct TErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<TErrorManager*>(info->err);
    errors->manager.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning that the data is corrupt (a truncated file, a bad Huffman code): the
// picture would come out partly grey, so it counts as an error. Higher levels are only traces.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        OnError(info);
}

enum class TOutcome { Decoded, Failed, TooLarge };

// Everything between setjmp and a possible longjmp lives in this function, and it holds no object
// with a destructor: the jump would skip it. The output goes to the caller's object.
TOutcome Decode(const std::uint8_t* data, std::size_t size, int paletteColours, TDither dither,
                TDecodedJpeg& out, TErrorManager& errors)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    errors.manager.emit_message = OnMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return TOutcome::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);

    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = 1;
    if (paletteColours > 0) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = paletteColours;
        info.two_pass_quantize = TRUE;
        info.dither_mode = dither == TDither::FloydSteinberg ? JDITHER_FS : JDITHER_NONE;
    }
    if (static_cast<long long>(info.image_width) * info.image_height > MaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        return TOutcome::TooLarge;
    }
    jpeg_start_decompress(&info);

    out.Width = static_cast<int>(info.output_width);
    out.Height = static_cast<int>(info.output_height);
    out.Stride = (out.Width * info.output_components + 3) / 4 * 4;
    try {
        out.Pixels.resize(static_cast<std::size_t>(out.Stride) * static_cast<std::size_t>(out.Height));
        if (info.quantize_colors) {
            out.Palette.resize(static_cast<std::size_t>(info.actual_number_of_colors));
            for (std::size_t i = 0; i < out.Palette.size(); ++i)
                for (std::size_t c = 0; c < 3; ++c)
                    out.Palette[i][c] = info.colormap[c][i];
        }
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    const int used = out.Width * info.output_components;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.Pixels.data() + static_cast<std::size_t>(out.Stride) * info.output_scanline;
        std::fill(row + used, row + out.Stride, JSAMPLE(0));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return TOutcome::Decoded;
}

}  // namespace

TDecodedJpeg DecodeJpeg(const std::uint8_t* data, std::size_t size, int paletteColours, TDither dither)
{
    TDecodedJpeg out;
    TErrorManager errors{};
    switch (Decode(data, size, paletteColours, dither, out, errors)) {
    case TOutcome::Decoded:
        return out;
    case TOutcome::TooLarge:
        throw Exception("Cannot decode the JPEG picture: it is larger than "
                        + std::to_string(MaxJpegPixels) + " pixels");
    case TOutcome::Failed:
        break;
    }
    throw Exception(std::string("Cannot decode the JPEG picture: ") + errors.message);
}
