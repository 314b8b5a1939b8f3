// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabSaving.h"

#include "Laboratory.h"
#include "SweepPlot.h"

namespace {

// The boundary and the norm, where they are not the window's.
QStringList ModelOptions(TGeometry geometry)
{
    // An option is written only for what differs from the window and the Euclidean norm: a torus
    // with the Euclidean norm gives --torus alone, and the window with that norm adds nothing.
    QStringList options;
    if (geometry.boundary == TBoundary::Torus)
        options << QStringLiteral("--torus");
    if (geometry.norm != TNorm::Euclid)
        options << QStringLiteral("--norm") << QString::fromUtf8(NamesOf(geometry.norm).word);
    return options;
}

}  // namespace

QStringList LabDrawingRemake(const TLabModel& model, int distance)
{
    return QStringList{QStringLiteral("--lab"), QStringLiteral("--points"), QString::number(model.points), QStringLiteral("--distance"),
                       QString::number(distance), QStringLiteral("--seed"), QString::number(model.seed)} +
           ModelOptions(model.geometry);
}

QStringList SweepRemake(const TSweepPlot& plot)
{
    const std::vector<std::vector<TSweepRow>> sizes = RowsBySize(plot.rows);
    QStringList points;
    for (const std::vector<TSweepRow>& size : sizes) {
        // One --sweep carries one number of trials for every size: 1000 trials for 10 points and
        // 400 for 100 points cannot be told in it, so the list comes back empty.
        if (size.front().trials != sizes.front().front().trials)
            return {};
        points << QString::number(size.front().points);
    }
    // Without rows the loop above does not run, and this must come before sizes.front() is read
    // below.
    if (sizes.empty())
        return {};
    QStringList options{QStringLiteral("--sweep"), QString::number(sizes.front().front().trials), QStringLiteral("--points"),
                        points.join(QLatin1Char(',')), QStringLiteral("--seed"), QString::number(plot.seed)};
    options += ModelOptions(plot.geometry);
    if (plot.axis == TSweepAxis::Neighbours)
        options << QStringLiteral("--neighbours");
    if (plot.axis == TSweepAxis::Scaled)
        options << QStringLiteral("--scaled");
    return options;
}
