// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Announce.h"

#include <QAccessibleWidget>

namespace {

// Say keeps the latest text and restarts a single-shot timer, whose timeout hides the label, sets
// the text and shows it. The installed factory gives such labels an accessible interface that
// reads its name from the label's current text.
class TAnnouncementAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncementAccessible(TAnnouncement* label) : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const QLabel*>(widget())->text() : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* AnnouncementAccessible(const QString&, QObject* object)
{
    auto* label = qobject_cast<TAnnouncement*>(object);
    return label ? new TAnnouncementAccessible(label) : nullptr;
}

}  // namespace

TAnnouncement::TAnnouncement(QWidget* owner) : QLabel(owner)
{
    setGeometry(0, 0, 0, 0);
    hide();
    settle.setSingleShot(true);
    settle.setInterval(SettleTime);
    connect(&settle, &QTimer::timeout, this, [this] {
        hide();
        setText(pending);
        show();
    });
}

void TAnnouncement::Say(const QString& text)
{
    pending = text;
    // Starting a running timer begins its interval again: calls at 0 and 200 ms show only the
    // second text, at 500 ms.
    settle.start();
}

void TAnnouncement::Clear()
{
    settle.stop();
    pending.clear();
    hide();
    clear();
}

void InstallAnnouncementAccessibility()
{
    QAccessible::installFactory(AnnouncementAccessible);
}
