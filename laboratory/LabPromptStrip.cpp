// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabPromptStrip.h"

#include "WrappedText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a question, its answer and two buttons in one strip, which is put away, shows the question
// alone, or shows both. The only state is what is hidden: Show goes back to the question alone,
// ShowAnswer adds the answer, and Shown reads the same flags to tell the text. The strip starts
// hidden, so it takes no room before the first Show.
TLabPromptStrip::TLabPromptStrip(QWidget* owner) : QFrame(owner)
{
    setFrameShape(QFrame::StyledPanel);
    question = new TWrappedText(this);
    answer = new TWrappedText(this);
    answerButton = new QPushButton(QStringLiteral("Ответ"), this);
    auto* closeButton = new QPushButton(QStringLiteral("Скрыть"), this);
    closeButton->setAccessibleName(QStringLiteral("Скрыть задачу"));
    auto* buttons = new QHBoxLayout;
    buttons->setAlignment(Qt::AlignTop);
    buttons->addWidget(answerButton);
    buttons->addWidget(closeButton);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(question);
    texts->addWidget(answer);
    // Tight, so that the drawing keeps its rows.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);
    connect(answerButton, &QPushButton::clicked, this, &TLabPromptStrip::ShowAnswer);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    hide();
    answer->hide();
}

void TLabPromptStrip::Show(const QString& asked, const QString& answered)
{
    question->setText(asked);
    answer->setText(answered);
    answer->hide();
    answerButton->setVisible(!answered.isEmpty());
    show();
    emit grown();
    emit said(asked);
}

void TLabPromptStrip::ShowAnswer()
{
    answer->show();
    emit grown();
    emit said(answer->text());
}

QString TLabPromptStrip::Shown() const
{
    // isHidden tells whether the strip itself was put away; isVisible would also be false while
    // the window around it is not on the screen, and the text would be lost.
    if (isHidden())
        return {};
    return answer->isHidden() ? question->text() : question->text() + QLatin1Char('\n') + answer->text();
}
