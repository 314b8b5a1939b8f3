// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A chart used as a decorated background: a picture stretched over the whole area, or without
// one its panel colour (its own colour, as a control's), and a one-line title near the top. It has
// no axes and no series.
#pragma once

#include "Jpeg.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// The properties are set by the design data through uic, so they follow Qt's naming; the title's
// font height and the panel colour come the way every control's font height and colour do
// (ApplyDesignProperties).
class TChart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString backImagePath READ backImagePath WRITE setBackImagePath)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
public:
    explicit TChart(QWidget* parent = nullptr);

    TJPEGImage BackImage;

    // Where BackImage was read from. Setting it loads and decodes the picture at once and throws
    // an Exception when it cannot.
    QString backImagePath() const { return imagePath; }
    void setBackImagePath(const QString& path);
    QString title() const { return titleText; }
    void setTitle(const QString& text);
    QFont titleFont() const { return textFont; }
    void setTitleFont(const QFont& titleFont);
    QColor titleColor() const { return textColor; }
    void setTitleColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString imagePath;
    QString titleText;
    QFont textFont;
    QColor textColor = Qt::blue;
};
