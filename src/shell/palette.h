// The colours every rendering shares, fixed whatever the desktop's theme: the window's palette, its
// warning frames and marked rows, the plot's drawing steps, the report's picture and the page's
// style sheet (its CSS variables, set from kCssColours at start) all take them from here.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ledcalc::shell {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace palette {

// The classic desktop's button face: the client area, the picture's and the plot's background.
inline constexpr Rgb kButtonFace{240, 240, 240};
// A chosen item and the keyboard's focus ring.
inline constexpr Rgb kHighlight{0, 120, 215};
// A warning frame, and the border of a refused setting.
inline constexpr Rgb kFrameRed{255, 0, 0};
inline constexpr Rgb kToolTip{255, 255, 225};
// A row of the tolerance panel or the comparison that needs a look.
inline constexpr Rgb kMarked{255, 214, 214};
// The words of a warning or a refusal inside a dialog.
inline constexpr Rgb kWarningText{192, 0, 0};
// The tile behind the program's icon (tools/resgen draws it), which an installed page's title
// bar takes.
inline constexpr Rgb kIconTile{0x2b, 0x2f, 0x36};
inline constexpr Rgb kLink{0, 0, 255};
inline constexpr Rgb kLinkVisited{128, 0, 128};

// The plot: its grid, labels and outline, the line through the codes and their dots.
inline constexpr Rgb kPlotGrid{192, 192, 192};
inline constexpr Rgb kPlotText{0, 0, 0};
inline constexpr Rgb kPlotLine{255, 0, 0};
inline constexpr Rgb kPlotDots{0, 0, 255};

// "#f0f0f0", as a style sheet (the page's, the window's, the report's) writes a colour.
inline std::string cssColour(const Rgb& c) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "#";
  for (const int v : {c.r, c.g, c.b}) {
    out += kDigits[(v >> 4) & 15];
    out += kDigits[v & 15];
  }
  return out;
}

// The page's style sheet names these as var(--name).
struct CssColour {
  std::string_view name;
  Rgb colour;
};
inline constexpr std::array<CssColour, 6> kCssColours = {{
    {"--button-face", kButtonFace},
    {"--highlight", kHighlight},
    {"--frame-red", kFrameRed},
    {"--tooltip", kToolTip},
    {"--marked", kMarked},
    {"--warning-text", kWarningText},
}};

}  // namespace palette
}  // namespace ledcalc::shell
