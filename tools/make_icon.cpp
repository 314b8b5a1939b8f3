// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Makes the window's icon: 32 x 32, 16 colours with a transparent ground, four tall blue
// multi-storey buildings whose windows are lit yellow or dark grey. The seed is fixed. Besides
// FOLDER/icon.png it writes copies for the desktop's icon theme, scaled pixel for pixel so that the
// pixel art stays crisp: FOLDER/icon-48.png (the smallest size the theme asks for, where a pixel
// of the design becomes one or two), icon-64.png, icon-128.png and icon-256.png; and icon.svg, the
// same design with every pixel a square, for any size.
//
//     make_icon FOLDER
#include <QFile>
#include <QImage>
#include <cstdio>
#include <random>

namespace {

// The icon as SVG: a square of the design's colour for every run of equal pixels in a row.
QByteArray Svg(const QImage& icon)
{
    // The icon's own licence header, not this file's:
    // REUSE-IgnoreStart
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!-- SPDX-FileCopyrightText: 2026 Graph Components developers -->\n"
                     "<!-- SPDX-License-Identifier: MIT -->\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\" "
                     "shape-rendering=\"crispEdges\">\n";
    // REUSE-IgnoreEnd
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width();) {
            const QRgb colour = icon.pixel(x, y);
            int end = x + 1;
            while (end < icon.width() && icon.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0)
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"#%4\"/>\n")
                           .arg(x)
                           .arg(y)
                           .arg(end - x)
                           .arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                           .toUtf8();
            x = end;
        }
    return svg + "</svg>\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    enum : uchar { Clear, Outline, DarkBlue, Blue, LightBlue, Yellow, DarkGrey };
    QImage icon(32, 32, QImage::Format_Indexed8);
    icon.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 64), qRgb(0, 0, 128), qRgb(0, 64, 192),
                        qRgb(64, 128, 255), qRgb(255, 255, 0), qRgb(80, 80, 80)});
    icon.fill(Clear);

    struct TBuilding { int left, width, top; uchar face; };
    const TBuilding buildings[] = {{1, 7, 6, Blue}, {8, 8, 1, DarkBlue}, {16, 7, 9, LightBlue}, {23, 8, 4, Blue}};
    std::mt19937 random(1998);
    for (const TBuilding& building : buildings) {
        for (int y = building.top; y < 32; ++y)
            for (int x = building.left; x < building.left + building.width; ++x) {
                const bool edge = x == building.left || x == building.left + building.width - 1 || y == building.top;
                icon.setPixel(x, y, edge ? uchar(Outline) : building.face);
            }
        // Windows of 2 x 2 pixels in rows three pixels apart, each lit or dark.
        for (int y = building.top + 2; y + 1 < 31; y += 3)
            for (int x = building.left + 2; x + 1 < building.left + building.width - 1; x += 3) {
                const uchar light = random() % 3 == 0 ? uchar(DarkGrey) : uchar(Yellow);
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        icon.setPixel(x + dx, y + dy, light);
            }
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool saved = icon.save(folder + QStringLiteral("/icon.png"), "PNG");
    for (const int size : {48, 64, 128, 256})
        saved = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(folder + QStringLiteral("/icon-%1.png").arg(size), "PNG") && saved;
    QFile svg(folder + QStringLiteral("/icon.svg"));
    saved = svg.open(QIODevice::WriteOnly) && svg.write(Svg(icon)) > 0 && svg.flush() && saved;
    return saved ? 0 : 1;
}
