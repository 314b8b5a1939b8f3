// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Forms.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

TApplication* Application = nullptr;

namespace {

// Qt's messages while the application object reaches for a display are held back. When no
// display can be had, Qt ends with a fatal message of generic advice and an abort; the user gets
// one line instead, with the reason that matters, and exit code 1.
struct THeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<THeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

// What the platform's own libraries write straight to the standard error (libwayland does) is
// held back the same way, in a temporary file that stands in for it.
int savedStderr = -1;
std::FILE* heldStderr = nullptr;

void HoldStderr()
{
    std::fflush(stderr);
    // Where there is nothing to hold it in, or no descriptor left to keep the real one by, the
    // standard error is left as it is: what goes to it then goes out as it comes.
    savedStderr = dup(STDERR_FILENO);
    if (savedStderr < 0)
        return;
    heldStderr = std::tmpfile();
    if (!heldStderr || dup2(fileno(heldStderr), STDERR_FILENO) < 0) {
        if (heldStderr)
            std::fclose(heldStderr);
        heldStderr = nullptr;
        close(savedStderr);
        savedStderr = -1;
    }
}

// Puts the standard error back; what was held back goes out now when passOnHeld is true.
void ReleaseStderr(bool passOnHeld)
{
    if (!heldStderr)
        return;
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    savedStderr = -1;
    if (passOnHeld) {
        std::rewind(heldStderr);
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, heldStderr)) > 0;)
            std::fwrite(buffer, 1, read, stderr);
    }
    std::fclose(heldStderr);
    heldStderr = nullptr;
}

[[noreturn]] void CannotOpenDisplay(const QString& reason)
{
    ReleaseStderr(false);
    const QByteArray line = QCoreApplication::applicationName().toLocal8Bit() + ": cannot open a display: "
                            + reason.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // Qt is half made and would abort on the way out
}

// Why no display could be had, from what Qt said on the way: the platform's last complaint ("could
// not connect to display :77", "Could not initialize egl display"), else its fatal message when it
// gave one of its own, else the plugin loader's summary ("could not load the plugin"). Qt's side
// notes, on a runtime folder that is not set or the colour depth it assumes without a screen, say
// nothing of why and are passed over.
QString HeldReason(const QString* fatal)
{
    const auto sideNote = [](const QString& text) {
        return text.startsWith(QLatin1String("QStandardPaths:")) || text.startsWith(QLatin1String("no screens available"));
    };
    const auto last = [&](bool fromLoader) {
        return std::find_if(heldMessages.rbegin(), heldMessages.rend(), [&](const THeldMessage& message) {
            return message.type != QtDebugMsg && message.type != QtInfoMsg
                && message.category.startsWith("qt.qpa.plugin") == fromLoader && !sideNote(message.text);
        });
    };
    const auto platform = last(false), loader = last(true);
    if (platform != heldMessages.rend())
        return platform->text.trimmed();
    // Without the loader's words, a fatal message is the platform's own; with them, it is Qt's
    // generic advice.
    if (fatal && loader == heldMessages.rend())
        return fatal->section(QLatin1Char('\n'), 0, 0).trimmed();
    if (loader != heldMessages.rend())
        return loader->text.trimmed();
    return fatal ? fatal->section(QLatin1Char('\n'), 0, 0).trimmed() : QStringLiteral("no screen is available");
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QByteArray(context.category), text});
        return;
    }
    CannotOpenDisplay(HeldReason(&text));
}

void PassOnHeldMessages()
{
    ReleaseStderr(true);
    qInstallMessageHandler(passOn);
    for (const THeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.isEmpty() ? "default" : message.category.constData());
        passOn(message.type, context, message.text);
    }
    heldMessages.clear();
}

// Assistive technologies see a form as a window (a frame, over AT-SPI), named by its caption
// without the spaces that centre it on the title bar.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? widget()->windowTitle().trimmed() : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    auto* form = qobject_cast<TForm*>(object);
    return form ? new TFormAccessible(form) : nullptr;
}

}  // namespace

TForm::TForm(QWidget* owner) : QWidget(owner) {}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The focused control shows its focus frame whenever the window is active, not only after
    // the first Tab. Qt clears the flag as the window is activated, so it is set again here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focused = focusWidget())
            focused->update();
    }
}

namespace {

// The X screen's size in device pixels, or an empty size off X11.
QSize XScreenSize()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
    return root ? QSize(root->width_in_pixels, root->height_in_pixels) : QSize();
}

// Where a window's side goes on one axis, in device pixels: at at when the size fits between first
// and end (exclusive), else moved just enough; on an area smaller than the size, at first.
int PlaceOnAxis(int at, int size, int first, int end)
{
    return std::max(first, std::min(at, end - size));
}

