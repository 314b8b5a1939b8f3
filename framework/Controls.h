// What the controls share.
#pragma once

class QColor;
class QWidget;

// A font height as the design data gives it: negative for a character height in pixels, positive
// for a cell height; either way the size is taken in pixels.
void SetFontHeight(QWidget& widget, int height);
int FontHeight(const QWidget& widget);

// A control's own background colour, filled behind it whatever its parent shows.
void SetColor(QWidget& widget, const QColor& color);
QColor Color(const QWidget& widget);
