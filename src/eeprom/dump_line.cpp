#include "eeprom/dump_line.h"

#include <cstddef>

#include "eeprom/build_array.h"

namespace ledcalc::eeprom {

namespace {

constexpr const char* kGap = "  ";
// EEPROM bytes 24..27 are always 0; the line shows them between the codes and the setting bytes.
constexpr const char* kZeroBytes = "  00  00  00  00  ";

// The fixed text join i (0-based) appends; joins that append a linked input carry none.
const char* appendedText(int i) {
  const int k = i + 1;
  if (k == 23) return kZeroBytes;
  if (k == 24 || k == 26) return "";
  if (k <= 22 && k % 2 == 0) return "";
  return kGap;
}

}  // namespace

TClassMultiElement_4B3B5D0::TClassMultiElement_4B3B5D0(Scheme& parent)
    : TClassMultiBase(parent), dump_(detail::buildArray<ConcatElement, kJoins>([](int i) {
        return ConcatElement(Text(), appendedText(i));
      })) {
  for (int i = 0; i < kCodes; ++i) {
    codesIn_[static_cast<std::size_t>(i)].fn = [this, i] { return codeWires.pull(i); };
  }
  doDump.fn = [this](Value& v) { dump_.front().concat.fn(v); };
  dumpLine.fn = [this] { return dump_.back().result.fn(); };
  imageWires.fn = [this](int wire) { return imageOut_.out.fn(wire); };
  toOnDumpLine_.fn = [this](Value& v) { onDumpLine.fire(v); };

  link(dump_[0].first, codesIn_[0]);
  for (std::size_t i = 1; i < dump_.size(); ++i) {
    link(dump_[i - 1].onResult, dump_[i].concat);
    link(dump_[i].first, dump_[i - 1].result);
    const std::size_t k = i + 1;
    if (k <= 22 && k % 2 == 0) link(dump_[i].second, codesIn_[k / 2]);
  }
  link(dump_[23].second, filterByte);
  link(dump_[25].second, peakTimeByte);
  link(dump_.back().onResult, toOnDumpLine_);

  for (std::size_t w = 0; w < codesIn_.size(); ++w) link(imageOut_.wire[w], codesIn_[w]);
  link(imageOut_.wire[kCodes], filterByte);
  link(imageOut_.wire[kCodes + 1], peakTimeByte);
}

}  // namespace ledcalc::eeprom
