// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's histogram of the components by size, in bins 1, 2-3, 4-7, ..., 512-1023, a bar
// a bin with its count, the largest component's bin marked in its colour; its counts told to
// assistive technologies in its description.
#pragma once

#include "Laboratory.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class TLabHistogram : public QWidget {
public:
    explicit TLabHistogram(QWidget* parent);

    void Show(const std::array<std::int32_t, SizeBins>& shown, std::size_t largest);
    static QString BinText(std::size_t bin);
    // The presentation size: its bars and margins zoom times as large, as the texts are.
    void SetZoom(double zoom);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::array<std::int32_t, SizeBins> bins{};
    std::size_t largestBin = SizeBins;
    double zoom = 1;
};
