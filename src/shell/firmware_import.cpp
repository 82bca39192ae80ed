#include "shell/firmware_import.h"

#include "elements/cp1251.h"
#include "elements/value.h"
#include "hexrecord/record.h"
#include "shell/firmware_config.h"
#include "shell/messages.h"
#include "shell/switching_voltage.h"

namespace ledcalc::shell {

namespace {

std::string hex(int value, int digits) {
  return hexrecord::hexText(static_cast<std::uint32_t>(value), digits);
}

std::string filterText(MainForm& form, std::uint8_t byte) {
  const auto item = design::filterItem(byte);
  const auto& items = form.filterCombo().items();
  if (!item || *item >= static_cast<int>(items.size()))
    return text::filled(text::Text::CompareByteValue, {hex(byte, 2)});
  return utf8FromCp1251(items[*item]);
}

std::string peakText(std::uint8_t byte) {
  return text::filled(text::Text::CompareMs, {std::to_string(byte * design::kPeakMsPerStep)});
}

}  // namespace

design::Divider dividerOf(MainForm& form) {
  return form.valuesInForce().divider;
}

std::string readbackBasis(MainForm& form) {
  const design::Divider d = dividerOf(form);
  const auto shown = [](double x) { return utf8FromCp1251(rules::realToText(x)); };
  return text::filled(kReadbackBasisText, {shown(d.rUpper), shown(d.rLower), shown(d.vref)});
}

std::optional<design::Eeprom> eepromOf(MainForm& form) {
  return form.valuesInForce().eeprom();
}

std::variant<Configuration, design::ReadbackRefusal> importedConfiguration(
    MainForm& form, std::string_view fileText) {
  auto decoded = design::decodeFirmware(fileText);
  if (auto* refusal = std::get_if<design::ReadbackRefusal>(&decoded)) return std::move(*refusal);
  return importedConfiguration(form, std::get<design::Eeprom>(decoded));
}

std::variant<Configuration, design::ReadbackRefusal> importedConfiguration(
    MainForm& form, const design::Eeprom& inFile) {
  auto read = design::reconstruct(inFile, dividerOf(form),
                                  static_cast<int>(form.filterCombo().items().size()));
  if (auto* refusal = std::get_if<design::ReadbackRefusal>(&read)) return std::move(*refusal);
  const auto& r = std::get<design::Readback>(read);
  Configuration config = captureConfiguration(form);
  for (int led = 0; led < design::kLeds; ++led) config.texts[led] = r.thresholds[led];
  config.filter = r.filter;
  config.texts[kPeakTimeIndex] = std::to_string(r.peakMs);
  return config;
}

namespace {

// inFile null: a file whose bytes could not be read, every file column kMissingText.
Comparison compareRows(MainForm& form, const design::Eeprom* inFile,
                       const Configuration* imported) {
  using Kind = design::Difference::Kind;
  const std::optional<design::Eeprom> now = eepromOf(form);
  // The thresholds the file gives: those of its configuration when the caller has read it back.
  std::optional<std::array<std::string, design::kLeds>> fromFile;
  if (imported != nullptr) {
    fromFile.emplace();
    for (int led = 0; led < design::kLeds; ++led) (*fromFile)[led] = imported->texts[led];
  } else if (inFile != nullptr) {
    auto read = design::reconstruct(*inFile, dividerOf(form),
                                    static_cast<int>(form.filterCombo().items().size()));
    if (auto* r = std::get_if<design::Readback>(&read)) fromFile = std::move(r->thresholds);
  }
  const auto nowOr = [&](auto text) { return now ? text(*now) : std::string(kMissingText); };
  const auto fileOr = [&](auto text) {
    return inFile != nullptr ? text(*inFile) : std::string(kMissingText);
  };

  Comparison c;
  c.equal = now && inFile != nullptr && *now == *inFile;
  const auto same = [&](auto value) {
    return now && inFile != nullptr && value(*now) == value(*inFile);
  };
  for (int led = 1; led <= design::kLeds; ++led) {
    const auto code = [led](const design::Eeprom& e) { return design::codeAt(e, led); };
    const auto codeText = [&](const design::Eeprom& e) { return hex(code(e), 4); };
    c.rows.push_back({Kind::Led, std::to_string(led), fileOr(codeText), nowOr(codeText),
                      utf8FromCp1251(form.uinField(led).text()),
                      fromFile ? (*fromFile)[led - 1] : std::string(kMissingText), !same(code)});
  }
  const auto byteRow = [&](Kind kind, std::string label, int address, auto text) {
    const auto at = [address](const design::Eeprom& e) { return e[address]; };
    const auto shown = [&](const design::Eeprom& e) { return text(e[address]); };
    c.rows.push_back({kind, std::move(label), fileOr(shown), nowOr(shown), "", "", !same(at)});
  };
  byteRow(Kind::Filter, std::string(text::utf8(text::Text::CompareFilter)), design::kFilterByte,
          [&](std::uint8_t b) { return filterText(form, b); });
  byteRow(Kind::Peak, std::string(text::utf8(text::Text::ComparePeakTime)), design::kPeakTimeByte,
          peakText);
  // Without the file's bytes no other byte is known to differ.
  if (inFile == nullptr) return c;
  for (int a = 2 * design::kLeds; a < design::kEepromBytes; ++a) {
    if (a == design::kFilterByte || a == design::kPeakTimeByte) continue;
    if (now && (*now)[a] == (*inFile)[a]) continue;
    byteRow(Kind::Byte, text::filled(text::Text::CompareByteRow, {std::to_string(a)}), a,
            [](std::uint8_t b) { return hex(b, 2); });
  }
  return c;
}

}  // namespace

Comparison compareWithFile(MainForm& form, const design::Eeprom& inFile,
                           const Configuration* imported) {
  return compareRows(form, &inFile, imported);
}

Comparison compareWithoutFile(MainForm& form) {
  return compareRows(form, nullptr, nullptr);
}

Comparison compareBeforeWrite(MainForm& form, const design::Eeprom* inFile) {
  Comparison c = inFile ? compareWithFile(form, *inFile) : compareWithoutFile(form);
  for (const design::Warning& w : bandsOf(form).warnings)
    c.warnings.push_back(design::warningText(w));
  return c;
}

}  // namespace ledcalc::shell
