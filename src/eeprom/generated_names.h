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
// The 64 hex digits to the six HEX lines. Its record checksum (TClassMultiElement_4B3DDB0) with
// the twenty byte-sum links (TClassMultiElement_4B3DE60, _4B3DF10, _4B3DFC0, _4B3E070, _4B3E120,
// _4B3E1D0, _4B3E280, _4B3E330, _4B3E3E0, _4B3E490, _4B3E540, _4B3E5F0, _4B3E6A0, _4B3E750,
// _4B3E800, _4B3E8B0, _4B3E960, _4B3EA10, _4C4B300, _4C4B3B0) and its four record lines
// (TClassMultiElement_4C4B670, _4C4B880, _4C4B930, _4C4BA90) are recordLine().
using TClassMultiElement_4B3D990 = HexTextAssembly;

}  // namespace ledcalc::eeprom
