#include "firmware/intel_hex.h"

#include <array>
#include <cstdio>

namespace ledcalc::firmware {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

std::string character(unsigned char c) {
  if (c >= 0x21 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  return "byte " + hex(c, 2);
}

bool blank(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The byte count each record type other than data must have; -1 for data.
constexpr std::array<int, 6> kFixedLength = {-1, 0, 2, 4, 2, 4};

// One record from one line, or the fault of that line.
std::variant<Record, ReadError> parseRecord(std::string_view s, int line) {
  ReadError error{line};
  if (s.front() != ':') {
    error.fault = Fault::NoColon;
    error.ch = static_cast<unsigned char>(s.front());
    return error;
  }
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (hexValue(s[i]) < 0) {
      error.fault = Fault::NotHex;
      error.ch = static_cast<unsigned char>(s[i]);
      error.column = static_cast<int>(i + 1);
      return error;
    }
  }
  const std::size_t digits = s.size() - 1;
  if (digits % 2 != 0) {
    error.fault = Fault::OddDigits;
    error.found = static_cast<unsigned>(digits);
    return error;
  }
  std::vector<std::uint8_t> bytes(digits / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(hexValue(s[1 + 2 * i]) * 16 + hexValue(s[2 + 2 * i]));
  if (bytes.size() < 5) {
    error.fault = Fault::TooShort;
    error.found = static_cast<unsigned>(bytes.size());
    return error;
  }
  if (bytes.size() != bytes[0] + 5u) {
    error.fault = Fault::CountMismatch;
    error.found = bytes[0];
    error.expected = static_cast<unsigned>(bytes.size() - 5);
    return error;
  }
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
  const unsigned needed = (0x100 - (sum & 0xFF)) & 0xFF;
  if (bytes.back() != needed) {
    error.fault = Fault::Checksum;
    error.found = bytes.back();
    error.expected = needed;
    return error;
  }
  const unsigned type = bytes[3];
  if (type >= kFixedLength.size()) {
    error.fault = Fault::UnknownType;
    error.found = type;
    return error;
  }
  Record r;
  r.type = static_cast<RecordType>(type);
  r.offset = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
  r.data.assign(bytes.begin() + 4, bytes.end() - 1);
  const int fixed = kFixedLength[type];
  if (fixed >= 0 && static_cast<int>(r.data.size()) != fixed) {
    error.fault = Fault::WrongLength;
    error.found = static_cast<unsigned>(r.data.size());
    error.expected = static_cast<unsigned>(fixed);
    return error;
  }
  // The end record's offset is read by no one (some tools put the start address there).
  if (fixed > 0 && r.offset != 0) {
    error.fault = Fault::WrongOffset;
    error.found = r.offset;
    return error;
  }
  if (r.type == RecordType::Data && r.offset + r.data.size() > 0x10000) {
    error.fault = Fault::PastSegmentEnd;
    error.found = r.offset;
    error.expected = static_cast<unsigned>(r.data.size());
    return error;
  }
  return r;
}

}  // namespace

std::string describe(const ReadError& e) {
  const std::string at = "line " + std::to_string(e.line) + ": ";
  switch (e.fault) {
    case Fault::EmptyFile:
      return at + "the file is empty";
    case Fault::NoColon:
      return at + "a record starts with ':', this line with " + character(e.ch);
    case Fault::NotHex:
      return at + character(e.ch) + " at column " + std::to_string(e.column) +
             " is not a hex digit";
    case Fault::OddDigits:
      return at + "odd number of hex digits (" + std::to_string(e.found) + ")";
    case Fault::TooShort:
      return at + "a record has at least 5 bytes, this one " + std::to_string(e.found);
    case Fault::CountMismatch:
      return at + "byte count is " + hex(e.found, 2) + " (" + std::to_string(e.found) +
             " bytes), the record holds " + std::to_string(e.expected);
    case Fault::Checksum:
      return at + "checksum is " + hex(e.found, 2) + ", the record needs " + hex(e.expected, 2);
    case Fault::UnknownType:
      return at + "record type " + hex(e.found, 2) + " is unknown (00 to 05)";
    case Fault::WrongLength:
      return at + "this record type holds " + std::to_string(e.expected) + " data bytes, not " +
             std::to_string(e.found);
    case Fault::WrongOffset:
      return at + "this record type has offset 0000, not " + hex(e.found, 4);
    case Fault::PastSegmentEnd:
      return at + "the data runs past offset FFFF (offset " + hex(e.found, 4) + ", " +
             std::to_string(e.expected) + " bytes)";
    case Fault::Overlap:
      return at + "address " + hex(e.found, 8) + " already has data from line " +
             std::to_string(e.expected);
    case Fault::AfterEnd:
      return at + "a record after the end-of-file record of line " + std::to_string(e.expected);
    case Fault::NoEnd:
      return at + "the file ends without an end-of-file record (:00000001FF)";
    case Fault::NotEeprom:
      return at + "not one of four 16-byte data records at 4200..423F";
  }
  return at + "unreadable";
}

std::variant<HexFile, ReadError> readHex(std::string_view text) {
  if (text.empty()) return ReadError{1, Fault::EmptyFile};
  HexFile file;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t nl = text.find('\n', pos);
    Line line;
    line.number = static_cast<int>(file.lines.size()) + 1;
    if (nl == std::string_view::npos) {
      line.text = text.substr(pos);
      pos = text.size();
    } else {
      const bool cr = nl > pos && text[nl - 1] == '\r';
      line.text = text.substr(pos, nl - pos - (cr ? 1 : 0));
      line.end = text.substr(nl - (cr ? 1 : 0), cr ? 2 : 1);
      pos = nl + 1;
    }
    file.lines.push_back(line);
  }
  file.lineEnd = file.lines.front().end.empty() ? std::string_view("\r\n") : file.lines.front().end;

  std::uint32_t base = 0;
  RecordType baseSetBy = RecordType::Data;
  int endLine = 0;
  // Which line gave each address its byte, to name both lines of an overlap.
  std::map<std::uint32_t, int> owner;
  for (Line& line : file.lines) {
    if (blank(line.text)) continue;
    if (endLine != 0)
      return ReadError{line.number, Fault::AfterEnd, 0, static_cast<unsigned>(endLine)};
    auto parsed = parseRecord(line.text, line.number);
    if (auto* error = std::get_if<ReadError>(&parsed)) return *error;
    Record& r = std::get<Record>(parsed);
    r.base = base;
    r.baseSetBy = baseSetBy;
    switch (r.type) {
      case RecordType::Data: {
        const std::uint32_t a = r.address();
        for (std::size_t i = 0; i < r.data.size(); ++i) {
          auto [it, fresh] = owner.emplace(a + static_cast<std::uint32_t>(i), line.number);
          if (!fresh)
            return ReadError{line.number, Fault::Overlap, a + static_cast<unsigned>(i),
                             static_cast<unsigned>(it->second)};
        }
        break;
      }
      case RecordType::EndOfFile:
        endLine = line.number;
        break;
      case RecordType::ExtendedSegmentAddress:
        base = static_cast<std::uint32_t>(r.data[0] << 8 | r.data[1]) << 4;
        baseSetBy = r.type;
        break;
      case RecordType::ExtendedLinearAddress:
        base = static_cast<std::uint32_t>(r.data[0] << 8 | r.data[1]) << 16;
        baseSetBy = r.type;
        break;
      default:
        break;
    }
    line.isRecord = true;
    line.record = std::move(r);
  }
  if (endLine == 0) return ReadError{file.lines.back().number, Fault::NoEnd};
  return file;
}

Image imageOf(const HexFile& file) {
  Image image;
  for (const Line& line : file.lines) {
    if (!line.isRecord || line.record.type != RecordType::Data) continue;
    std::uint32_t a = line.record.address();
    for (std::uint8_t b : line.record.data) image.emplace_hint(image.end(), a++, b);
  }
  return image;
}

std::string recordText(RecordType type, std::uint16_t offset, const std::uint8_t* data,
                       std::size_t count) {
  std::string s = ":" + hex(static_cast<unsigned>(count), 2) + hex(offset, 4) +
                  hex(static_cast<unsigned>(type), 2);
  unsigned sum =
      static_cast<unsigned>(count) + (offset >> 8) + (offset & 0xFF) + static_cast<unsigned>(type);
  for (std::size_t i = 0; i < count; ++i) {
    s += hex(data[i], 2);
    sum += data[i];
  }
  return s + hex((0x100 - (sum & 0xFF)) & 0xFF, 2);
}

}  // namespace ledcalc::firmware
