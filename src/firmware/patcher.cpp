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
std::vector<Piece> outsideParts(const HexFile& file, std::size_t i) {
  std::vector<Piece> parts;
  const std::vector<std::uint8_t> data = file.dataOf(i);
  const std::uint32_t a = file.lines[i].record.address();
  const auto n = static_cast<std::uint32_t>(data.size());
  if (a < kEepromBegin) {
    const std::uint32_t k = std::min(n, kEepromBegin - a);
    parts.push_back({a, {data.begin(), data.begin() + k}});
  }
  if (std::uint64_t{a} + n > kEepromEnd) {
    const std::uint32_t from = a >= kEepromEnd ? 0 : kEepromEnd - a;
    parts.push_back({a + from, {data.begin() + from, data.end()}});
  }
  return parts;
}

bool touchesRange(const Line& line) {
  const Record& r = line.record;
  if (!line.isRecord || r.type != RecordType::Data || r.size == 0) return false;
  const std::uint32_t a = r.address();
  return a < kEepromEnd && std::uint64_t{a} + r.size > kEepromBegin;
}

std::string addressRecord(RecordType type, std::uint32_t base) {
  const unsigned v = type == RecordType::ExtendedSegmentAddress ? base >> 4 : base >> 16;
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  return recordText(type, 0, bytes, 2);
}

// The patched text of a file that does not yet hold the bytes; the summary counts what it did.
std::string patchedText(const HexFile& file, const EepromBytes& eeprom, PatchSummary& summary) {
  // Where the new records go: in place of the first record in the range, else before the end.
  std::optional<std::size_t> first;
  std::size_t endIndex = 0;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const Line& line = file.lines[i];
    if (!line.isRecord) continue;
    if (!first && touchesRange(line)) first = i;
    if (line.record.type == RecordType::EndOfFile) endIndex = i;
  }
  const std::size_t at = first.value_or(endIndex);
  const Record& here = file.lines[at].record;
  const std::string end(file.lineEnd);

  // A record after the new ones that reads its address from the base in effect here, before any
  // address record sets another: only then is the base written back.
  bool baseReadAfter = false;
  if (first) {
    const auto parts = outsideParts(file, at);
    baseReadAfter = !parts.empty() && parts.back().address >= kEepromEnd;
  }
  for (std::size_t i = at + 1; i < file.lines.size() && !baseReadAfter; ++i) {
    const Line& line = file.lines[i];
    if (!line.isRecord) continue;
    const RecordType type = line.record.type;
    if (type == RecordType::ExtendedSegmentAddress || type == RecordType::ExtendedLinearAddress ||
        type == RecordType::EndOfFile)
      break;
    if (type == RecordType::Data && (!touchesRange(line) || !outsideParts(file, i).empty()))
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
  out.reserve(file.text.size() + newRecords.size());
  // Untouched lines go over in stretches, byte for byte with their line ends.
  std::size_t copied = 0;
  const auto copyUpTo = [&](std::size_t pos) {
    out.append(file.text.substr(copied, pos - copied));
    copied = pos;
  };
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const Line& line = file.lines[i];
    if (i == at && !first) {
      copyUpTo(line.begin);
      out += newRecords;
    }
    if (!touchesRange(line)) continue;
    copyUpTo(line.begin);
    copied += file.wholeOf(i).size();
    const auto parts = outsideParts(file, i);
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
  copyUpTo(file.text.size());
  if (summary.replaced == 0) summary.added += 4;
  return out;
}

}  // namespace

PatchOutcome patch(std::string_view firmware, const EepromBytes& eeprom) {
  PatchSummary summary;
  std::string out;
  {
    // The lines are let go before the read-back, which needs room for two images.
    auto read = readHex(firmware);
    if (auto* error = std::get_if<ReadError>(&read)) return *error;
    const HexFile& file = std::get<HexFile>(read);
    std::array<std::optional<std::uint8_t>, kEepromSize> held;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      if (!touchesRange(file.lines[i])) continue;
      std::uint32_t a = file.lines[i].record.address();
      for (std::uint8_t b : file.dataOf(i)) {
        if (a >= kEepromBegin && a < kEepromEnd) held[a - kEepromBegin] = b;
        ++a;
      }
    }
    for (std::size_t i = 0; i < kEepromSize; ++i)
      if (held[i] != eeprom[i]) ++summary.bytesChanged;
    if (summary.bytesChanged == 0) return UpToDate{};
    out = patchedText(file, eeprom, summary);
  }

  // Read back: every byte outside the range as it was, the range holding exactly the new bytes.
  Image expected = std::get<Image>(readImage(firmware));
  for (std::size_t i = 0; i < kEepromSize; ++i)
    expected.set(kEepromBegin + static_cast<std::uint32_t>(i), eeprom[i]);
  auto back = readImage(out);
  if (auto* error = std::get_if<ReadError>(&back))
    return VerifyFailed{"the patched file does not read back: " + describe(*error)};
  if (std::get<Image>(back) != expected)
    return VerifyFailed{"the patched file's memory image differs outside 0x4200..0x423F"};
  return Patched{std::move(out), summary};
}

std::string describe(const PatchSummary& s, text::Language language) {
  const auto words = s.replaced == 1 ? text::Text::PatchSummaryOne : text::Text::PatchSummary;
  return text::fill(text::utf8(words, language),
                    {std::to_string(s.replaced), std::to_string(s.split), std::to_string(s.added),
                     std::to_string(s.bytesChanged)});
}

std::string describe(const PatchSummary& s) {
  return describe(s, text::Language::English);
}

}  // namespace ledcalc::firmware
