// The built-in guide: its source text (one per language, embedded at build time) in; its contents
// list, each section as simple blocks or as safe HTML, and the section that explains a control,
// out, in UTF-8. Every number the text states is a placeholder ("{vref.max}") filled from the
// constant the program itself uses, so the guide cannot drift from what the program does.
//
// The source's markup: "== id Title" opens a section; a blank line ends a paragraph; "- " opens a
// list item; lines indented by four spaces are kept as they are; `text` is set as code.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/texts.h"

namespace ledcalc::front::guide {

using text::Language;

// The contents list in order, and the controls each section explains (a name, or a name followed
// by its number: "uinField" covers uinField1 .. uinField12). A section the text has and this
// table lacks, or the other way round, is a fault of the guide.
struct SectionRow {
  std::string_view id;
  std::array<std::string_view, 5> controls = {};
};

inline constexpr SectionRow kSections[] = {
    {"indicator", {"skinPicture"}},
    {"thresholds", {"uinField", "uinLabel"}},
    {"divider", {"rUpperField", "rLowerField", "kOhmLabelUpper", "kOhmLabelLower"}},
    {"vref", {"vrefField", "vrefLabel", "vrefFrame"}},
    {"filter", {"filterCombo", "filterLabel"}},
    {"peak", {"peakTimeField", "peakTimeLabel", "msLabel", "peakTimeFrame"}},
    {"uadc", {"uadcField", "uadcLabel", "uadcFrame"}},
    {"code", {"codeField", "codeLabel", "ledLabel", "thresholdPlot"}},
    {"eeprom", {"dumpLineField", "dumpLineLabel"}},
    {"hex", {"saveHexButton"}},
    {"source", {"sourceMemo", "sourceLabel", "saveSourceButton"}},
    {"errors"},
    {"firmware"},
    // The window's and the page's panel.
    {"tolerances", {"tolerancePanel", "panel"}},
    // The "Правка" dialogs, by their own names.
    {"design", {"fillDialog", "dividerDialog"}},
    {"configurations"},
    {"companion"},
};

enum class BlockKind { Paragraph, Item, Code };

// Text with its placeholders filled; `code` marks are still in it (html() sets them).
struct Block {
  BlockKind kind;
  std::string text;
};

struct Section {
  std::string id;
  std::string title;
  std::vector<Block> blocks;
};

struct Guide {
  std::vector<Section> sections;
  // Unknown placeholders, sections the table lacks or the text lacks, text outside a section.
  std::vector<std::string> problems;
};

// The embedded source text of a language.
std::string_view source(Language language);
// A placeholder's value, nothing for an unknown name. Besides the named constants: "menu:ID" (the
// command's menu and item, "Файл → …"), "text:KEY" (a catalogue text), "keys:ID" (a command's
// first key), "label:NAME" and "button:NAME" (a control's caption).
std::optional<std::string> placeholder(std::string_view name, Language language);

Guide parse(std::string_view source, Language language);
Guide guideIn(Language language);

// In the language the user reads now.
struct ContentsEntry {
  std::string id;
  std::string title;
};
std::vector<ContentsEntry> contents();
// The section as HTML: every text escaped, only the core's own tags; empty for an unknown id.
std::string sectionHtml(std::string_view id);
std::string html(const Section& section);
// The section that explains the control (or panel) of that name; nothing for any other name, so a
// front end may try the control's holders in turn.
std::optional<std::string_view> sectionOf(std::string_view control);
// The same, the first section for any other name.
std::string_view sectionFor(std::string_view control);

}  // namespace ledcalc::front::guide
