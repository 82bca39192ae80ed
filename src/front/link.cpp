#include "front/link.h"

#include <algorithm>

#include "design/settings.h"
#include "elements/cp1251.h"
#include "hexrecord/record.h"
#include "shell/config_format.h"
#include "shell/messages.h"
#include "text/texts.h"

namespace ledcalc::front {

namespace {

// Named apart: the form's texts are Text too, and "text" a common local name.
namespace catalogue = ledcalc::text;

// %XX becomes its byte; everything else, '+' and a stray '%' included, stays as it is.
std::string percentDecoded(std::string_view text) {
  const auto hex = hexrecord::hexDigit;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The filter list's item number in a link: decimal digits only; anything else is no item (-1).
int itemNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) return -1;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string quoted(const LinkValue& v) {
  return v.name + " = «" + shell::oneLine(v.text) + "»";
}

}  // namespace

std::variant<double, design::SettingFault> settingValue(design::Setting s, std::string_view utf8) {
  const auto text = isUtf8(utf8) ? tryCp1251(utf8) : std::nullopt;
  if (!text) return design::SettingFault::NoNumber;
  return design::parse(s, *text);
}

Link readLink(shell::MainForm& form, const shell::Configuration& defaults,
              std::string_view fragment) {
  Link link;
  link.config = defaults;
  while (!fragment.empty()) {
    const std::size_t end = std::min(fragment.find('&'), fragment.size());
    const std::string_view part = fragment.substr(0, end);
    fragment.remove_prefix(std::min(end + 1, fragment.size()));
    const std::size_t eq = std::min(part.find('='), part.size());
    const std::string key(part.substr(0, eq));
    const std::string_view raw = part.substr(std::min(eq + 1, part.size()));
    const std::string value = percentDecoded(raw);
    // Bytes that are no UTF-8 are named as the address has them.
    LinkValue v{key, {}, isUtf8(value) ? value : std::string(raw), {}};

    const std::optional<shell::ConfigKey> named = shell::configKeyOf(key);
    if (!named) continue;
    using Kind = shell::ConfigKey::Kind;
    std::optional<std::size_t> field;
    if (named->kind == Kind::Field) field = named->index;
    const design::SettingInfo* setting =
        named->kind == Kind::Setting ? &design::infoOf(static_cast<design::Setting>(named->index))
                                     : nullptr;
    shell::Configuration alone = defaults;
    // The last of a repeated key is the one in force: an earlier value of it is undone first, so
    // a refused last value leaves the default, as the box says.
    if (setting)
      link.config.tolerances[setting->setting] = defaults.tolerances[setting->setting];
    else if (field)
      link.config.texts[*field] = defaults.texts[*field];
    else
      link.config.filter = defaults.filter;
    if (setting) {
      // A tolerance is no field's text: read as its panel field reads a typed value.
      v.name =
          catalogue::filled(catalogue::Text::LinkSettingField, {catalogue::utf8(setting->label)});
      const auto parsed = settingValue(setting->setting, value);
      if (const auto* fault = std::get_if<design::SettingFault>(&parsed))
        v.refused = design::textOf(*fault).utf8();
      else {
        link.config.tolerances[setting->setting] = std::get<double>(parsed);
        v.text = rules::withDecimalPoints(v.text);  // named as taken: "0,5" as 0.5
      }
    } else {
      std::optional<Text> text;
      if (field) {
        v.name = shell::fieldLabel(*field);
        text = isUtf8(value) ? tryCp1251(value) : std::nullopt;
        if (text)
          alone.texts[*field] = shell::FieldControl::entered(
              form.at(shell::kConfigFields[*field]).fieldKind(), *text);
      } else {
        v.name = catalogue::utf8(catalogue::Text::LinkFilterList);
        alone.filter = itemNumber(value);
      }
      if (field && !text) {
        v.refused = catalogue::utf8(catalogue::Text::LinkNotInCodePage);
      } else if (!field && alone.filter < 0) {
        v.refused = catalogue::utf8(catalogue::Text::LinkNotAnItem);
      } else if (const auto refusal = shell::refusalOf(form, alone)) {
        v.refused = refusal->reason;
      } else if (field) {
        link.config.texts[*field] = alone.texts[*field];
        v.text = utf8FromCp1251(alone.texts[*field]);  // as the field holds it: "1,5" as "1.5"
      } else {
        link.config.filter = alone.filter;
      }
    }
    link.hadKey = true;
    // The last of a repeated key is the one in force.
    std::erase_if(link.values, [&](const LinkValue& earlier) { return earlier.key == key; });
    link.values.push_back(std::move(v));
  }
  return link;
}

std::optional<std::string> linkQuestion(shell::MainForm& form,
                                        const shell::Configuration& unchanged, const Link& link) {
  if (!link.hadKey) return std::nullopt;
  const shell::Configuration now = shell::captureConfiguration(form);
  if (now == unchanged || now == link.config) return std::nullopt;
  return std::string(catalogue::utf8(catalogue::Text::LinkQuestion));
}

std::optional<std::string> linkBox(const Link& link) {
  std::string taken, refused;
  for (const LinkValue& v : link.values) {
    if (v.refused.empty())
      taken += (taken.empty() ? "" : "; ") + quoted(v);
    else
      refused += "\n" + quoted(v) + ": " + v.refused;
  }
  if (refused.empty()) return std::nullopt;
  return std::string(catalogue::utf8(catalogue::Text::LinkSomeRefused)) + "\n" +
         (taken.empty() ? std::string(catalogue::utf8(catalogue::Text::LinkNoneTaken))
                        : catalogue::filled(catalogue::Text::LinkTaken, {taken})) +
         "\n" + std::string(catalogue::utf8(catalogue::Text::LinkRefusedHead)) + refused;
}

}  // namespace ledcalc::front
