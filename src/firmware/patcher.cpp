#include "firmware/patcher.h"

#include <algorithm>
#include <optional>

namespace ledcalc::firmware {

namespace {

struct Piece {
  std::uint32_t address;
  std::vector<std::uint8_t> data;
};

// The parts of a data record outside the range, in address order.
std::vector<Piece> outsideParts(const Record& r) {
  std::vector<Piece> parts;
  const std::uint32_t a = r.address();
  const auto n = static_cast<std::uint32_t>(r.data.size());
  if (a < kEepromBegin) {
    const std::uint32_t k = std::min(n, kEepromBegin - a);
    parts.push_back({a, {r.data.begin(), r.data.begin() + k}});
  }
  if (a + n > kEepromEnd) {
    const std::uint32_t from = a >= kEepromEnd ? 0 : kEepromEnd - a;
    parts.push_back({a + from, {r.data.begin() + from, r.data.end()}});
  }
  return parts;
}

bool touchesRange(const Record& r) {
  if (r.type != RecordType::Data || r.data.empty()) return false;
  const std::uint32_t a = r.address();
  return a < kEepromEnd && a + r.data.size() > kEepromBegin;
}

std::string addressRecord(RecordType type, std::uint32_t base) {
  const unsigned v = type == RecordType::ExtendedSegmentAddress ? base >> 4 : base >> 16;
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  return recordText(type, 0, bytes, 2);
}

}  // namespace

std::variant<EepromBytes, ReadError> eepromFromRecords(const std::vector<std::string>& records) {
  std::string text;
  for (const auto& r : records) text += r + "\n";
  text += ":00000001FF\n";
  auto read = readHex(text);
  if (auto* error = std::get_if<ReadError>(&read)) return *error;
  const HexFile& file = std::get<HexFile>(read);
  EepromBytes bytes{};
  // Four 16-byte records inside the range that the reader found free of overlaps fill it.
  if (records.size() != 4) return ReadError{static_cast<int>(records.size()) + 1, Fault::NotEeprom};
  for (const Line& line : file.lines) {
    const Record& r = line.record;
    if (r.type == RecordType::EndOfFile) continue;
    const std::uint32_t a = r.address();
    if (r.type != RecordType::Data || r.data.size() != 16 || a < kEepromBegin ||
        a + 16 > kEepromEnd)
      return ReadError{line.number, Fault::NotEeprom};
    std::copy(r.data.begin(), r.data.end(), bytes.begin() + (a - kEepromBegin));
  }
  return bytes;
}

PatchOutcome patch(std::string_view firmware, const EepromBytes& eeprom) {
  auto read = readHex(firmware);
  if (auto* error = std::get_if<ReadError>(&read)) return *error;
  const HexFile& file = std::get<HexFile>(read);
  const Image before = imageOf(file);

  PatchSummary summary;
  for (std::size_t i = 0; i < kEepromSize; ++i) {
    const auto it = before.find(kEepromBegin + static_cast<std::uint32_t>(i));
    if (it == before.end() || it->second != eeprom[i]) ++summary.bytesChanged;
  }
  if (summary.bytesChanged == 0) return UpToDate{};

  // Where the new records go: in place of the first record in the range, else before the end.
  std::optional<std::size_t> first;
  std::size_t endIndex = 0;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const Line& line = file.lines[i];
    if (!line.isRecord) continue;
    if (!first && touchesRange(line.record)) first = i;
    if (line.record.type == RecordType::EndOfFile) endIndex = i;
  }
  const std::size_t at = first.value_or(endIndex);
  const Record& here = file.lines[at].record;
  const std::string end(file.lineEnd);

  // A record after the new ones that reads its address from the base in effect here, before any
  // address record sets another: only then is the base written back.
  bool baseReadAfter = false;
  if (first) {
    const auto parts = outsideParts(here);
    baseReadAfter = !parts.empty() && parts.back().address >= kEepromEnd;
  }
  for (std::size_t i = at + 1; i < file.lines.size() && !baseReadAfter; ++i) {
    const Record& r = file.lines[i].record;
    if (!file.lines[i].isRecord) continue;
    if (r.type == RecordType::ExtendedSegmentAddress ||
        r.type == RecordType::ExtendedLinearAddress || r.type == RecordType::EndOfFile)
      break;
    if (r.type == RecordType::Data && (!touchesRange(r) || !outsideParts(r).empty()))
      baseReadAfter = true;
  }

  std::string newRecords;
  if (here.base != 0) {
    newRecords += addressRecord(here.baseSetBy, 0) + end;
    ++summary.added;
  }
  for (std::size_t k = 0; k < kEepromSize; k += 16)
    newRecords += recordText(RecordType::Data, static_cast<std::uint16_t>(kEepromBegin + k),
                             eeprom.data() + k, 16) +
                  end;
  if (here.base != 0 && baseReadAfter) {
    newRecords += addressRecord(here.baseSetBy, here.base) + end;
    ++summary.added;
  }

  std::string out;
  out.reserve(firmware.size() + newRecords.size());
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const Line& line = file.lines[i];
    if (i == at && !first) out += newRecords;
    if (!line.isRecord || !touchesRange(line.record)) {
      out += line.text;
      out += line.end;
      continue;
    }
    const auto parts = outsideParts(line.record);
    if (parts.empty())
      ++summary.replaced;
    else
      ++summary.split;
    const auto piece = [&](const Piece& p) {
      out += recordText(RecordType::Data, static_cast<std::uint16_t>(p.address - line.record.base),
                        p.data.data(), p.data.size()) +
             end;
    };
    for (const Piece& p : parts)
      if (p.address < kEepromBegin) piece(p);
    if (i == at) out += newRecords;
    for (const Piece& p : parts)
      if (p.address >= kEepromEnd) piece(p);
  }
  if (summary.replaced == 0) summary.added += 4;

  // Read back: every byte outside the range as it was, the range holding exactly the new bytes.
  auto back = readHex(out);
  if (auto* error = std::get_if<ReadError>(&back))
    return VerifyFailed{"the patched file does not read back: " + describe(*error)};
  Image expected = before;
  for (std::size_t i = 0; i < kEepromSize; ++i)
    expected[kEepromBegin + static_cast<std::uint32_t>(i)] = eeprom[i];
  if (imageOf(std::get<HexFile>(back)) != expected)
    return VerifyFailed{"the patched file's memory image differs outside 0x4200..0x423F"};
  return Patched{std::move(out), summary};
}

std::string describe(const PatchSummary& s) {
  const auto records = [](int n) { return std::to_string(n) + (n == 1 ? " record" : " records"); };
  return records(s.replaced) + " replaced, " + std::to_string(s.split) + " split, " +
         std::to_string(s.added) + " added, " + std::to_string(s.bytesChanged) +
         " of 64 bytes changed";
}

}  // namespace ledcalc::firmware
