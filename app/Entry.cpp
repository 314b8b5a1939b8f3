// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The entry: the application object, the main window, the message loop. An exception that ends
// the program is shown to the user once, and the exit code says that it failed.
#include "Entry.h"

#include "CommandLine.h"
#include "Forms.h"
#include "Unit1.h"

#include <QGuiApplication>

int RunEntry(int argc, char* argv[])
{
    // The name titles the error box and is the X11 window class, whatever the executable is called;
    // the desktop entry's id is the Wayland app id. Both let a desktop match the window to its
    // launcher and icon.
    QCoreApplication::setApplicationName(QStringLiteral("graph-components"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GC_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.graphcomponents.GraphComponents"));
    const TCommandLine options =
        ReadCommandLine(argc, argv, QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    if (options.ExitNow)
        return *options.ExitNow;
    if (options.Seed)
        SetFixedSeed(*options.Seed);
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
        return Application->End(1);
    } catch (...) {
        // Nothing of a foreign exception is meant for the user: the box says only that it failed.
        Application->ShowException(Exception(""));
        return Application->End(1);
    }
    return Application->End(0);
}
