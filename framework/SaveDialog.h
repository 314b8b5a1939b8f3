// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The dialog that asks where to save, for a fixed list of file types.
#pragma once

#include "FileFormat.h"

#include <QFileDialog>
#include <QString>

#include <vector>

struct TFileType {
    QString Name;        // "Рисунок PNG"
    TFileFormat Format;  // whose extension the name gets, and takes in any case

    QString Suffix() const;  // the extension, without its dot
};

// A name typed without an extension (or with a trailing dot) gets the chosen type's; a name whose
// extension is none of the types' is refused with a box that lists them, and the dialog stays.
// The overwrite question is asked about the name that will be written.
class TSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    TSaveDialog(QWidget* owner, const QString& caption, const QString& path, std::vector<TFileType> types);

    // The name to write, once the dialog was accepted.
    QString FileName() const { return chosen; }

    // Runs the dialog; the name to write, or an empty string when the user cancelled.
    static QString Ask(QWidget* owner, const QString& caption, const QString& path, std::vector<TFileType> types);

    void accept() override;

private:
    const TFileType* ChosenType() const;

    std::vector<TFileType> types;
    QString chosen;
};
