// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SaveWords.h"

// Builds the fixed texts and the type list a save works from, leaving numbered places that are
// filled at each save.
TSaverTexts SaverTexts()
{
    return {.Failed = QStringLiteral("Не удалось сохранить %1 в %2: %3"),
            .FolderRefuses = QStringLiteral("Не удалось сохранить %1 в %2: в этой папке нельзя создать временный файл, через который "
                                            "файл заменяется целиком (%3). Записать в сам файл можно из командной строки: %4"),
            .Dialog = {.OtherType = QStringLiteral("Файл «%1» нельзя записать: можно сохранить только как %2."),
                       .Or = QStringLiteral(" или "),
                       .Replace = QStringLiteral("Файл «%1» уже существует. Заменить его?")}};
}

std::vector<TFileType> PictureTypes()
{
    // The order matters: in an item with these types, TSaver takes the front one for the offered
    // name's extension and for a path of no listed type.
    return {{QStringLiteral("Рисунок PNG"), TFileFormat::Png}, {QStringLiteral("Документ PDF"), TFileFormat::Pdf}};
}
