// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Makes the window's background picture: a near-black ground crossed by lightning, white filaments
// with a lavender-blue glow, and two grainy dark slate-blue drawing panels split by a dark line.
// Written as a baseline JFIF JPEG, quality 75, 4:2:0, one scan. The seed is fixed, so the same
// picture comes out every time.
//
//     make_background OUTPUT.jpg
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include <jpeglib.h>  // after <cstdio>, which it needs

namespace {

constexpr int Width = 361;
constexpr int Height = 282;

struct TPanel {
    int left, top, right, bottom;  // inclusive
};
// The three rectangles share their rows and abut without overlap: columns 7 to 139, 140 to 141 and
// 142 to 283. Moving one edge means moving its neighbour's too, or lightning shows through the
// gap.
constexpr TPanel LeftPanel{7, 11, 139, 158};
constexpr TPanel RightPanel{142, 11, 283, 158};
constexpr TPanel Separator{140, 11, 141, 158};

bool Inside(const TPanel& panel, int x, int y)
{
    return x >= panel.left && x <= panel.right && y >= panel.top && y <= panel.bottom;
}

// One brightness value per pixel, stored row by row and starting at zero. at() checks no bounds,
// so callers must keep x and y inside the picture.
struct TLayer {
    std::vector<float> value = std::vector<float>(Width * Height, 0.0f);
    float& at(int x, int y) { return value[static_cast<std::size_t>(y * Width + x)]; }
};

void Plot(TLayer& layer, double x, double y, float amount)
{
    // Points outside the picture are dropped here, so a bolt may wander off an edge and come back.
    // Overlapping points add up, but stop at 1.
    const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    if (ix >= 0 && ix < Width && iy >= 0 && iy < Height)
        layer.at(ix, iy) = std::min(1.0f, layer.at(ix, iy) + amount);
}

// A jagged bolt: a random walk that keeps its general heading and now and then forks.
void Bolt(TLayer& core, std::mt19937& random, double x, double y, double heading, int steps, float strength)
{
    std::normal_distribution<double> jitter(0.0, 0.45);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double direction = heading;
    for (int step = 0; step < steps; ++step) {
        // The jitter accumulates from step to step, yet the clamp keeps the direction within 1
        // radian of the heading, so a bolt cannot turn back on itself.
        direction = heading + std::clamp(direction - heading + jitter(random), -1.0, 1.0);
        const double length = 2.0 + 4.0 * unit(random);
        for (double t = 0; t < length; t += 0.5)
            Plot(core, x + std::cos(direction) * t, y + std::sin(direction) * t, strength);
        x += std::cos(direction) * length;
        y += std::sin(direction) * length;
        // Strength falls from 1 to 0.6, 0.36 and 0.216 along nested forks. The last is below 0.35
        // and cannot fork, which ends the recursion.
        if (strength > 0.35f && unit(random) < 0.06)
            Bolt(core, random, x, y, direction + (unit(random) < 0.5 ? -0.7 : 0.7), steps / 3, strength * 0.6f);
    }
}

// Gaussian blur in two passes, rows and then columns, which costs far fewer reads than a square
// kernel. The weights are not normalised: for sigma 4 they sum to about 10 along each axis, so
// callers must scale the result.
TLayer Blur(TLayer& source, double sigma)
{
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> kernel;
    for (int i = -radius; i <= radius; ++i)
        kernel.push_back(static_cast<float>(std::exp(-i * i / (2 * sigma * sigma))));
    TLayer across, out;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            for (int i = -radius; i <= radius; ++i)
                if (x + i >= 0 && x + i < Width)
                    across.at(x, y) += source.at(x + i, y) * kernel[static_cast<std::size_t>(i + radius)];
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            for (int i = -radius; i <= radius; ++i)
                if (y + i >= 0 && y + i < Height)
                    out.at(x, y) += across.at(x, y + i) * kernel[static_cast<std::size_t>(i + radius)];
    return out;
}

// Clamps before narrowing, so an overbright 382 becomes 255 instead of wrapping round to 126.
std::uint8_t Channel(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    // Everything random draws from this one generator, so adding, removing or reordering a draw
    // changes all that follows it.
    std::mt19937 random(20'241'994);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    TLayer core;
    for (int bolt = 0; bolt < 11; ++bolt) {
        const double x = unit(random) * Width, y = unit(random) * Height;
        Bolt(core, random, x, y, unit(random) * 2 * std::numbers::pi, 45 + bolt * 3, 1.0f);
    }
    TLayer glow = Blur(core, 4.0);
    TLayer halo = Blur(core, 0.8);

    std::normal_distribution<double> grain(0.0, 9.0);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(Width * Height * 3));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            double r, g, b;
            if (Inside(Separator, x, y)) {
                r = 6, g = 6, b = 10;
            } else if (Inside(LeftPanel, x, y) || Inside(RightPanel, x, y)) {
                // One draw serves all three channels, so the grain varies mainly in brightness
                // rather than speckling the panel with stray colours.
                const double n = grain(random);
                r = 59 + n * 0.8, g = 68 + n * 0.8, b = 103 + n;
            } else {
                // The factors offset the blur's gain. On a long straight line of full strength the
                // glow is about 10, giving l = 0.9, and white reaches its limit of 1.
                const double c = core.at(x, y), h = halo.at(x, y), l = std::min(1.0, glow.at(x, y) * 0.09);
                const double white = std::min(1.0, c * 0.8 + h * 0.12);
                r = 6 + 140 * l + 250 * white;
                g = 6 + 130 * l + 250 * white;
                b = 12 + 240 * l + 255 * white;
            }
            std::uint8_t* pixel = &rgb[static_cast<std::size_t>((y * Width + x) * 3)];
            pixel[0] = Channel(r), pixel[1] = Channel(g), pixel[2] = Channel(b);
        }
    }

    FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, since creation can
    // already report errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set first; they also reset the quality, so
    // that is set afterwards.
    jpeg_set_defaults(&info);  // JFIF 1.01, 4:2:0, standard Huffman tables, one baseline scan
    jpeg_set_quality(&info, 75, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Rows are 1083 bytes,
    // without padding.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.next_scanline) * Width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered bytes may only reach the disk on closing, so a failure here counts as a failed
    // write.
    return std::fclose(file) == 0 ? 0 : 1;
}
