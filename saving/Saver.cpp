// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Saver.h"

#include "Exception.h"
#include "FileFormat.h"
#include "Forms.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

// Asks for a path, has the item make its bytes in the format the path names, and writes them as a
// whole file. SaveAs passes the dialog's answer to Save, which also takes a path directly. Both
// share the folder of the last successful save, where the next dialog starts.
TSaver::TSaver(TSaverTexts texts) : texts(std::move(texts)) {}

void TSaver::SaveAs(QWidget* owner, const TSaveItem& item, const QString& name, const QStringList& remake)
{
    // With no folder remembered, the item's standard location serves, or the home directory if
    // that is unknown or does not exist.
    QString start = folder;
    if (start.isEmpty()) {
        start = QStandardPaths::writableLocation(item.Folder);
        if (start.isEmpty() || !QDir(start).exists())
            start = QDir::homePath();
    }
    QString caption = item.Caption;
    while (caption.endsWith(QChar(u'…')))
        caption.chop(1);
    const QString path = TSaveDialog::Ask(owner, caption, QDir(start).filePath(name + QLatin1Char('.') + item.Types.front().Suffix()),
                                          item.Types, texts.Dialog);
    if (!path.isEmpty())
        Save(item, path, remake);
}

bool TSaver::Save(const TSaveItem& item, const QString& path, const QStringList& remake)
{
    // The dialog takes only the item's types; a name of none of them is the first type's.
    const std::optional<TFileFormat> named = FormatOfName(path.toStdString());
    // An empty named equals no format, so known also guards the dereference below. For PNG and PDF
    // types, "a.csv" gives Csv, known is false, and PNG bytes go under that name.
    const bool known = std::any_of(item.Types.begin(), item.Types.end(), [&](const TFileType& type) { return type.Format == named; });
    const TFileFormat format = known ? *named : item.Types.front().Format;
    try {
        // Contents runs before the write begins, so its exception leaves the file untouched;
        // folder changes only after both succeed.
        WriteWholeFile(QFile::encodeName(path), item.Contents(format));
        folder = QFileInfo(path).absolutePath();
        return true;
    } catch (const TFolderRefusesReplace& failure) {
        if (remake.isEmpty()) {
            Application->ShowException(Exception(texts.Failed.arg(item.What, path, QString::fromStdString(failure.Message)).toStdString()));
            return false;
        }
        // What makes the file again, written by the shell's > into the file itself.
        const QString command = QCoreApplication::applicationName() + QLatin1Char(' ') + remake.join(QLatin1Char(' ')) +
                                QStringLiteral(" --format %1 --output - > %2")
                                    .arg(QString::fromLatin1(FormatSuffix(format)), QString::fromLocal8Bit(ShellWord(QFile::encodeName(path))));
        // One arg call fills all four places at once, so a "%3" inside the path stays as it is.
        Application->ShowException(
            Exception(texts.FolderRefuses.arg(item.What, path, QString::fromStdString(failure.Message), command).toStdString()));
        return false;
    } catch (const Exception& failure) {
        Application->ShowException(Exception(texts.Failed.arg(item.What, path, QString::fromStdString(failure.Message)).toStdString()));
        return false;
    }
}
