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
    Q_PROPERTY(QString backImage READ backImage WRITE setBackImage)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(int titleFontHeight READ titleFontHeight WRITE setTitleFontHeight)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QColor panelColor READ panelColor WRITE setPanelColor)
public:
    explicit TChart(QWidget* parent = nullptr);

    TJPEGImage BackImage;

    QString backImage() const { return backImagePath; }
    // Loads and decodes the picture at once; throws an Exception when it cannot.
    void setBackImage(const QString& path);
    QString title() const { return titleText; }
    void setTitle(const QString& text);
    QFont titleFont() const { return font; }
    void setTitleFont(const QFont& titleFont);
    int titleFontHeight() const { return -font.pixelSize(); }
    void setTitleFontHeight(int height);
    QColor titleColor() const { return textColor; }
    void setTitleColor(const QColor& color);
    QColor panelColor() const { return panel; }
    void setPanelColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString backImagePath;
    QString titleText;
    QFont font;
    QColor textColor = Qt::blue;
    QColor panel = Qt::white;
};
