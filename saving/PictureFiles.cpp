// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "PictureFiles.h"

#include "Display.h"
#include "Exception.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The page's box, which Qt writes in whole points, the drawing flush with its top (a page of
// 265 x 105 pixels, 198.75 x 78.75 points, comes out as 199 x 79), set to the drawing's own size
// in points over the place it is drawn at. It takes no more bytes than Qt's, padded to as many,
// so that the offsets in the file's cross-reference table still hold.
void FitPageBox(QByteArray& pdf, QSizeF points)
{
    const QByteArray opening = "/MediaBox [0 0 ";
    const qsizetype start = pdf.indexOf(opening), end = pdf.indexOf(']', start);
    if (start < 0 || end < 0)
        return;
    const QList<QByteArray> whole = pdf.mid(start + opening.size(), end - start - opening.size()).split(' ');
    bool read = whole.size() == 2;
    const double top = read ? whole[1].toDouble(&read) : 0;
    if (!read)
        return;
    const auto number = [](double value) { return QByteArray::number(value, 'g', 12); };
    QByteArray box = "/MediaBox [0 " + number(top - points.height()) + ' ' + number(points.width()) + ' ' + number(top);
    if (box.size() > end - start)
        return;
    box.append(end - start - box.size(), ' ');
    pdf.replace(start, end - start, box);
}

}  // namespace

QByteArray PngFile(QImage picture, const TFileTexts& texts)
{
    // A picture that could not be had: the painting found no memory for it.
    if (picture.isNull())
        throw Exception("out of memory");
    for (const auto& [key, value] : texts)
        picture.setText(key, value);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        // libpng's own reason, such as "insufficient memory", where it gave one.
        const std::string cause = HeldLibraryError("libpng");
        throw Exception(cause.empty() ? "the PNG could not be made" : cause);
    }
    return bytes;
}

QByteArray PdfFile(QSize size, const QString& title, const TFileTexts& texts, const std::function<void(QPainter&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    const QSizeF points = QSizeF(size) * 72 / 96;
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QString about = title;
    for (const auto& [key, value] : texts)
        about += QStringLiteral("; %1 %2").arg(key, value);
    writer.setTitle(about);
    writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    QPainter painter(&writer);
    draw(painter);
    if (!painter.end())
        throw Exception("the PDF could not be made");
    FitPageBox(bytes, points);
    return bytes;
}
