#include "eeprom/dump_line.h"

namespace ledcalc::eeprom {

namespace {

constexpr const char* kGap = "  ";
// EEPROM bytes 24..27 are always 0; the line shows them between the codes and the setting bytes.
constexpr const char* kZeroBytes = "  00  00  00  00  ";
constexpr int kZeroJoin = 23;
constexpr int kFilterJoin = 24;
constexpr int kPeakJoin = 26;
constexpr std::size_t kLineLength = 94;

}  // namespace

DumpLine::DumpLine(Scheme& parent) : TClassMultiBase(parent) {
  doDump.fn = [this](Value&) { dump(); };
  dumpLine.fn = [this] { return dumpLine_; };
  dumpLine.kept = &dumpLine_;
  imageWires.fn = [this](int wire) { return imageWire(wire); };
}

// The line starts with code wire 0 and its gap; each later join appends to it.
void DumpLine::dump() {
  Text line;
  line.reserve(kLineLength);
  line = codeWires.pull(0).toText();
  line += kGap;
  for (int k = 2; k <= kJoins; ++k) join(line, k);
  // Only the last join's result is what dumpLine reads.
  dumpLine_ = Value::text(std::move(line));
  onDumpLine.fire(dumpLine_);
}

void DumpLine::join(Text& line, int k) const {
  if (k <= 22 && k % 2 == 0) {
    line += codeWires.pull(k / 2).toText();
  } else if (k == kZeroJoin) {
    line += kZeroBytes;
  } else if (k == kFilterJoin) {
    line += filterByte.pull().toText();
  } else if (k == kPeakJoin) {
    line += peakTimeByte.pull().toText();
  } else {
    line += kGap;
  }
}

// Wires 0..11 lead to the code wires, 12 and 13 to the two bytes; others answer none.
Value DumpLine::imageWire(int wire) const {
  if (wire >= 0 && wire < kLeds) return codeWires.pull(wire);
  if (wire == kLeds) return filterByte.pull();
  if (wire == kLeds + 1) return peakTimeByte.pull();
  return {};
}

}  // namespace ledcalc::eeprom
