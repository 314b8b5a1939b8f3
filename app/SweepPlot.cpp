// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SweepPlot.h"

#include "PictureFiles.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

// Turns sweep rows into a fixed 640 x 480 chart and returns it as the bytes of a PDF or PNG file.
// The public function wraps one drawing routine in a callback, so both formats come from the same
// painting code. That routine first splits the rows into runs of equal point count, then paints
// the background, axes, title, curves and legend in that order, later strokes covering earlier
// ones. One mapping from distance and share to pixels places the ticks, grid, curves and markers,
// so they stay aligned if the plot area changes. With no rows, the axes and the dashed legend line
// are still drawn.
constexpr int Width = 640, Height = 480;
const QRectF Area(70, 50, 540, 360);  // the plot itself, inside the axes

// Maps distance 0 to 100 across the area and share 0 to 1 upwards; y is subtracted because painter
// coordinates grow downwards. At(50, 0.5) gives (70 + 270, 410 - 180) = (340, 230). Nothing is
// clamped, so values outside those ranges land outside the axes.
QPointF At(double distance, double share)
{
    return {Area.left() + distance / 100.0 * Area.width(), Area.bottom() - share * Area.height()};
}

// Each size's rows, in the order the sizes come.
std::vector<std::vector<TSweepRow>> BySize(const std::vector<TSweepRow>& rows)
{
    std::vector<std::vector<TSweepRow>> sizes;
    for (const TSweepRow& row : rows) {
        // Compares with the latest group alone, so rows of one size must be adjacent: sizes 10,
        // 10, 20, 10 give three groups. A new group gets its row at once, so no group is ever
        // empty and callers may use front() on each.
        if (sizes.empty() || sizes.back().front().points != row.points)
            sizes.emplace_back();
        sizes.back().push_back(row);
    }
    return sizes;
}

QString SizesText(const std::vector<std::vector<TSweepRow>>& sizes, const QString& between)
{
    QStringList each;
    for (const auto& size : sizes)
        each << QString::number(size.front().points);
    return each.join(between);
}

