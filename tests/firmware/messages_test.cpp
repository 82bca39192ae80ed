// Every firmware fault in both languages: each placeholder filled from its own field, hex widths
// and the character at fault written as each language writes one.
#include "firmware/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ledcalc::firmware;

// Builds ReadError values by hand and compares the sentence describe makes of each with the exact
// English and Russian text. No HEX file is read here, so a failure points at the wording or at the
// field a placeholder takes, not at the reader. Each row passes through one parameterized test,
// which also checks the language used when none is given.
struct Row {
  const char* name;
  ReadError error;
  std::string english;
  std::string russian;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

class FaultWords : public ::testing::TestWithParam<Row> {};

// The middle call leaves the language out, which fixes English as the default. Other tests rely on
// that when they compare the one-argument describe with English text.
TEST_P(FaultWords, InBothLanguages) {
  EXPECT_EQ(describe(GetParam().error, Language::English), GetParam().english);
  EXPECT_EQ(describe(GetParam().error), GetParam().english);
  EXPECT_EQ(describe(GetParam().error, Language::Russian), GetParam().russian);
}

// The defaults let a row give just the fields its fault uses. A fault about a character has to
// pass two zeros first, since ch and column come after found and expected.
ReadError error(int line, Fault fault, unsigned found = 0, unsigned expected = 0,
                unsigned char ch = 0, int column = 0) {
  // The values are matched by position, so this order has to stay in step with ReadError. found
  // and expected are both unsigned, and swapping them would still compile.
  return {line, fault, found, expected, ch, column};
}

INSTANTIATE_TEST_SUITE_P(
    FirmwareMessages, FaultWords,
    ::testing::Values(
        Row{"EmptyFile", error(1, Fault::EmptyFile), "line 1: the file is empty",
            "Строка 1: файл пуст."},
        Row{"NoColonPrintable", error(2, Fault::NoColon, 0, 0, 'x'),
            "line 2: a record starts with ':', this line with 'x'",
            "Строка 2: запись должна начинаться с «:», а строка начинается с «x»."},
        // A space, a control character and a byte above ASCII are named by their code.
        Row{"NoColonSpace", error(3, Fault::NoColon, 0, 0, ' '),
            "line 3: a record starts with ':', this line with byte 20",
            "Строка 3: запись должна начинаться с «:», а строка начинается с байт 20."},
        Row{"NotHexHighByte", error(4, Fault::NotHex, 0, 0, 0xE9, 17),
            "line 4: byte E9 at column 17 is not a hex digit",
            "Строка 4: байт E9 в позиции 17 не шестнадцатеричная цифра."},
        // A brace or a percent sign at fault is written as it is, never read as a placeholder.
        Row{"NotHexBrace", error(5, Fault::NotHex, 0, 0, '{', 2),
            "line 5: '{' at column 2 is not a hex digit",
            "Строка 5: «{» в позиции 2 не шестнадцатеричная цифра."},
        Row{"NotHexPercent", error(5, Fault::NotHex, 0, 0, '%', 3),
            "line 5: '%' at column 3 is not a hex digit",
            "Строка 5: «%» в позиции 3 не шестнадцатеричная цифра."},
        Row{"OddDigits", error(6, Fault::OddDigits, 9), "line 6: odd number of hex digits (9)",
            "Строка 6: нечётное число шестнадцатеричных цифр (9)."},
        Row{"TooShort", error(7, Fault::TooShort, 3),
            "line 7: a record has at least 5 bytes, this one 3",
            "Строка 7: в записи должно быть не меньше 5 байт, а здесь 3."},
        Row{"CountMismatch", error(8, Fault::CountMismatch, 0x10, 4),
            "line 8: byte count is 10 (16 bytes), the record holds 4",
            "Строка 8: счётчик байт 10 (16), а данных в записи 4."},
        Row{"Checksum", error(9, Fault::Checksum, 0x3A, 0x0B),
            "line 9: checksum is 3A, the record needs 0B",
            "Строка 9: контрольная сумма 3A, а должна быть 0B."},
        Row{"UnknownType", error(10, Fault::UnknownType, 6),
            "line 10: record type 06 is unknown (00 to 05)",
            "Строка 10: неизвестный тип записи 06 (допустимы 00–05)."},
        Row{"WrongLength", error(11, Fault::WrongLength, 3, 2),
            "line 11: this record type holds 2 data bytes, not 3",
            "Строка 11: в записи этого типа должно быть байт данных: 2, а здесь 3."},
        Row{"WrongOffset", error(12, Fault::WrongOffset, 0x1F),
            "line 12: this record type has offset 0000, not 001F",
            "Строка 12: у записи этого типа смещение должно быть 0000, а не 001F."},
        Row{"PastSegmentEnd", error(13, Fault::PastSegmentEnd, 0xFFF8, 16),
            "line 13: the data runs past offset FFFF (offset FFF8, 16 bytes)",
            "Строка 13: данные выходят за смещение FFFF (смещение FFF8, байт: 16)."},
        Row{"Overlap", error(14, Fault::Overlap, 0x4210, 3),
            "line 14: address 00004210 already has data from line 3",
            "Строка 14: адрес 00004210 уже занят данными из строки 3."},
        Row{"AfterEnd", error(15, Fault::AfterEnd, 0, 14),
            "line 15: a record after the end-of-file record of line 14",
            "Строка 15: запись после записи конца файла (строка 14)."},
        Row{"NoEnd", error(16, Fault::NoEnd),
            "line 16: the file ends without an end-of-file record (:00000001FF)",
            "Строка 16: файл кончается без записи конца файла (:00000001FF)."},
        Row{"NotEeprom", error(17, Fault::NotEeprom),
            "line 17: not one of four 16-byte data records at 4200..423F",
            "Строка 17: это не одна из четырёх 16-байтных записей EEPROM 4200..423F."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
