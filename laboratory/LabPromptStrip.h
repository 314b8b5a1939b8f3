// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// Across the top of the laboratory, the question a prompt asks while the pupils work on it, and
// its answer once «Ответ» is pressed; «Скрыть» puts it away.
#pragma once

#include <QFrame>
#include <QString>

class QPushButton;
class TWrappedText;

class TLabPromptStrip : public QFrame {
    Q_OBJECT
public:
    explicit TLabPromptStrip(QWidget* owner);

    // Shows the question, its answer held back; no «Ответ» for an empty answer.
    void Show(const QString& question, const QString& answer);
    void ShowAnswer();
    // The question, and the answer once shown; empty where the strip is put away.
    QString Shown() const;

signals:
    void grown();                    // it takes more room than before
    void said(const QString& text);  // for a screen reader

private:
    TWrappedText* question;
    TWrappedText* answer;
    QPushButton* answerButton;
};
