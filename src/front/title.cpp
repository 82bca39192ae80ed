// The frame's title from the caption, the open file's name and the modified mark.
#include "front/title.h"

#include "elements/cp1251.h"

namespace ledcalc::front {

std::string shownCaption(std::string_view caption) {
  while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
  return utf8FromCp1251(caption);
}

std::string frameTitle(std::string_view caption, std::string_view fileName, std::string_view mark) {
  if (fileName.empty()) return shownCaption(caption);
  return std::string(fileName) + std::string(mark) + " — " + shownCaption(caption);
}

}  // namespace ledcalc::front