void Draw(QPainter& painter, const std::vector<TSweepRow>& rows, int trials, unsigned seed)
{
    const std::vector<std::vector<TSweepRow>> sizes = BySize(rows);
    painter.setRenderHint(QPainter::Antialiasing);
    // The PNG's image arrives with uninitialised pixels, so this fill has to cover the whole
    // canvas before anything else is drawn.
    painter.fillRect(QRect(0, 0, Width, Height), Qt::white);
    QFont font(QStringLiteral("Liberation Sans"));
    // Set in pixels, not points, so the text keeps its proportion to the fixed label boxes
    // whatever resolution the device reports.
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(Area.bottomLeft(), Area.bottomRight());
    painter.drawLine(Area.bottomLeft(), Area.topLeft());
    for (int d = 0; d <= 100; d += 10) {
        const QPointF p = At(d, 0);
        painter.drawLine(p, p + QPointF(0, 5));
        painter.drawText(QRectF(p.x() - 20, p.y() + 7, 40, 16), Qt::AlignCenter, QString::number(d));
    }
    // Shares 0, 0.25, 0.5, 0.75 and 1; two significant digits are enough to print each exactly.
    for (int step = 0; step <= 4; ++step) {
        const double share = step / 4.0;
        const QPointF p = At(0, share);
        painter.setPen(QPen(QColor(220, 220, 220), 1));
        painter.drawLine(p, At(100, share));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(p, p - QPointF(5, 0));
        painter.drawText(QRectF(p.x() - 50, p.y() - 8, 42, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(share, 'g', 2));
    }
    painter.drawText(QRectF(Area.left(), Area.bottom() + 28, Area.width(), 18), Qt::AlignCenter, QStringLiteral("Расстояние"));
    // Text is laid out around the origin, so the origin moves to the middle of the axis before the
    // quarter turn, and the box's width is the area's height. Without the restore, the title and
    // curves would be turned too.
    painter.save();
    painter.translate(18, Area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-Area.height() / 2, -9, Area.height(), 18), Qt::AlignCenter,
                     QStringLiteral("Доля связных графов"));
    painter.restore();
    QFont title = font;
    title.setPixelSize(15);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(0, 12, Width, 22), Qt::AlignCenter,
                     QStringLiteral("Точек: %1, графов на каждое расстояние: %2, зерно %3").arg(SizesText(sizes, QStringLiteral(", "))).arg(trials).arg(seed));
    painter.setFont(font);

    // Per size: the share in one piece, solid, and the largest component's share of the points,
    // dashed, each from distance 1 as the data starts; the distance where the share first reaches
    // one half marked, and said in the legend at the bottom right, where every curve has risen.
    const QColor colours[] = {QColor(0, 90, 200), QColor(220, 110, 0), QColor(0, 150, 70), QColor(150, 60, 170), QColor(120, 120, 120)};
    // The start rises by 18 pixels per size, plus one row for the dashed line's note, so the last
    // row stays at y = 388. Two sizes start at 410 - 58 = 352, then 370, then 388.
    QPointF legend = Area.bottomRight() - QPointF(300, 18.0 * static_cast<double>(sizes.size() + 1) + 4);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::vector<TSweepRow>& size = sizes[i];
        // The palette repeats: a sixth size takes the first colour again.
        const QColor colour = colours[i % std::size(colours)];
        const int points = size.front().points;
        QPainterPath share, largest;
        // Without these moves the paths would start at the canvas corner (0, 0). The loop below
        // visits the first row again, which adds no visible segment.
        share.moveTo(At(size.front().distance, size.front().connectedShare));
        // Dividing by the point count puts the mean size on the same 0 to 1 scale as the connected
        // share; the count must not be zero.
        largest.moveTo(At(size.front().distance, size.front().meanLargest / points));
        for (const TSweepRow& row : size) {
            share.lineTo(At(row.distance, row.connectedShare));
            largest.lineTo(At(row.distance, row.meanLargest / points));
        }
        // The previous size's marker left a solid brush, which would fill the area enclosed by
        // this size's curves.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, 2));
        painter.drawPath(share);
        painter.setPen(QPen(colour, 1.5, Qt::DashLine));
        painter.drawPath(largest);

        QString said = QStringLiteral("точек %1: ни разу не связен").arg(points);
        // Takes the first row at or above one half, without interpolating: shares 0.4 at 30 and
        // 0.6 at 31 mark 31, at height 0.6. This is the smallest such distance only if the rows
        // come in rising distance.
        const auto half = std::find_if(size.begin(), size.end(), [](const TSweepRow& row) { return row.connectedShare >= 0.5; });
        if (half != size.end()) {
            const QPointF p = At(half->distance, half->connectedShare);
            painter.setPen(QPen(colour, 1, Qt::DotLine));
            painter.drawLine(At(half->distance, 0), p);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(p, 4, 4);
            said = QStringLiteral("точек %1: половина при расстоянии %2").arg(points).arg(half->distance);
        }
        painter.setPen(QPen(colour, 2));
        painter.drawLine(legend, legend + QPointF(24, 0));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(legend.x() + 30, legend.y() - 9, 300, 18), Qt::AlignLeft | Qt::AlignVCenter, said);
        // Moves down one row for the next size; after the last size it leaves the position for the
        // note on dashes.
        legend += QPointF(0, 18);
    }
    // Black, since the dashes mean the same for each size's colour.
    painter.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    painter.drawLine(legend, legend + QPointF(24, 0));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(legend.x() + 30, legend.y() - 9, 300, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("пунктир: доля точек в наибольшей компоненте"));
}

}  // namespace

QByteArray SweepPlot(const std::vector<TSweepRow>& rows, int trials, unsigned seed, bool pdf)
{
    // Captures by reference, so it may be called only while this function's arguments are alive.
    const auto draw = [&](QPainter& painter) { Draw(painter, rows, trials, seed); };
    // What makes the plot again, as a drawing carries it: graph-components --sweep T --points N --seed S.
    const QString points = SizesText(BySize(rows), QStringLiteral(","));
    // Sizes are joined here by a bare comma, as in 10,20, so the value stays one command-line
    // word; the title uses a comma and a space.
    const TFileTexts texts = {{QStringLiteral("points"), points},
                              {QStringLiteral("trials"), QString::number(trials)},
                              {QStringLiteral("seed"), QString::number(seed)}};
    if (pdf)
        return PdfFile(QSize(Width, Height), QStringLiteral("Доля связных графов"), texts, draw);
    QImage image(Width, Height, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is encoded, so no painting is still
        // active on it.
        QPainter painter(&image);
        draw(painter);
    }
    return PngFile(image, texts);
}
