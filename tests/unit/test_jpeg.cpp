// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The JPEG picture: the window's own background decoded in full, and damaged inputs refused.
#include "Exception.h"
#include "Jpeg.h"
#include "JpegDecoder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QPainter>
#include <QFile>
#include <QSet>

#include <cmath>
#include <vector>

namespace {

std::vector<std::uint8_t> Background()
{
    QFile file(QStringLiteral(ASSETS_DIR "/background.jpg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// The mean colour of an inclusive rectangle.
QColor Mean(const QImage& image, int left, int top, int right, int bottom)
{
    double r = 0, g = 0, b = 0;
    const int count = (right - left + 1) * (bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const QRgb pixel = image.pixel(x, y);
            r += qRed(pixel), g += qGreen(pixel), b += qBlue(pixel);
        }
    return QColor(qRound(r / count), qRound(g / count), qRound(b / count));
}

void ExpectNear(const QColor& actual, int r, int g, int b, int tolerance)
{
    EXPECT_NEAR(actual.red(), r, tolerance);
    EXPECT_NEAR(actual.green(), g, tolerance);
    EXPECT_NEAR(actual.blue(), b, tolerance);
}

TEST(Jpeg, DecodesTheBackgroundAtFullSizeIn24Bits)
{
    const std::vector<std::uint8_t> bytes = Background();
    const TDecodedJpeg raw = DecodeJpeg(bytes.data(), bytes.size());
    EXPECT_EQ(raw.Width, 361);
    EXPECT_EQ(raw.Height, 282);
    EXPECT_EQ(raw.Stride, 1084);  // 361 * 3, rounded up to a multiple of 4
    EXPECT_TRUE(raw.Palette.empty());

    TJPEGImage picture;
    picture.LoadFromMemory(bytes.data(), bytes.size(), 24);
    ASSERT_EQ(picture.Bitmap().format(), QImage::Format_RGB888);
    ASSERT_EQ(picture.Bitmap().size(), QSize(361, 282));
    ExpectNear(Mean(picture.Bitmap(), 7, 11, 139, 158), 59, 68, 103, 4);   // left dark panel
    ExpectNear(Mean(picture.Bitmap(), 142, 11, 283, 158), 59, 68, 103, 4); // right dark panel
    const QColor separator = Mean(picture.Bitmap(), 140, 15, 141, 154);
    EXPECT_LT(separator.red() + separator.green() + separator.blue(), 3 * 40);
}

TEST(Jpeg, EightBitDisplaysGetAtMost236DitheredColours)
{
    const std::vector<std::uint8_t> bytes = Background();
    TJPEGImage picture;
    picture.LoadFromMemory(bytes.data(), bytes.size(), 8);
    const QImage& image = picture.Bitmap();
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), 236);
    QSet<QRgb> used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            used.insert(image.pixel(x, y));
    EXPECT_LE(used.size(), 236);
    EXPECT_GT(used.size(), 16);  // dithered, not posterised to a handful
    ExpectNear(Mean(image, 7, 11, 139, 158), 59, 68, 103, 8);
}

// A palette decode of the background, one palette index per pixel, as 24-bit colours.
std::vector<QRgb> PaletteColours(const TDecodedJpeg& decoded)
{
    std::vector<QRgb> pixels;
    for (int y = 0; y < decoded.Height; ++y)
        for (int x = 0; x < decoded.Width; ++x) {
            const auto& [r, g, b] = decoded.Palette[decoded.Pixels[static_cast<std::size_t>(y * decoded.Stride + x)]];
            pixels.push_back(qRgb(r, g, b));
        }
    return pixels;
}

// Error diffusion keeps the colour of every small area close to the truth, where mapping each
// pixel to its nearest palette colour bands and shifts it.
TEST(Jpeg, PaletteDecodeIsDitheredTowardsTheTrueColours)
{
    const std::vector<std::uint8_t> bytes = Background();
    const TDecodedJpeg truth = DecodeJpeg(bytes.data(), bytes.size());
    const std::vector<QRgb> dithered = PaletteColours(DecodeJpeg(bytes.data(), bytes.size(), 236));
    const std::vector<QRgb> nearest = PaletteColours(DecodeJpeg(bytes.data(), bytes.size(), 236, TDither::None));
    ASSERT_NE(dithered, nearest) << "the palette decode is not dithered";

    // The mean absolute error of 4 x 4 block means against the 24-bit decode, over all channels.
    constexpr int Block = 4;
    const auto blockError = [&](const std::vector<QRgb>& pixels) {
        double error = 0;
        int blocks = 0;
        for (int top = 0; top + Block <= truth.Height; top += Block)
            for (int left = 0; left + Block <= truth.Width; left += Block, ++blocks)
                for (int channel = 0; channel < 3; ++channel) {
                    double own = 0, real = 0;
                    for (int y = top; y < top + Block; ++y)
                        for (int x = left; x < left + Block; ++x) {
                            const QRgb p = pixels[static_cast<std::size_t>(y * truth.Width + x)];
                            own += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
                            real += truth.Pixels[static_cast<std::size_t>(y * truth.Stride + 3 * x + channel)];
                        }
                    error += std::abs(own - real) / (Block * Block);
                }
        return error / (3.0 * blocks);
    };
    const double ditheredError = blockError(dithered), nearestError = blockError(nearest);
    RecordProperty("dithered_block_error", std::to_string(ditheredError));
    RecordProperty("nearest_block_error", std::to_string(nearestError));
    EXPECT_LT(ditheredError, nearestError * 0.9)
        << "dithered " << ditheredError << " against nearest colour " << nearestError;
}

int Threads()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The picture is stretched to exactly the pixels of Qt's own fast scaling, for the 24-bit and the
// palette picture alike, smaller and larger, and without starting a thread. (CTest runs every test
// in a process of its own, so no earlier scaling has started the pool.)
TEST(Jpeg, StretchGivesQtsPixelsWithoutThreads)
{
    const std::vector<std::uint8_t> bytes = Background();
    for (const int depth : {24, 8}) {
        TJPEGImage picture;
        picture.LoadFromMemory(bytes.data(), bytes.size(), depth);
        const int before = Threads();
        const QImage stretched = StretchPicture(picture.Bitmap(), QSize(361, 268));
        EXPECT_EQ(Threads(), before) << "stretching started threads at depth " << depth;
        EXPECT_EQ(stretched, picture.Bitmap().scaled(361, 268).convertToFormat(QImage::Format_RGB32));
    }
    for (const int depth : {24, 8}) {
        TJPEGImage picture;
        picture.LoadFromMemory(bytes.data(), bytes.size(), depth);
        for (const int width : {1, 100, 360, 361, 362, 451, 542, 722, 1083})
            for (const int height : {1, 2, 3, 200, 268, 282, 335, 402, 536, 804}) {
                SCOPED_TRACE(testing::Message() << "depth " << depth << ", " << width << "x" << height);
                const QImage qt = picture.Bitmap().scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                      .convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(StretchPicture(picture.Bitmap(), QSize(width, height)), qt);
            }
    }
}

// A picture whose rows end without padding (three bytes times a multiple of four pixels) is read to
// its last byte and no further: the sanitized build would see a read past it.
TEST(Jpeg, StretchReadsARowToItsLastPixelOnly)
{
    QImage picture(8, 5, QImage::Format_RGB888);
    ASSERT_EQ(picture.bytesPerLine(), 24);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(30 * x, 50 * y, 7 * x * y));
    for (const QSize size : {QSize(8, 5), QSize(16, 10), QSize(3, 4), QSize(29, 7)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        EXPECT_EQ(StretchPicture(picture, size),
                  picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32));
    }
}

// Painting keeps only the stretched copy; the decoded picture stays readable, and a paint at
// another size draws from it decoded again.
TEST(Jpeg, PaintingLetsTheDecodedPictureGoAndGetsItBack)
{
    const std::vector<std::uint8_t> bytes = Background();
    TJPEGImage picture;
    picture.LoadFromMemory(bytes.data(), bytes.size(), 24);
    const QImage decoded = picture.Bitmap().copy();
    for (const QSize size : {QSize(361, 268), QSize(200, 150), QSize(361, 268)}) {
        QImage canvas(size, QImage::Format_RGB32);
        {
            QPainter painter(&canvas);
            picture.Draw(painter, canvas.rect());
        }
        EXPECT_EQ(canvas, StretchPicture(decoded, size));
    }
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Bitmap(), decoded);
}

