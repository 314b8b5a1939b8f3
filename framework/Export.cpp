// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Export.h"

#include "FileFormat.h"
#include "Forms.h"
#include "Display.h"
#include "SaveDialog.h"
#include "WholeFile.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

// The page's box, which Qt writes in whole points, the drawing flush with its top (a page of
// 265 x 105 pixels, 198.75 x 78.75 points, comes out as 199 x 79), set to the drawing's own size
// in points over the place it is drawn at. It takes no more bytes than Qt's, padded to as many,
// so that the offsets in the file's cross-reference table still hold.
void FitPageBox(QByteArray& pdf, QSizeF points)
{
    const QByteArray opening = "/MediaBox [0 0 ";
    const qsizetype start = pdf.indexOf(opening), end = pdf.indexOf(']', start);
    if (start < 0 || end < 0)
        return;
    const QList<QByteArray> whole = pdf.mid(start + opening.size(), end - start - opening.size()).split(' ');
    bool read = whole.size() == 2;
    const double top = read ? whole[1].toDouble(&read) : 0;
    if (!read)
        return;
    const auto number = [](double value) { return QByteArray::number(value, 'g', 12); };
    QByteArray box = "/MediaBox [0 " + number(top - points.height()) + ' ' + number(points.width()) + ' ' + number(top);
    if (box.size() > end - start)
        return;
    box.append(end - start - box.size(), ' ');
    pdf.replace(start, end - start, box);
}

}  // namespace

QByteArray PngFile(QImage picture, const TFileTexts& texts)
{
    // A picture that could not be had: the painting found no memory for it.
    if (picture.isNull())
        throw Exception("out of memory");
    for (const auto& [key, value] : texts)
        picture.setText(key, value);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        // libpng's own reason, such as "insufficient memory", where it gave one.
        const std::string cause = HeldLibraryError("libpng");
        throw Exception(cause.empty() ? "the PNG could not be made" : cause);
    }
    return bytes;
}

