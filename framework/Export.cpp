// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Export.h"

#include "FileFormat.h"
#include "Forms.h"
#include "SaveDialog.h"
#include "WholeFile.h"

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

namespace {

const QKeySequence SaveDataKey(Qt::CTRL | Qt::SHIFT | Qt::Key_S);

}  // namespace

QByteArray PdfFile(QSize size, const QString& title, const std::function<void(QPainter&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    const QSizeF points = QSizeF(size) * 72 / 96;
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    QPainter painter(&writer);
    draw(painter);
    if (!painter.end())
        throw Exception("the PDF could not be made");
    FitPageBox(bytes, points);
    return bytes;
}

TDrawingExport::TDrawingExport(TPaintBox& box, QWidget& background) : box(box), background(background) {}

TDrawingExport::~TDrawingExport() = default;

QImage TDrawingExport::Picture() const
{
    QWidget* window = box.window();
    return window->grab(QRect(box.mapTo(window, QPoint(0, 0)), box.size())).toImage();
}

QByteArray TDrawingExport::File(bool pdf) const
{
    if (pdf) {
        // Drawn again through a QPainter, so the dots and lines are vectors over the picture.
        QString about = Title;
        for (const auto& [key, value] : Texts)
            about += QStringLiteral("; %1 %2").arg(key, value);
        return PdfFile(box.size(), about, [this](QPainter& painter) {
            background.render(&painter, QPoint(0, 0), QRegion(QRect(box.mapTo(&background, QPoint(0, 0)), box.size())),
                              QWidget::DrawWindowBackground);
            box.PaintTo(painter);
        });
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage picture = Picture();
    for (const auto& [key, value] : Texts)
        picture.setText(key, value);
    if (!picture.save(&buffer, "PNG"))
        throw Exception("the PNG could not be made");
    return bytes;
}

void TDrawingExport::Write(const QByteArray& path, bool pdf) const
{
    WriteWholeFile(path, File(pdf));
}

bool TDrawingExport::Save(const QString& path)
{
    try {
        Write(QFile::encodeName(path), FormatOfName(path.toStdString()) == TFileFormat::Pdf);
        return true;
    } catch (const Exception& failure) {
        Application->ShowException(Exception(
            QStringLiteral("Не удалось сохранить рисунок в %1: %2").arg(path, QString::fromStdString(failure.Message)).toStdString()));
        return false;
    }
}

void TDrawingExport::SaveAs()
{
    // The first save starts where the user keeps pictures (the folder user-dirs.dirs names, where
    // it exists), every later one where the last went, picture or not.
    QString start = folder;
    if (start.isEmpty()) {
        start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (start.isEmpty() || !QDir(start).exists())
            start = QDir::homePath();
    }
    const QString path = TSaveDialog::Ask(box.window(), QStringLiteral("Сохранить рисунок"), QDir(start).filePath(Name + QStringLiteral(".png")),
                                          {{QStringLiteral("Рисунок PNG"), TFileFormat::Png},
                                           {QStringLiteral("Документ PDF"), TFileFormat::Pdf}});
    if (!path.isEmpty() && Save(path))
        SavedTo(path);
}

void TDrawingExport::SavedTo(const QString& path)
{
    folder = QFileInfo(path).absolutePath();
}

void TDrawingExport::Copy()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

void TDrawingExport::Popup(QPoint where)
{
    if (!menu) {
        menu = std::make_unique<QMenu>(box.window());
        menu->addAction(QStringLiteral("Сохранить рисунок…"), QKeySequence::Save, [this] { SaveAs(); });
        menu->addAction(QStringLiteral("Копировать рисунок"), QKeySequence::Copy, [this] { Copy(); });
        if (OnSaveData)
            menu->addAction(QStringLiteral("Сохранить данные графа…"), SaveDataKey, [this] { Fire(OnSaveData, static_cast<TObject*>(&box)); });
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
    else if (OnSaveData && QKeySequence(key.keyCombination()) == SaveDataKey)
        Fire(OnSaveData, static_cast<TObject*>(&box));
    else if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier))
        KeyboardMenu();
    else
        return false;
    return true;
}
