// The words for every way a firmware file can break the format, from the catalogue in the language
// asked for. In: a read fault and the language; out: one line of UTF-8 text.
#pragma once

#include <string>

#include "firmware/intel_hex.h"
#include "text/texts.h"

namespace ledcalc::firmware {

using text::Language;

// English: "line 12: checksum is 3A, the record needs 3B" (as describe(error) in intel_hex.h);
// Russian: "Строка 12: контрольная сумма 3A, а должна быть 3B."
std::string describe(const ReadError& error, Language language);

}  // namespace ledcalc::firmware