// The logical coordinate that Qt puts at the device pixel want, or where none does, the nearest
// that stays on the area: short of want when the window moved back (left or up) to get there,
// beyond it when it moved forward. Qt rounds logical * ratio to the device pixel grid.
int ToLogical(int want, bool movedBack, qreal ratio)
{
    int logical = qRound(want / ratio);
    if (movedBack) {
        while (qRound(logical * ratio) > want)
            --logical;
        while (qRound((logical + 1) * ratio) <= want)
            ++logical;
    } else {
        while (qRound(logical * ratio) < want)
            ++logical;
        while (qRound((logical - 1) * ratio) >= want)
            --logical;
    }
    return logical;
}

}  // namespace

QPoint PlaceOnScreen(QPoint position, QSize frame, const QScreen& screen)
{
    // Logical pixels are rounded to device pixels on their own: at a fractional ratio, a frame
    // that fits in logical pixels can pass the screen's edge by one device pixel. So the place is
    // found in device pixels, and the screen's far edges from X itself where they are its own.
    const qreal ratio = screen.devicePixelRatio();
    const QRect logical = screen.availableGeometry();
    const auto device = [ratio](int value) { return qRound(value * ratio); };
    int right = device(logical.x() + logical.width()), bottom = device(logical.y() + logical.height());
    const QSize x = XScreenSize();
    if (!x.isEmpty() && std::abs(right - x.width()) <= std::ceil(ratio))
        right = x.width();
    if (!x.isEmpty() && std::abs(bottom - x.height()) <= std::ceil(ratio))
        bottom = x.height();
    const QPoint at(device(position.x()), device(position.y()));
    const QPoint want(PlaceOnAxis(at.x(), device(frame.width()), device(logical.x()), right),
                      PlaceOnAxis(at.y(), device(frame.height()), device(logical.y()), bottom));
    return {want.x() == at.x() ? position.x() : ToLogical(want.x(), want.x() < at.x(), ratio),
            want.y() == at.y() ? position.y() : ToLogical(want.y(), want.y() < at.y(), ratio)};
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A compositor places Wayland windows itself.
    if (event->spontaneous() || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QScreen* screen = QGuiApplication::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(PlaceOnScreen(pos(), frameGeometry().size(), *screen));
}

void TForm::Close()
{
    close();
}

TApplication::TApplication(int& argc, char** argv) : argc(argc), argv(argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    // The form goes before the QApplication it needs.
    if (mainForm) {
        forgetMainForm();
        mainForm.reset();
    }
    // On Wayland, End has ended the process before this, unless an exception is on its way.
    if (application && OnWayland())
        static_cast<void>(application.release());
    application.reset();
    Application = nullptr;
}

bool TApplication::OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int TApplication::End(int code)
{
    if (!application || !OnWayland())
        return code;
    // Qt 6.4's Wayland platform cannot be destroyed (its destructor now and then deadlocks
    // waiting for its event thread), nor outlived by the static objects that the end of the
    // process destroys (the thread, still reading the display, then crashes on them). So the
    // process ends here, once the window is gone and what it wrote is out.
    if (mainForm) {
        forgetMainForm();
        mainForm.reset();
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

void TApplication::Initialize()
{
    if (application)
        return;
    passOn = qInstallMessageHandler(HoldBack);
    HoldStderr();
    application = std::make_unique<QApplication>(argc, argv);
    // A platform that found no screen (linuxfb without a framebuffer) would abort on the first
    // window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        CannotOpenDisplay(HeldReason(nullptr));
    // Qt 6 paints nothing on X visuals of 8 bits or fewer: the window would stay black.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen->depth() <= 8)
        CannotOpenDisplay(QStringLiteral("the X display has %1 bits per pixel, and Qt 6 cannot paint windows at 8 or fewer")
                              .arg(screen->depth()));
    PassOnHeldMessages();
    QAccessible::installFactory(FormAccessible);
}

void TApplication::ThrowPending()
{
    if (pending)
        std::rethrow_exception(std::exchange(pending, nullptr));
}

void TApplication::Run()
{
    ThrowPending();
    if (mainForm) {
        mainForm->show();
        QApplication::exec();
    }
    ThrowPending();
}

void TApplication::HandleException(std::exception_ptr exception)
{
    if (!pending)
        pending = std::move(exception);
    QCoreApplication::exit(1);
}

void TApplication::ShowException(const Exception& exception)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(exception.Message), QMessageBox::Ok);
    box.exec();
}
