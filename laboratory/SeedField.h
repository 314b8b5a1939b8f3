// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// A field for a seed, 1 to 10 digits without a leading zero (one past the largest seed reads as
// the largest), as the laboratory's page of the graph and its sweep's page both take it.
#pragma once

#include <QLineEdit>
#include <QRegularExpressionValidator>

inline QLineEdit* NewSeedField(const QString& name, QWidget* owner)
{
    auto* field = new QLineEdit(owner);
    field->setAccessibleName(name);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,9}")), field));
    return field;
}
