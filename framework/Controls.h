// What the controls share.
#pragma once

class QWidget;

// A font height as the design data gives it: negative for a character height in pixels, positive
// for a cell height; either way the size is taken in pixels.
void SetFontHeight(QWidget& widget, int height);
