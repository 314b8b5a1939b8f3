// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// What the controls share.
#pragma once

class QColor;
class QWidget;

// A font height as the design data gives it, for the font property fontProperty ("font", or a
// control's own such as a chart's "titleFont"): negative for a character height in pixels,
// positive for a cell height; either way the size is taken in pixels.
void SetFontHeight(QWidget& widget, const char* fontProperty, int height);

// A control's own background colour, filled behind it whatever its parent shows (by the control
// itself where it paints every pixel of its own). A label's text then gets a fixed colour that
// reads on it, black on a light one and white on a dark one, whatever the theme.
void SetColor(QWidget& widget, const QColor& color);

// Applies the design data's own settings to form and every widget in it. Qt has no such
// properties, so the form stores them as dynamic ones and uic sets them as such: "fontHeight"
// (and "titleFontHeight" and the like, for a font property of the control's own), "color", and
// the form's "iconFile". Call this right after setupUi.
void ApplyDesignProperties(QWidget& form);
