#include "shell/design_edits.h"

#include <cmath>

#include "design/readback.h"
#include "elements/cp1251.h"
#include "shell/configuration.h"

namespace ledcalc::shell {

void applyThresholds(MainForm& form, const std::array<std::string, design::kLeds>& texts) {
  const Runtime::Action action(&form.runtime());  // the dialog's apply, its twelve edits in it
  for (int led = 1; led <= design::kLeds; ++led) userEdit(form.uinField(led), texts[led - 1]);
}

design::Analysis previewThresholds(MainForm& form,
                                   const std::array<std::string, design::kLeds>& texts) {
  // Each threshold edit runs the divider stage, which reads the resistor fields as they stand (an
  // entry without a number as 0); the code stage goes on with the Vref in force.
  design::Inputs in;
  in.divider = {design::fieldNumber(form.rUpperField().text()).value_or(0),
                design::fieldNumber(form.rLowerField().text()).value_or(0),
                form.valuesInForce().divider.vref};
  for (int led = 1; led <= design::kLeds; ++led)
    in.codes[led - 1] = design::codeOfThreshold(texts[led - 1], in.divider);
  return design::analyse(in, form.tolerances());
}

std::optional<double> topThresholdOf(MainForm& form) {
  std::array<std::string, design::kLeds> thresholds;
  for (int led = 1; led <= design::kLeds; ++led) thresholds[led - 1] = form.uinField(led).text();
  return design::topThreshold(thresholds);
}

std::variant<design::DividerQuery, design::DividerFault> dividerQueryOf(
    MainForm& form, design::ESeries series, std::optional<double> uTop) {
  const auto top = uTop ? uTop : topThresholdOf(form);
  if (!top) return design::DividerFault::NoTopThreshold;
  const double vref = form.valuesInForce().divider.vref;
  if (!(std::isfinite(vref) && vref > 0)) return design::DividerFault::VrefNotPositive;
  design::DividerQuery q;
  q.series = series;
  q.uTop = *top;
  q.vref = vref;
  q.zMaxKohm = form.tolerances()[design::Setting::MaxSourceImpedance];
  return q;
}

void applyDivider(MainForm& form, const design::DividerChoice& choice) {
  const Runtime::Action action(&form.runtime());
  userEdit(form.rUpperField(), rules::realToText(choice.upperKohm));
  userEdit(form.rLowerField(), rules::realToText(choice.lowerKohm));
}

ChoiceCells choiceCells(const design::DividerChoice& c) {
  // The same conversion as in applyDivider, so the resistor values shown match those typed into
  // the fields.
  return {utf8FromCp1251(rules::realToText(c.upperKohm)),
          utf8FromCp1251(rules::realToText(c.lowerKohm)),
          design::fixedText(c.ratio, 6),
          design::fixedText(c.uadc, 4),
          design::fixedText(c.lsbMv, 3),
          design::fixedText(c.currentUa, 3),
          design::fixedText(c.parallelKohm, 3)};
}

}  // namespace ledcalc::shell
