// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A chart used as a decorated background: a panel colour, a picture stretched over the whole area
// and a one-line title near the top. It has no axes and no series.
#pragma once

#include "Jpeg.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// The properties are set by the design data through uic, so they follow Qt's naming.
class TChart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString backImagePath READ backImagePath WRITE setBackImagePath)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(int titleFontHeight READ titleFontHeight WRITE setTitleFontHeight)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QColor panelColor READ panelColor WRITE setPanelColor)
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
    int titleFontHeight() const { return -textFont.pixelSize(); }
    void setTitleFontHeight(int height);
    QColor titleColor() const { return textColor; }
    void setTitleColor(const QColor& color);
    QColor panelColor() const { return panel; }
    void setPanelColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString imagePath;
    QString titleText;
    QFont textFont;
    QColor textColor = Qt::blue;
    QColor panel = Qt::white;
};
