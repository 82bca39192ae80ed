#include "shell/firmware_import.h"

#include <algorithm>

#include "elements/cp1251.h"
#include "hexrecord/record.h"
#include "shell/firmware_config.h"

namespace ledcalc::shell {

namespace {

std::string hex(int value, int digits) {
  std::string out;
  hexrecord::appendHex(out, static_cast<std::uint32_t>(value), digits);
  return out;
}

std::string filterText(MainForm& form, std::uint8_t byte) {
  const auto item = design::filterItem(byte);
  const auto& items = form.filterCombo().items();
  if (!item || *item >= static_cast<int>(items.size())) return "байт " + hex(byte, 2);
  return utf8FromCp1251(items[*item]);
}

std::string peakText(std::uint8_t byte) {
  return std::to_string(byte * design::kPeakMsPerStep) + " мс";
}

}  // namespace

design::Divider dividerOf(MainForm& form) {
  return {design::fieldNumber(form.rUpperField().text()).value_or(0),
          design::fieldNumber(form.rLowerField().text()).value_or(0), form.acceptedVref()};
}

std::optional<design::Eeprom> eepromOf(MainForm& form) {
  const auto bytes = eepromBytes(form);
  const auto* image = std::get_if<firmware::EepromBytes>(&bytes);
  if (image == nullptr) return std::nullopt;
  design::Eeprom eeprom{};
  for (int i = 0; i < design::kEepromBytes; ++i) eeprom[i] = (*image)[2 * i];
  return eeprom;
}

std::variant<Configuration, design::ReadbackRefusal> importedConfiguration(
    MainForm& form, std::string_view fileText) {
  auto decoded = design::decodeFirmware(fileText);
  if (auto* refusal = std::get_if<design::ReadbackRefusal>(&decoded)) return std::move(*refusal);
  auto read = design::reconstruct(std::get<design::Eeprom>(decoded), dividerOf(form),
                                  static_cast<int>(form.filterCombo().items().size()));
  if (auto* refusal = std::get_if<design::ReadbackRefusal>(&read)) return std::move(*refusal);
  const auto& r = std::get<design::Readback>(read);
  Configuration config = captureConfiguration(form);
  for (int led = 0; led < design::kLeds; ++led) config.texts[led] = r.thresholds[led];
  config.filter = r.filter;
  config.texts[kFilterBefore] = std::to_string(r.peakMs);
  return config;
}

Comparison compareWithFile(MainForm& form, const design::Eeprom& inFile) {
  using Kind = design::Difference::Kind;
  const std::optional<design::Eeprom> now = eepromOf(form);
  const auto read = design::reconstruct(inFile, dividerOf(form),
                                        static_cast<int>(form.filterCombo().items().size()));
  const auto* readback = std::get_if<design::Readback>(&read);
  const auto nowOr = [&](auto text) { return now ? text(*now) : std::string(kMissingText); };

  Comparison c;
  c.equal = now && *now == inFile;
  for (int led = 1; led <= design::kLeds; ++led) {
    const int code = design::codeAt(inFile, led);
    c.rows.push_back(
        {Kind::Led, std::to_string(led), hex(code, 4),
         nowOr([&](const design::Eeprom& e) { return hex(design::codeAt(e, led), 4); }),
         utf8FromCp1251(form.uinField(led).text()),
         readback ? readback->thresholds[led - 1] : std::string(kMissingText),
         !now || design::codeAt(*now, led) != code});
  }
  const auto byteRow = [&](Kind kind, std::string label, int address, auto text) {
    c.rows.push_back({kind, std::move(label), text(inFile[address]),
                      nowOr([&](const design::Eeprom& e) { return text(e[address]); }), "", "",
                      !now || (*now)[address] != inFile[address]});
  };
  byteRow(Kind::Filter, "Фильтр", design::kFilterByte,
          [&](std::uint8_t b) { return filterText(form, b); });
  byteRow(Kind::Peak, "Время пика", design::kPeakTimeByte, peakText);
  for (int a = 2 * design::kLeds; a < design::kEepromBytes; ++a) {
    if (a == design::kFilterByte || a == design::kPeakTimeByte) continue;
    if (now && (*now)[a] == inFile[a]) continue;
    byteRow(Kind::Byte, "Байт " + std::to_string(a), a, [](std::uint8_t b) { return hex(b, 2); });
  }
  return c;
}

Comparison compareWithMissingFile(MainForm& form) {
  Comparison c = compareWithFile(form, eepromOf(form).value_or(design::Eeprom{}));
  c.rows.erase(std::remove_if(
                   c.rows.begin(), c.rows.end(),
                   [](const ComparisonRow& r) { return r.kind == design::Difference::Kind::Byte; }),
               c.rows.end());
  for (ComparisonRow& row : c.rows) {
    row.inFile = kMissingText;
    if (row.kind == design::Difference::Kind::Led) row.thresholdFile = kMissingText;
    row.differs = true;
  }
  c.equal = false;
  return c;
}

}  // namespace ledcalc::shell
