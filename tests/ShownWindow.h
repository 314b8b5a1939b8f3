// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// A test fixture with the main window made, set as the global window, shown and exposed.
#pragma once

#include "Unit1.h"

#include <gtest/gtest.h>

#include <QTest>

class ShownWindow : public testing::Test {
protected:
    // A fixture of its own that does more first calls this, then returns if HasFatalFailure().
    void SetUp() override
    {
        Form1 = &form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form)) << "the window was never shown";
    }
    void TearDown() override { Form1 = nullptr; }

    TForm1 form{nullptr};
};
