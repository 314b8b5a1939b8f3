// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Forms built from design data, and the application object that creates them and runs the loop.
#pragma once

#include "Events.h"
#include "Exception.h"

#include <QByteArray>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QApplication;
class QTranslator;
class QScreen;

// A top-level window. Its position is set by the design data through uic, so it follows Qt's
// naming.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPoint position READ pos WRITE setPosition)
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    void Close();

    TKeyEvent OnKeyDown;

    void setPosition(const QPoint& position) { move(position); }  // of the frame, on the screen

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // fires OnKeyDown
    // The window opens at its design position when its whole frame fits on the screen's
    // available area there, and is moved just enough to fit when not.
    void showEvent(QShowEvent* event) override;
};

// Where a frame of the given size, in logical pixels, goes on a screen's available area at a scale
// of ratio device pixels to a logical one: at position if it fits, else moved just enough to fit,
// to the device pixel; on an area smaller than the frame, with its top-left corner on the area.
// xScreen is the X screen's size in device pixels, whose edges are the area's far ones where they
// lie within a device pixel of them (Qt's logical sizes are rounded); empty off X11.
QPoint PlaceOnScreen(QPoint position, QSize frame, QRect available, QSize xScreen, qreal ratio);

class TApplication {
public:
    // There is one application object; it makes itself the global Application.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Makes the Qt application. When no usable display can be had, prints one line saying why
    // and ends the process with exit code 1.
    void Initialize();

    // Creates the main form, the application's one form, and stores it in reference. The
    // application owns it, destroys it with itself and then sets reference to null.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        auto form = std::make_unique<TFormClass>(nullptr);
        forgetMainForm = [&reference] { reference = nullptr; };
        reference = form.get();
        mainForm = std::move(form);
    }

    // Shows the main form and processes events until it is closed. An exception that a handler
    // threw on the way ends the loop and is thrown again from here.
    void Run();

    // Where the program ends with code: returns it, to be returned from main, or ends the process
    // itself where the platform cannot be shut down (Wayland).
    int End(int code);

    // The standard error box: modal, with an error icon, the program's title and the message.
    // Without a window, one line on the standard error instead: "PROGRAM: failure: reason", the
    // reason the message, or a library's own where it names the cause.
    void ShowException(const Exception& exception);

    // Set before Initialize where the program shows no window and writes a file instead, to what
    // a failure then is ("cannot write x.png"): no box, and what Qt and its libraries say held
    // from the platform's start to End, so that a failure is one line and a success lets it out.
    std::optional<QByteArray> HeadlessFailure;

    // Set before Initialize: Qt's own catalogue in the program's language ("qtbase_ru"), which
    // Initialize loads where it is installed, so that Qt's own texts (the file dialog's, the fields'
    // menus, the message boxes' buttons) speak it; none for Qt's English.
    QString QtCatalogue;

    // Where the framework hands an exception thrown by a handler; the first one is kept.
    void HandleException(std::exception_ptr exception);

private:
    void ThrowPending();

    int& argc;
    char** argv;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<TForm> mainForm;
    std::function<void()> forgetMainForm;
    std::exception_ptr pending;
};

extern TApplication* Application;
