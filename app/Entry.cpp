// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The entry: the application object, the main window, the message loop. An exception that ends
// the program is shown to the user once, and the exit code says that it failed.
#include "Entry.h"

#include "Forms.h"
#include "Unit1.h"

#include <QCoreApplication>

int RunEntry(int argc, char* argv[])
{
    // The name titles the error box and is the X11 window class, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("graph-components"));
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
        return 1;
    } catch (...) {
        try {
            throw Exception("");
        } catch (const Exception& exception) {
            Application->ShowException(exception);
        }
        return 1;
    }
    return 0;
}
