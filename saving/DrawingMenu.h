// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The drawing's menu and keys: a paint box's drawing saved as a PNG as the window shows it, or as a
// PDF whose shapes are vectors over the picture beneath; copied to the clipboard; with whatever
// else the window saves beside it and the window's toggles; on Ctrl+S, Ctrl+C and the items' keys.
// Its words are the window's.
#pragma once

#include "PaintBox.h"
#include "PictureFiles.h"
#include "SaveDialog.h"
#include "Saver.h"

#include <QByteArray>
#include <QImage>
#include <QKeySequence>
#include <QPoint>
#include <QStandardPaths>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QPainter;

// What the menu says, in the window's words.
struct TDrawingMenuTexts {
    TSaveItem Drawing;      // the drawing's own item, but for its contents, which the menu makes
    QString Copy;           // the item that copies the drawing
    TSaverTexts Saving;     // what its saves say
};

class TDrawingMenu {
public:
    // The drawing of box over background, the widget beneath it whose pixels show through.
    TDrawingMenu(TPaintBox& box, QWidget& background, TDrawingMenuTexts texts);
    ~TDrawingMenu();
    TDrawingMenu(const TDrawingMenu&) = delete;
    TDrawingMenu& operator=(const TDrawingMenu&) = delete;

    // The box as the window shows it, over its part of the background, at the screen's pixel ratio.
    QImage Picture() const;
    // The drawing as a file made in memory: a PNG of Picture, or a PDF whose shapes are vectors over
    // the picture beneath; both carry Texts.
    QByteArray File(TFileFormat format) const;
    // Saves the drawing, a PDF when path ends in .pdf (in any case), a PNG otherwise. A file that
    // cannot be written whole gives the error box with the system's reason, and leaves any file
    // already there as it was; returns whether it was saved.
    bool Save(const QString& path);
    void SaveAs();  // asks where, in the save dialog
    void Copy();    // to the clipboard, as an image
    // The menu of the two, and of the items added, at a point of the screen.
    void Popup(QPoint where);
    // Ctrl+S and Ctrl+C, where no control took them, the keys of the items added, and the Menu key
    // and Shift+F10, which open the menu at the drawing's corner: whether the key was one of them.
    bool KeyDown(const QKeyEvent& key);
    // A file of the window's own, saved from the menu after the drawing's items.
    void AddSave(TSaveItem item);
    // A checkable item of the menu, after the others: checked as isOn says when the menu opens,
    // and set through set when chosen.
    void AddToggle(const QString& caption, std::function<bool()> isOn, std::function<void(bool)> set);
    // An item of the menu, after the toggles, that runs chosen, also on its key.
    void AddCommand(const QString& caption, QKeySequence key, std::function<void()> chosen);

    // What the drawing shows: the name the save dialogs offer (without its extension), and the
    // PDF's title.
    QString Name;
    QString Title;
    // What the drawing's PNG and PDF carry, so that it can be made again.
    TFileTexts Texts;

private:
    void SaveAs(const TSaveItem& item);
    QStringList Remake() const;  // the options that make the drawing again, from Texts
    void KeyboardMenu();  // the Menu key or Shift+F10

    TPaintBox& box;
    QWidget& background;
    TDrawingMenuTexts texts;
    TSaveItem drawing;             // the drawing's own
    std::vector<TSaveItem> saves;  // the window's
    struct TToggle {
        QString Caption;
        std::function<bool()> IsOn;
        std::function<void(bool)> Set;
        QAction* Item = nullptr;  // once the menu is made
    };
    std::vector<TToggle> toggles;
    struct TCommand {
        QString Caption;
        QKeySequence Key;
        std::function<void()> Chosen;
    };
    std::vector<TCommand> commands;
    std::unique_ptr<QMenu> menu;  // made when first asked for
    TSaver saver;
};