QByteArray PdfFile(QSize size, const QString& title, const TFileTexts& texts, const std::function<void(QPainter&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    const QSizeF points = QSizeF(size) * 72 / 96;
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QString about = title;
    for (const auto& [key, value] : texts)
        about += QStringLiteral("; %1 %2").arg(key, value);
    writer.setTitle(about);
    writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    QPainter painter(&writer);
    draw(painter);
    if (!painter.end())
        throw Exception("the PDF could not be made");
    FitPageBox(bytes, points);
    return bytes;
}

TDrawingExport::TDrawingExport(TPaintBox& box, QWidget& background)
    : box(box), background(background),
      drawing{.Caption = QStringLiteral("Сохранить рисунок…"),
              .Key = QKeySequence::Save,
              .What = QStringLiteral("рисунок"),
              .Types = {{QStringLiteral("Рисунок PNG"), TFileFormat::Png}, {QStringLiteral("Документ PDF"), TFileFormat::Pdf}},
              .Folder = QStandardPaths::PicturesLocation,
              .Contents = [this](TFileFormat format) { return File(format == TFileFormat::Pdf); }}
{
}

TDrawingExport::~TDrawingExport() = default;

QImage TDrawingExport::Picture() const
{
    QWidget* window = box.window();
    return window->grab(QRect(box.mapTo(window, QPoint(0, 0)), box.size())).toImage();
}

QByteArray TDrawingExport::File(bool pdf) const
{
    if (!pdf)
        return PngFile(Picture(), Texts);
    // Drawn again through a QPainter, so the dots and lines are vectors over the picture.
    return PdfFile(box.size(), Title, Texts, [this](QPainter& painter) {
        background.render(&painter, QPoint(0, 0), QRegion(QRect(box.mapTo(&background, QPoint(0, 0)), box.size())),
                          QWidget::DrawWindowBackground);
        box.PaintTo(painter);
    });
}

bool TDrawingExport::Save(const QString& path)
{
    return Save(drawing, path);
}

bool TDrawingExport::Save(const TSaveItem& item, const QString& path)
{
    // The dialog takes only the item's types; a name of none of them is the first type's.
    const std::optional<TFileFormat> named = FormatOfName(path.toStdString());
    const bool known = std::any_of(item.Types.begin(), item.Types.end(), [&](const TFileType& type) { return type.Format == named; });
    const TFileFormat format = known ? *named : item.Types.front().Format;
    try {
        // The dialog takes only the item's types; a name of none of them is the first type's.
        WriteWholeFile(QFile::encodeName(path), item.Contents(format));
        folder = QFileInfo(path).absolutePath();
        return true;
    } catch (const TFolderRefusesReplace& failure) {
        // What makes the drawing again, written by the shell's > into the file itself.
        QString command = QCoreApplication::applicationName();
        for (const auto& [key, value] : Texts)
            command += QStringLiteral(" --%1 %2").arg(key, value);
        command += QStringLiteral(" --format %1 --output - > %2").arg(QString::fromLatin1(FormatSuffix(format)),
                                                                      QString::fromLocal8Bit(ShellWord(QFile::encodeName(path))));
        Application->ShowException(Exception(QStringLiteral("Не удалось сохранить %1 в %2: в этой папке нельзя создать временный файл, "
                                                            "через который файл заменяется целиком (%3). Записать в сам файл можно "
                                                            "из командной строки: %4")
                                                 .arg(item.What, path, QString::fromStdString(failure.Message), command)
                                                 .toStdString()));
        return false;
    } catch (const Exception& failure) {
        Application->ShowException(Exception(QStringLiteral("Не удалось сохранить %1 в %2: %3")
                                                 .arg(item.What, path, QString::fromStdString(failure.Message))
                                                 .toStdString()));
        return false;
    }
}

void TDrawingExport::SaveAs()
{
    SaveAs(drawing);
}

void TDrawingExport::SaveAs(const TSaveItem& item)
{
    // Text still being typed in a field is taken in now, as the dialog taking the focus would take
    // it in behind it: the name offered and the file saved are then of one drawing.
    if (auto* field = qobject_cast<QAbstractSpinBox*>(box.window()->focusWidget()))
        field->interpretText();
    // The run's first save starts in the item's own folder (the one user-dirs.dirs names, where it
    // exists), every later one where the last went, whatever was saved.
    QString start = folder;
    if (start.isEmpty()) {
        start = QStandardPaths::writableLocation(item.Folder);
        if (start.isEmpty() || !QDir(start).exists())
            start = QDir::homePath();
    }
    QString caption = item.Caption;
    while (caption.endsWith(QChar(u'…')))
        caption.chop(1);
    const QString path = TSaveDialog::Ask(box.window(), caption,
                                          QDir(start).filePath(Name + QLatin1Char('.') + item.Types.front().Suffix()), item.Types);
    if (!path.isEmpty())
        Save(item, path);
}

void TDrawingExport::Copy()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

void TDrawingExport::Popup(QPoint where)
{
    if (!menu) {
        menu = std::make_unique<QMenu>(box.window());
        menu->addAction(drawing.Caption, drawing.Key, [this] { SaveAs(); });
        menu->addAction(QStringLiteral("Копировать рисунок"), QKeySequence::Copy, [this] { Copy(); });
        for (const TSaveItem& item : saves)
            menu->addAction(item.Caption, item.Key, [this, &item] { SaveAs(item); });
        for (TToggle& toggle : toggles) {
            toggle.Item = menu->addAction(toggle.Caption, [&toggle](bool on) { Fire(toggle.Set, on); });
            toggle.Item->setCheckable(true);
        }
    }
    for (const TToggle& toggle : toggles)
        toggle.Item->setChecked(Fire(toggle.IsOn));
    menu->popup(where);
}
void TDrawingExport::KeyboardMenu()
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

void TDrawingExport::AddSave(TSaveItem item)
{
    // Kept by address once the menu is made.
    Q_ASSERT(!menu);
    saves.push_back(std::move(item));
}

void TDrawingExport::AddToggle(const QString& caption, std::function<bool()> isOn, std::function<void(bool)> set)
{
    toggles.push_back({caption, std::move(isOn), std::move(set)});
}

bool TDrawingExport::KeyDown(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Save))
        SaveAs();
    else if (key.matches(QKeySequence::Copy))
        Copy();
    else if (const auto item = std::find_if(saves.begin(), saves.end(),
                                            [&](const TSaveItem& save) { return QKeySequence(key.keyCombination()) == save.Key; });
             item != saves.end())
        SaveAs(*item);
    else if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier))
        KeyboardMenu();
    else
        return false;
    return true;
}
