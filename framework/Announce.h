// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Telling assistive technologies what changed without moving the focus. Qt 6.4 has no announcement
// event, and a screen reader passes over a changed description of an object that is not focused;
// what it does say is a notification that comes into view. So a label that no one sees (it has no
// size), seen by assistive technologies as a notification named by its text, is hidden and shown
// again with each new text.
#pragma once

#include <QLabel>
#include <QTimer>

class TAnnouncement : public QLabel {
    Q_OBJECT
public:
    explicit TAnnouncement(QWidget* owner);

    // Says text once the changes stop: the notification comes into view anew with the last text
    // given, SettleTime after the last Say, from the event loop and so after what the event being
    // handled tells them (a field's new value). A screen reader drops notifications that come
    // faster than it speaks, the last among them too.
    void Say(const QString& text);
    // Takes back what was said or is still to be said: assistive technologies find nothing here
    // until the next Say.
    void Clear();

    static constexpr int SettleTime = 300;  // ms

private:
    QString pending;
    QTimer settle;
};

// Lets assistive technologies see every TAnnouncement as a notification; once the application
// object exists.
void InstallAnnouncementAccessibility();
