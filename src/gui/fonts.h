// The window's three fonts, sized in pixels for 96 dpi so the layout does not follow the screen.
#pragma once

#include <QFont>

#include "shell/controls.h"

namespace ledcalc::gui {

// Registers metric-compatible faces for the ones a Linux desktop lacks. Call once, early.
void installFontSubstitutes();

QFont fontFor(shell::FontId id);

// The plot's label font: a sans face whose line is 8 pixels high.
QFont plotLabelFont();

}  // namespace ledcalc::gui
