// In: a control's name; for a code field also the form as it stands and whether the tolerance
// panel is shown; for a field's hint the text an edit typed; for a refused tolerance setting its
// fault. Out: what the window and the page show as a control's or a panel field's tooltip and as
// the hint at a field that put its text back, Windows-1251.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/bands.h"
#include "design/settings.h"
#include "shell/main_form.h"
#include "text/texts.h"

namespace ledcalc::front {

// The tooltip that never changes: an input field's meaning, range and unit, a warning frame's
// meaning. Empty for a control without one and for the code fields, whose tooltips follow the
// form.
std::string fixedTip(std::string_view control);

// The tooltip as the form stands: a code field's says where its LED really switches and how far
// that lies from the typed threshold, and while the tolerance panel is shown, between which
// voltages it may switch on a real board; any other control's is its fixed one.
std::string toolTip(shell::MainForm& form, std::string_view control, bool panelShown);

struct ControlTip {
  std::string control;
  std::string text;
};

// Every control's tooltip as the form stands, in the control table's order; controls without
// one left out.
std::vector<ControlTip> toolTips(shell::MainForm& form, bool panelShown);

// Hands out the tooltips that changed since it last did, in the control table's order: all of them
// the first time and after a change of language, later only the code fields' whose text moved.
// While the panel is hidden a code field's tooltip is built only when its code, the divider in
// force or its threshold's text changed, since nothing else goes into it.
class TipChanges {
 public:
  std::vector<ControlTip> take(shell::MainForm& form, bool panelShown);

 private:
  struct CodeInputs {
    std::optional<int> code;
    design::Divider divider;
    std::string threshold;
    bool operator==(const CodeInputs& o) const {
      return code == o.code && divider.rUpper == o.divider.rUpper &&
             divider.rLower == o.divider.rLower && divider.vref == o.divider.vref &&
             threshold == o.threshold;
    }
  };
  std::optional<text::Language> language_;
  bool panelShown_ = false;
  std::array<std::optional<CodeInputs>, design::kLeds> inputs_;
  std::array<std::string, design::kLeds> handedOut_;
};

// The tooltip of a tolerance panel field whose typed text was refused: why, and the value still in
// force as the field shows it when taken (inForce, digits).
std::string refusedSettingTip(design::SettingFault fault, std::string_view inForce);

}  // namespace ledcalc::front
