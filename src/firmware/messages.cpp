#include "firmware/messages.h"

#include "hexrecord/record.h"

#include <array>
#include <string_view>

namespace ledcalc::firmware {

namespace {

// Placeholders: {line}, {column}, {found}, {expected} in decimal; {found:N} and {expected:N} in N
// upper-case hex digits; {ch} the character at fault as the language writes one.
constexpr std::size_t kFaults = static_cast<std::size_t>(Fault::NotEeprom) + 1;
using Table = std::array<std::string_view, kFaults>;

constexpr Table kEnglish = {
    "the file is empty",
    "a record starts with ':', this line with {ch}",
    "{ch} at column {column} is not a hex digit",
    "odd number of hex digits ({found})",
    "a record has at least 5 bytes, this one {found}",
    "byte count is {found:2} ({found} bytes), the record holds {expected}",
    "checksum is {found:2}, the record needs {expected:2}",
    "record type {found:2} is unknown (00 to 05)",
    "this record type holds {expected} data bytes, not {found}",
    "this record type has offset 0000, not {found:4}",
    "the data runs past offset FFFF (offset {found:4}, {expected} bytes)",
    "address {found:8} already has data from line {expected}",
    "a record after the end-of-file record of line {expected}",
    "the file ends without an end-of-file record (:00000001FF)",
    "not one of four 16-byte data records at 4200..423F",
};

constexpr Table kRussian = {
    "файл пуст",
    "запись должна начинаться с «:», а строка начинается с {ch}",
    "{ch} в позиции {column} не шестнадцатеричная цифра",
    "нечётное число шестнадцатеричных цифр ({found})",
    "в записи должно быть не меньше 5 байт, а здесь {found}",
    "счётчик байт {found:2} ({found}), а данных в записи {expected}",
    "контрольная сумма {found:2}, а должна быть {expected:2}",
    "неизвестный тип записи {found:2} (допустимы 00–05)",
    "в записи этого типа должно быть байт данных: {expected}, а здесь {found}",
    "у записи этого типа смещение должно быть 0000, а не {found:4}",
    "данные выходят за смещение FFFF (смещение {found:4}, байт: {expected})",
    "адрес {found:8} уже занят данными из строки {expected}",
    "запись после записи конца файла (строка {expected})",
    "файл кончается без записи конца файла (:00000001FF)",
    "это не одна из четырёх 16-байтных записей EEPROM 4200..423F",
};

struct Words {
  const Table* faults;
  std::string_view frame;  // {what}: the fault's words
  std::string_view quoteOpen, quoteClose, byte;
};

// In the order of text::Language.
constexpr std::array<Words, 2> kLanguages = {{
    {&kRussian, "Строка {line}: {what}.", "«", "»", "байт "},
    {&kEnglish, "line {line}: {what}", "'", "'", "byte "},
}};

std::string hex(unsigned value, int digits) {
  std::string out;
  hexrecord::appendHex(out, value, digits);
  return out;
}

std::string character(unsigned char c, const Words& words) {
  if (c >= 0x21 && c < 0x7F)
    return std::string(words.quoteOpen) + static_cast<char>(c) + std::string(words.quoteClose);
  return std::string(words.byte) + hex(c, 2);
}

std::string value(std::string_view name, const ReadError& e, const Words& words,
                  std::string_view what) {
  if (name == "what") return std::string(what);
  if (name == "line") return std::to_string(e.line);
  if (name == "column") return std::to_string(e.column);
  if (name == "ch") return character(e.ch, words);
  const auto colon = name.find(':');
  const std::string_view field = name.substr(0, colon);
  const unsigned number = field == "found" ? e.found : e.expected;
  if (colon == std::string_view::npos) return std::to_string(number);
  return hex(number, name[colon + 1] - '0');
}

// Each placeholder replaced once, left to right; what goes in is never read again.
std::string fill(std::string_view text, const ReadError& e, const Words& words,
                 std::string_view what = {}) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto open = text.find('{', at);
    const auto close = text.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    out += value(text.substr(open + 1, close - open - 1), e, words, what);
    at = close + 1;
  }
  return out;
}

}  // namespace

std::string describe(const ReadError& error, Language language) {
  const Words& words = kLanguages[static_cast<std::size_t>(language)];
  const auto index = static_cast<std::size_t>(error.fault);
  const std::string what =
      index < kFaults ? fill((*words.faults)[index], error, words) : std::string("unreadable");
  return fill(words.frame, error, words, what);
}

std::string describe(const ReadError& error) {
  return describe(error, Language::English);
}

}  // namespace ledcalc::firmware