TEST(Jpeg, MissingFileIsAnException)
{
    TJPEGImage picture;
    EXPECT_THROW(picture.LoadFromFile(QStringLiteral(ASSETS_DIR "/no-such-picture.jpg")), Exception);
}

struct BadInput {
    const char* name;
    std::vector<std::uint8_t> (*make)(std::vector<std::uint8_t> good);
    const char* message;  // a part of the message expected
};

// Finds the first marker 0xFF, code in the data.
std::size_t Marker(const std::vector<std::uint8_t>& data, std::uint8_t code)
{
    for (std::size_t i = 0; i + 1 < data.size(); ++i)
        if (data[i] == 0xFF && data[i + 1] == code)
            return i;
    ADD_FAILURE() << "no marker " << int(code);
    return 0;
}

std::vector<std::uint8_t> WithSize(std::vector<std::uint8_t> data, int width, int height)
{
    const std::size_t frame = Marker(data, 0xC0);  // baseline frame header: length, precision, height, width
    data[frame + 5] = static_cast<std::uint8_t>(height >> 8);
    data[frame + 6] = static_cast<std::uint8_t>(height);
    data[frame + 7] = static_cast<std::uint8_t>(width >> 8);
    data[frame + 8] = static_cast<std::uint8_t>(width);
    return data;
}

