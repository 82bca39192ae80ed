// The tooltips and the field hint of both front ends: fixed texts by control, the code fields'
// from the switching voltages and bands of the form as it stands.
#include "front/tooltips.h"

#include <optional>

#include "elements/cp1251.h"
#include "shell/control_table.h"
#include "shell/switching_voltage.h"
#include "text/texts.h"

namespace ledcalc::front {

namespace {

using shell::control::codeField;
using shell::control::uinField;

struct FixedTip {
  std::string_view control;
  text::Text text;
};

// The ranges are those the range checks accept; the units those of the labels beside the fields.
constexpr FixedTip kFixedTips[] = {
    {shell::nameOf(shell::control::rUpperField), text::Text::TipRUpper},
    {shell::nameOf(shell::control::rLowerField), text::Text::TipRLower},
    {shell::nameOf(shell::control::vrefField), text::Text::TipVref},
    {shell::nameOf(shell::control::peakTimeField), text::Text::TipPeakTime},
    {shell::nameOf(shell::control::vrefFrame), text::Text::TipVrefFrame},
    {shell::nameOf(shell::control::uadcFrame), text::Text::TipUadcFrame},
    {shell::nameOf(shell::control::peakTimeFrame), text::Text::TipPeakTimeFrame},
};

// The LED (1 to 12) whose control of refs is named control, or 0.
template <class Refs>
int ledOf(const Refs& refs, std::string_view control) {
  for (std::size_t i = 0; i < refs.size(); ++i)
    if (shell::nameOf(refs[i]) == control) return static_cast<int>(i) + 1;
  return 0;
}

// band is the LED's band on a real board while the panel is shown, else nothing is added.
std::string codeTip(shell::MainForm& form, int led, const design::Analysis* bands) {
  std::string tip = shell::switchingTip(shell::switchingVoltage(form, led));
  if (bands != nullptr) {
    if (const auto& band = bands->bands[led - 1]) {
      const auto volts = design::bandTexts(band);
      tip += text::filled(text::Text::TipBand, {volts[1], volts[2]});
    } else {
      tip += text::utf8(text::Text::TipNoBand);
    }
  }
  return cp1251(tip);
}

}  // namespace

std::string fixedTip(std::string_view control) {
  for (const FixedTip& tip : kFixedTips)
    if (tip.control == control) return text::cp1251Of(tip.text);
  if (const int led = ledOf(uinField, control))
    return cp1251(text::filled(text::Text::TipThreshold, {std::to_string(led)}));
  return {};
}

std::string toolTip(shell::MainForm& form, std::string_view control, bool panelShown) {
  const int led = ledOf(codeField, control);
  if (led == 0) return fixedTip(control);
  if (!panelShown) return codeTip(form, led, nullptr);
  const design::Analysis bands = shell::bandsOf(form);
  return codeTip(form, led, &bands);
}

std::vector<ControlTip> toolTips(shell::MainForm& form, bool panelShown) {
  // One analysis for all twelve code fields.
  std::optional<design::Analysis> bands;
  if (panelShown) bands = shell::bandsOf(form);
  std::vector<ControlTip> tips;
  for (const shell::Control* c : form.controls()) {
    const int led = ledOf(codeField, c->name());
    std::string text =
        led != 0 ? codeTip(form, led, bands ? &*bands : nullptr) : fixedTip(c->name());
    if (!text.empty()) tips.push_back({c->name(), std::move(text)});
  }
  return tips;
}

std::vector<ControlTip> TipChanges::take(shell::MainForm& form, bool panelShown) {
  const bool all = language_ != text::language();
  if (all) {
    language_ = text::language();
    inputs_ = {};
  }
  std::optional<design::Analysis> bands;
  std::vector<ControlTip> tips;
  for (const shell::Control* c : form.controls()) {
    const int led = ledOf(codeField, c->name());
    if (led == 0) {
      if (!all) continue;
      if (std::string text = fixedTip(c->name()); !text.empty())
        tips.push_back({c->name(), std::move(text)});
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(led) - 1;
    const shell::InForce& state = form.valuesInForce();
    CodeInputs inputs{state.codes ? std::optional<int>((*state.codes)[at]) : std::nullopt,
                      state.divider, form.uinField(led).text()};
    if (!panelShown && !panelShown_ && inputs_[at] && *inputs_[at] == inputs) continue;
    inputs_[at] = std::move(inputs);
    if (panelShown && !bands) bands = shell::bandsOf(form);
    std::string text = codeTip(form, led, bands ? &*bands : nullptr);
    if (!all && text == handedOut_[at]) continue;
    handedOut_[at] = text;
    tips.push_back({c->name(), std::move(text)});
  }
  panelShown_ = panelShown;
  return tips;
}

std::string refusedSettingTip(design::SettingFault fault, std::string_view inForce) {
  return cp1251(
      text::filled(text::Text::TipRefusedSetting, {design::textOf(fault).utf8(), inForce}));
}

}  // namespace ledcalc::front
