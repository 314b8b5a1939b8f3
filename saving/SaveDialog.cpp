// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "SaveDialog.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// ChosenType compares this same text with the selected filter, so the list and the lookup must
// both build it here; a Name of Picture with suffix png gives "Picture (*.png)".
QString Filter(const TFileType& type)
{
    return QStringLiteral("%1 (*.%2)").arg(type.Name, type.Suffix());
}

}  // namespace

QString TFileType::Suffix() const
{
    // A string_view need not end in a null, so its length is passed along.
    const std::string_view suffix = FormatSuffix(Format);
    return QString::fromLatin1(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

TSaveDialog::TSaveDialog(QWidget* owner, const QString& caption, const QString& path, std::vector<TFileType> types,
                         TSaveDialogTexts texts)
    : QFileDialog(owner, caption, path), types(std::move(types)), texts(std::move(texts))
{
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
    // The name typed is checked and completed here before the overwrite question, which a desktop's
    // own dialog would ask about the name as typed.
    setOption(DontUseNativeDialog);
    setOption(DontConfirmOverwrite);
    QStringList filters;
    // The bare name would be the constructor's parameter, already moved from.
    for (const TFileType& type : this->types)
        filters << Filter(type);
    setNameFilters(filters);
    if (!path.isEmpty())
        selectFile(path);
}

// The pointer leads into the types member; it is null only when that list is empty, and a filter
// that matches nothing falls back to the first type.
const TFileType* TSaveDialog::ChosenType() const
{
    const QString filter = selectedNameFilter();
    const auto found = std::find_if(types.begin(), types.end(), [&](const TFileType& type) { return Filter(type) == filter; });
    return found != types.end() ? &*found : (types.empty() ? nullptr : &types.front());
}

// Returning without calling a base accept keeps the dialog open, as after a refusal or an
// unconfirmed overwrite.
void TSaveDialog::accept()
{
    const QStringList files = selectedFiles();
    // A folder typed or chosen is opened, as the dialog does it.
    if (files.size() != 1 || files.constFirst().isEmpty() || QFileInfo(files.constFirst()).isDir()) {
        QFileDialog::accept();
        return;
    }
    QString path = files.constFirst();
    const QFileInfo info(path);
    const TFileType* chosenType = ChosenType();
    // A trailing dot also leaves the suffix empty: "plot.." loses both dots and becomes "plot.png"
    // when png is chosen.
    if (info.suffix().isEmpty() && chosenType) {
        while (path.endsWith(QLatin1Char('.')))
            path.chop(1);
        path += QLatin1Char('.') + chosenType->Suffix();
    } else if (const std::optional<TFileFormat> format = FormatOfName(path.toStdString());
               std::none_of(types.begin(), types.end(), [&](const TFileType& type) { return format == type.Format; })) {
        // An empty format equals no type's, so it lands here too; a listed type other than the
        // chosen one passes.
        QStringList known;
        for (const TFileType& type : types)
            known << QStringLiteral("%1 (.%2)").arg(type.Name, type.Suffix());
        // Both arguments go in at once, so a %2 inside the file name stays as typed.
        QMessageBox::warning(this, windowTitle(), texts.OtherType.arg(info.fileName(), known.join(texts.Or)));
        return;
    }
    // Looked up afresh, since path may have gained an extension that info lacks.
    const QFileInfo final(path);
    if (final.exists()
        && QMessageBox::question(this, windowTitle(),
                                 texts.Replace.arg(final.fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    chosen = path;
    // QFileDialog's accept would work from the typed name again, not from the completed path.
    QDialog::accept();
}

QString TSaveDialog::Ask(QWidget* owner, const QString& caption, const QString& path, std::vector<TFileType> types,
                         TSaveDialogTexts texts)
{
    TSaveDialog dialog(owner, caption, path, std::move(types), std::move(texts));
    return dialog.exec() == QDialog::Accepted ? dialog.FileName() : QString();
}
