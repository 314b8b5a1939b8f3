// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A paint box's drawing as it leaves the program: saved as a PNG as the window shows it, or as a
// PDF whose shapes are vectors over the picture beneath; copied to the clipboard; offered in a
// menu and on Ctrl+S and Ctrl+C.
#pragma once

#include "PaintBox.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QPainter;

// A PDF file made in memory: one page of size pixels at 96 dpi, the physical size of the same
// picture as a PNG, on which draw paints in those pixels; the title given and the program as its
// creator. Throws an Exception when it cannot be made.
QByteArray PdfFile(QSize size, const QString& title, const std::function<void(QPainter&)>& draw);

class TDrawingExport {
public:
    // The drawing of box over background, the widget beneath it whose pixels show through.
    TDrawingExport(TPaintBox& box, QWidget& background);
    ~TDrawingExport();
    TDrawingExport(const TDrawingExport&) = delete;
    TDrawingExport& operator=(const TDrawingExport&) = delete;

    // The box as the window shows it, over its part of the background, at the screen's pixel ratio.
    QImage Picture() const;
    // Saves a PDF when path ends in .pdf (in any case), a PNG otherwise. A file that cannot be
    // written whole gives the error box with the system's reason, and leaves any file already
    // there as it was; returns whether it was saved.
    bool Save(const QString& path);
    // The same without the box, to the file named by the bytes of path, a PDF where pdf says so:
    // throws an Exception with the system's reason.
    void Write(const QByteArray& path, bool pdf) const;
    void SaveAs();  // asks where, in the save dialog
    void Copy();    // to the clipboard, as an image
    // The menu of the two, at a point of the screen.
    void Popup(QPoint where);
    // Ctrl+S and Ctrl+C, where no control took them, Ctrl+Shift+S for OnSaveData, and the Menu key
    // and Shift+F10, which open the menu at the drawing's corner: whether the key was one of them.
    bool KeyDown(const QKeyEvent& key);
    // A checkable item of the menu, after the others: checked as isOn says when the menu opens,
    // and set through set when chosen.
    void AddToggle(const QString& caption, std::function<bool()> isOn, std::function<void(bool)> set);

    // Where the last save of the run went (empty before the first), so that each save dialog
    // starts there; a save of something else, such as the graph's data, is told with SavedTo.
    QString LastFolder() const { return folder; }
    void SavedTo(const QString& path);

    // Where set, the menu offers "Сохранить данные графа…" too (Ctrl+Shift+S), which fires it.
    TNotifyEvent OnSaveData;

    // What the drawing shows: the name the save dialog offers (without its extension) and the
    // PDF's title.
    QString Name = QStringLiteral("граф");
    QString Title = QStringLiteral("Граф");
    // Key and value pairs that a saved PNG carries as its text, and the PDF after its title, so
    // that the drawing can be made again from them.
    std::vector<std::pair<QString, QString>> Texts;

    // The file that Write writes, made in memory.
    QByteArray File(bool pdf) const;

private:
    void KeyboardMenu();  // the Menu key or Shift+F10

    TPaintBox& box;
    QWidget& background;
    struct TToggle {
        QString Caption;
        std::function<bool()> IsOn;
        std::function<void(bool)> Set;
        QAction* Item = nullptr;  // once the menu is made
    };
    std::vector<TToggle> toggles;
    std::unique_ptr<QMenu> menu;  // made when first asked for
    QString folder;               // where the last save went, for the rest of the run
};
