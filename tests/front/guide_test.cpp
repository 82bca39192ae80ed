// The guide: its texts parse in both languages into the same sections, in the contents' order;
// every fact it states is the program's own, held against the constant or against what the
// calculator does at that edge; its HTML escapes every text; F1 finds a section for each control.
#include "front/guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "arith/code_stage.h"
#include "arith/range_checks.h"
#include "design/divider_search.h"
#include "design/readback.h"
#include "design/settings.h"
#include "elements/board.h"
#include "elements/cp1251.h"
#include "front/commands.h"
#include "front/recent.h"
#include "hexrecord/record.h"
#include "shell/config_format.h"
#include "shell/control_table.h"
#include "shell/firmware_import.h"
#include "support/defaults.h"
#include "support/started_form.h"

namespace ledcalc::front::guide {
namespace {

// Tests that loop over this array cover both texts; a language missing from it would go unchecked
// by them.
constexpr Language kLanguages[] = {Language::Russian, Language::English};

// A missing name is recorded as a failure but does not stop the test: the caller goes on with an
// empty string. The value is read in English alone, so checks that go through here say nothing of
// the Russian one.
std::string fact(std::string_view name) {
  const auto value = placeholder(name, Language::English);
  EXPECT_TRUE(value) << name;
  return value.value_or("");
}
// std::stod turns the text into a double, so "5" and 5.0 compare equal in the exact checks below.
// On the empty string that fact gives for an unknown name it throws, which ends the test as
// failed.
double number(std::string_view name) {
  return std::stod(fact(name));
}

// The ids are compared as whole vectors, so a missing, an extra and a misplaced section each fail.
TEST(GuideText, BothLanguagesHoldEverySectionOfTheContentsInItsOrder) {
  std::vector<std::string> ids;
  for (const auto& row : kSections) ids.emplace_back(row.id);
  for (const Language language : kLanguages) {
    SCOPED_TRACE(static_cast<int>(language));
    const Guide guide = guideIn(language);
    // Compared with an empty list instead of asking empty(), so that a failure prints the problems
    // themselves.
    EXPECT_EQ(guide.problems, std::vector<std::string>{});
    std::vector<std::string> found;
    for (const Section& section : guide.sections) {
      found.push_back(section.id);
      EXPECT_FALSE(section.title.empty()) << section.id;
      EXPECT_FALSE(section.blocks.empty()) << section.id;
    }
    EXPECT_EQ(found, ids);
  }
}

// A translation states every fact its original states, section by section.
TEST(GuideText, BothLanguagesStateTheSameFactsInEachSection) {
  // Scans the raw source and not the parsed guide, because parsing has already put values in place
  // of the placeholders. Placeholders in a title count towards its section too, since the scan
  // walks on through the heading line.
  const auto factsBySection = [](Language language) {
    std::map<std::string, std::multiset<std::string>> facts;
    std::string section;
    const std::string_view text = source(language);
    for (std::size_t at = 0; at < text.size(); ++at) {
      // A heading is "== " at the very start or right after a line feed. The test for at == 0 has
      // to come first, as it keeps text[at - 1] inside the text.
      if (text.compare(at, 3, "== ") == 0 && (at == 0 || text[at - 1] == '\n')) {
        // The id ends at the first space or line feed: "== vref Title" gives "vref".
        const std::size_t end = text.find_first_of(" \n", at + 3);
        section = std::string(text.substr(at + 3, end - at - 3));
      } else if (text[at] == '{') {
        const std::size_t close = text.find('}', at);
        // The + 1 takes in the closing brace, so a name is stored with both braces, as in
        // "{leds}".
        facts[section].insert(std::string(text.substr(at, close - at + 1)));
      }
    }
    return facts;
  };
  const auto russian = factsBySection(Language::Russian);
  const auto english = factsBySection(Language::English);
  // A section enters the map only when a placeholder is found in it, so this also demands that
  // each section of the Russian text state at least one fact.
  EXPECT_EQ(russian.size(), std::size(kSections));
  for (const auto& [section, facts] : russian) {
    SCOPED_TRACE(section);
    ASSERT_TRUE(english.contains(section));
    // The multisets are reduced to sets, so how often a fact is repeated may differ between the
    // languages; only which facts occur must agree.
    EXPECT_EQ(std::set<std::string>(facts.begin(), facts.end()),
              std::set<std::string>(english.at(section).begin(), english.at(section).end()));
  }
}

// Each row puts one fault into a guide that is otherwise whole and looks for the exact message
// among the problems. It need not be the only one: an added second "indicator" heading may be
// reported as well.
TEST(GuideText, FaultsOfTheMarkupAreNamed) {
  struct Row {
    const char* name;
    std::string text;
    std::string problem;
  };
  // The smallest guide without faults: every section of the contents in order, each with the title
  // "T" and the one-line paragraph "x". Text appended to it lands in the last section.
  std::string whole;
  for (const auto& row : kSections) whole += "== " + std::string(row.id) + " T\nx\n";
  const Row rows[] = {
      {"unknown placeholder", whole + "{vref.maximum}\n", "unknown placeholder {vref.maximum}"},
      {"unknown command", whole + "{menu:file.nothing}\n",
       "unknown placeholder {menu:file.nothing}"},
      {"unknown catalogue key", whole + "{text:no.such}\n", "unknown placeholder {text:no.such}"},
      {"unclosed placeholder", whole + "{vref.max\n", "unclosed placeholder {vref.max"},
      {"placeholder in a title", "== indicator {nope}\n" + whole, "unknown placeholder {nope}"},
      {"section without its contents entry", whole + "== extra T\nx\n",
       "section extra is not in the contents in this place"},
      {"sections out of order", "== thresholds T\nx\n" + whole,
       "section thresholds is not in the contents in this place"},
      {"contents entry without its section", "== indicator T\nx\n", "no section companion"},
      {"text outside a section", "stray\n" + whole, "text before the first section: stray"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Guide guide = parse(row.text, Language::Russian);
    EXPECT_NE(std::find(guide.problems.begin(), guide.problems.end(), row.problem),
              guide.problems.end())
        << ::testing::PrintToString(guide.problems);
  }
  // Shows that the base text has no problems of its own, so the messages found above come from
  // what each row added.
  EXPECT_EQ(parse(whole, Language::Russian).problems, std::vector<std::string>{});
}

// Traces the line rules: neighbouring lines join with a space, a blank line ends a paragraph, two
// spaces of indent continue an item, and four start code, whose lines keep their breaks but lose
// the indent. An unindented line after code opens a new paragraph.
TEST(GuideText, BlocksFollowTheMarkup) {
  const Guide guide = parse(
      "== indicator Title {leds}\nOne\nline.\n\n- first\n  goes on\n- second\n    code 1\n"
      "    code 2\nAfter.\n",
      Language::Russian);
  // This text holds one section of the contents, so its problems are not compared here. The
  // assertion guards the sections[0] below.
  ASSERT_EQ(guide.sections.size(), 1u);
  EXPECT_EQ(guide.sections[0].title, "Title 12");
  const std::vector<std::pair<BlockKind, std::string>> expected = {
      {BlockKind::Paragraph, "One line."}, {BlockKind::Item, "first goes on"},
      {BlockKind::Item, "second"},         {BlockKind::Code, "code 1\ncode 2"},
      {BlockKind::Paragraph, "After."},
  };
  std::vector<std::pair<BlockKind, std::string>> blocks;
  for (const Block& b : guide.sections[0].blocks) blocks.emplace_back(b.kind, b.text);
  EXPECT_EQ(blocks, expected);
}

// Each named fact the guide states against the constant it stands for; a name missing here is a
// fact untested.
TEST(GuideFacts, EveryNamedFactIsTheProgramsConstant) {
  // Both arms of the conditional are the same string, so the separator is added before every name
  // but the first: "a", then "a, b". The lambda below joins in the same way.
  const auto series = [] {
    std::string all;
    for (const auto& info : design::kESeries) (all.empty() ? all : all += ", ") += info.name;
    return all;
  };
  // Each reference carries the index of its row in the control table, so the expected defaults
  // follow the table and the guide has to agree with them.
  const auto fields = [](const auto& refs) {
    std::string all;
    for (const auto ref : refs)
      (all.empty() ? all : all += ", ") += shell::kControlRows[ref.row].content.utf8();
    return all;
  };
  const auto content = [](auto ref) {
    return std::string(shell::kControlRows[ref.row].content.utf8());
  };
  // Where a constant exists in a usable form the expected text is built from it. Some literals are
  // held against the program elsewhere: the limits and tolerances at the end of this test, the
  // line and record counts in TheOutputsHaveTheStatedShape.
  const std::map<std::string_view, std::string> expected = {
      {"leds", std::to_string(kLeds)},
      {"adc.full", std::to_string(kAdcFullScale)},
      {"code.max", hexrecord::hexText(arith::CodeStage::kMaxCode, 4)},
      {"vref.min", "0.1"},
      {"vref.max", "5"},
      {"vref.default", content(shell::control::vrefField)},
      {"rupper.default", content(shell::control::rUpperField)},
      {"rlower.default", content(shell::control::rLowerField)},
      {"thresholds.default", fields(shell::control::uinField)},
      {"filter.items", "12 msec, 24 msec, 48 msec, 0.1 sec, 0.2 sec, 0.4 sec"},
      {"filter.default", "12 msec"},
      {"filter.lastIndex", "5"},
      {"filter.bytes", "01, 02, 04, 08, 10, 20"},
      {"peak.step", std::to_string(design::kPeakMsPerStep)},
      {"peak.low", "-6"},
      {"peak.max", "3065"},
      {"peak.byteMax", "255"},
      {"peak.default", content(shell::control::peakTimeField)},
      {"eeprom.bytes", std::to_string(design::kEepromBytes)},
      {"eeprom.first", hexrecord::hexText(hexrecord::kEepromBegin, 4)},
      {"eeprom.last", hexrecord::hexText(hexrecord::kEepromEnd - 1, 4)},
      {"eeprom.codes", "0\u201323"},
      {"eeprom.settings", "24\u201329"},
      {"eeprom.zeros", "24\u201327"},
      {"eeprom.ffs", "30\u201331"},
      {"eeprom.filter", std::to_string(design::kFilterByte)},
      {"eeprom.peak", std::to_string(design::kPeakTimeByte)},
      {"hex.lines", "6"},
      {"hex.records", "4"},
      {"hex.recordBytes", "8"},
      {"source.lines", "13"},
      {"tol.resistor", "1"},
      {"tol.vref", "1"},
      {"tol.adc", "1"},
      {"tol.source", "10"},
      {"divider.pairs", std::to_string(design::kDividerChoices)},
      {"divider.series", series()},
      {"divider.default", "E24"},
      {"divider.headroom", "5"},
      {"divider.rmin", "1"},
      {"divider.rmax", "1000"},
      {"config.suffix", shell::kConfigSuffix},
      {"config.version", std::to_string(shell::kConfigVersion)},
      {"recent.max", std::to_string(kMaxRecentFiles)},
  };
  // The named facts are the placeholders without a kind before a colon ("{menu:file.open}").
  std::set<std::string> names;
  // Only letters and dots are matched between the braces, so a colon keeps the other kinds out. A
  // fact named with a digit or a hyphen would slip past this collection untested.
  const std::regex named(R"re(\{([A-Za-z.]+)\})re");
  for (const Language language : kLanguages) {
    const std::string text(source(language));
    // The iterator keeps pointing into text and at the regex, so both must be named objects that
    // outlive the loop; a temporary string would not do.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), named);
         m != std::sregex_iterator(); ++m)
      names.insert((*m)[1].str());
  }
  // Names used by either language count. The assertion comes before expected.at, which would throw
  // on a missing name.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(expected.contains(name)) << "a fact no test holds against its constant";
    EXPECT_EQ(fact(name), expected.at(name));
  }
  // The opposite direction: an expected entry that neither text mentions any more fails too, so
  // the table cannot gather leftovers.
  for (const auto& [name, value] : expected) EXPECT_TRUE(names.contains(std::string(name))) << name;
  // The numbers written out above are the constants too.
  EXPECT_EQ(number("vref.min"), arith::ReferenceCheck::kVrefMin);
  EXPECT_EQ(number("vref.max"), arith::ReferenceCheck::kVrefMax);
  EXPECT_EQ(number("tol.resistor"), design::infoOf(design::Setting::ResistorTolerance).fallback);
  EXPECT_EQ(number("tol.vref"), design::infoOf(design::Setting::VrefTolerance).fallback);
  EXPECT_EQ(number("tol.adc"), design::infoOf(design::Setting::AdcError).fallback);
  EXPECT_EQ(number("tol.source"), design::infoOf(design::Setting::MaxSourceImpedance).fallback);
  // A default-constructed query carries the search's own defaults, and those are the numbers the
  // guide states.
  const design::DividerQuery query;
  EXPECT_EQ(number("divider.headroom"), query.headroomPct);
  EXPECT_EQ(number("divider.rmin"), query.rMinKohm);
  EXPECT_EQ(number("divider.rmax"), query.rMaxKohm);
}

// The ranges, steps and bytes as the calculator itself has them at their edges.
TEST(GuideFacts, TheCalculatorAcceptsAndRefusesAtTheStatedEdges) {
  // Each row pairs the field to type into with the frame that belongs to it, as pointers to member
  // functions, so one loop can drive different controls on a form made afresh.
  struct Row {
    const char* name;
    shell::FieldControl& (shell::MainForm::*field)();
    shell::FrameControl& (shell::MainForm::*frame)();
    std::string text;
    bool refused;
  };
  using F = shell::MainForm;
  // The accepted limits come from the guide's facts, but the values just outside, 0.0999 and
  // 5.0001, are written out. If a Vref limit moves, those rows have to be changed by hand.
  const std::string vrefMin = fact("vref.min"), vrefMax = fact("vref.max");
  // Peak times are tried in whole milliseconds, so the nearest refused values are one away: -7
  // below -6, and 3066 above 3065.
  const int low = static_cast<int>(number("peak.low")), high = static_cast<int>(number("peak.max"));
  const Row rows[] = {
      {"lowest Vref", &F::vrefField, &F::vrefFrame, vrefMin, false},
      {"below the lowest Vref", &F::vrefField, &F::vrefFrame, "0.0999", true},
      {"highest Vref", &F::vrefField, &F::vrefFrame, vrefMax, false},
      {"above the highest Vref", &F::vrefField, &F::vrefFrame, "5.0001", true},
      {"lowest peak time", &F::peakTimeField, &F::peakTimeFrame, std::to_string(low), false},
      {"below the lowest peak time", &F::peakTimeField, &F::peakTimeFrame, std::to_string(low - 1),
       true},
      {"highest peak time", &F::peakTimeField, &F::peakTimeFrame, std::to_string(high), false},
      {"above the highest peak time", &F::peakTimeField, &F::peakTimeFrame,
       std::to_string(high + 1), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new form for each row, so a refused text from one row cannot influence the next.
    testing::StartedForm started;
    testing::typeInto((started.form.*row.field)(), row.text);
    // The frame is the sign of refusal: it must be visible for a refused text and hidden for an
    // accepted one.
    EXPECT_EQ((started.form.*row.frame)().visible(), row.refused);
  }
  // The highest time gives the highest byte, each step of time one step of the byte.
  testing::StartedForm started;
  testing::typeInto(started.form.peakTimeField(), std::to_string(high));
  // Reads the last two characters of the dump line anew at each call, so it must be called after
  // the typing whose effect is wanted.
  const auto peakByte = [&] {
    return started.form.dumpLineField().text().substr(started.form.dumpLineField().text().size() -
                                                      2);
  };
  // 255 as two hex digits is "FF", the largest value one byte can hold.
  EXPECT_EQ(peakByte(), hexrecord::hexText(std::stoi(fact("peak.byteMax")), 2));
  testing::typeInto(started.form.peakTimeField(), fact("peak.step"));
  EXPECT_EQ(peakByte(), "01");
}

TEST(GuideFacts, TheOutputsHaveTheStatedShape) {
  testing::StartedForm started;
  shell::MainForm& form = started.form;
  // The defaults the guide names are what the calculator starts with.
  for (int led = 1; led <= kLeds; ++led)
    EXPECT_EQ(form.uinField(led).text(), testing::kDefaultThresholdTexts[led - 1]);
  EXPECT_EQ(form.vrefField().text(), fact("vref.default"));
  EXPECT_EQ(form.peakTimeField().text(), fact("peak.default"));
  EXPECT_EQ(form.filterCombo().selected(), 0);

  const auto& lines = form.hexLines().lines();
  ASSERT_EQ(std::to_string(lines.size()), fact("hex.lines"));
  // Data records from the first EEPROM address to the last, each of the stated bytes as words.
  const int records = std::stoi(fact("hex.records"));
  const int perRecord = std::stoi(fact("hex.recordBytes"));
  EXPECT_EQ(lines[1].substr(3, 4), fact("eeprom.first"));
  // In an Intel HEX line characters 1 and 2 give the byte count and 3 to 6 the address. Address
  // plus count is one past the record's end, hence the - 1.
  const unsigned last = *hexrecord::hexNumber(lines[records].substr(3, 4)) +
                        *hexrecord::hexNumber(lines[records].substr(1, 2)) - 1;
  EXPECT_EQ(hexrecord::hexText(last, 4), fact("eeprom.last"));
  // 4 records of 8 bytes make 32, which agrees with the last stated range ending at byte 31.
  EXPECT_EQ(records * perRecord, std::stoi(fact("eeprom.bytes")));
  const auto source = shell::MemoControl::linesOf(form.sourceMemo().text());
  // Has to stop the test on a mismatch, since front() and back() below need a source that is not
  // empty.
  ASSERT_EQ(source.size(), std::stoul(fact("source.lines")));
  // The last source line holds the EEPROM's setting bytes; the codes lie before them, LED 1 first.
  const design::Eeprom eeprom = *shell::eepromOf(form);
  // Turns a range such as "24–29" into the bytes from 24 to 29, both ends included, each written
  // as "$" and two hex digits. The range must contain the dash, or the second number cannot be
  // read.
  const auto bytesIn = [&](std::string_view range, std::string_view separator) {
    const std::size_t dash = range.find("\u2013");
    const int first = std::stoi(std::string(range.substr(0, dash)));
    // The en dash takes three bytes in UTF-8, so its own length is skipped and not one character:
    // in "24–29" the dash is at 2 and the second number starts at 5.
    const int last = std::stoi(std::string(range.substr(dash + std::string_view("\u2013").size())));
    std::string out;
    for (int at = first; at <= last; ++at)
      (out.empty() ? out : out += separator) += "$" + hexrecord::hexText(eeprom[at], 2);
    return out;
  };
  EXPECT_EQ(source.back(), bytesIn(fact("eeprom.settings"), ","));
  // Seven characters are two bytes with their comma, "$xx,$xx". 24 code bytes for 12 LEDs make two
  // for each, so this compares the code of LED 1.
  EXPECT_EQ(bytesIn(fact("eeprom.codes"), ",").substr(0, 7), source.front().substr(0, 7));

  // The filter byte of each item in the list's order, as the dump line's second last byte.
  std::string bytes;
  // The stated index is the last valid one, so the loop includes it: 0 to 5 selects six items.
  for (int item = 0; item <= std::stoi(fact("filter.lastIndex")); ++item) {
    form.filterCombo().select(item);
    // The dump is read after the selection, which has to have updated it by then. From the end,
    // two characters are the peak byte, two the separator and two the filter byte, hence size - 6.
    const std::string dump = form.dumpLineField().text();
    (bytes.empty() ? bytes : bytes += ", ") += dump.substr(dump.size() - 6, 2);
  }
  EXPECT_EQ(bytes, fact("filter.bytes"));
}

TEST(GuideFacts, MenuKeysLabelsAndTextsComeFromTheirTables) {
  struct Row {
    const char* name;
    Language language;
    std::string expected;
  };
  const Row rows[] = {
      {"menu:file.writeFirmware", Language::Russian, "Файл → Записать в файл прошивки…"},
      {"menu:file.writeFirmware", Language::English, "File → Write into firmware file…"},
      {"menu:edit.fillThresholds", Language::Russian, "Правка → Заполнить пороги…"},
      {"keys:file.save", Language::Russian, "Ctrl+S"},
      {"keys:help.guide", Language::English, "F1"},
      {"text:button.apply", Language::English, "Apply"},
      {"label:uinLabel", Language::Russian, "Uвх, Вольт"},
      {"button:saveHexButton", Language::Russian, "Сохранить HEX код для файла прошивки"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The result is compared as an optional, so a name without a value fails here without being
    // dereferenced.
    EXPECT_EQ(placeholder(row.name, row.language), row.expected);
  }
  // A name must fit its kind, not merely exist: uinField1 is a control but gives no label, and
  // uinLabel has a label but is no button. An empty key and a word without a kind give nothing
  // either.
  struct Unknown {
    const char* name;
  };
  const Unknown unknown[] = {{"menu:file.saveHex"},
                             {"keys:file.importFirmware"},
                             {"label:uinField1"},
                             {"button:uinLabel"},
                             {"text:"},
                             {"nothing"}};
  for (const Unknown& row : unknown)
    EXPECT_EQ(placeholder(row.name, Language::Russian), std::nullopt) << row.name;
}

TEST(GuideHtml, EscapesEveryTextAndSetsOnlyItsOwnTags) {
  // Neighbouring items must share one list, which the code block then closes. The backtick in "two
  // `x" has no partner, and its code tag still has to be closed at the end of the text.
  const Section section{"x",
                        "A <b> & \"c\"",
                        {{BlockKind::Paragraph, "use `--vref 3.3` & <i>"},
                         {BlockKind::Item, "one"},
                         {BlockKind::Item, "two `x"},
                         {BlockKind::Code, "a < b\n  c"},
                         {BlockKind::Paragraph, "end"}}};
  EXPECT_EQ(html(section),
            "<h2>A &lt;b&gt; &amp; &quot;c&quot;</h2>\n"
            "<p>use <code>--vref 3.3</code> &amp; &lt;i&gt;</p>\n"
            "<ul>\n<li>one</li>\n<li>two <code>x</code></li>\n</ul>\n"
            "<pre>a &lt; b\n  c</pre>\n"
            "<p>end</p>\n");
}

TEST(GuideHtml, FollowsTheLanguageInForce) {
  // The language is shared by the whole program, and contents() and sectionHtml() read it without
  // being told, so the one in force is kept here and put back after the loop.
  const Language before = text::language();
  for (const Language language : kLanguages) {
    text::setLanguage(language);
    const auto entries = contents();
    ASSERT_EQ(entries.size(), std::size(kSections));
    const Guide guide = guideIn(language);
    EXPECT_EQ(entries[1].title, guide.sections[1].title);
    // Index 3 relies on "vref" being the fourth section of the contents; a section inserted before
    // it needs a new index here.
    EXPECT_EQ(sectionHtml("vref"), html(guide.sections[3]));
  }
  text::setLanguage(before);
  // An unknown id gives an empty string, not the first section.
  EXPECT_EQ(sectionHtml("no-such-section"), "");
}

TEST(GuideControls, EveryControlHasItsSection) {
  struct Row {
    const char* control;
    const char* section;
  };
  // Numbered controls share the section of their kind, whatever the number. A name with no number
  // where one belongs, "uinFieldX", falls back to "indicator", as do the empty name and the menu
  // bar.
  const Row rows[] = {
      {"uinField1", "thresholds"}, {"uinField12", "thresholds"}, {"vrefField", "vref"},
      {"rLowerField", "divider"},  {"filterCombo", "filter"},    {"peakTimeField", "peak"},
      {"uadcField7", "uadc"},      {"codeField3", "code"},       {"dumpLineField", "eeprom"},
      {"saveHexButton", "hex"},    {"sourceMemo", "source"},     {"tolerancePanel", "tolerances"},
      {"panel", "tolerances"},     {"uinFieldX", "indicator"},   {"", "indicator"},
      {"menubar", "indicator"},
  };
  for (const Row& row : rows) EXPECT_EQ(sectionFor(row.control), row.section) << row.control;
  // sectionOf reports that it found nothing, where sectionFor would fall back to the first
  // section.
  EXPECT_EQ(sectionOf("resistorTolerance"), std::nullopt);
  // Every control of the window is explained by a section of its own kind; only the picture of
  // the board falls to the first one.
  for (const auto& row : shell::kControlRows)
    EXPECT_EQ(sectionFor(row.name) == kSections[0].id, row.name == "skinPicture") << row.name;
}

}  // namespace
}  // namespace ledcalc::front::guide
