// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SweepPlot.h"

#include "Exception.h"
#include "Export.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Width = 640, Height = 480;
const QRectF Area(70, 50, 540, 360);  // the plot itself, inside the axes

QPointF At(double distance, double share)
{
    return {Area.left() + distance / 100.0 * Area.width(), Area.bottom() - share * Area.height()};
}

void Draw(QPainter& painter, const std::vector<TSweepRow>& rows, int points, int trials, unsigned seed)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, Width, Height), Qt::white);
    QFont font(QStringLiteral("Liberation Sans"));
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
    painter.save();
    painter.translate(18, Area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-Area.height() / 2, -9, Area.height(), 18), Qt::AlignCenter, QStringLiteral("Доля связных графов"));
    painter.restore();
    QFont title = font;
    title.setPixelSize(15);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(0, 12, Width, 22), Qt::AlignCenter,
                     QStringLiteral("Точек: %1, графов на каждое расстояние: %2, зерно %3").arg(points).arg(trials).arg(seed));
    painter.setFont(font);

    QPainterPath line;
    line.moveTo(At(0, 0));
    for (const TSweepRow& row : rows)
        line.lineTo(At(row.distance, row.connectedShare));
    painter.setPen(QPen(QColor(0, 90, 200), 2));
    painter.drawPath(line);

    const auto half = std::find_if(rows.begin(), rows.end(), [](const TSweepRow& row) { return row.connectedShare >= 0.5; });
    if (half != rows.end()) {
        const QPointF p = At(half->distance, half->connectedShare);
        painter.setPen(QPen(QColor(200, 40, 40), 1, Qt::DashLine));
        painter.drawLine(At(half->distance, 0), p);
        painter.drawLine(At(0, 0.5), At(half->distance, 0.5));
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(p, 4, 4);
        painter.setPen(QColor(200, 40, 40));
        painter.drawText(QRectF(p.x() + 8, p.y() + 4, 220, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("половина при расстоянии %1").arg(half->distance));
    }
}

}  // namespace

QByteArray SweepPlot(const std::vector<TSweepRow>& rows, int points, int trials, unsigned seed, bool pdf)
{
    const auto draw = [&](QPainter& painter) { Draw(painter, rows, points, trials, seed); };
    if (pdf)
        return PdfFile(QSize(Width, Height), QStringLiteral("Доля связных графов: точек %1").arg(points), draw);
    QImage image(Width, Height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        draw(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Exception("the plot could not be made");
    return bytes;
}
