// Intel HEX files read strictly: every non-blank line one record, checked digit by digit, and
// the file refused at its first fault with the line that holds it. Each line keeps its place in
// the text and its own line end, so a file can be written back with chosen lines replaced and
// every other line byte for byte as it was.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ledcalc::firmware {

enum class RecordType : std::uint8_t {
  Data = 0x00,
  EndOfFile = 0x01,
  ExtendedSegmentAddress = 0x02,
  StartSegmentAddress = 0x03,
  ExtendedLinearAddress = 0x04,
  StartLinearAddress = 0x05,
};

enum class Fault {
  EmptyFile,       // no bytes at all
  NoColon,         // a non-blank line that does not start with ':'      (ch)
  NotHex,          // a character that is no hex digit                   (ch, column)
  OddDigits,       // an odd number of hex digits                         (found)
  TooShort,        // fewer than the five bytes every record has          (found)
  CountMismatch,   // byte count field against the data bytes present     (found, expected)
  Checksum,        // checksum field against the one the bytes need       (found, expected)
  UnknownType,     // a record type above 05                              (found)
  WrongLength,     // a type 01..05 record with the wrong byte count      (found, expected)
  WrongOffset,     // a type 02..05 record whose offset is not 0000       (found)
  PastSegmentEnd,  // data running past offset FFFF                       (found = offset)
  Overlap,         // an address given data twice                         (found = address,
                   //                                                      expected = line)
  AfterEnd,        // a record after the end-of-file record              (expected = its line)
  NoEnd,           // the file ends without an end-of-file record
  NotEeprom,       // the calculator's records: not four 16-byte data records in the EEPROM
};

struct ReadError {
  int line = 0;  // 1-based
  Fault fault = Fault::EmptyFile;
  unsigned found = 0;
  unsigned expected = 0;
  unsigned char ch = 0;
  int column = 0;  // 1-based, for NotHex
};

// "line 12: checksum is 3A, the record needs 3B"; firmware/messages.h has it in Russian too.
std::string describe(const ReadError& error);

struct Record {
  // The address base the 02/04 records before this one set (0 when none did).
  std::uint32_t base = 0;
  std::uint16_t offset = 0;
  RecordType type = RecordType::Data;
  // Which record type set the base; Data when none did.
  RecordType baseSetBy = RecordType::Data;
  std::uint8_t size = 0;  // data bytes
  std::uint32_t address() const { return base + offset; }
};

// Kept small: a big file has millions of lines. The text and line end are found from where the
// next line begins. Blank lines one after another are one Line, their text the whole run.
struct Line {
  std::size_t begin = 0;  // of its text in the file
  Record record;          // when isRecord
  bool isRecord = false;  // false for a run of blank lines
};

// The bytes of a memory image as runs of consecutive addresses, so a file of megabytes costs
// about its data, not a node per byte.
class Image {
 public:
  struct Run {
    std::uint32_t begin = 0;
    std::vector<std::uint8_t> bytes;
    std::uint64_t end() const { return begin + bytes.size(); }
    bool operator==(const Run&) const = default;
  };

  Image() = default;
  // runs in address order, neither touching nor overlapping.
  explicit Image(std::vector<Run> runs) : runs_(std::move(runs)) {}
  Image(std::initializer_list<std::pair<const std::uint32_t, std::uint8_t>> bytes);

  std::optional<std::uint8_t> at(std::uint32_t address) const;
  void set(std::uint32_t address, std::uint8_t value);
  const std::vector<Run>& runs() const { return runs_; }
  bool operator==(const Image&) const = default;

 private:
  std::vector<Run> runs_;
};

// Views into the text it was read from, which must outlive it.
struct HexFile {
  std::string_view text;
  std::vector<Line> lines;
  // The line end of the first line, for lines written anew; CR LF when the first line has none.
  std::string_view lineEnd;

  // Line i (0-based) without its line end, with it, and its line end alone; for a run of blank
  // lines, the run without its last line end, the run, and that line end.
  std::string_view textOf(std::size_t i) const;
  std::string_view wholeOf(std::size_t i) const;
  std::string_view endOf(std::size_t i) const;
  // The data bytes of line i's record.
  std::vector<std::uint8_t> dataOf(std::size_t i) const;
};

std::variant<HexFile, ReadError> readHex(std::string_view text);

// Every data byte at its address.
Image imageOf(const HexFile& file);
// The same read straight from a text, checked as readHex checks it, without keeping its lines.
std::variant<Image, ReadError> readImage(std::string_view text);

// ":LLAAAATT...CC" in upper-case digits with its checksum.
std::string recordText(RecordType type, std::uint16_t offset, const std::uint8_t* data,
                       std::size_t count);

}  // namespace ledcalc::firmware
