// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SweepPlot.h"

#include "PictureFiles.h"
#include "Theory.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Turns the rows of a sweep into a chart, drawn by a painter or written to a PDF or PNG file.
// RowsBySize first cuts the flat rows into one run per size, and the frame, curves, legend and
// file texts work from those runs, matching a size to its colour by its index. TAxes holds the
// choice of horizontal measure: it fits the range shown and turns a distance of a size into an x.
// DrawSweepPlot paints the background, frame, clipped curves and legend in that order, since later
// parts lie over earlier ones and reuse the font the frame leaves set. SweepPlotFile runs the same
// drawing for both formats and adds the sweep's settings as texts.
const QRectF Area(80, 76, 560, 420);  // the plot itself, inside the axes
// Clears the right-hand axis title: its centre line is at 640 + 62 = 702 and it is 18 high, so it
// ends at 711.
constexpr double LegendLeft = 730;
constexpr double ScaledEnd = 3;      // the scaled axis runs to three times the critical radius

// A number with one decimal, as a Russian reader writes it.
QString OneDecimal(double value)
{
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Where a size's share in one piece crosses one half.
THalfWay HalfWayOf(const std::vector<TSweepRow>& size)
{
    // HalfWay knows no distances, only places in the list: index i stands for distance i + 1. The
    // rows must therefore start at distance 1 and go up by one without gaps. With 0.3 at distance
    // 12 and 0.7 at 13 the crossing comes out at 12 + 0.2 / 0.4 = 12.5.
    std::vector<double> shares;
    for (const TSweepRow& row : size)
        shares.push_back(row.connectedShare);
    return HalfWay(shares);
}

// The mean number of neighbours the model expects at a distance, between the whole distances
// around it linearly.
double NeighboursAt(const std::array<double, LargestDistance + 1>& neighbours, double distance)
{
    // Distances off either end take the end's value, and the clamp also keeps both indices inside
    // the array. A distance of 4.6 mixes 40 % of entry 4 with 60 % of entry 5.
    const double clamped = std::clamp(distance, 0.0, static_cast<double>(LargestDistance));
    const auto below = static_cast<std::size_t>(std::floor(clamped));
    // At the largest distance both indices are the same and the fraction is 0, so nothing past the
    // end is read.
    const std::size_t above = std::min<std::size_t>(below + 1, LargestDistance);
    return neighbours[below] + (neighbours[above] - neighbours[below]) * (clamped - static_cast<double>(below));
}

// Maps a distance of a size to an x in two steps: Value gives it in the axis's measure, XOf places
// that within the range. Either step may give none, and DrawSize has to tell the two apart. The
// plot is held by reference, so it must outlive the axes.
class TAxes {
public:
    explicit TAxes(const TSweepPlot& plot) : plot(plot)
    {
        // Each size's expected counts are worked out once here, because X asks for them at every
        // row. This has to come before Fit, which calls Value and so reads the table.
        if (plot.axis == TSweepAxis::Neighbours)
            for (const auto& size : RowsBySize(plot.rows))
                neighbours.emplace_back(size.front().points, ExpectedNeighbours(size.front().points, plot.geometry));
        range = Fit();
    }

    const TAxisRange& Range() const { return range; }
    TSweepAxis Axis() const { return plot.axis; }

    // A size's distance in the axis's measure; none where the scaled axis has no place for it.
    std::optional<double> Value(double distance, int points) const
    {
        switch (plot.axis) {
        case TSweepAxis::Distance:
            return distance;
        case TSweepAxis::Neighbours:
            for (const auto& [size, expected] : neighbours)
                if (size == points)
                    return NeighboursAt(expected, distance);
            // A size that has no rows in the plot, which AxisValue may be asked about, is not in
            // the table and is worked out afresh at each call.
            return NeighboursAt(ExpectedNeighbours(points, plot.geometry), distance);
        case TSweepAxis::Scaled:
            break;
        }
        // None for fewer than two points, whatever the distance; the other two measures always
        // have a value.
        return ScaledDistance(distance, points, plot.geometry.norm);
    }

    // Where a value of the axis's measure goes along it; none outside the range shown.
    std::optional<double> XOf(double value) const
    {
        // The slack lets through values that rounding has put just outside the range. DrawFrame's
        // tick loop uses the same 1e-9 at the upper end and relies on getting an x for every tick.
        if (value < range.from - 1e-9 || value > range.to + 1e-9)
            return std::nullopt;
        // The range must not be empty, or this divides by zero; Fit falls back to 0 .. 1 for that
        // reason. On the scaled axis, 0 .. 3, the value 1.5 lands at 80 + 0.5 * 560 = 360.
        return Area.left() + (value - range.from) / (range.to - range.from) * Area.width();
    }

    // Where a distance of a size goes along the axis.
    std::optional<double> X(double distance, int points) const
    {
        const std::optional<double> value = Value(distance, points);
        return value ? XOf(*value) : std::nullopt;
    }

    // Painter coordinates grow downwards, so share 0 is at the bottom, 496, share 1 at the top,
    // 76, and one half at 286.
    static double Y(double share) { return Area.bottom() - share * Area.height(); }

private:
    // Chooses the range from the rows, except on the scaled axis, whose range is fixed so that
    // plots of different sweeps can be laid side by side.
    TAxisRange Fit() const
    {
        // DrawFrame places the scaled axis's ticks from 0 to ScaledEnd without asking for the
        // range, so the two must agree.
        if (plot.axis == TSweepAxis::Scaled)
            return {0, ScaledEnd};
        const std::vector<std::vector<TSweepRow>> sizes = RowsBySize(plot.rows);
        if (plot.axis == TSweepAxis::Distance) {
            const TDistanceRange fitted = plot.wholeRange ? TDistanceRange{} : FittedRange(sizes);
            return {fitted.from, fitted.to};
        }
        // Each size's own fitted distances in neighbours, all of them together.
        TAxisRange shown{std::numeric_limits<double>::max(), 0};
        // The same distance means a different number of neighbours for each size, so each size is
        // fitted alone, turned into neighbours with its own count, and the ranges are then joined.
        for (const auto& size : sizes) {
            const TDistanceRange fitted = plot.wholeRange ? TDistanceRange{} : FittedRange({size});
            // Only the neighbours' axis gets this far, and there Value always has a result, so it
            // is read without a test.
            shown.from = std::min(shown.from, *Value(fitted.from, size.front().points));
            shown.to = std::max(shown.to, *Value(fitted.to, size.front().points));
        }
        // Without sizes the start is still the largest double. With only single-point sizes every
        // expected count is (1 - 1) * ... = 0 and the range has no width.
        if (sizes.empty() || shown.to <= shown.from)
            return {0, 1};
        return shown;
    }

    const TSweepPlot& plot;
    std::vector<std::pair<int, std::array<double, LargestDistance + 1>>> neighbours;  // by size
    TAxisRange range;
};

QString XAxisTitle(const TSweepPlot& plot)
{
    const TNorm norm = plot.geometry.norm;
    if (plot.axis == TSweepAxis::Neighbours)
        return QStringLiteral("среднее число соседей точки при расстоянии D, как его ждёт модель: (N − 1) · доля пар мест сетки "
                              "не дальше D; пунктир — 4,5 и ln N");
    if (plot.axis == TSweepAxis::Scaled) {
        // The c and r written here repeat the constants ScaledDistance computes with: pi, 2 or 4,
        // and a half or a whole added to D. A change there has to be made here too.
        const QString c = norm == TNorm::Euclid ? QStringLiteral("π") : norm == TNorm::Manhattan ? QStringLiteral("2") : QStringLiteral("4");
        const QString r = norm == TNorm::Euclid ? QStringLiteral("D + 1") : QStringLiteral("D + 0,5");
        return QStringLiteral("радиус r = %1 в долях r_c = 100·√(ln N / (%2·N)): при r = r_c у N точек в среднем одна одинокая").arg(r, c);
    }
    switch (norm) {
    case TNorm::Manhattan:
        return QStringLiteral("расстояние D: соединены пары, у которых сумма сдвигов по осям не больше D");
    case TNorm::Chebyshev:
        return QStringLiteral("расстояние D: соединены пары, у которых больший из сдвигов по осям не больше D");
    case TNorm::Euclid:
        break;
    }
    // The fraction is dropped before comparing: a pair 7.9 apart counts as 7 and is joined at D =
    // 7, one 8.0 apart is not.
    return QStringLiteral("расстояние D: соединены пары, которые ближе D + 1 (расстояние отбрасывает дробную часть)");
}

QString SizesText(const std::vector<std::vector<TSweepRow>>& sizes, const QString& between)
{
    QStringList each;
    for (const auto& size : sizes)
        each << QString::number(size.front().points);
    return each.join(between);
}

// Every size's trials, or none where they differ.
std::optional<long long> CommonTrials(const std::vector<std::vector<TSweepRow>>& sizes)
{
    if (sizes.empty())
        return std::nullopt;
    // The first row speaks for its whole size; the trials of a size's later rows are not compared.
    const long long trials = sizes.front().front().trials;
    for (const auto& size : sizes)
        if (size.front().trials != trials)
            return std::nullopt;
    return trials;
}

QString TrialsText(const std::vector<std::vector<TSweepRow>>& sizes)
{
    // One number where the sizes agree, otherwise one for each size in the order SizesText lists
    // them, so the two lists can be read side by side. No sizes give an empty text.
    if (const std::optional<long long> trials = CommonTrials(sizes))
        return QString::number(*trials);
    QStringList each;
    for (const auto& size : sizes)
        each << QString::number(size.front().trials);
    return each.join(QLatin1Char(','));
}

void DrawFrame(QPainter& painter, const TSweepPlot& plot, const std::vector<std::vector<TSweepRow>>& sizes)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Set in pixels rather than points, because the text boxes below have fixed sizes in the
    // plot's own units.
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(Area);
    // The scaled radius, or the distances or neighbours shown, at a round step.
    const TAxes axes(plot);
    if (plot.axis == TSweepAxis::Scaled) {
        const int ticks = 6;
        for (int tick = 0; tick <= ticks; ++tick) {
            // Seven ticks, 0 to 3 in steps of 0.5, each 560 / 6 = 93.3 apart.
            const double x = Area.left() + tick * Area.width() / ticks;
            painter.drawLine(QPointF(x, Area.bottom()), QPointF(x, Area.bottom() + 5));
            painter.drawText(QRectF(x - 24, Area.bottom() + 7, 48, 16), Qt::AlignCenter, OneDecimal(tick * ScaledEnd / ticks));
        }
    } else {
        const TAxisRange range = axes.Range();
        double step = 1;
        // Takes the first step that cuts the range into ten parts or fewer. For 4.6 .. 21.4, 16.8
        // wide, 0.5 and 1 give too many and 2 gives 8.4, so the ticks are 6, 8, ... 20.
        for (const double round : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0})
            if ((range.to - range.from) / round <= 10) {
                step = round;
                break;
            }
        // Starts at the first multiple of the step not below the range's start, so the labels are
        // round numbers even though a fitted range seldom begins at one.
        for (double value = std::ceil(range.from / step) * step; value <= range.to + 1e-9; value += step) {
            const double x = *axes.XOf(value);
            painter.drawLine(QPointF(x, Area.bottom()), QPointF(x, Area.bottom() + 5));
            painter.drawText(QRectF(x - 24, Area.bottom() + 7, 48, 16), Qt::AlignCenter, step < 1 ? OneDecimal(value) : QString::number(value));
        }
    }
    // On the neighbours' axis, where a giant component appears for the disc in the plane, and
    // each size's ln N, where it holds together.
    if (plot.axis == TSweepAxis::Neighbours) {
        // The value is already in neighbours, so it goes straight to XOf, and a mark outside the
        // range is left out. The row puts each label on a line of its own: 4.5 and ln 100 = 4.6
        // would otherwise be written over each other.
        const auto mark = [&](double value, const QColor& colour, const QString& text, int row) {
            const std::optional<double> x = axes.XOf(value);
            if (!x)
                return;
            painter.setPen(QPen(colour, 1, Qt::DashLine));
            painter.drawLine(QPointF(*x, Area.top()), QPointF(*x, Area.bottom()));
            painter.setPen(colour);
            painter.drawText(QRectF(*x + 3, Area.top() + 3 + row * 15, 120, 15), Qt::AlignLeft | Qt::AlignVCenter, text);
        };
        mark(4.5, Qt::darkGray, QStringLiteral("4,5"), 0);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            mark(std::log(static_cast<double>(sizes[i].front().points)), QColor(PlotColours[i]), QStringLiteral("ln %1").arg(sizes[i].front().points),
                 static_cast<int>(i) + 1);
        // The marks leave their own pen set, and the axis title below is written with the current
        // one.
        painter.setPen(QPen(Qt::black, 1));
    }
    painter.drawText(QRectF(Area.left() - 60, Area.bottom() + 26, Area.width() + 120, 34), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     XAxisTitle(plot));
    // The share in one piece on the left, the largest component's share of the points on the right.
    for (int step = 0; step <= 4; ++step) {
        // Both vertical axes carry shares from 0 to 1, so one scale and one label, 0 to 1 in
        // quarters, serve the two sides.
        const double share = step / 4.0, y = TAxes::Y(share);
        if (step > 0 && step < 4) {  // inside the frame, not over it
            painter.setPen(QPen(QColor(225, 225, 225), 1));
            painter.drawLine(QPointF(Area.left() + 1, y), QPointF(Area.right() - 1, y));
        }
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(Area.left() - 5, y), QPointF(Area.left(), y));
        painter.drawLine(QPointF(Area.right(), y), QPointF(Area.right() + 5, y));
        const QString label = QString::number(share, 'g', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        painter.drawText(QRectF(Area.left() - 50, y - 8, 42, 16), Qt::AlignRight | Qt::AlignVCenter, label);
        painter.drawText(QRectF(Area.right() + 8, y - 8, 42, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    // Moves the origin to the middle of the title and turns it a quarter to the left, so the text
    // reads upwards and its box is as wide as the plot is high. The save and restore keep the turn
    // from everything drawn later.
    const auto upright = [&](double x, const QString& text) {
        painter.save();
        painter.translate(x, Area.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-Area.height() / 2, -9, Area.height(), 18), Qt::AlignCenter, text);
        painter.restore();
    };
    upright(Area.left() - 62, QStringLiteral("доля связных графов (сплошная линия)"));
    upright(Area.right() + 62, QStringLiteral("доля точек в наибольшей компоненте (пунктир)"));

    QFont title = font;
    title.setPixelSize(15);
    title.setBold(true);
    painter.setFont(title);
    // A sweep under way is named by what it was asked, its rows being partial or none yet.
    QString sizesText, trials;
    if (plot.underWay) {
        QStringList each;
        for (const int points : plot.underWay->sizes)
            each << QString::number(points);
        sizesText = each.join(QStringLiteral(", "));
        trials = QStringLiteral("графов на каждое расстояние: %1").arg(plot.underWay->trials);
    } else {
        const std::optional<long long> common = CommonTrials(sizes);
        sizesText = SizesText(sizes, QStringLiteral(", "));
        trials = common ? QStringLiteral("графов на каждое расстояние: %1").arg(*common)
                        : QStringLiteral("графов на каждое расстояние: у каждого размера своё");
    }
    painter.drawText(QRectF(10, 10, SweepPlotSize.width() - 20, 22), Qt::AlignCenter,
                     QStringLiteral("Точек: %1; %2; зерно %3").arg(sizesText, trials).arg(plot.seed));
    // The smaller font stays set on return; DrawLegend sets none and writes with this one.
    painter.setFont(font);
    painter.drawText(QRectF(10, 36, SweepPlotSize.width() - 20, 20), Qt::AlignCenter,
                     QStringLiteral("поле: %1, расстояние между точками: %2")
                         .arg(QString::fromUtf8(NamesOf(plot.geometry.boundary).shown), QString::fromUtf8(NamesOf(plot.geometry.norm).shown)));
}

// One size: its band, its share, the estimate, the largest component's share and the half-way mark.
void DrawSize(QPainter& painter, const TAxes& axes, const std::vector<TSweepRow>& size, QColor colour)
{
    // The size must have at least one row, which RowsBySize ensures for every run it makes.
    const int points = size.front().points;
    QPainterPath share, band, estimate, largest;
    std::vector<QPointF> high;
    for (const TSweepRow& row : size) {
        const std::optional<double> x = axes.X(row.distance, points);
        // X gives none for two reasons: the size has no scale at all, which ends the drawing, or
        // this one row lies outside the range, which only skips the row.
        if (!x && axes.Axis() == TSweepAxis::Scaled && !axes.Value(row.distance, points))
            return;  // no place for the size on the scaled axis
        if (!x)
            continue;  // outside the distances shown
        // Unlike a plain normal interval, this one keeps a width at the ends: 0 connected of 100
        // gives 0 .. 0.037, so the band does not shrink to a line there.
        const TInterval interval = WilsonInterval(row.connected, row.trials);
        // The estimate treats the number of lonely points as Poisson, so none occurs with the
        // chance exp(-mean): a mean of 0.7 gives about 0.50. The mean size of the largest
        // component is divided by the points to fit the same 0 .. 1 scale.
        const QPointF at(*x, TAxes::Y(row.connectedShare)), low(*x, TAxes::Y(interval.low)), theory(*x, TAxes::Y(std::exp(-row.expectedIsolated))),
            big(*x, TAxes::Y(row.meanLargest / points));
        // No upper end stored yet means this is the first row shown, whichever distance it has, so
        // the paths begin here. The upper end must be added after this test.
        if (high.empty()) {
            share.moveTo(at);
            band.moveTo(low);
            estimate.moveTo(theory);
            largest.moveTo(big);
        } else {
            share.lineTo(at);
            band.lineTo(low);
            estimate.lineTo(theory);
            largest.lineTo(big);
        }
        high.emplace_back(*x, TAxes::Y(interval.high));
    }
    // The path has run along the lower ends from left to right; going back along the upper ends
    // from right to left makes it one outline that does not cross itself.
    for (auto back = high.rbegin(); back != high.rend(); ++back)
        band.lineTo(*back);
    band.closeSubpath();
    painter.setPen(Qt::NoPen);
    QColor light = colour;
    // The same strength as the legend's sample, whose alpha is 51 of 255, or 0.2.
    light.setAlphaF(0.2);
    painter.setBrush(light);
    painter.drawPath(band);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.5, Qt::DotLine, Qt::RoundCap));
    painter.drawPath(estimate);
    painter.setPen(QPen(colour, 1.5, Qt::DashLine));
    painter.drawPath(largest);
    // The share goes last and thickest, so it stays visible where the curves run together near 0
    // and 1.
    painter.setPen(QPen(colour, 2.2));
    painter.drawPath(share);

    const THalfWay half = HalfWayOf(size);
    // The kind has to be tested as well as the x: a share that never reached one half carries
    // distance 0, which may have a place on the axis.
    if (const std::optional<double> x = axes.X(half.distance, points);
        x && (half.kind == THalfWay::TKind::Crossed || half.kind == THalfWay::TKind::AtFirst)) {
        const QPointF mark(*x, TAxes::Y(0.5));
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.drawLine(QPointF(mark.x(), Area.bottom()), mark);
        painter.setPen(QPen(Qt::white, 1.2));
        painter.setBrush(colour);
        painter.drawEllipse(mark, 4.5, 4.5);
        painter.setBrush(Qt::NoBrush);
    }
}

