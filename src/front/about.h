// In: the toolkit line a front end adds ("Qt 6.4.2", or nothing). Out: the "О программе" box's
// caption and text, Windows-1251 like every text of the core.
#pragma once

#include <string>
#include <string_view>

namespace ledcalc::front {

// "1.2.3": the program's version.
std::string_view programVersion();
std::string aboutCaption();
std::string aboutText(std::string_view toolkitLine);

}  // namespace ledcalc::front
