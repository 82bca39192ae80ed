// The generated name of the source text stage, an alias of the class it names, so that the stage
// can still be found by the name its scheme gives it.
#pragma once

#include "source/source_text.h"

namespace ledcalc::source {

// Codes and thresholds to the compiler source lines; its span and full-scale percentage stages
// (TClassMultiElement_4B39C60, TClassMultiElement_4B3A1E0) are SpanPercentages and
// FullScalePercentages in source/percentages.h, its three wire selectors
// (TClassMultiElement_4B3A3F0, TClassMultiElement_4B39E70, TClassMultiElement_4B3A760) the choice
// of the LED's wire in selectWires.
using TClassMultiElement_4B39B00 = SourceTextStage;

}  // namespace ledcalc::source
