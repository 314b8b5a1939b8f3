// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Forms.h"

#include "Announce.h"
#include "Diagnostics.h"
#include "Display.h"
#include "Locale.h"
#include "Spin.h"
#include "ThreadRoom.h"
#include "XScreen.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <utility>

TApplication* Application = nullptr;

namespace {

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

TForm::~TForm()
{
    // The controls outlive the form's own part: a field that loses the focus as the form goes
    // takes its typed text in, and would fire its handler on a form half destroyed.
    for (QObject* control : findChildren<QObject*>())
        control->blockSignals(true);
}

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

// Where a window's side goes on one axis, in device pixels: where it is when the size fits between
// first and end (exclusive), else moved just enough; on an area smaller than the size, at first.
int PlaceOnAxis(int where, int size, int first, int end)
{
    return std::max(first, std::min(where, end - size));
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

QPoint PlaceOnScreen(QPoint position, QSize frame, QRect available, QSize xScreen, qreal ratio)
{
    // Logical pixels are rounded to device pixels on their own: at a fractional ratio, a frame
    // that fits in logical pixels can pass the screen's edge by one device pixel. So the place is
    // found in device pixels, and the screen's far edges from X itself where they are its own.
    const auto device = [ratio](int value) { return qRound(value * ratio); };
    int right = device(available.x() + available.width()), bottom = device(available.y() + available.height());
    if (!xScreen.isEmpty() && std::abs(right - xScreen.width()) <= std::ceil(ratio))
        right = xScreen.width();
    if (!xScreen.isEmpty() && std::abs(bottom - xScreen.height()) <= std::ceil(ratio))
        bottom = xScreen.height();
    const QPoint start(device(position.x()), device(position.y()));
    const QPoint want(PlaceOnAxis(start.x(), device(frame.width()), device(available.x()), right),
                      PlaceOnAxis(start.y(), device(frame.height()), device(available.y()), bottom));
    return {want.x() == start.x() ? position.x() : ToLogical(want.x(), want.x() < start.x(), ratio),
            want.y() == start.y() ? position.y() : ToLogical(want.y(), want.y() < start.y(), ratio)};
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
        move(PlaceOnScreen(pos(), frameGeometry().size(), screen->availableGeometry(), XScreenSize(), screen->devicePixelRatio()));
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (!Fire(OnKeyDown, static_cast<TObject*>(this), *event))
        QWidget::keyPressEvent(event);
}

void TForm::Close()
{
    close();
}

TApplication::TApplication(int& argc, char** argv) : argc(argc), argv(argv)
{
    Application = this;
    SetExceptionSink([this](std::exception_ptr exception) { HandleException(std::move(exception)); });
}

TApplication::~TApplication()
{
    // The form goes before the QApplication it needs.
    if (mainForm) {
        forgetMainForm();
        mainForm.reset();
    }
    // Where the platform cannot be destroyed, End has ended the process before this, unless an
    // exception is on its way.
    if (application && PlatformOutlivesProcess())
        static_cast<void>(application.release());
    application.reset();
    SetExceptionSink(nullptr);
    Application = nullptr;
}

int TApplication::End(int code)
{
    if (HeadlessFailure && code == 0)
        PassOnPlatformMessages();
    else if (HeadlessFailure)
        DropHeldMessages();
    if (!application || !PlatformOutlivesProcess())
        return code;
    // Nothing is destroyed: the window too would be taken down while the platform's event thread
    // runs. The compositor removes it as the process's connection closes.
    EndProcessNow(code);
}

void TApplication::Initialize()
{
    if (application)
        return;
    HoldPlatformMessages(HeadlessFailure ? HeadlessFailure->constData() : "cannot open a display");
    UseUtf8Characters();
    ShareTheHeapUnderALimit();
    application = std::make_unique<QApplication>(argc, argv);
    KeepUtf8Characters();
    TakeThreads(0);
    if (!KeepAPooledThread()) {
        // Said, and ended, before anything is painted, which would wait for the pool for good.
        const char* reason = "no thread can be started for the painting (out of memory or of processes)";
        if (HeadlessFailure)
            SayHeldFailure(reason);
        else
            SayPlainly(reason);
        EndProcessNow(1);
    }
    RefuseUnusableScreen();
    if (!HeadlessFailure)
        PassOnPlatformMessages();
    QAccessible::installFactory(FormAccessible);
    InstallAnnouncementAccessibility();
    InstallFieldAccessibility();
    // Qt's own texts in the program's language, whatever the user's locale; where the catalogue is
    // not installed they stay English.
    translator = std::make_unique<QTranslator>();
    if (!QtCatalogue.isEmpty() && translator->load(QtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator.get());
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
    if (HeadlessFailure)
        return SayHeldFailure(exception.Message);
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(exception.Message), QMessageBox::Ok);
    box.exec();
}
