// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Jpeg.h"

#include "Exception.h"
#include "JpegDecoder.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int PaletteColours = 236;

// Qt's raster engine spreads a paint of more than 95 rows over a pool of threads, which it starts
// the first time; the picture is painted in bands of rows below that.
constexpr int PictureBand = 64;

int ScreenDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

// Hands the decoded rows to a QImage without copying them; the image frees them with itself.
QImage ToImage(TDecodedJpeg decoded)
{
    auto* rows = new TJpegRows(std::move(decoded.Pixels));
    const auto release = [](void* pixels) { delete static_cast<TJpegRows*>(pixels); };
    const QImage::Format format = decoded.Palette.empty() ? QImage::Format_RGB888 : QImage::Format_Indexed8;
    QImage image(rows->data(), decoded.Width, decoded.Height, decoded.Stride, format, release, rows);
    if (image.isNull()) {
        release(rows);
        throw Exception("Cannot decode the JPEG picture: out of memory");
    }
    if (!decoded.Palette.empty()) {
        QList<QRgb> table;
        table.reserve(static_cast<qsizetype>(decoded.Palette.size()));
        for (const auto& [red, green, blue] : decoded.Palette)
            table.append(qRgb(red, green, blue));
        image.setColorTable(table);
    }
    return image;
}

QImage Decode(const QByteArray& jpeg, int displayDepth)
{
    return ToImage(DecodeJpeg(reinterpret_cast<const std::uint8_t*>(jpeg.constData()),
                              static_cast<std::size_t>(jpeg.size()), displayDepth <= 8 ? PaletteColours : 0));
}

}  // namespace

void TJPEGImage::Load(QByteArray jpeg, int displayDepth)
{
    QImage decoded = Decode(jpeg, displayDepth);  // a picture that fails leaves this one as it was
    source = std::move(jpeg);
    depth = displayDepth;
    bitmap = std::move(decoded);
    stretched = QImage();
}

void TJPEGImage::LoadFromMemory(const std::uint8_t* data, std::size_t size, int displayDepth)
{
    Load(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), displayDepth);
}

const QImage& TJPEGImage::Bitmap() const
{
    if (bitmap.isNull() && !source.isEmpty())
        bitmap = Decode(source, depth);
    return bitmap;
}

void TJPEGImage::LoadFromMemory(const std::uint8_t* data, std::size_t size)
{
    LoadFromMemory(data, size, ScreenDepth());
}

void TJPEGImage::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("Cannot read the picture " + path.toStdString() + ": " + file.errorString().toStdString());
    Load(file.readAll(), ScreenDepth());
}

namespace {

// Calls draw(top) for each band of PictureBand rows of a picture height rows high: a picture
// drawn whole through a scaling QPainter is spread over Qt's thread pool, one band is not.
template <class Draw>
void InBands(int height, Draw draw)
{
    for (int top = 0; top < height; top += PictureBand)
        draw(top);
}

}  // namespace

QImage StretchPicture(const QImage& picture, QSize size)
{
    // Qt scales a palette picture without a painter, and one stretched to fewer than three rows by
    // sampling of its own, with no thread pool for so few rows; the loop below is for 24 bits.
    if (picture.format() != QImage::Format_RGB888 || size.height() < 3)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
    QImage stretched(size, QImage::Format_RGB32);
    if (stretched.isNull() || picture.isNull())
        return stretched;
    // Each pixel's centre mapped back onto the picture as Qt's raster engine maps it, in 16.16
    // fixed point from a scaling nudged by a 65536th of a pixel, a row's first column from the
    // scaling and the others a step apart, so that every pixel is Qt's. Qt would fetch and convert
    // a 24-bit picture a pixel at a time through its general path.
    constexpr qreal Fixed = 65536;
    QTransform nudge;
    nudge.translate(1 / Fixed, 1 / Fixed);
    const QTransform back = (nudge * QTransform::fromScale(qreal(size.width()) / picture.width(),
                                                           qreal(size.height()) / picture.height())).inverted();
    const int step = int(back.m11() * Fixed);
    const int first = int((back.m11() * 0.5 + back.dx()) * Fixed);
    std::vector<int> columns(static_cast<std::size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x)
        columns[static_cast<std::size_t>(x)] = 3 * std::clamp((first + x * step) >> 16, 0, picture.width() - 1);
    // A pixel is read as one 32-bit word, red in its low byte, but for the picture's last column,
    // whose word would run past the end of the row; the columns only grow, so those come last.
    const auto wordsEnd = std::lower_bound(columns.begin(), columns.end(), 3 * (picture.width() - 1));
    for (int y = 0; y < size.height(); ++y) {
        const int from = std::clamp(int((back.m22() * (y + 0.5) + back.dy()) * Fixed) >> 16, 0, picture.height() - 1);
        const uchar* source = picture.constScanLine(from);
        auto* target = reinterpret_cast<QRgb*>(stretched.scanLine(y));
        for (auto column = columns.begin(); column != wordsEnd; ++column) {
            std::uint32_t word;
            std::memcpy(&word, source + *column, sizeof word);
            *target++ = 0xFF000000U | qFromBigEndian(word) >> 8;
        }
        for (auto column = wordsEnd; column != columns.end(); ++column) {
            const uchar* pixel = source + *column;
            *target++ = qRgb(pixel[0], pixel[1], pixel[2]);
        }
    }
    return stretched;
}

void TJPEGImage::Draw(QPainter& painter, const QRect& target) const
{
    // In device pixels, so that a high-DPI screen gets the picture at its own resolution.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize size = (QSizeF(target.size()) * ratio).toSize();
    if (stretched.size() != size || stretched.devicePixelRatio() != ratio) {
        stretched = StretchPicture(Bitmap(), size);
        stretched.setDevicePixelRatio(ratio);
        bitmap = QImage();  // painting needs only the stretched copy
    }
    // The stretched picture too is drawn in bands, each clipped to one row more than it needs so
    // that no row falls between two.
    InBands(size.height(), [&](int top) {
        painter.save();
        painter.setClipRect(QRectF(target.x(), target.y() + top / ratio, target.width(), (PictureBand + 1) / ratio),
                            Qt::IntersectClip);
        painter.drawImage(target.topLeft(), stretched);
        painter.restore();
    });
}
