// The recent list's item texts.
#include "front/recent.h"

namespace ledcalc::front {

std::string recentItemText(int index, std::string_view fileName) {
  return std::to_string(index + 1) + " " + std::string(fileName);
}

}  // namespace ledcalc::front