const BadInput badInputs[] = {
    {"empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; }, "Cannot decode"},
    {"not_a_jpeg", [](std::vector<std::uint8_t>) {
         const char text[] = "GIF89a, or anything else that is not a JPEG at all";
         return std::vector<std::uint8_t>(text, text + sizeof text); }, "Not a JPEG"},
    {"header_only", [](std::vector<std::uint8_t> good) { good.resize(Marker(good, 0xDA)); return good; }, "Cannot decode"},
    {"truncated", [](std::vector<std::uint8_t> good) { good.resize(good.size() / 2); return good; }, "Premature end"},
    {"corrupt_scan", [](std::vector<std::uint8_t> good) {
         for (std::size_t i = good.size() / 2; i < good.size() / 2 + 400; ++i)
             good[i] = static_cast<std::uint8_t>(i * 7919 % 251);
         return good; }, "Corrupt JPEG data"},
    {"beyond_libjpeg_limits", [](std::vector<std::uint8_t> good) { return WithSize(good, 65535, 65535); }, "65500"},
    {"absurd_dimensions", [](std::vector<std::uint8_t> good) { return WithSize(good, 60000, 60000); }, "larger than"},
    {"zero_width", [](std::vector<std::uint8_t> good) { return WithSize(good, 0, 282); }, "Cannot decode"},
};

TEST(BadJpeg, IsAnExceptionWithAMessage)
{
    for (const BadInput& row : badInputs) {
        SCOPED_TRACE(row.name);
        const std::vector<std::uint8_t> bytes = row.make(Background());
        TJPEGImage picture;
        try {
            picture.LoadFromMemory(bytes.data(), bytes.size(), 24);
            ADD_FAILURE() << "decoded without complaint";
        } catch (const Exception& error) {
            EXPECT_NE(error.Message.find(row.message), std::string::npos) << error.Message;
            EXPECT_EQ(error.Message.rfind("Cannot decode the JPEG picture: ", 0), 0u) << error.Message;
        }
        EXPECT_TRUE(picture.Empty());
        // The 8-bit path fails the same way.
        EXPECT_THROW(picture.LoadFromMemory(bytes.data(), bytes.size(), 8), Exception);
    }
}

}  // namespace
