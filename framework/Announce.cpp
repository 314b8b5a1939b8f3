// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Announce.h"

#include <QAccessibleWidget>

namespace {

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
}

void TAnnouncement::Say(const QString& text)
{
    // Once what is being handled now has been told (a field's new value first, then this), from
    // the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            hide();
            setText(text);
            show();
        },
        Qt::QueuedConnection);
}

void InstallAnnouncementAccessibility()
{
    QAccessible::installFactory(AnnouncementAccessible);
}
