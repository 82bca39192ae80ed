// Pieces shared by the source stage tests: a live runtime over a recording platform, and twelve
// settable Values behind a data cable, standing in for the window's threshold fields.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "elements/elements.h"
#include "elements/points.h"
#include "support/recording_platform.h"

namespace ledcalc::source::test {

inline constexpr std::array<double, 12> kDefaultThresholds{0.5, 1, 1.5,  2,   2.5,  3,
                                                           3.5, 4, 4.25, 4.5, 4.75, 5};
inline constexpr std::array<int, 12> kDefaultCodes{102, 205, 307, 409, 512, 614,
                                                   716, 818, 870, 921, 972, 1023};

// Base first in a harness's base list, so the runtime exists before the Scheme that uses it.
struct RuntimeHolder {
  ledcalc::testing::RecordingPlatform platform;
  Runtime rt{platform};
};

class ValueCable {
 public:
  explicit ValueCable(Runtime& rt) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      vars[i].fn = [this, i] {
        if (log != nullptr) log->push_back("pull threshold " + std::to_string(i));
        return values[i];
      };
      link(rt, cable.wire[i], vars[i]);
    }
  }
  void setReals(const std::array<double, 12>& reals) {
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = Value::real(reals[i]);
  }

  std::array<Value, 12> values;
  DataCable cable{12};
  std::vector<std::string>* log = nullptr;  // when set, every pull is logged there

 private:
  std::array<VarPoint, 12> vars;
};

}  // namespace ledcalc::source::test
