// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Telling assistive technologies what changed without moving the focus. Qt 6.4 has no announcement
// event, and a screen reader passes over a changed description of an object that is not focused;
// what it does say is a notification that comes into view. So a label that no one sees (it has no
// size), seen by assistive technologies as a notification named by its text, is hidden and shown
// again with each new text.
#pragma once

#include <QLabel>

class TAnnouncement : public QLabel {
    Q_OBJECT
public:
    explicit TAnnouncement(QWidget* owner);

    // Says text: the notification comes into view anew with it, from the event loop, after what
    // the event being handled tells them (a field's new value).
    void Say(const QString& text);
};

// Lets assistive technologies see every TAnnouncement as a notification; once the application
// object exists.
void InstallAnnouncementAccessibility();
