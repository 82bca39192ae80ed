/*
 * Moves whole configurations between text and the form. Incoming text is parsed completely before
 * anything is applied, so a refusal leaves the form's values alone and comes back as a message;
 * outgoing text is made from a captured configuration. The functions keep no state: grouping the
 * writes into one undo step and tracking the open file are left to the caller, as Calculator does.
 * Two helpers complete a typed file name and word the browser's read errors.
 */
#include "web/menu.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "elements/cp1251.h"
#include "elements/value.h"
#include "firmware/messages.h"
#include "front/link.h"
#include "front/tolerance_panel.h"
#include "hexrecord/record.h"
#include "shell/config_format.h"
#include "shell/configuration.h"
#include "shell/design_edits.h"
#include "shell/firmware_config.h"
#include "shell/firmware_import.h"
#include "shell/messages.h"
#include "text/texts.h"

namespace ledcalc::web {

namespace {

// Works byte by byte, so one Cyrillic letter gives two escapes: "А" is D0 90 in UTF-8 and becomes
// "%D0%90". '&' and '=' are escaped too and cannot be taken for separators. '+' stays as it is
// while a space becomes "%20", which keeps the two apart.
std::string percentEncoded(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    // char may be signed; without the cast a byte above 127 could give a negative index into
    // kDigits.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || c == '-' ||
        c == '.' || c == '_' || c == '~' || c == '+') {
      out += c;
    } else {
      out += '%';
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> openState(shell::MainForm& form, std::string_view bytes) {
  auto parsed = shell::parseConfiguration(bytes, form);
  if (auto* fault = std::get_if<shell::ConfigFault>(&parsed)) {
    return shell::fill(text::utf8(text::Text::KeptStateRefused), {shell::describe(*fault)});
  }
  // Reached only once the fault has been ruled out, so std::get finds a configuration.
  shell::applyConfiguration(form, std::get<shell::Configuration>(parsed));
  return std::nullopt;
}

std::string addressFragment(shell::MainForm& form) {
  const shell::Configuration config = shell::captureConfiguration(form);
  std::string out;
  const auto add = [&](std::string_view key, std::string_view utf8) {
    // Keys go in unescaped, so they must consist of characters that are plain in an address. The
    // separator precedes each pair but the first: "a=1&b=2".
    out += (out.empty() ? "" : "&") + std::string(key) + "=" + percentEncoded(utf8);
  };
  using Kind = shell::ConfigKey::Kind;
  // The table sets the order of the pairs. What k.index means depends on the kind: a place in
  // texts for a field, a design::Setting for a setting, and nothing for the filter.
  for (const shell::ConfigKey& k : shell::kConfigKeys) {
    if (k.kind == Kind::Field) add(k.key, utf8FromCp1251(config.texts[k.index]));
    if (k.kind == Kind::Filter) add(k.key, std::to_string(config.filter));
    if (k.kind == Kind::Setting)
      add(k.key, front::settingText(config.tolerances[static_cast<design::Setting>(k.index)]));
  }
  return out;
}

FragmentOutcome applyFragment(shell::MainForm& form, const shell::Configuration& defaults,
                              std::string_view fragment) {
  const front::Link link = front::readLink(form, defaults, fragment);
  // Without a known key the form is not touched, and the result says hadKey false with no box.
  if (!link.hadKey) return {};
  shell::applyConfiguration(form, link.config);
  return {true, front::linkBox(link)};
}

// Only reads the form; a page that has stored the text reports it through Calculator::savedAs().
std::string configurationText(shell::MainForm& form) {
  return shell::formatConfiguration(shell::captureConfiguration(form));
}

// Differs from openState() only in its message, which also names the file.
std::optional<std::string> openConfiguration(shell::MainForm& form, std::string_view name,
                                             std::string_view bytes) {
  auto parsed = shell::parseConfiguration(bytes, form);
  if (auto* fault = std::get_if<shell::ConfigFault>(&parsed)) {
    return shell::messageText(shell::Message::ConfigProblem,
                              {shell::oneLine(name), shell::describe(*fault)});
  }
  shell::applyConfiguration(form, std::get<shell::Configuration>(parsed));
  return std::nullopt;
}

// Trims spaces only, and a blank name gives an empty result. "plan.txt" keeps its ending, while "
// plan " becomes "plan" with the configuration suffix.
std::string configurationFileName(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (typed.empty()) return {};
  const std::size_t dot = typed.rfind('.');
  if (dot != std::string_view::npos && dot + 1 < typed.size()) return std::string(typed);
  return std::string(typed) + "." + shell::kConfigSuffix;
}

namespace {

// Why the browser could not read a file, by its error's name: the browser's own message is in its
// language, not the page's.
struct BrowserReadError {
  std::string_view name;
  text::Text reason;
};
constexpr BrowserReadError kBrowserReadErrors[] = {
    {"NotFoundError", text::Text::ReadMissing},
    {"NotAllowedError", text::Text::ReadDenied},
    {"SecurityError", text::Text::ReadDenied},
    {"NotReadableError", text::Text::ReadIoError},
    {"TypeMismatchError", text::Text::ReadNotRegular},
};

}  // namespace

// Names must match exactly. One outside the table still reaches the user, placed inside the
// general message.
std::string browserReadReason(std::string_view errorName) {
  for (const auto& row : kBrowserReadErrors)
    if (row.name == errorName) return std::string(text::utf8(row.reason));
  return text::filled(text::Text::ReadOtherError, {shell::oneLine(errorName)});
}

}  // namespace ledcalc::web
