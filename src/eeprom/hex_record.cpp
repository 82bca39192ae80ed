#include "eeprom/hex_record.h"

#include <cstddef>

#include "eeprom/build_array.h"

namespace ledcalc::eeprom {

HexRecordLine::Group::Group(int k, const char* prefix)
    : pairSlice(2 * k - 1, 2, false), padAppend(Text(), "00"), pairAppend(prefix, Text()) {}

HexRecordLine::HexRecordLine(Scheme& parent, const char* prefix)
    : TClassMultiBase(parent),
      groups_(detail::buildArray<Group, kPairs>([prefix](int i) { return Group(i + 1, prefix); })) {
  doRecord.fn = [this](Value& v) { groups_[0].pairSlice.copy.fn(v); };
  toOnRecord_.fn = [this](Value& v) { onRecord.fire(v); };

  for (std::size_t i = 0; i < groups_.size(); ++i) {
    Group& g = groups_[i];
    link(g.pairSlice.text, hex16);
    link(g.pairSlice.onResult, g.pairCell.store);
    link(g.pairCell.onStored, g.pairAppend.concat);
    link(g.pairAppend.second, g.pairCell.value);
    if (i > 0) link(g.pairAppend.first, groups_[i - 1].padAppend.result);
    link(g.pairAppend.onResult, g.padAppend.concat);
    link(g.padAppend.first, g.pairAppend.result);
    if (i + 1 < groups_.size()) link(g.padAppend.onResult, groups_[i + 1].pairSlice.copy);
  }
  link(groups_.back().padAppend.onResult, recordForward_.forward);
  link(recordForward_.data, groups_.back().padAppend.result);
  link(recordForward_.onForward, toOnRecord_);
}

}  // namespace ledcalc::eeprom
