#include "Forms.h"

#include "Controls.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

TApplication* Application = nullptr;

void Fire(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        if (!Application)
            std::terminate();  // no loop to end and nobody to tell: nothing better is left
        Application->HandleException(std::current_exception());
    }
}

TForm::TForm(QWidget* owner) : QWidget(owner) {}

void TForm::Close()
{
    close();
}

QColor TForm::color() const
{
    return Color(*this);
}

void TForm::setColor(const QColor& color)
{
    SetColor(*this, color);
}

int TForm::fontHeight() const
{
    return FontHeight(*this);
}

void TForm::setFontHeight(int height)
{
    SetFontHeight(*this, height);
}

TApplication::TApplication(int& argc, char** argv) : argc(argc), argv(argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    // Forms go before the QApplication they need; the newest first.
    while (!forms.empty()) {
        forms.back().forget();
        forms.pop_back();
    }
    application.reset();
    Application = nullptr;
}

void TApplication::Initialize()
{
    if (!application)
        application = std::make_unique<QApplication>(argc, argv);
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> forget)
{
    if (!mainForm)
        mainForm = form.get();
    forms.push_back({std::move(form), std::move(forget)});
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
