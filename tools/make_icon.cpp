// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Makes the window's icon: 32 x 32, 16 colours with a transparent ground, four tall blue
// multi-storey buildings whose windows are lit yellow or dark grey. The seed is fixed. Besides
// FOLDER/icon.png it writes copies scaled by whole factors, pixel for pixel so that the pixel art
// stays crisp, for the desktop's icon theme: FOLDER/icon-64.png, icon-128.png and icon-256.png.
//
//     make_icon FOLDER
#include <QImage>
#include <cstdio>
#include <random>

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
    for (const int size : {64, 128, 256})
        saved = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(folder + QStringLiteral("/icon-%1.png").arg(size), "PNG") && saved;
    return saved ? 0 : 1;
}
