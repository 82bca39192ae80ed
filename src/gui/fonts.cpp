/*
 * Turns the shell's font ids into Qt fonts with fixed pixel sizes, and fits the plot's label font
 * to a line height by measuring it.
 */
#include "gui/fonts.h"

#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace ledcalc::gui {

namespace {

struct FontDef {
  shell::FontId id;
  const char* face;
  int points;
};

constexpr FontDef kFonts[] = {
    {shell::FontId::F1, "Arial", 9},
    {shell::FontId::F2, "Arial", 10},
    {shell::FontId::F3, "MS Sans Serif", 8},
};

constexpr int kPlotLabelHeight = 8;

// A point is 1/72 inch, so at 96 dpi 9 points give 12 pixels, 10 give 13.33, rounded to 13, and 8
// give 10.67, rounded to 11.
int pixelsAt96Dpi(int points) {
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

}  // namespace

void installFontSubstitutes() {
  QFont::insertSubstitutions("Arial", QStringList{"Liberation Sans", "Arimo"});
  QFont::insertSubstitutions("MS Sans Serif", QStringList{"Liberation Sans", "DejaVu Sans"});
}

// An id that is not in kFonts gets the application's default font.
QFont fontFor(shell::FontId id) {
  for (const auto& def : kFonts) {
    if (def.id != id) continue;
    QFont font(def.face);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelsAt96Dpi(def.points));
    font.setWeight(QFont::Normal);
    return font;
  }
  return QFont();
}

QFont plotLabelFont() {
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  // Qt sizes the em, the design gives the line height: take the largest em that fits it.
  for (int px = kPlotLabelHeight; px > 1; --px) {
    font.setPixelSize(px);
    if (QFontMetrics(font).height() <= kPlotLabelHeight) break;
  }
  return font;
}

}  // namespace ledcalc::gui
