#include "firmware/intel_hex.h"

#include "hexrecord/record.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <map>

namespace ledcalc::firmware {

namespace {

bool blank(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The byte count each record type other than data must have; -1 for data.
constexpr std::array<int, 6> kFixedLength = {-1, 0, 2, 4, 2, 4};

// The longest record: count, offset (2), type, 255 data bytes, checksum.
constexpr std::size_t kMaxRecordBytes = 5 + 255;

// One record from one line, or the fault of that line. Its data stay in the line's digits.
std::variant<Record, ReadError> parseRecord(std::string_view s, int line) {
  ReadError error{line};
  if (s.front() != ':') {
    error.fault = Fault::NoColon;
    error.ch = static_cast<unsigned char>(s.front());
    return error;
  }
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (hexrecord::hexDigit(s[i]) < 0) {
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
  const std::size_t count = digits / 2;
  if (count < 5) {
    error.fault = Fault::TooShort;
    error.found = static_cast<unsigned>(count);
    return error;
  }
  const auto byteAt = [&](std::size_t i) {
    return static_cast<std::uint8_t>(hexrecord::hexDigit(s[1 + 2 * i]) * 16 +
                                     hexrecord::hexDigit(s[2 + 2 * i]));
  };
  // Longer lines fail here, so the buffer below always holds the whole record.
  if (count != byteAt(0) + 5u) {
    error.fault = Fault::CountMismatch;
    error.found = byteAt(0);
    error.expected = static_cast<unsigned>(count - 5);
    return error;
  }
  std::array<std::uint8_t, kMaxRecordBytes> bytes;
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = byteAt(i);
    if (i + 1 < count) sum += bytes[i];
  }
  const unsigned needed = (0x100 - (sum & 0xFF)) & 0xFF;
  if (bytes[count - 1] != needed) {
    error.fault = Fault::Checksum;
    error.found = bytes[count - 1];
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
  r.size = bytes[0];
  const int fixed = kFixedLength[type];
  if (fixed >= 0 && r.size != fixed) {
    error.fault = Fault::WrongLength;
    error.found = r.size;
    error.expected = static_cast<unsigned>(fixed);
    return error;
  }
  // The end record's offset is read by no one (some tools put the start address there).
  if (fixed > 0 && r.offset != 0) {
    error.fault = Fault::WrongOffset;
    error.found = r.offset;
    return error;
  }
  if (r.type == RecordType::Data && r.offset + r.size > 0x10000) {
    error.fault = Fault::PastSegmentEnd;
    error.found = r.offset;
    error.expected = r.size;
    return error;
  }
  if (r.type == RecordType::ExtendedSegmentAddress || r.type == RecordType::ExtendedLinearAddress)
    r.base = static_cast<std::uint32_t>(bytes[4] << 8 | bytes[5]);  // the value, not yet shifted
  return r;
}

// The addresses given data so far, as runs begin -> end joined where they touch: a file of
// consecutive records keeps one run whatever its size.
using Claimed = std::map<std::uint32_t, std::uint64_t>;

// Claims n bytes from address a; the lowest of them already claimed, if any.
std::optional<std::uint32_t> claim(Claimed& runs, std::uint32_t a, unsigned n) {
  const std::uint64_t b = std::uint64_t{a} + n;
  const auto next = runs.upper_bound(a);
  const auto prev = next == runs.begin() ? runs.end() : std::prev(next);
  if (prev != runs.end() && prev->second > a) return a;
  if (next != runs.end() && next->first < b) return next->first;
  const bool joinNext = next != runs.end() && next->first == b;
  if (prev != runs.end() && prev->second == a) {
    prev->second = joinNext ? next->second : b;
    if (joinNext) runs.erase(next);
  } else if (joinNext) {
    const std::uint64_t end = next->second;
    runs.emplace_hint(runs.erase(next), a, end);
  } else {
    runs.emplace_hint(next, a, b);
  }
  return std::nullopt;
}

// Reads text line by line, checking each line and the file as a whole, and hands each line on:
// onLine(number, begin of its text, its record or nullptr for a blank line) returns false to
// stop the reading there. The addresses with data are left in claimed.
template <class OnLine>
std::optional<ReadError> scan(std::string_view text, Claimed& claimed, OnLine onLine);

// The line whose record gave address its byte, reading again up to it.
int ownerOf(std::string_view text, std::uint32_t address) {
  int owner = 0;
  Claimed claimed;
  scan(text, claimed, [&](int number, std::size_t, const Record* r) {
    if (r == nullptr || r->type != RecordType::Data) return true;
    if (address >= r->address() && address - r->address() < r->size) owner = number;
    return owner == 0;
  });
  return owner;
}

template <class OnLine>
std::optional<ReadError> scan(std::string_view text, Claimed& claimed, OnLine onLine) {
  if (text.empty()) return ReadError{1, Fault::EmptyFile};
  std::uint32_t base = 0;
  RecordType baseSetBy = RecordType::Data;
  int endLine = 0;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    ++number;
    const std::size_t begin = pos;
    const std::size_t nl = text.find('\n', pos);
    std::size_t stop = text.size();
    pos = text.size();
    if (nl != std::string_view::npos) {
      stop = nl > begin && text[nl - 1] == '\r' ? nl - 1 : nl;
      pos = nl + 1;
    }
    const std::string_view s = text.substr(begin, stop - begin);
    if (blank(s)) {
      if (!onLine(number, begin, nullptr)) return std::nullopt;
      continue;
    }
    if (endLine != 0) return ReadError{number, Fault::AfterEnd, 0, static_cast<unsigned>(endLine)};
    auto parsed = parseRecord(s, number);
    if (auto* error = std::get_if<ReadError>(&parsed)) return *error;
    Record r = std::get<Record>(parsed);
    const std::uint32_t value = r.base;
    r.base = base;
    r.baseSetBy = baseSetBy;
    switch (r.type) {
      case RecordType::Data:
        if (r.size == 0) break;
        if (const auto taken = claim(claimed, r.address(), r.size))
          return ReadError{number, Fault::Overlap, *taken,
                           static_cast<unsigned>(ownerOf(text, *taken))};
        break;
      case RecordType::EndOfFile:
        endLine = number;
        break;
      case RecordType::ExtendedSegmentAddress:
        base = value << 4;
        baseSetBy = r.type;
        break;
      case RecordType::ExtendedLinearAddress:
        base = value << 16;
        baseSetBy = r.type;
        break;
      default:
        break;
    }
    if (!onLine(number, begin, &r)) return std::nullopt;
  }
  if (endLine == 0) return ReadError{number, Fault::NoEnd};
  return std::nullopt;
}

// The first run beginning above address.
template <class Runs>
auto runAfter(Runs& runs, std::uint32_t address) {
  return std::upper_bound(runs.begin(), runs.end(), address,
                          [](std::uint32_t a, const Image::Run& run) { return a < run.begin; });
}

void decode(std::string_view digits, std::uint8_t* out) {
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    *out++ = static_cast<std::uint8_t>(hexrecord::hexDigit(digits[i]) * 16 +
                                       hexrecord::hexDigit(digits[i + 1]));
}

// A record's data digits: after ':', count, offset and type.
std::string_view digitsOf(std::string_view text, std::size_t begin, const Record& r) {
  return text.substr(begin + 9, 2 * std::size_t{r.size});
}

}  // namespace

std::variant<HexFile, ReadError> readHex(std::string_view text) {
  HexFile file;
  file.text = text;
  Claimed claimed;
  const auto error = scan(text, claimed, [&](int, std::size_t begin, const Record* r) {
    // Blank lines one after another are one entry: a file of millions of them costs no more
    // than its records.
    if (r == nullptr && !file.lines.empty() && !file.lines.back().isRecord) return true;
    file.lines.push_back(Line{begin, r != nullptr ? *r : Record{}, r != nullptr});
    return true;
  });
  if (error) return *error;
  // The first line's own end, even where that line begins a run of blank lines.
  const std::size_t nl = text.find('\n');
  file.lineEnd = nl == std::string_view::npos     ? std::string_view("\r\n")
                 : nl > 0 && text[nl - 1] == '\r' ? text.substr(nl - 1, 2)
                                                  : text.substr(nl, 1);
  return file;
}

std::string_view HexFile::wholeOf(std::size_t i) const {
  const std::size_t stop = i + 1 < lines.size() ? lines[i + 1].begin : text.size();
  return text.substr(lines[i].begin, stop - lines[i].begin);
}

std::string_view HexFile::endOf(std::size_t i) const {
  const std::string_view whole = wholeOf(i);
  if (whole.empty() || whole.back() != '\n') return whole.substr(whole.size());
  return whole.substr(whole.size() -
                      (whole.size() >= 2 && whole[whole.size() - 2] == '\r' ? 2 : 1));
}

std::string_view HexFile::textOf(std::size_t i) const {
  const std::string_view whole = wholeOf(i);
  return whole.substr(0, whole.size() - endOf(i).size());
}

std::vector<std::uint8_t> HexFile::dataOf(std::size_t i) const {
  std::vector<std::uint8_t> data(lines[i].record.size);
  decode(digitsOf(text, lines[i].begin, lines[i].record), data.data());
  return data;
}

std::variant<Image, ReadError> readImage(std::string_view text) {
  // The first reading checks the file and finds the runs, so each run is made once at its size;
  // the second fills them.
  Claimed claimed;
  if (const auto error = scan(text, claimed, [](int, std::size_t, const Record*) { return true; }))
    return *error;
  std::vector<Image::Run> runs;
  runs.reserve(claimed.size());
  for (const auto& [begin, end] : claimed)
    runs.push_back(Image::Run{begin, std::vector<std::uint8_t>(end - begin)});
  claimed.clear();
  std::size_t at = 0;  // the run of the last record: consecutive records need no search
  scan(text, claimed, [&](int, std::size_t begin, const Record* r) {
    if (r == nullptr || r->type != RecordType::Data || r->size == 0) return true;
    const std::uint32_t a = r->address();
    if (a < runs[at].begin || a >= runs[at].end()) {
      at = static_cast<std::size_t>(runAfter(runs, a) - runs.begin()) - 1;
    }
    decode(digitsOf(text, begin, *r), runs[at].bytes.data() + (a - runs[at].begin));
    return true;
  });
  return Image(std::move(runs));
}

Image imageOf(const HexFile& file) {
  return std::get<Image>(readImage(file.text));
}

Image::Image(std::initializer_list<std::pair<const std::uint32_t, std::uint8_t>> bytes) {
  for (const auto& [address, value] : bytes) set(address, value);
}

std::optional<std::uint8_t> Image::at(std::uint32_t address) const {
  const auto it = runAfter(runs_, address);
  if (it == runs_.begin()) return std::nullopt;
  const Run& run = *std::prev(it);
  if (address >= run.end()) return std::nullopt;
  return run.bytes[address - run.begin];
}

void Image::set(std::uint32_t address, std::uint8_t value) {
  auto next = runAfter(runs_, address);
  const bool joinNext = next != runs_.end() && next->begin == std::uint64_t{address} + 1;
  if (next != runs_.begin()) {
    Run& prev = *std::prev(next);
    if (address < prev.end()) {
      prev.bytes[address - prev.begin] = value;
      return;
    }
    if (address == prev.end()) {
      prev.bytes.push_back(value);
      if (joinNext) {
        prev.bytes.insert(prev.bytes.end(), next->bytes.begin(), next->bytes.end());
        runs_.erase(next);
      }
      return;
    }
  }
  if (joinNext) {
    next->bytes.insert(next->bytes.begin(), value);
    next->begin = address;
    return;
  }
  runs_.insert(next, Run{address, {value}});
}

std::string recordText(RecordType type, std::uint16_t offset, const std::uint8_t* data,
                       std::size_t count) {
  return hexrecord::record(static_cast<std::uint8_t>(type), offset, data, count);
}

}  // namespace ledcalc::firmware
