// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Where the laboratory saves what it shows: the save dialog, offered in the user's pictures (or
// home) folder under a name that says what was made, and the file written whole or not at all,
// a failure said in a box.
#pragma once

#include "SaveDialog.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// what names the file in the failure's words: "рисунок", "график", "таблицу".
void SaveLabFile(QWidget* owner, const QString& caption, const QString& what, const QString& name, const std::vector<TFileType>& types,
                 const std::function<QByteArray(TFileFormat)>& file);
