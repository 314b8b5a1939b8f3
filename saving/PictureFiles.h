// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The picture files the program writes, made in memory: the drawing's and the sweep's plot's, a
// PNG or a PDF, each carrying what makes it again.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QPainter;

// Key and value pairs that a file carries so that it can be made again from them: a PNG as its
// text, a PDF after its title.
using TFileTexts = std::vector<std::pair<QString, QString>>;

// A PNG file made in memory of picture, carrying texts. Throws an Exception when it cannot be made.
QByteArray PngFile(QImage picture, const TFileTexts& texts);

// A PDF file made in memory: one page of size pixels at 96 dpi, the physical size of the same
// picture as a PNG, on which draw paints in those pixels; titled title and then texts, with the
// program as its creator. Throws an Exception when it cannot be made.
QByteArray PdfFile(QSize size, const QString& title, const TFileTexts& texts, const std::function<void(QPainter&)>& draw);
