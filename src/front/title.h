// In: the calculator's caption (Windows-1251), the open configuration's file name (UTF-8, empty
// while none is open) and the mark a front end shows while the fields differ from that file. Out:
// the frame's title in UTF-8, the same rule for the window and the page.
#pragma once

#include <string>
#include <string_view>

namespace ledcalc::front {

// Qt shows "*" in place of this while a window is marked modified and drops it otherwise, so the
// window hands it over as its mark; the page shows kModifiedMark itself.
inline constexpr std::string_view kQtModifiedPlaceholder = "[*]";
inline constexpr std::string_view kModifiedMark = "*";

// The caption as a title shows it: the trailing spaces the form's caption carries dropped.
std::string shownCaption(std::string_view caption);

// The caption alone without a file; with one, "NAME<mark> — CAPTION".
std::string frameTitle(std::string_view caption, std::string_view fileName, std::string_view mark);

}  // namespace ledcalc::front
