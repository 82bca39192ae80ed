// The generated names of the arithmetic stages, each an alias of the class it names, so that a
// stage can still be found by the name its scheme gives it.
#pragma once

#include "arith/code_stage.h"
#include "arith/divider_stage.h"
#include "arith/range_checks.h"
#include "arith/setting_bytes.h"

namespace ledcalc::arith {

// Thresholds and divider resistors to ADC-pin voltages.
using TClassMultiElement_4B38D40 = DividerStage;
// ADC-pin voltages and Vref to the twelve EEPROM codes.
using TClassMultiElement_4B3C020 = CodeStage;
// Vref accepted within 0.1 .. 5 V.
using TClassMultiElement_4B3B050 = ReferenceCheck;
// Uadc outside 0 .. Vref flagged.
using TClassMultiElement_4B3B310 = AdcRangeCheck;
// Filter combo index to the filter byte.
using TClassMultiElement_4B3B890 = FilterByteStage;
// Peak time in milliseconds to the peak-time byte.
using TClassMultiElement_4B3BAA0 = PeakTimeByteStage;

}  // namespace ledcalc::arith
