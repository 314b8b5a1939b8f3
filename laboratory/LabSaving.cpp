// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabSaving.h"

#include "Laboratory.h"
#include "SweepPlot.h"

namespace {

// The boundary and the norm, where they are not the window's.
QStringList ModelOptions(TBoundary boundary, TNorm norm)
{
    QStringList options;
    if (boundary == TBoundary::Torus)
        options << QStringLiteral("--torus");
    if (norm != TNorm::Euclid)
        options << QStringLiteral("--norm") << QString::fromLatin1(NormWord(norm).data(), static_cast<qsizetype>(NormWord(norm).size()));
    return options;
}

}  // namespace

TSaverTexts LabSaverTexts()
{
    return {.Failed = QStringLiteral("Не удалось сохранить %1 в %2: %3"),
            .FolderRefuses = QStringLiteral("Не удалось сохранить %1 в %2: в этой папке нельзя создать временный файл, через который "
                                            "файл заменяется целиком (%3). Записать в сам файл можно из командной строки: %4"),
            .Dialog = {.OtherType = QStringLiteral("Файл «%1» нельзя записать: можно сохранить только как %2."),
                       .Or = QStringLiteral(" или "),
                       .Replace = QStringLiteral("Файл «%1» уже существует. Заменить его?")}};
}

QStringList LabDrawingRemake(int points, int distance, unsigned seed, TBoundary boundary, TNorm norm)
{
    return QStringList{QStringLiteral("--lab"), QStringLiteral("--points"), QString::number(points), QStringLiteral("--distance"),
                       QString::number(distance), QStringLiteral("--seed"), QString::number(seed)} +
           ModelOptions(boundary, norm);
}

QStringList SweepRemake(const TSweepPlot& plot)
{
    const std::vector<std::vector<TSweepRow>> sizes = RowsBySize(plot.rows);
    QStringList points;
    for (const std::vector<TSweepRow>& size : sizes) {
        if (size.front().trials != sizes.front().front().trials)
            return {};
        points << QString::number(size.front().points);
    }
    if (sizes.empty())
        return {};
    QStringList options{QStringLiteral("--sweep"), QString::number(sizes.front().front().trials), QStringLiteral("--points"),
                        points.join(QLatin1Char(',')), QStringLiteral("--seed"), QString::number(plot.seed)};
    options += ModelOptions(plot.model.boundary, plot.model.norm);
    if (plot.scaled)
        options << QStringLiteral("--scaled");
    return options;
}
