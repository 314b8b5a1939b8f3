// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's drawing: the grid's square outlined, every edge, and the points in their
// components' colours, the largest in its own; on the torus an edge that wraps drawn to both
// borders. As a file, a fixed 800 x 800 square with its key and counts in a band below.
#pragma once

#include "Laboratory.h"
#include "FileFormat.h"
#include "PictureFiles.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

// What a drawing shows: the model's pairs, the components at the distance (or after the steps so
// far), where one is highlighted (-1 for none), that one bright and the rest dimmed, and while
// stepping the pair just joined and the one that joined the last two components, each marked.
struct TLabScene {
    const TLabPairs& pairs;
    const TLabComponents& components;
    int distance = 1;
    int highlighted = -1;
    std::optional<std::size_t> justJoined = {};
    std::optional<std::size_t> lastJoin = {};
};

// The edges a model's drawings in one square have in common, kept from one drawing to the next so
// that a new distance or a step draws only the edges it adds: at 1,000 points and every distance,
// a frame's work is one pass over the square. Drawings of another model or square start it anew.
class TLabEdgeCover {
public:
    TLabEdgeCover();
    ~TLabEdgeCover();
    TLabEdgeCover(const TLabEdgeCover&) = delete;
    TLabEdgeCover& operator=(const TLabEdgeCover&) = delete;

    // Draws ahead, for the drawings of pairs in square yet to come, about slice more pairs' edges;
    // false where none is left, so that the work can be spread over the moments the window waits.
    bool Prepare(const TLabPairs& pairs, QRect square, std::size_t slice = 8192);

    // What is kept, for the drawing's own code: for pairs in square, started anew where it held
    // another model's or another square's.
    struct TKept;
    TKept& Kept(const TLabPairs& pairs, QRect square);

private:
    std::unique_ptr<TKept> kept;
};

// The drawing into image, a 32-bit image, the grid's square filling square; the rest of the
// image is left as it is. With a cover, the edges already drawn into it are taken from it.
void PaintLabDrawing(QImage& image, QRect square, const TLabScene& scene);
void PaintLabDrawing(QImage& image, QRect square, const TLabScene& scene, TLabEdgeCover& cover);

// The colour a point is drawn in, and whether it is the largest's, a single point's or the
// palette's, with its mark.
QRgb PointColour(const TLabComponents& components, int point);

// The texts of the drawing, in Russian: its model ("Точек 100, расстояние 10, зерно 42, граница:
// квадрат, расстояние между точками: евклидово") and its counts ("Компонент 12, крупнейшая 950
// точек (95 %), одиноких точек 3, граф не связен").
QString ModelText(const TLabScene& scene);
QString CountsText(const TLabComponents& components);
// The quantity the lesson rests on: the mean number of neighbours of a point in the graph shown
// (twice its edges over its points), the mean the model expects at the distance, and ln N:
// "Соседей у точки в среднем: 2,6 (модель ждёт 2,7; ln N = 6,9)".
QString NeighboursText(const TLabComponents& components, double expected);
// Where point v shares its place with others, all of them by number: "В одном месте 2 точки: 12 и
// 57."; empty where it stands alone.
QString SharedPlaceText(const std::vector<TLabPoint>& points, int v);
// A boundary's and a norm's names as the laboratory shows them: "тор", "Чебышёва".
QString BoundaryText(TBoundary boundary);
QString NormText(TNorm norm);

// The size of the file's picture: the square, and the band beneath it.
constexpr int FileSquare = 800;
constexpr int FileBand = 110;

// The drawing as its file shows it, with no highlight: the square at FileSquare pixels and the
// band with its key and counts below.
QImage LabPicture(const TLabPairs& pairs, const TLabComponents& components, int distance);
// What the file carries so that it can be made again: points, distance, seed, boundary, norm.
TFileTexts LabFileTexts(const TLabModel& model, int distance);
// The file, a PNG or a PDF of the same picture. Throws an Exception where it cannot be made.
QByteArray LabFile(const TLabPairs& pairs, int distance, TFileFormat format);
