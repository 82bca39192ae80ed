#include "shell/config_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "elements/cp1251.h"

namespace ledcalc::shell {

namespace {

using Json = nlohmann::json;
using Kind = ConfigFault::Kind;

struct KindText {
  Kind kind;
  text::Text text;  // %1 takes the detail, or the version number for NewerVersion
};

// Every fault's words; a fault with a field gets its key before them.
constexpr std::array<KindText, 19> kFaultTexts = {{
    {Kind::Missing, text::Text::ConfigMissing},
    {Kind::Folder, text::Text::ConfigFolder},
    {Kind::NotRegular, text::Text::ConfigNotRegular},
    {Kind::Unreadable, text::Text::ConfigUnreadable},
    {Kind::Unwritable, text::Text::ConfigUnwritable},
    {Kind::Empty, text::Text::ConfigEmpty},
    {Kind::TooBig, text::Text::ConfigTooBig},
    {Kind::NotUtf8, text::Text::ConfigNotUtf8},
    {Kind::NotJson, text::Text::ConfigNotJson},
    {Kind::NotObject, text::Text::ConfigNotObject},
    {Kind::NotOurs, text::Text::ConfigNotOurs},
    {Kind::BadVersion, text::Text::ConfigBadVersion},
    {Kind::NewerVersion, text::Text::ConfigNewerVersion},
    {Kind::NoField, text::Text::ConfigNoField},
    {Kind::NotText, text::Text::ConfigNotText},
    {Kind::OutsideCodePage, text::Text::ConfigOutsideCodePage},
    {Kind::NotWhole, text::Text::ConfigNotWhole},
    {Kind::NotNumber, text::Text::ConfigNotNumber},
    {Kind::Refused, text::Text::ConfigRefused},
}};
static_assert(kConfigVersion == 2, "the version in kFaultTexts follows kConfigVersion");

// The fields after the twelve thresholds, in kConfigFields order, as the window's labels name them.
constexpr std::array<text::Text, 4> kOtherFieldNames = {
    text::Text::ConfigFieldRUpper, text::Text::ConfigFieldRLower, text::Text::ConfigFieldVref,
    text::Text::ConfigFieldPeakTime};
// Indices 0 to 11 are the thresholds, so describeNoNumber subtracts 12 to reach these names: index
// 14 gives «Vref,В».
static_assert(kOtherFieldNames.size() + 12 == kConfigFields.size());

// Leaves number at 0; a NewerVersion fault needs it set afterwards.
ConfigFault fault(Kind kind, std::string field = {}, std::string detail = {}) {
  return {kind, std::move(field), std::move(detail)};
}

// A JSON number that is a whole number an int holds (casting any other double is undefined).
// Every number counts as a double, so 1.0 is as whole as 1.
std::optional<int> wholeNumber(const Json* value) {
  // Null is let in so that a result of member can be passed straight on; an absent key and a value
  // of another type look the same to the caller.
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const double d = value->get<double>();
  // Written as a negated range so that NaN, which fails every comparison, is refused too. 2.5
  // falls to the second test, since its trunc is 2.
  if (!(d >= -1e9 && d <= 1e9) || d != std::trunc(d)) return std::nullopt;
  return static_cast<int>(d);
}

// Points into object, so the result must not outlive it; null means the key is absent.
const Json* member(const Json& object, std::string_view key) {
  const auto at = object.find(key);
  return at == object.end() ? nullptr : &*at;
}

// The parser's complaints in the user's words, matched on the parser's own (English) ones. The
// first row that matches wins: text after the document first (the parser adds that expectation to
// a lexer's complaint about it), then the lexer's words, then what the parser expected instead.
// An expectation is matched with its "; " so that "unexpected ']'" is not "expected ']'".
struct ParserWords {
  std::string_view english;
  text::Text words;
};
constexpr std::array<ParserWords, 14> kParserWords = {{
    {"unexpected end of input", text::Text::JsonEndOfInput},
    {"; expected end of input", text::Text::JsonAfterEnd},
    {"missing closing quote", text::Text::JsonOpenQuote},
    {"control character", text::Text::JsonControl},
    {"'\\u' must be followed", text::Text::JsonEscapeU},
    {"surrogate", text::Text::JsonSurrogate},
    {"forbidden character after backslash", text::Text::JsonBackslash},
    {"invalid number", text::Text::JsonNumber},
    {"invalid literal", text::Text::JsonLiteral},
    {"; expected string literal", text::Text::JsonFieldName},
    {"; expected ':'", text::Text::JsonColon},
    {"; expected '}'", text::Text::JsonObjectEnd},
    {"; expected ']'", text::Text::JsonArrayEnd},
    {"; expected '[', '{', or a literal", text::Text::JsonValue},
}};

std::string_view userWords(std::string_view english) {
  for (const auto& [parser, words] : kParserWords)
    if (english.find(parser) != std::string_view::npos) return text::utf8(words);
  return text::utf8(text::Text::JsonUnknown);
}

// Where the parser stopped (byte: how many bytes it had read, the last of them the culprit), as a
// person counts in an editor: lines from 1, columns in characters from 1.
std::string placeOf(std::string_view text, std::size_t byte) {
  const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t lineStart =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  std::size_t column = 1;
  for (const char c : before.substr(lineStart))
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  return text::filled(text::Text::JsonPlace, {std::to_string(line), std::to_string(column)});
}

std::variant<Configuration, ConfigFault> fields(const Json& object, MainForm& form) {
  const Json* format = member(object, "format");
  if (format == nullptr || !format->is_string() ||
      format->get_ref<const std::string&>() != kConfigFormat)
    return fault(Kind::NotOurs);
  const auto version = wholeNumber(member(object, "version"));
  if (!version || *version < 1) return fault(Kind::BadVersion, "version");
  if (*version > kConfigVersion) {
    ConfigFault newer = fault(Kind::NewerVersion, "version");
    newer.number = *version;
    return newer;
  }

  Configuration config;
  for (const ConfigKey& k : kConfigKeys) {
    // Version 1 knew no tolerances: such a file keeps the defaults.
    if (k.kind == ConfigKey::Kind::Setting && *version < 2) continue;
    const std::string key(k.key);
    const Json* value = member(object, key);
    if (value == nullptr) return fault(Kind::NoField, key);
    switch (k.kind) {
      case ConfigKey::Kind::Field: {
        if (!value->is_string()) return fault(Kind::NotText, key);
        const auto& utf8 = value->get_ref<const std::string&>();
        auto text = tryCp1251(utf8);
        if (!text) return fault(Kind::OutsideCodePage, key, oneLine(utf8));
        config.texts[k.index] = std::move(*text);
        break;
      }
      case ConfigKey::Kind::Filter: {
        const auto filter = wholeNumber(value);
        if (!filter) return fault(Kind::NotWhole, key);
        config.filter = *filter;
        break;
      }
      case ConfigKey::Kind::Setting: {
        if (!value->is_number()) return fault(Kind::NotNumber, key);
        const double number = value->get<double>();
        const auto setting = static_cast<design::Setting>(k.index);
        if (const auto bad = design::check(setting, number))
          return fault(Kind::Refused, key, std::string(design::textOf(*bad).utf8()));
        config.tolerances[setting] = number;
        break;
      }
    }
  }

  if (auto refusal = refusalOf(form, config)) {
    std::string reason = std::move(refusal->reason);
    if (const auto k = configKeyOf(refusal->field); k && k->kind == ConfigKey::Kind::Field)
      reason = text::filled(text::Text::ConfigQuotedRefusal,
                            {oneLine(utf8FromCp1251(config.texts[k->index])), reason});
    return fault(Kind::Refused, std::move(refusal->field), std::move(reason));
  }
  // As the fields take them, so the configuration compares equal to the fields once applied; a
  // refusal above quotes the file's own text.
  for (std::size_t i = 0; i < kConfigFields.size(); ++i)
    config.texts[i] = FieldControl::entered(form.at(kConfigFields[i]).fieldKind(), config.texts[i]);
  return config;
}

}  // namespace

std::string oneLine(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string line;
  line.reserve(utf8.size());
  for (const char c : utf8) {
    // Where char is signed, bytes from 0x80 up would be negative, count as control characters and
    // index kHex out of bounds.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      line += std::string("\\u00") + kHex[byte >> 4] + kHex[byte & 0xF];
    else
      line += c;
  }
  return line;
}

std::string describe(const ConfigFault& fault) {
  std::string words;
  for (const auto& entry : kFaultTexts)
    if (entry.kind == fault.kind)
      words = text::filled(
          entry.text,
          {fault.kind == Kind::NewerVersion ? std::to_string(fault.number) : fault.detail});
  return fault.field.empty() ? words
                             : text::filled(text::Text::ConfigFieldPrefix, {fault.field, words});
}

std::string formatConfiguration(const Configuration& config) {
  // nlohmann's object keeps keys in byte order, as the files have always been written.
  Json object = Json::object();
  object["format"] = kConfigFormat;
  object["version"] = kConfigVersion;
  for (const ConfigKey& k : kConfigKeys) {
    const std::string key(k.key);
    switch (k.kind) {
      case ConfigKey::Kind::Field:
        object[key] = utf8FromCp1251(config.texts[k.index]);
        break;
      case ConfigKey::Kind::Filter:
        object[key] = config.filter;
        break;
      case ConfigKey::Kind::Setting: {
        // A whole number as an integer ("10", not "10.0"), as Qt's JSON writer gives it too.
        const double value = config.tolerances[static_cast<design::Setting>(k.index)];
        if (std::abs(value) < 0x1p53 && value == std::trunc(value))
          object[key] = static_cast<std::int64_t>(value);
        else
          object[key] = value;
        break;
      }
    }
  }
  return object.dump(4) + "\n";
}

std::variant<Configuration, ConfigFault> parseConfiguration(std::string_view bytes,
                                                            MainForm& form) {
  if (bytes.empty()) return fault(Kind::Empty);
  if (bytes.size() > kMaxConfigSize) return fault(Kind::TooBig);
  // Checked before parsing so that a stray byte outside a text is named as such.
  if (!isUtf8(bytes)) return fault(Kind::NotUtf8);
  Json object;
  try {
    object = Json::parse(bytes);
  } catch (const Json::parse_error& error) {
    return fault(Kind::NotJson, {},
                 placeOf(bytes, error.byte) + ": " + std::string(userWords(error.what())));
  } catch (const Json::exception& error) {
    // A number beyond a double's range stops the parser too, without saying where.
    std::string_view what = error.what();
    const auto open = what.find('\'');
    const auto close = what.rfind('\'');
    const std::string number =
        open < close ? oneLine(what.substr(open + 1, close - open - 1)) : std::string();
    return fault(Kind::NotJson, {}, text::filled(text::Text::JsonOutOfRange, {number}));
  }
  if (!object.is_object()) return fault(Kind::NotObject);
  return fields(object, form);
}

std::string fieldLabel(std::size_t configIndex) {
  return configIndex < 12
             ? text::filled(text::Text::ConfigFieldThreshold, {std::to_string(configIndex + 1)})
             : std::string(text::utf8(kOtherFieldNames.at(configIndex - 12)));
}

std::string describeNoNumber(MainForm& form, std::size_t configIndex) {
  return text::filled(
      text::Text::ConfigNoNumber,
      {fieldLabel(configIndex), utf8FromCp1251(form.at(kConfigFields[configIndex]).text())});
}

}  // namespace ledcalc::shell
