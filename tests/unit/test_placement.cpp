// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Where the window opens, as a calculation: the cases of the real-window placement test, given as
// Qt and X give them to the window there (the screen's logical area is its device size divided by
// the scale and rounded; the window's frame is its client area, 365 x 284, with no window manager),
// and the place read back in device pixels as Qt rounds it.
#include "Forms.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace {

struct Case {
    const char* name;
    QSize screen;  // device pixels
    double scale;
    QPoint want;   // device pixels
};

const Case Cases[] = {
    {"fits", {1024, 768}, 1, {192, 114}},
    {"fits_at_1_25_rounded", {1024, 768}, 1.25, {240, 143}},
    {"flush_right_and_bottom", {480, 320}, 1, {115, 36}},
    {"flush_at_2", {1024, 768}, 2, {294, 200}},
    {"flush_at_1_5_not_past_the_right", {640, 480}, 1.5, {92, 54}},
    {"one_pixel_short_of_the_bottom", {700, 500}, 1.75, {61, 2}},
    {"flush_at_1_75", {800, 600}, 1.75, {161, 103}},
    {"taller_than_the_screen", {600, 400}, 1.5, {51, 0}},
    {"smaller_than_the_screen", {320, 240}, 1, {0, 0}},
};

class Placement : public testing::TestWithParam<Case> {};

TEST_P(Placement, OpensAtItsDesignPlaceOrMovedJustEnough)
{
    const Case& c = GetParam();
    const QRect available(0, 0, static_cast<int>(std::lround(c.screen.width() / c.scale)),
                          static_cast<int>(std::lround(c.screen.height() / c.scale)));
    const QPoint logical = PlaceOnScreen(QPoint(192, 114), QSize(365, 284), available, c.screen, c.scale);
    const QPoint device(qRound(logical.x() * c.scale), qRound(logical.y() * c.scale));
    EXPECT_EQ(device, c.want) << "at (" << device.x() << ", " << device.y() << ") in device pixels, not (" << c.want.x()
                              << ", " << c.want.y() << ")";
}

INSTANTIATE_TEST_SUITE_P(Screens, Placement, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
