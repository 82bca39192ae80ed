// The guide's source is read line by line into sections of blocks, each placeholder replaced by
// the value of the constant it names as it is read; the HTML is made from the blocks alone.
#include "front/guide.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

#include "arith/code_stage.h"
#include "arith/range_checks.h"
#include "arith/setting_bytes.h"
#include "design/divider_search.h"
#include "design/readback.h"
#include "design/settings.h"
#include "eeprom/hex_text.h"
#include "elements/board.h"
#include "elements/cp1251.h"
#include "elements/value.h"
#include "front/commands.h"
#include "front/plot_svg.h"
#include "front/recent.h"
#include "hexrecord/record.h"
#include "shell/config_format.h"
#include "shell/control_table.h"
#include "source/source_text.h"

namespace ledcalc::front::guide {

namespace {

#include "guide_sources.inc"

std::string real(double x) {
  return utf8FromCp1251(rules::realToText(x));
}
std::string integer(std::int64_t n) {
  return std::to_string(n);
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  // The separator goes in only when something is already there, and the part is then added to the
  // same string.
  for (const auto& part : parts) (out.empty() ? out : out += ", ") += part;
  return out;
}

// Ascending numbers as runs: "24–27", "30–31", "5".
std::string runs(const std::vector<int>& numbers) {
  std::vector<std::string> parts;
  // j moves to the last number of the run that starts at i: 8, 10, 11, 12 gives "8" and then
  // "10–12". The numbers must ascend, since a run grows only when the next one is exactly one
  // higher.
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    parts.push_back(j == i ? integer(numbers[i])
                           : integer(numbers[i]) + "\u2013" + integer(numbers[j]));
    i = j + 1;
  }
  return joined(parts);
}

const shell::ControlRow* controlRow(std::string_view name, shell::ControlKind kind) {
  for (const auto& row : shell::kControlRows)
    if (row.name == name && row.kind == kind) return &row;
  return nullptr;
}

std::string content(std::string_view name) {
  // The row is used without a test, so the name must be that of a Field in the control table; a
  // renamed field has to be renamed in the table of placeholders too.
  return std::string(controlRow(name, shell::ControlKind::Field)->content.utf8());
}

std::vector<std::string> filterItems() {
  const std::string_view list =
      controlRow("filterCombo", shell::ControlKind::Combo)->content.utf8();
  std::vector<std::string> items;
  // After the last bar, find gives npos and the oversized count makes substr take the rest. Even
  // an empty list gives one empty item, so the callers can take front() and size() - 1.
  for (std::size_t from = 0;;) {
    const std::size_t bar = list.find('|', from);
    items.emplace_back(list.substr(from, bar - from));
    if (bar == std::string_view::npos) return items;
    from = bar + 1;
  }
}

std::vector<int> fixedBytes(std::uint8_t value) {
  std::vector<int> at;
  // The addresses come out in the order of kFixedBytes, and runs() joins neighbours only if that
  // order ascends.
  for (const auto& fixed : design::kFixedBytes)
    if (fixed.value == value) at.push_back(fixed.address);
  return at;
}

std::vector<int> byteRange(int first, int last) {
  std::vector<int> all;
  for (int at = first; at <= last; ++at) all.push_back(at);
  return all;
}

std::string setting(design::Setting s) {
  return real(design::infoOf(s).fallback);
}

// The peak time's byte is the time over the step rounded to the nearest integer (a half to the
// even one), so the byte's range reaches half a step beyond it on either side.
constexpr int kPeakStep = design::kPeakMsPerStep;
// Minus half a step is still rounded to the even 0.
constexpr int kPeakLow = -(kPeakStep / 2);
// The upper half is left out, because a tie above an odd top byte goes to the next even one. With
// a step of 10 and a top byte of 255, say, the range would be -5 to 2554: 2555 is 255.5 steps and
// would round to 256. Both halves are exact only for an even step.
constexpr int kPeakMax = arith::PeakTimeByteStage::kMaxByte * kPeakStep + kPeakStep / 2 - 1;

using Value = std::function<std::string()>;

const std::map<std::string_view, Value>& named() {
  // The table is built at the first call and kept. It holds functions, not texts, so a value is
  // made when its placeholder is met, and only for the name asked for.
  static const std::map<std::string_view, Value> table = {
      {"leds", [] { return integer(kLeds); }},
      {"adc.full", [] { return integer(kAdcFullScale); }},
      {"code.max", [] { return hexrecord::hexText(arith::CodeStage::kMaxCode, 4); }},
      {"vref.min", [] { return real(arith::ReferenceCheck::kVrefMin); }},
      {"vref.max", [] { return real(arith::ReferenceCheck::kVrefMax); }},
      {"vref.default", [] { return content("vrefField"); }},
      {"rupper.default", [] { return content("rUpperField"); }},
      {"rlower.default", [] { return content("rLowerField"); }},
      {"thresholds.default",
       [] {
         std::vector<std::string> all;
         for (const auto ref : shell::control::uinField)
           all.emplace_back(shell::kControlRows[ref.row].content.utf8());
         return joined(all);
       }},
      {"filter.items", [] { return joined(filterItems()); }},
      {"filter.default", [] { return filterItems().front(); }},
      {"filter.lastIndex", [] { return integer(static_cast<int>(filterItems().size()) - 1); }},
      {"filter.bytes",
       [] {
         // Each item has a bit of its own by its index: items 0, 1 and 2 stand for 1, 2 and 4. Two
         // hex digits have room for eight items.
         std::vector<std::string> bytes;
         for (std::size_t i = 0; i < filterItems().size(); ++i)
           bytes.push_back(hexrecord::hexText(1u << i, 2));
         return joined(bytes);
       }},
      {"peak.step", [] { return integer(kPeakStep); }},
      {"peak.low", [] { return integer(kPeakLow); }},
      {"peak.max", [] { return integer(kPeakMax); }},
      {"peak.byteMax", [] { return integer(arith::PeakTimeByteStage::kMaxByte); }},
      {"peak.default", [] { return content("peakTimeField"); }},
      {"eeprom.bytes", [] { return integer(design::kEepromBytes); }},
      {"eeprom.first", [] { return hexrecord::hexText(hexrecord::kEepromBegin, 4); }},
      {"eeprom.last", [] { return hexrecord::hexText(hexrecord::kEepromEnd - 1, 4); }},
      {"eeprom.codes", [] { return runs(byteRange(0, 2 * kLeds - 1)); }},
      // The source text's last line: the bytes after the codes up to the peak time's.
      {"eeprom.settings", [] { return runs(byteRange(2 * kLeds, design::kPeakTimeByte)); }},
      {"eeprom.zeros", [] { return runs(fixedBytes(0x00)); }},
      {"eeprom.ffs", [] { return runs(fixedBytes(0xFF)); }},
      {"eeprom.filter", [] { return integer(design::kFilterByte); }},
      {"eeprom.peak", [] { return integer(design::kPeakTimeByte); }},
      // The header, the data records and the end record.
      {"hex.lines", [] { return integer(eeprom::HexTextAssembly::kRecords + 2); }},
      {"hex.records", [] { return integer(eeprom::HexTextAssembly::kRecords); }},
      {"hex.recordBytes",
       [] { return integer(design::kEepromBytes / eeprom::HexTextAssembly::kRecords); }},
      {"source.lines", [] { return integer(source::SourceTextStage::kLastLineCount); }},
      {"tol.resistor", [] { return setting(design::Setting::ResistorTolerance); }},
      {"tol.vref", [] { return setting(design::Setting::VrefTolerance); }},
      {"tol.adc", [] { return setting(design::Setting::AdcError); }},
      {"tol.source", [] { return setting(design::Setting::MaxSourceImpedance); }},
      {"divider.pairs", [] { return integer(design::kDividerChoices); }},
      {"divider.series",
       [] {
         std::vector<std::string> names;
         for (const auto& info : design::kESeries) names.emplace_back(info.name);
         return joined(names);
       }},
      {"divider.default",
       [] {
         // The series is used as an index, so kESeries must stay in the order of the enumerators.
         return std::string(
             design::kESeries[static_cast<std::size_t>(design::DividerQuery{}.series)].name);
       }},
      {"divider.headroom", [] { return real(design::DividerQuery{}.headroomPct); }},
      {"divider.rmin", [] { return real(design::DividerQuery{}.rMinKohm); }},
      {"divider.rmax", [] { return real(design::DividerQuery{}.rMaxKohm); }},
      {"config.suffix", [] { return std::string(shell::kConfigSuffix); }},
      {"config.version", [] { return integer(shell::kConfigVersion); }},
      {"recent.max", [] { return integer(kMaxRecentFiles); }},
  };
  return table;
}

std::string plain(text::Text id, Language language) {
  // The text is still UTF-8 here. plainText works byte by byte, which is sound because no byte of
  // a longer UTF-8 character equals '&'.
  return plainText(text::utf8(id, language));
}

bool startsWith(std::string_view s, std::string_view prefix, std::string_view& rest) {
  // rest is written only on a match, so a chain of tests can share one variable.
  if (!s.starts_with(prefix)) return false;
  rest = s.substr(prefix.size());
  return true;
}

// Escaped, with `code` set as code.
void inlineInto(std::string& out, std::string_view s) {
  bool code = false;
  for (std::size_t from = 0;;) {
    const std::size_t tick = s.find('`', from);
    // Each piece is escaped before the tags are put around it, so the tags themselves stay as they
    // are. With no further tick the oversized count takes the rest of the text.
    out += htmlEscaped(s.substr(from, tick - from));
    if (tick == std::string_view::npos) break;
    out += code ? "</code>" : "<code>";
    code = !code;
    from = tick + 1;
  }
  // An odd number of ticks leaves the code open, and it is closed at the end of the text so that
  // the markup stays balanced.
  if (code) out += "</code>";
}

bool covers(std::string_view entry, std::string_view control) {
  // Without the test for empty, an empty entry would cover any name made of digits alone.
  if (entry.empty() || !control.starts_with(entry)) return false;
  const std::string_view number = control.substr(entry.size());
  // An entry stands for its own name and for that name with a number: "uinField" covers "uinField"
  // and "uinField12" but not "uinFieldX". The exact name passes because all_of is true for nothing
  // left.
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string_view source(Language language) {
  return language == Language::English ? kGuideEnglish : kGuideRussian;
}

std::optional<std::string> placeholder(std::string_view name, Language language) {
  // The fixed names come first; the prefixed forms are tried only when the whole name is not in
  // the table.
  if (const auto found = named().find(name); found != named().end()) return found->second();
  std::string_view rest;
  if (startsWith(name, "text:", rest)) {
    if (const auto id = text::textOfKey(rest)) return plain(*id, language);
  } else if (startsWith(name, "menu:", rest) || startsWith(name, "keys:", rest)) {
    const MenuRow* row = rowWithId(rest);
    // An item that takes its button's caption has only the marked word as its text, so it is
    // refused here, for its keys as well, and the "button:" form gives the caption.
    if (!row || !row->button.empty()) return std::nullopt;
    if (name.starts_with("keys:")) {
      // An item without keys gives nothing, so a guide that asks for them gets a problem instead
      // of a blank.
      if (row->keys[0].empty()) return std::nullopt;
      return std::string(row->keys[0]);
    }
    // "menu:file.save" becomes the File menu's title, an arrow and the item's text, both without
    // their '&'.
    for (const auto& title : kMenuTitles)
      if (title.menu == row->menu)
        return plain(title.text, language) + " \u2192 " + plain(row->text, language);
  } else if (startsWith(name, "label:", rest)) {
    if (const auto* row = controlRow(rest, shell::ControlKind::Label))
      return std::string(row->content.utf8());
  } else if (startsWith(name, "button:", rest)) {
    if (const auto* row = controlRow(rest, shell::ControlKind::Button))
      return std::string(row->content.utf8());
  }
  // A known prefix with an unknown name after it ends here too.
  return std::nullopt;
}

Guide parse(std::string_view text, Language language) {
  Guide guide;
  // Replaces the placeholders of one line. At the first bad one it records a problem and returns
  // what it has so far, so the rest of that line is left out.
  const auto fill = [&](std::string_view line) {
    std::string out;
    for (std::size_t from = 0;;) {
      const std::size_t open = line.find('{', from);
      out += line.substr(from, open - from);
      if (open == std::string_view::npos) return out;
      const std::size_t close = line.find('}', open);
      // The name is cut out before the test for the closing brace because the message needs it:
      // with none, the oversized count takes all that follows the opening brace.
      const std::string name(line.substr(open + 1, close - open - 1));
      if (close == std::string_view::npos) {
        guide.problems.push_back("unclosed placeholder {" + name);
        return out;
      }
      const auto value = placeholder(name, language);
      if (!value) {
        guide.problems.push_back("unknown placeholder {" + name + "}");
        return out;
      }
      // The value goes straight to the output and the search goes on after the brace, so braces
      // inside a value are not read as placeholders.
      out += *value;
      from = close + 1;
    }
  };
  // Whether the next text line goes on with the block before it.
  bool open = false;
  // The last line sets from to one past the size, which ends the loop. A text that ends in a
  // newline yields one more, empty line, which does no more than close the block.
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    from = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string_view rest;
    if (startsWith(line, "== ", rest)) {
      // "== id title" is split at the first space. The id is kept as written, since it is compared
      // with kSections below; placeholders are replaced in the title alone.
      const std::size_t space = rest.find(' ');
      guide.sections.push_back({std::string(rest.substr(0, space)),
                                space == std::string_view::npos ? "" : fill(rest.substr(space + 1)),
                                {}});
      open = false;
      continue;
    }
    // This must come before the test for code, or a line of four spaces would start a code block.
    // A blank line inside code therefore splits it into two blocks.
    if (line.find_first_not_of(' ') == std::string_view::npos) {
      open = false;
      continue;
    }
    if (guide.sections.empty()) {
      guide.problems.push_back("text before the first section: " + std::string(line));
      continue;
    }
    // While open is true this section has at least one block, because a heading clears it; that is
    // what makes blocks.back() valid below. The reference also outlasts the calls of fill, which
    // add to the problems and not to the sections.
    auto& blocks = guide.sections.back().blocks;
    if (startsWith(line, "    ", rest)) {
      // Just the first four spaces are taken off, so deeper indentation stays in the code.
      // Indented lines in a row are joined by a newline; after an item or a paragraph such a line
      // starts code and does not continue the text.
      if (open && blocks.back().kind == BlockKind::Code)
        (blocks.back().text += '\n') += fill(rest);
      else
        blocks.push_back({BlockKind::Code, fill(rest)});
      open = true;
    } else if (startsWith(line, "- ", rest)) {
      blocks.push_back({BlockKind::Item, fill(rest)});
      open = true;
    } else if (open && blocks.back().kind != BlockKind::Code) {
      (blocks.back().text += ' ') += fill(line.substr(line.find_first_not_of(' ')));
    } else {
      // Also reached straight after code with no blank line between, since code is not continued
      // by plain text.
      blocks.push_back({BlockKind::Paragraph, fill(line)});
      open = true;
    }
  }
  for (const auto& row : kSections) {
    const bool found = std::any_of(guide.sections.begin(), guide.sections.end(),
                                   [&](const Section& s) { return s.id == row.id; });
    if (!found) guide.problems.push_back("no section " + std::string(row.id));
  }
  // Sections are compared by position, so one gap shifts all that follow: with A, B, C in the
  // contents and A, C in the guide, B is reported as missing and C as out of place.
  for (std::size_t i = 0; i < guide.sections.size(); ++i) {
    const std::string& id = guide.sections[i].id;
    if (i >= std::size(kSections) || kSections[i].id != id)
      guide.problems.push_back("section " + id + " is not in the contents in this place");
  }
  // Problems do not stop the reading; the caller gets the sections together with the list and has
  // to look at it.
  return guide;
}

Guide guideIn(Language language) {
  return parse(source(language), language);
}

std::vector<ContentsEntry> contents() {
  std::vector<ContentsEntry> entries;
  // The loop keeps the temporary guide alive until it ends, and as nobody else holds it, the ids
  // and titles can be moved out. The guide is parsed anew at each call, in the language read now.
  for (auto& section : guideIn(text::language()).sections)
    entries.push_back({std::move(section.id), std::move(section.title)});
  return entries;
}

std::string html(const Section& section) {
  std::string out = "<h2>";
  out += htmlEscaped(section.title);
  out += "</h2>\n";
  bool list = false;
  for (const Block& block : section.blocks) {
    const bool item = block.kind == BlockKind::Item;
    // Items have no list block around them, so the list is opened and closed where the kind
    // changes: item, item, paragraph opens it before the first and closes it before the paragraph.
    if (item != list) out += item ? "<ul>\n" : "</ul>\n";
    list = item;
    switch (block.kind) {
      case BlockKind::Paragraph:
        out += "<p>";
        inlineInto(out, block.text);
        out += "</p>\n";
        break;
      case BlockKind::Item:
        out += "<li>";
        inlineInto(out, block.text);
        out += "</li>\n";
        break;
      case BlockKind::Code:
        out += "<pre>";
        // Code is escaped but not passed through inlineInto, so a tick in it is shown as a tick.
        out += htmlEscaped(block.text);
        out += "</pre>\n";
        break;
    }
  }
  // A section that ends in an item has no later block to close its list.
  if (list) out += "</ul>\n";
  return out;
}

std::string sectionHtml(std::string_view id) {
  for (const Section& section : guideIn(text::language()).sections)
    if (section.id == id) return html(section);
  // An id that no section has gives an empty string.
  return {};
}

std::optional<std::string_view> sectionOf(std::string_view control) {
  // The first section in the order of the contents wins when entries of two sections cover the
  // same control.
  for (const auto& row : kSections)
    for (const std::string_view entry : row.controls)
      if (covers(entry, control)) return row.id;
  return std::nullopt;
}

std::string_view sectionFor(std::string_view control) {
  // A control no section covers leads to the first section, so help opens somewhere for any name;
  // sectionOf is the one that tells the difference.
  return sectionOf(control).value_or(kSections[0].id);
}

}  // namespace ledcalc::front::guide
