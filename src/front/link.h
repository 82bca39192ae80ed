// A page address's fragment ("#vrefField=3.3&uinField3=1.2", the keys of a configuration file) and
// the form in; the configuration it gives over the defaults, each value it names (applied, or
// refused and why), the question to ask before it replaces the page's own edits and the box to
// show after it, out. Texts UTF-8, fields named by the window's labels and LED numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <variant>

#include "design/settings.h"
#include "shell/configuration.h"
#include "shell/main_form.h"

namespace ledcalc::front {

struct LinkValue {
  std::string key;
  std::string name;  // "поле «Uвх, Вольт» светодиода 3", "список «RC-фильтр»"
  std::string text;     // as the address gives it: decoded, or as written where that is no UTF-8
  std::string refused;  // why it is not taken; empty when it is
};

struct Link {
  bool hadKey = false;            // it names at least one key of a configuration
  shell::Configuration config;    // the defaults with every value taken
  std::vector<LinkValue> values;  // in the address's order; a repeated key once, its last value
};

// Every value checked alone over the defaults, so that each refused one is named. Unknown keys
// are no part of a link; "+" stays a plus, %XX is a byte, a stray "%" stays as it is.
Link readLink(shell::MainForm& form, const shell::Configuration& defaults,
              std::string_view fragment);

// A tolerance's UTF-8 text read as its panel field reads a typed one; a character Windows-1251
// cannot hold is no part of a number.
std::variant<double, design::SettingFault> settingValue(design::Setting s, std::string_view utf8);

// The question before the link replaces what the form holds, as the window asks before opening
// another configuration ("Сохранить" / "Не сохранять" / "Отмена"): nothing when the form holds
// what the page last opened (unchanged) or what the link gives.
std::optional<std::string> linkQuestion(shell::MainForm& form,
                                        const shell::Configuration& unchanged, const Link& link);

// The box after the link is applied: which values were taken and which refused and why; nothing
// when every value was taken.
std::optional<std::string> linkBox(const Link& link);

}  // namespace ledcalc::front
