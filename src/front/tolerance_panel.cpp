// The tolerance panel's view-model: the bands and warnings of the values in force, and the
// settings as typed, worded from the catalogue.
#include "front/tolerance_panel.h"

#include <charconv>

#include "elements/cp1251.h"
#include "elements/value.h"
#include "front/tooltips.h"
#include "shell/switching_voltage.h"

namespace ledcalc::front {

std::string settingText(double value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return std::string(buf, r.ptr);
}

PanelView panelView(shell::MainForm& form, const TypedSettings& typed) {
  PanelView view;
  for (std::size_t col = 0; col < kPanelColumns; ++col)
    view.headings[col] = cp1251Of(kPanel.columns[col]);

  for (std::size_t i = 0; i < design::kSettings.size(); ++i) {
    const design::SettingInfo& info = design::kSettings[i];
    const std::string inForce = settingText(form.tolerances()[info.setting]);
    PanelSetting& s = view.settings[i];
    s.setting = info.setting;
    s.label = text::cp1251Of(info.label);
    if (!typed[i]) {
      s.text = inForce;
      continue;
    }
    // A comma is the decimal point here too, so the field shows the point ("0,5" as "0.5").
    s.text = rules::withDecimalPoints(*typed[i]);
    // A refused text stays as typed, so nothing is lost; the bands go on with the value in force.
    const auto parsed = design::parse(info.setting, *typed[i]);
    if (const auto* fault = std::get_if<design::SettingFault>(&parsed)) {
      s.refused = true;
      s.tip = refusedSettingTip(*fault, inForce);
    }
  }

  const design::Analysis analysis = shell::bandsOf(form);
  for (const design::Warning& w : analysis.warnings) {
    view.warnings.push_back({design::warningLine(w), cp1251(warningText(w)), {w.first, w.second}});
    view.lines.push_back(view.warnings.back().text);
    for (const int led : {w.first, w.second})
      if (led > 0) view.rows[led - 1].marked = true;
  }
  if (view.lines.empty()) view.lines.push_back(cp1251Of(kPanel.noWarnings));

  for (int led = 1; led <= design::kLeds; ++led) {
    const auto volts = design::bandTexts(analysis.bands[led - 1]);
    view.rows[led - 1].cells = {std::to_string(led), form.codeField(led).text(), volts[0], volts[1],
                                volts[2]};
  }
  return view;
}

std::optional<design::SettingFault> editSetting(shell::MainForm& form, design::Setting s,
                                                std::string_view typed) {
  const auto parsed = design::parse(s, typed);
  if (const auto* fault = std::get_if<design::SettingFault>(&parsed)) return *fault;
  form.tolerances()[s] = std::get<double>(parsed);
  return std::nullopt;
}

}  // namespace ledcalc::front
