// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

// A text wrapped to its width that asks the layout for the height its lines take at the width
// it has, not at the least it could have: a window's layout asks its own no height for a width.
class TWrappedText : public QLabel {
public:
    explicit TWrappedText(QWidget* owner) : QLabel(owner)
    {
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override { return {fontMetrics().averageCharWidth() * 16, Lines()}; }
    QSize sizeHint() const override { return {QLabel::sizeHint().width(), Lines()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();
    }

private:
    int Lines() const { return heightForWidth(std::max(width(), fontMetrics().averageCharWidth() * 16)); }
};
