// Intel HEX files read strictly: every non-blank line one record, checked digit by digit, and
// the file refused at its first fault with the line that holds it. Each line keeps its place in
// the text and its own line end, so a file can be written back with chosen lines replaced and
// every other line byte for byte as it was.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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

// "line 12: checksum is 3A, the record needs 3B"
std::string describe(const ReadError& error);

struct Record {
  RecordType type = RecordType::Data;
  std::uint16_t offset = 0;
  std::vector<std::uint8_t> data;
  // The address base the 02/04 records before this one set, and which of them set it
  // (Data when none did: the base is 0).
  std::uint32_t base = 0;
  RecordType baseSetBy = RecordType::Data;
  std::uint32_t address() const { return base + offset; }
};

struct Line {
  int number = 0;         // 1-based
  std::string_view text;  // without its line end
  std::string_view end;   // "\n", "\r\n" or "" for a last line without one
  bool isRecord = false;  // false for a blank line
  Record record;          // when isRecord
};

// Views into the text it was read from, which must outlive it.
struct HexFile {
  std::vector<Line> lines;
  // The line end of the first line, for lines written anew; CR LF when the first line has none.
  std::string_view lineEnd;
};

using Image = std::map<std::uint32_t, std::uint8_t>;

std::variant<HexFile, ReadError> readHex(std::string_view text);

// Every data byte at its address.
Image imageOf(const HexFile& file);

// ":LLAAAATT...CC" in upper-case digits with its checksum.
std::string recordText(RecordType type, std::uint16_t offset, const std::uint8_t* data,
                       std::size_t count);

}  // namespace ledcalc::firmware
