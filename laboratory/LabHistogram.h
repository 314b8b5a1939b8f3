// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's histogram of the components by size, in bins 1, 2-3, 4-7, ..., 512-1023, a bar
// a bin with its count: by default the points that lie in the bin's components, so that a giant
// component is the tallest bar, or the bin's components. The largest component's part of its bin
// is in its colour; the counts are told to assistive technologies in its description.
#pragma once

#include "Laboratory.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class TLabHistogram : public QWidget {
public:
    explicit TLabHistogram(QWidget* parent);

    void Show(const TLabComponents& components);
    // What the bars count; the points unless set.
    void SetCount(THistogramCount count);
    THistogramCount Count() const { return count; }
    // The title for what the bars count: «Точек в компонентах по размеру».
    static QString Title(THistogramCount count);
    static QString BinText(std::size_t bin);
    // The presentation size: its bars and margins zoom times as large, as the texts are.
    void SetZoom(double zoom);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Describe();

    THistogramCount count = THistogramCount::Points;
    std::array<std::int32_t, SizeBins> components{}, points{};
    std::size_t largestBin = SizeBins;
    std::int32_t largestSize = 0;
    double zoom = 1;
};
