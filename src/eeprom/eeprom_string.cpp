#include "eeprom/eeprom_string.h"

namespace ledcalc::eeprom {

namespace {

// What each join appends: a wire of the cable, or a fixed text for the bytes no input sets.
struct JoinStep {
  int wire;           // -1: the fixed text
  const char* fixed;  // EEPROM bytes 24..27 are 0x00, bytes 30 and 31 are 0xFF
};
constexpr JoinStep kJoinSteps[EepromByteString::kSteps] = {
    {1, ""}, {2, ""},  {3, ""},  {4, ""},          {5, ""},  {6, ""},  {7, ""},      {8, ""},
    {9, ""}, {10, ""}, {11, ""}, {-1, "00000000"}, {12, ""}, {13, ""}, {-1, "FFFF"},
};
constexpr std::size_t kImageDigits = 64;

}  // namespace

EepromByteString::EepromByteString(Scheme& parent) : TClassMultiBase(parent) {
  doBuildHex.fn = [this](Value&) { build(); };
  eepromHex.fn = [this] { return eepromHex_; };
  eepromHex.kept = &eepromHex_;
}

// The joins' first parts are all linked (to the cable or to the join before), so the Value that
// starts them never becomes part of the text.
void EepromByteString::build() {
  Text text;
  text.reserve(kImageDigits);
  text = imageWires.pull(0).toText();
  for (int step = 0; step < kSteps; ++step) joinStep(text, step);
  // Only the last join's result is what eepromHex reads.
  eepromHex_ = Value::text(std::move(text));
  onHexBuilt.fire(eepromHex_);
}

void EepromByteString::joinStep(Text& text, int step) const {
  const JoinStep& s = kJoinSteps[step];
  if (s.wire >= 0)
    text += imageWires.pull(s.wire).toText();
  else
    text += s.fixed;
}

}  // namespace ledcalc::eeprom
