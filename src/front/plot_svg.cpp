// The plot's steps written out as SVG elements, one per step, in the order the window paints them.
#include "front/plot_svg.h"

#include <array>

#include "elements/cp1251.h"

namespace ledcalc::front {

namespace {

using Op = shell::DrawStep::Op;
using Align = shell::DrawStep::Align;

using shell::palette::cssColour;

std::string n(int v) {
  return std::to_string(v);
}

// The SVG anchor and the baseline's offset from the step's anchor point, per Align: the text's
// top at y for the top anchors, its middle at y for RightMiddle.
struct Anchor {
  const char* textAnchor;
  int baselineBelow;
};
// The row is picked by the numeric value of Align, so the rows must stay in that enum's order.
// With a label height of 8 the offsets are 7, 7 and 3: a label at y1 = 20 gets its baseline at 27,
// or at 23 for the last row.
constexpr std::array<Anchor, 3> kAnchors = {{
    {"start", kPlotSvgLabelHeight - 1},
    {"middle", kPlotSvgLabelHeight - 1},
    {"end", kPlotSvgLabelHeight / 2 - 1},
}};

}  // namespace

// Works byte by byte, which is enough for UTF-8: the bytes of a multi-byte character are all 0x80
// or above and never equal one of the five. Escape a text once only, since a second pass turns
// "&amp;" into "&amp;amp;".
std::string htmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::vector<shell::DrawStep> plotSvgSteps(const shell::PlotControl& plot) {
  // Without metrics every label box starts at its anchor; the SVG anchors place the text.
  return plot.draw(nullptr, kPlotSvgLabelHeight);
}

std::string plotSvg(const shell::PlotControl& plot) {
  return plotSvg(plotSvgSteps(plot), plot.rect().width, plot.rect().height);
}

// Two strings grow side by side: svg takes the head and the clip path, body the painted elements.
// The clip rectangle is known only when the ClipOn step comes, yet it has to stand in the defs
// ahead of the elements.
std::string plotSvg(const std::vector<shell::DrawStep>& steps, int w, int h) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" viewBox=\"0 0 " +
                    n(w) + " " + n(h) + "\" width=\"" + n(w) + "\" height=\"" + n(h) + "\">\n";
  svg += "<defs><clipPath id=\"plotArea\">";
  bool clipped = false;
  std::string body;
  for (const shell::DrawStep& s : steps) {
    switch (s.op) {
      case Op::Fill:
        body += "<rect x=\"0\" y=\"0\" width=\"" + n(w) + "\" height=\"" + n(h) + "\" fill=\"" +
                cssColour(s.useButtonFace ? kPlotSvgButtonFace : s.colour) + "\"/>\n";
        break;
      case Op::GridLine:
        // The ".5" is appended as text, 12 becoming "12.5": a line one pixel wide then covers one
        // row or column of pixels instead of straddling two and blurring.
        body += "<line x1=\"" + n(s.x1) + ".5\" y1=\"" + n(s.y1) + ".5\" x2=\"" + n(s.x2) +
                ".5\" y2=\"" + n(s.y2) + ".5\" stroke=\"" + cssColour(s.colour) +
                "\" stroke-width=\"1\" stroke-dasharray=\"1 2\"/>\n";
        break;
      case Op::Label: {
        const Anchor& a = kAnchors[static_cast<std::size_t>(s.align)];
        body += "<text x=\"" + n(s.x1) + "\" y=\"" + n(s.y1 + a.baselineBelow) +
                "\" text-anchor=\"" + a.textAnchor + "\" fill=\"" + cssColour(s.colour) + "\">" +
                htmlEscaped(utf8FromCp1251(s.text)) + "</text>\n";
        break;
      }
      case Op::ClipOn:
        // One plot area per drawing: its rectangle is defined once, up front.
        if (!clipped) {
          svg += "<rect x=\"" + n(s.x1) + "\" y=\"" + n(s.y1) + "\" width=\"" + n(s.x2 - s.x1) +
                 "\" height=\"" + n(s.y2 - s.y1) + "\"/>";
          clipped = true;
        }
        // Closes the group that is open and starts the next, so groups follow one another and
        // never nest. The ids stay unique only while the steps hold one ClipOn and one ClipOff.
        body += "</g>\n<g id=\"plotSeries\" clip-path=\"url(#plotArea)\">\n";
        break;
      case Op::ClipOff:
        body += "</g>\n<g id=\"plotFront\">\n";
        break;
      case Op::Segment:
        body += "<line x1=\"" + n(s.x1) + "\" y1=\"" + n(s.y1) + "\" x2=\"" + n(s.x2) + "\" y2=\"" +
                n(s.y2) + "\" stroke=\"" + cssColour(s.colour) + "\" stroke-width=\"" + n(s.width) +
                "\" stroke-linecap=\"round\"/>\n";
        break;
      case Op::Dot: {
        const int rx2 = s.x2 - s.x1;
        const int ry2 = s.y2 - s.y1;
        // The step gives the dot's box. Integer halves drop an odd pixel: a box from 10 to 17 has
        // rx 3 and its centre at 13.
        body += "<ellipse cx=\"" + n(s.x1 + rx2 / 2) + "\" cy=\"" + n(s.y1 + ry2 / 2) + "\" rx=\"" +
                n(rx2 / 2) + "\" ry=\"" + n(ry2 / 2) + "\" fill=\"" + cssColour(s.colour) +
                "\"/>\n";
        break;
      }
      case Op::Outline:
        // The box's right and bottom edges are exclusive. From 10 to 20 the rectangle starts at
        // 10.5 and is 9 wide, so its stroke covers pixels 10 to 19.
        body += "<rect x=\"" + n(s.x1) + ".5\" y=\"" + n(s.y1) + ".5\" width=\"" +
                n(s.x2 - s.x1 - 1) + "\" height=\"" + n(s.y2 - s.y1 - 1) +
                "\" fill=\"none\" stroke=\"" + cssColour(s.colour) + "\" stroke-width=\"1\"/>\n";
        break;
    }
  }
  svg += "</clipPath></defs>\n";
  svg += "<g font-family=\"Arial, 'Liberation Sans', sans-serif\" font-size=\"" +
         n(kPlotSvgLabelHeight - 1) + "\">\n";
  // The first group is opened here, outside the loop; the two closing tags end the last group
  // opened and the font group around them all.
  return svg + "<g id=\"plotBack\">\n" + body + "</g>\n</g>\n</svg>";
}

}  // namespace ledcalc::front
