#include "eeprom/eeprom_string.h"

#include <cstddef>

#include "eeprom/build_array.h"

namespace ledcalc::eeprom {

namespace {

// What each join appends: a wire of the cable, or a fixed text for the bytes no input sets.
struct JoinStep {
  int wire;           // -1: the fixed text
  const char* fixed;  // EEPROM bytes 24..27 are 0x00, bytes 30 and 31 are 0xFF
};
constexpr JoinStep kJoinSteps[TClassMultiElement_4B3D830::kSteps] = {
    {1, ""}, {2, ""},  {3, ""},  {4, ""},          {5, ""},  {6, ""},  {7, ""},      {8, ""},
    {9, ""}, {10, ""}, {11, ""}, {-1, "00000000"}, {12, ""}, {13, ""}, {-1, "FFFF"},
};

}  // namespace

TClassMultiElement_4B3D830::TClassMultiElement_4B3D830(Scheme& parent)
    : TClassMultiBase(parent), joins_(detail::buildArray<ConcatElement, kSteps>([](int i) {
        return ConcatElement(Text(), kJoinSteps[i].fixed);
      })) {
  for (int i = 0; i < kWires; ++i) {
    imageIn_[static_cast<std::size_t>(i)].fn = [this, i] { return imageWires.pull(i); };
  }
  doBuildHex.fn = [this](Value& v) { joins_.front().concat.fn(v); };
  eepromHex.fn = [this] { return joins_.back().result.fn(); };
  toOnHexBuilt_.fn = [this](Value& v) { onHexBuilt.fire(v); };

  link(joins_.front().first, imageIn_[0]);
  for (std::size_t i = 0; i < joins_.size(); ++i) {
    if (i > 0) {
      link(joins_[i - 1].onResult, joins_[i].concat);
      link(joins_[i].first, joins_[i - 1].result);
    }
    const int wire = kJoinSteps[i].wire;
    if (wire >= 0) link(joins_[i].second, imageIn_[static_cast<std::size_t>(wire)]);
  }
  link(joins_.back().onResult, toOnHexBuilt_);
}

}  // namespace ledcalc::eeprom