void DrawLegend(QPainter& painter, const TSweepPlot& plot, const std::vector<std::vector<TSweepRow>>& sizes)
{
    // With no sizes this is true as well, but then the loop that uses it does not run.
    const bool apart = !CommonTrials(sizes);
    double y = Area.top() + 8;
    // Draws an entry at the current y and moves y down by 20, so the entries stand in the order of
    // the calls. Code that draws an entry by hand must move y itself.
    const auto line = [&](const QPen& pen, const QString& text) {
        painter.setPen(pen);
        painter.drawLine(QPointF(LegendLeft, y), QPointF(LegendLeft + 26, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(LegendLeft + 32, y - 9, SweepPlotSize.width() - LegendLeft - 36, 18), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += 20;
    };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::vector<TSweepRow>& size = sizes[i];
        QString said = QStringLiteral("точек %1: %2").arg(size.front().points).arg(HalfWayText(size));
        // Whether a size has a scale depends on its points alone, so distance 1 serves as the
        // probe. This is the same case in which DrawSize draws nothing.
        if (plot.axis == TSweepAxis::Scaled && !ScaledDistance(1, size.front().points, plot.geometry.norm))
            said = QStringLiteral("точек %1: без кривой, масштаба нет").arg(size.front().points);
        line(QPen(QColor(PlotColours[i]), 2.2), said);
        // Where the sizes' trials differ (a sweep under way or stopped), each size's under it.
        if (apart) {
            // The line above has already moved y to the next entry, so this text sits in the gap
            // before it, from y - 12. The extra 14 then makes such an entry 34 high instead of 20.
            painter.drawText(QRectF(LegendLeft + 32, y - 12, SweepPlotSize.width() - LegendLeft - 36, 16), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("графов %1").arg(size.front().trials));
            y += 14;
        }
    }
    y += 10;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(LegendLeft, y - 9, SweepPlotSize.width() - LegendLeft - 4, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Линии каждого размера:"));
    y += 20;
    line(QPen(Qt::black, 2.2), QStringLiteral("доля связных графов"));
    // The band's sample, a light bar.
    painter.fillRect(QRectF(LegendLeft, y - 6, 26, 12), QColor(0, 0, 0, 51));
    painter.drawText(QRectF(LegendLeft + 32, y - 9, SweepPlotSize.width() - LegendLeft - 36, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("95 % интервал доли"));
    y += 20;
    line(QPen(Qt::black, 1.5, Qt::DotLine, Qt::RoundCap), QStringLiteral("оценка: нет одиноких точек"));
    line(QPen(Qt::black, 1.5, Qt::DashLine), QStringLiteral("доля точек в наибольшей компоненте"));
    // The same dot as the half-way mark in DrawSize, in black since it stands for every size.
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(LegendLeft + 13, y), 4.5, 4.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(LegendLeft + 32, y - 9, SweepPlotSize.width() - LegendLeft - 36, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("доля проходит половину"));
}

}  // namespace

// Keeps the order of the rows and never makes an empty run, which is why the other functions may
// take front() of a run unchecked. The rows of one size must stand together: a size that comes
// back later starts a second run.
std::vector<std::vector<TSweepRow>> RowsBySize(const std::vector<TSweepRow>& rows)
{
    std::vector<std::vector<TSweepRow>> sizes;
    for (const TSweepRow& row : rows) {
        // Distance 1 opens a new run even when the points are the same, so two sweeps of one size
        // in a row stay two curves: distances 1, 2, 1 of size 100 give runs of two rows and one.
        if (sizes.empty() || sizes.back().front().points != row.points || row.distance == 1)
            sizes.emplace_back();
        sizes.back().push_back(row);
    }
    return sizes;
}

// Finds the stretch of distances where something happens and adds a margin. It gives the default
// range instead when there are no sizes, when a size never gets high, as in a sweep not yet
// finished, or when the two ends do not lie in order.
TDistanceRange FittedRange(const std::vector<std::vector<TSweepRow>>& sizes)
{
    // The last distance at which every curve of every size is still low, and the first at which
    // every one is high.
    int low = LargestDistance, high = 0;
    bool found = !sizes.empty();
    for (const auto& size : sizes) {
        // A size with no low row counts as low up to 0. The -1 marks that no high row has been
        // met.
        int last = 0, first = -1;
        for (const TSweepRow& row : size) {
            const double estimate = std::exp(-row.expectedIsolated), largest = row.meanLargest / row.points;
            // Overwritten at each low row, so the last one stays, while the first high row below
            // is kept by the test of first.
            if (row.connectedShare < 0.01 && estimate < 0.01 && largest < 0.05)
                last = row.distance;
            if (first < 0 && row.connectedShare > 0.99 && estimate > 0.99 && largest > 0.99)
                first = row.distance;
        }
        if (first < 0)
            found = false;
        // The smallest of the low ends and the largest of the high ones, so that every size's rise
        // fits in.
        low = std::min(low, last);
        high = std::max(high, first);
    }
    if (!found || high <= low)
        return {};
    // A tenth of the stretch on each side, but at least 1: low 6 and high 20 give 1.4 and the
    // range 4.6 .. 21.4, low 10 and high 14 give 9 .. 15.
    const double margin = std::max(1.0, 0.1 * (high - low));
    return {std::max(0.0, low - margin), std::min<double>(LargestDistance, high + margin)};
}

// Builds the axes the way the drawing does, so the range is the one the picture shows. The result
// is a copy, as the axes are gone when this returns.
TAxisRange PlotRange(const TSweepPlot& plot)
{
    return TAxes(plot).Range();
}

// Sets up the axes anew at every call, which on the neighbours' axis works out the expected counts
// of all the sizes; a loop over many distances does better with one TAxes, as in DrawSweepPlot.
std::optional<double> AxisValue(const TSweepPlot& plot, double distance, int points)
{
    return TAxes(plot).Value(distance, points);
}

QString HalfWayText(const std::vector<TSweepRow>& size)
{
    const THalfWay half = HalfWayOf(size);
    switch (half.kind) {
    case THalfWay::TKind::Crossed:
        return QStringLiteral("половина ≈ %1").arg(OneDecimal(half.distance));
    case THalfWay::TKind::AtFirst:
        return QStringLiteral("половина при 1 или меньше");
    case THalfWay::TKind::NotReached:
        return QStringLiteral("доля не достигла половины");
    case THalfWay::TKind::Never:
        break;
    }
    return QStringLiteral("ни разу не связен");
}

void DrawSweepPlot(QPainter& painter, const TSweepPlot& plot)
{
    const std::vector<std::vector<TSweepRow>> sizes = RowsBySize(plot.rows);
    painter.setRenderHint(QPainter::Antialiasing);
    // The background has to be painted here, since SweepPlotFile hands over an image whose pixels
    // are not yet set.
    painter.fillRect(QRect(QPoint(0, 0), SweepPlotSize), Qt::white);
    DrawFrame(painter, plot, sizes);
    const TAxes axes(plot);
    // The clip cuts off marks and line ends that reach over the frame. It must be lifted before
    // the legend, which lies wholly outside the plot's area.
    painter.save();
    painter.setClipRect(Area);
    for (std::size_t i = 0; i < sizes.size() && i < PlotColours.size(); ++i)
        DrawSize(painter, axes, sizes[i], QColor(PlotColours[i]));
    painter.restore();
    DrawLegend(painter, plot, sizes);
}

QByteArray SweepPlotFile(const TSweepPlot& plot, TFileFormat format)
{
    const auto draw = [&](QPainter& painter) { DrawSweepPlot(painter, plot); };
    // What makes the plot again, as a drawing carries it: graph-components --sweep T --points N --seed S.
    const std::vector<std::vector<TSweepRow>> sizes = RowsBySize(plot.rows);
    // These come from the rows present, not from what a sweep under way was asked for, so a
    // partial plot's title may name more sizes than its file does.
    const TFileTexts texts = {{QStringLiteral("points"), SizesText(sizes, QStringLiteral(","))},
                              {QStringLiteral("trials"), TrialsText(sizes)},
                              {QStringLiteral("seed"), QString::number(plot.seed)},
                              {QStringLiteral("boundary"), QString::fromUtf8(NamesOf(plot.geometry.boundary).word)},
                              {QStringLiteral("norm"), QString::fromUtf8(NamesOf(plot.geometry.norm).word)},
                              {QStringLiteral("scaled"), plot.axis == TSweepAxis::Scaled ? QStringLiteral("yes") : QStringLiteral("no")},
                              {QStringLiteral("neighbours"), plot.axis == TSweepAxis::Neighbours ? QStringLiteral("yes") : QStringLiteral("no")}};
    if (format == TFileFormat::Pdf)
        return PdfFile(SweepPlotSize, QStringLiteral("Доля связных графов"), texts, draw);
    // A new QImage holds undefined pixels until something is drawn on it.
    QImage image(SweepPlotSize, QImage::Format_RGB32);
    {
        // The painter lives in a block of its own so that its destructor ends the painting before
        // the image is read for the PNG.
        QPainter painter(&image);
        draw(painter);
    }
    return PngFile(image, texts);
}
