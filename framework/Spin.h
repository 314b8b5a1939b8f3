// A spin field for a whole number between a minimum and a maximum.
#pragma once

#include <QSpinBox>

class TCSpinEdit : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    // The value, with any text still being typed taken in first; always within the bounds.
    int Value();

    int fontHeight() const;
    void setFontHeight(int height);
};
