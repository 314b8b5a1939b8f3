// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// A window's saves through the save dialog: the run's first save starts in the item's own folder
// (the one user-dirs.dirs names, where it exists), every later one where the last went, whatever
// was saved; the file is written whole or not at all, and a failure is said in the error box with
// the system's reason and, where the folder takes no temporary file, the command that writes the
// file into itself. Its words are its caller's.
#pragma once

#include "SaveDialog.h"

#include <QByteArray>
#include <QKeySequence>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// A file saved through the save dialog.
struct TSaveItem {
    QString Caption;            // the menu's item; the dialog's title without the dots at its end
    QKeySequence Key;           // its key, where no control takes it
    QString What;               // what it is, for the failure's words
    std::vector<TFileType> Types;  // the dialog's file types, the first offered
    QStandardPaths::StandardLocation Folder;  // where the run's first save starts, where that folder exists
    // The file in the format chosen, one of Types', made in memory; throws an Exception where it
    // cannot be made.
    std::function<QByteArray(TFileFormat)> Contents;
};

struct TSaverTexts {
    QString Failed;  // a save that failed: %1 what, %2 the file, %3 why
    // A file that the folder cannot replace whole (it takes no temporary file): %1 what, %2 the
    // file, %3 why, %4 the command that writes the file into the file itself.
    QString FolderRefuses;
    TSaveDialogTexts Dialog;
};

class TSaver {
public:
    explicit TSaver(TSaverTexts texts);

    // Asks where over owner, offering name with the first type's extension, and saves item there.
    // remake: the program's options that write the same file (its format and output added), for
    // the words of a folder that refuses; where none can, the failure is said plainly.
    void SaveAs(QWidget* owner, const TSaveItem& item, const QString& name, const QStringList& remake);
    // Saves item at path, in the type its name ends in, or the first where it names none of them;
    // returns whether it was saved.
    bool Save(const TSaveItem& item, const QString& path, const QStringList& remake);

private:
    TSaverTexts texts;
    QString folder;  // where the last save went, for the rest of the run
};
