// The generated names of the EEPROM text stages, each an alias of the class it names, so that a
// stage can still be found by the name its scheme gives it.
#pragma once

#include "eeprom/dump_line.h"
#include "eeprom/eeprom_string.h"
#include "eeprom/hex_text.h"

namespace ledcalc::eeprom {

// Codes and setting bytes to the dump line under the code column.
using TClassMultiElement_4B3B5D0 = DumpLine;
// The fourteen image texts to the 64 hex digits of the EEPROM image.
using TClassMultiElement_4B3D830 = EepromByteString;
// The 64 hex digits to the six HEX lines; its record checksum (TClassMultiElement_4B3DDB0), the
// twenty byte-sum links and the four record lines are completeRecord() and recordText() in
// eeprom/record_checksum.h.
using TClassMultiElement_4B3D990 = HexTextAssembly;

}  // namespace ledcalc::eeprom
