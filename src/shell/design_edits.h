// The threshold rules and the divider search applied to the main scheme: a rule's twelve texts or
// a chosen resistor pair in, edits of the fields as a user would type them out; and what they
// would give with the values in force (the search's defaults, the warnings of a rule) without
// editing them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "design/bands.h"
#include "design/divider_search.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

// The twelve threshold fields edited in LED order, each text replacing the field's.
void applyThresholds(MainForm& form, const std::array<std::string, design::kLeds>& texts);
// The bands and warnings the form would show after applyThresholds, worked out from the codes
// the texts give with the resistor fields and the Vref in force; the form is left as it is.
design::Analysis previewThresholds(MainForm& form,
                                   const std::array<std::string, design::kLeds>& texts);

// The largest number among the twelve threshold fields, nothing when none holds one.
std::optional<double> topThresholdOf(MainForm& form);

// A query with the form's defaults: uTop or else the largest threshold, the Vref in force, the
// form's largest source impedance, the default headroom and range. NoTopThreshold when the
// threshold fields give none, VrefNotPositive when no Vref is in force.
std::variant<design::DividerQuery, design::DividerFault> dividerQueryOf(
    MainForm& form, design::ESeries series, std::optional<double> uTop = std::nullopt);

// The pair's kOhm by the real-to-text rule into the upper and lower resistor fields, as edits.
void applyDivider(MainForm& form, const design::DividerChoice& choice);

// How every front end shows a pair, UTF-8: Rupper, Rlower (kOhm, as applyDivider types them),
// ratio, Uadc at the top voltage, mV per code step, µA at the top voltage, Rupper∥Rlower (kOhm).
using ChoiceCells = std::array<std::string, 7>;
ChoiceCells choiceCells(const design::DividerChoice& choice);

}  // namespace ledcalc::shell
