// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A test fixture with the main window made, set as the global window, shown and exposed.
#pragma once

#include "Unit1.h"

#include <gtest/gtest.h>

#include <QTest>

class ShownWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Form1 = &form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form)) << "the window was never shown";
        WhenShown();
    }
    void TearDown() override { Form1 = nullptr; }

    // What a fixture of its own does once the window is shown.
    virtual void WhenShown() {}

    TForm1 form{nullptr};
};
