// SPDX-FileCopyrightText: 2027 Graph Components developers
// SPDX-License-Identifier: MIT

// The program's words for its saves, in Russian, which the main window and the laboratory share:
// what a failed save says, the dialog's questions, and the picture types a drawing or a plot is
// saved in.
#pragma once

#include "Saver.h"

#include <vector>

TSaverTexts SaverTexts();
// "Рисунок PNG", then "Документ PDF".
std::vector<TFileType> PictureTypes();
