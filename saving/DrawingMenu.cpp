// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "DrawingMenu.h"

#include "Forms.h"
#include "PictureFiles.h"
#include "SaveDialog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <utility>

TDrawingMenu::TDrawingMenu(TPaintBox& box, QWidget& background, TDrawingMenuTexts texts)
    : box(box), background(background), texts(std::move(texts)), drawing(this->texts.Drawing),
      saver(this->texts.Saving)
{
    drawing.Contents = [this](TFileFormat format) { return File(format); };
}

TDrawingMenu::~TDrawingMenu() = default;

QImage TDrawingMenu::Picture() const
{
    QWidget* window = box.window();
    return window->grab(QRect(box.mapTo(window, QPoint(0, 0)), box.size())).toImage();
}

QByteArray TDrawingMenu::File(TFileFormat format) const
{
    if (format != TFileFormat::Pdf)
        return PngFile(Picture(), Texts);
    // Drawn again through a QPainter, so the dots and lines are vectors over the picture.
    return PdfFile(box.size(), Title, Texts, [this](QPainter& painter) {
        background.render(&painter, QPoint(0, 0), QRegion(QRect(box.mapTo(&background, QPoint(0, 0)), box.size())),
                          QWidget::DrawWindowBackground);
        box.PaintTo(painter);
    });
}

bool TDrawingMenu::Save(const QString& path)
{
    return saver.Save(drawing, path, Remake());
}

QStringList TDrawingMenu::Remake() const
{
    QStringList options;
    for (const auto& [key, value] : Texts)
        options << QStringLiteral("--%1 %2").arg(key, value);
    return options;
}

void TDrawingMenu::SaveAs()
{
    SaveAs(drawing);
}

void TDrawingMenu::SaveAs(const TSaveItem& item)
{
    // Text still being typed in a field is taken in now, as the dialog taking the focus would take
    // it in behind it: the name offered and the file saved are then of one drawing.
    if (auto* field = qobject_cast<QAbstractSpinBox*>(box.window()->focusWidget()))
        field->interpretText();
    saver.SaveAs(box.window(), item, Name, Remake());
}

void TDrawingMenu::Copy()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

void TDrawingMenu::Popup(QPoint where)
{
    if (!menu) {
        menu = std::make_unique<QMenu>(box.window());
        menu->addAction(drawing.Caption, drawing.Key, [this] { SaveAs(); });
        menu->addAction(texts.Copy, QKeySequence::Copy, [this] { Copy(); });
        for (const TSaveItem& item : saves)
            menu->addAction(item.Caption, item.Key, [this, &item] { SaveAs(item); });
        for (TToggle& toggle : toggles) {
            toggle.Item = menu->addAction(toggle.Caption, [&toggle](bool on) { Fire(toggle.Set, on); });
            toggle.Item->setCheckable(true);
        }
        for (const TCommand& command : commands)
            menu->addAction(command.Caption, command.Key, [&command] { Fire(command.Chosen); });
    }
    for (const TToggle& toggle : toggles)
        toggle.Item->setChecked(Fire(toggle.IsOn));
    menu->popup(where);
}
void TDrawingMenu::KeyboardMenu()
{
    // A control with a menu of its own (a field) opens that; from anywhere else the drawing's opens
    // at the drawing's corner.
    if (QWidget* focused = QApplication::focusWidget()) {
        const QPoint middle = focused->rect().center();
        QContextMenuEvent ask(QContextMenuEvent::Keyboard, middle, focused->mapToGlobal(middle));
        ask.ignore();
        QCoreApplication::sendEvent(focused, &ask);
        if (ask.isAccepted())
            return;
    }
    Popup(box.mapToGlobal(QPoint(0, 0)));
}

void TDrawingMenu::AddSave(TSaveItem item)
{
    // Kept by address once the menu is made.
    Q_ASSERT(!menu);
    saves.push_back(std::move(item));
}

void TDrawingMenu::AddToggle(const QString& caption, std::function<bool()> isOn, std::function<void(bool)> set)
{
    // Kept by address once the menu is made.
    Q_ASSERT(!menu);
    toggles.push_back({caption, std::move(isOn), std::move(set)});
}

void TDrawingMenu::AddCommand(const QString& caption, QKeySequence key, std::function<void()> chosen)
{
    // Kept by address once the menu is made.
    Q_ASSERT(!menu);
    commands.push_back({caption, std::move(key), std::move(chosen)});
}

bool TDrawingMenu::KeyDown(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Save))
        SaveAs();
    else if (key.matches(QKeySequence::Copy))
        Copy();
    else if (const auto item = std::find_if(saves.begin(), saves.end(),
                                            [&](const TSaveItem& save) { return QKeySequence(key.keyCombination()) == save.Key; });
             item != saves.end())
        SaveAs(*item);
    else if (const auto command = std::find_if(commands.begin(), commands.end(),
                                               [&](const TCommand& c) { return QKeySequence(key.keyCombination()) == c.Key; });
             command != commands.end())
        Fire(command->Chosen);
    else if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier))
        KeyboardMenu();
    else
        return false;
    return true;
}
