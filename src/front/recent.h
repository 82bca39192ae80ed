// In: a recently used configuration's place in the list and its file name (UTF-8). Out: the
// "Файл" menu's item for it, the same in the window and the page, and how many the list keeps.
#pragma once

#include <string>
#include <string_view>

namespace ledcalc::front {

inline constexpr int kMaxRecentFiles = 8;

// index counts from 0; the item shows its number from 1, then the name.
std::string recentItemText(int index, std::string_view fileName);

}  // namespace ledcalc::front
