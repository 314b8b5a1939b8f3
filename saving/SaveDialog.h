// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The dialog that asks where to save, for a fixed list of file types.
#pragma once

#include "FileFormat.h"

#include <QFileDialog>
#include <QString>

#include <vector>

struct TFileType {
    QString Name;        // in the filter's list, before the extension
    TFileFormat Format;  // whose extension the name gets, and takes in any case

    QString Suffix() const;  // the extension, without its dot
};

// What the dialog says, in its owner's words: the refusal of a name of none of the types (%1 the
// name, %2 the types), the word between the types, the question before a file is replaced
// (%1 the name).
struct TSaveDialogTexts {
    QString OtherType;
    QString Or;
    QString Replace;
};

// A name typed without an extension (or with a trailing dot) gets the chosen type's; a name whose
// extension is none of the types' is refused with a box that lists them, and the dialog stays.
// The overwrite question is asked about the name that will be written.
class TSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    TSaveDialog(QWidget* owner, const QString& caption, const QString& path, std::vector<TFileType> types, TSaveDialogTexts texts);

    // The name to write, once the dialog was accepted.
    QString FileName() const { return chosen; }

    // Runs the dialog; the name to write, or an empty string when the user cancelled.
    static QString Ask(QWidget* owner, const QString& caption, const QString& path, std::vector<TFileType> types,
                       TSaveDialogTexts texts);

    void accept() override;

private:
    const TFileType* ChosenType() const;

    std::vector<TFileType> types;
    TSaveDialogTexts texts;
    QString chosen;
};
