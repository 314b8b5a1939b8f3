// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabSaving.h"

#include "Exception.h"
#include "Forms.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// Asks for a path, has the caller make the bytes in the format the chosen name stands for, and
// writes them. Where the name gives no format, the first of types is used; that one also supplies
// the suggested suffix, so types must not be empty. file is called only once a path is chosen, and
// an Exception from it or from the write is shown in a message naming what and the path.
void SaveLabFile(QWidget* owner, const QString& caption, const QString& what, const QString& name, const std::vector<TFileType>& types,
                 const std::function<QByteArray(TFileFormat)>& file)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The platform may name no pictures folder, or one that does not exist; the home folder serves
    // in both cases.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = TSaveDialog::Ask(owner, caption, QDir(folder).filePath(name + QLatin1Char('.') + types.front().Suffix()), types,
                                          {.OtherType = QStringLiteral("Файл «%1» нельзя записать: можно сохранить только как %2."),
                                           .Or = QStringLiteral(" или "),
                                           .Replace = QStringLiteral("Файл «%1» уже существует. Заменить его?")});
    if (path.isEmpty())
        return;
    const std::optional<TFileFormat> format = FormatOfName(path.toStdString());
    try {
        WriteWholeFile(QFile::encodeName(path), file(format.value_or(types.front().Format)));
    } catch (const Exception& failure) {
        Application->ShowException(
            Exception(QStringLiteral("Не удалось сохранить %1 в %2: %3").arg(what, path, QString::fromStdString(failure.Message)).toStdString()));
    }
}
