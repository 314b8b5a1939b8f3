// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// One application object for a whole test program, on Qt's offscreen platform unless the
// environment already names a platform.
#pragma once

#include "Forms.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <memory>
#include <ostream>

class QtTestApplication : public testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<TApplication>(argc, argv);
        application->QtCatalogue = QStringLiteral("qtbase_ru");
        application->Initialize();
    }
    void TearDown() override { application.reset(); }

private:
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<TApplication> application;
};

// Registers the environment when a test file includes this header.
inline testing::Environment* const qtTestApplication = testing::AddGlobalTestEnvironment(new QtTestApplication);

// A text as GoogleTest says it in a failure: as the text, not its UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
