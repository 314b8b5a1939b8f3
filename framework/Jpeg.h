// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A JPEG picture, decoded once at full size and drawn from then on.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

class QPainter;
class QRect;
class QString;

// A decoded picture stretched to size, nearest neighbour, as 32-bit RGB: the pixels of
// picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation), made without the thread
// pool that QImage::scaled starts.
QImage StretchPicture(const QImage& picture, QSize size);

class TJPEGImage {
public:
    // Decodes the picture: to 24 bits, or to a 236-colour dithered palette when displayDepth is 8
    // bits per pixel or fewer. Throws an Exception on any decoding error.
    void LoadFromMemory(const std::uint8_t* data, std::size_t size, int displayDepth);
    // As above, for the depth of the primary screen.
    void LoadFromMemory(const std::uint8_t* data, std::size_t size);
    // Reads a file or a Qt resource; a missing one is an Exception too.
    void LoadFromFile(const QString& path);

    bool Empty() const { return source.isEmpty(); }
    // The decoded picture, at full size; decoded again when painting has let it go.
    const QImage& Bitmap() const;

    // Draws the picture stretched over target. Only the stretched copy is kept, for the next paint
    // of the same size, so that repaints only copy pixels; a paint at another size or pixel ratio
    // decodes the picture again.
    void Draw(QPainter& painter, const QRect& target) const;

private:
    void Load(QByteArray jpeg, int displayDepth);

    QByteArray source;  // the JPEG file itself
    int depth = 24;     // the display depth it was decoded for
    mutable QImage bitmap;
    mutable QImage stretched;
};
