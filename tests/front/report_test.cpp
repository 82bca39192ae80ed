// The report document's own rules, in the core: what it names and leaves out, escaping, the
// language in force, and the model the HTML and the window's PDF are both written from.
#include "front/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "front/plot_svg.h"
#include "support/started_form.h"
#include "text/texts.h"

namespace {

using ledcalc::front::reportHtml;
using ledcalc::front::ReportInfo;
using ledcalc::text::Language;
using ledcalc::text::Text;

// A plain substring search over the whole document, styles and title included, so a negative check
// with it rules the text out everywhere and not just in one section.
bool holds(const std::string& html, std::string_view part) {
  return html.find(part) != std::string::npos;
}

TEST(Report, SelfContainedAndTheSameEachTime) {
  ledcalc::testing::StartedForm started;
  const std::string html = reportHtml(started.form, {});
  EXPECT_EQ(html, reportHtml(started.form, {}));
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"ru\">"));
  EXPECT_TRUE(holds(html, "<meta charset=\"utf-8\">"));
  EXPECT_TRUE(holds(html, "@page { size: A4;"));
  // Each of these would make the page fetch or run something beyond itself, so finding one means
  // the saved file no longer stands alone.
  for (const char* outside : {"<script", "<link", "src=", "href=", "url(http", "@import"})
    EXPECT_FALSE(holds(html, outside)) << outside;
  // The one address is the SVG's namespace name, which nothing loads.
  EXPECT_EQ(html.find("http"), html.find("http://www.w3.org/2000/svg"));
  EXPECT_FALSE(holds(html, ledcalc::text::utf8(Text::ReportDate))) << "no date unless asked";
}

TEST(Report, NamesTheFileOrSaysItHasNone) {
  // The expected text carries its <b> tags, so it is matched where the page prints the name in
  // bold and not in the title, which holds the name too.
  struct Row {
    const char* name;
    std::string fileName;
    std::string shown;
  };
  const Row rows[] = {
      {"none open", "", "<b>без имени</b>"},
      {"a path is cut to its name", "/home/u/boards/car.ledcalc", "<b>car.ledcalc</b>"},
      {"Windows separators too", "C:\\boards\\car.ledcalc", "<b>car.ledcalc</b>"},
      {"markup is escaped", "<i>&\"'.ledcalc", "<b>&lt;i&gt;&amp;&quot;&#39;.ledcalc</b>"},
  };
  ledcalc::testing::StartedForm started;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(holds(reportHtml(started.form, {r.fileName, std::nullopt}), r.shown));
  }
}

TEST(Report, TheDateOnlyWhenGivenAndEscaped) {
  ledcalc::testing::StartedForm started;
  // The date is free text put in as given, not parsed, so it needs the same escaping as a file
  // name; the angle brackets here prove it.
  const std::string html = reportHtml(started.form, {"", "2027-01-03 <draft>"});
  EXPECT_TRUE(holds(html, "Дата: 2027-01-03 &lt;draft&gt;"));
}

TEST(Report, FollowsTheLanguageInForce) {
  ledcalc::testing::StartedForm started;
  ledcalc::text::setLanguage(Language::English);
  const std::string html = reportHtml(started.form, {});
  // Russian is restored as soon as the page is made, before any assertion can end the test. The
  // checks below therefore name the language they want instead of relying on the one in force.
  ledcalc::text::setLanguage(Language::Russian);
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
  for (const Text id : {Text::ReportTitle, Text::ReportUnnamed, Text::ReportLeds,
                        Text::ReportWarnings, Text::PanelNoWarnings, Text::ReportSource})
    EXPECT_TRUE(holds(html, ledcalc::text::utf8(id, Language::English)))
        << ledcalc::text::utf8(id, Language::English);
  EXPECT_FALSE(holds(html, ledcalc::text::utf8(Text::ReportTitle, Language::Russian)));
}

TEST(Report, ThePlotIsThePlotsOwnSvg) {
  ledcalc::testing::StartedForm started;
  const std::string html = reportHtml(started.form, {});
  // The result is a string_view, so the page stays in a named variable for as long as the view is
  // read.
  const std::string_view svg = ledcalc::front::reportSvg(html);
  ASSERT_TRUE(svg.starts_with("<svg") && svg.ends_with("</svg>"));
  EXPECT_EQ(svg, ledcalc::front::plotSvg(started.form.thresholdPlot()));
  EXPECT_TRUE(ledcalc::front::reportSvg("<p>no plot</p>").empty());
}

// Bytes from outside as a WHATWG decoder (a browser, node's command line) reads them, less the
// control characters, which have no place in a page.
TEST(Report, OutsideTextIsValidUtf8WithoutControlCharacters) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string shown;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\x01b" would
  // be one character, not 0x01 and the letter b. A valid start that breaks off becomes one U+FFFD
  // (E2 82), while bytes that cannot begin or continue a sequence are replaced one by one: C0 80
  // gives two, ED A0 80 three.
  const Row rows[] = {
      {"plain and Cyrillic", "a-б.ledcalc", "a-б.ledcalc"},
      {"a lone byte", "\xff", "\uFFFD"},
      {"controls dropped",
       "a\x01"
       "b\x1b",
       "ab"},
      {"tab and newline dropped", "a\tb\nc\r", "abc"},
      {"DEL and a C1 control dropped",
       "a\x7f"
       "b\xc2\x85",
       "ab"},
      {"a cut sequence is one U+FFFD, the next byte read again",
       "\xe2\x82"
       "a",
       "\uFFFD"
       "a"},
      {"an overlong form, byte by byte", "\xc0\x80", "\uFFFD\uFFFD"},
      {"a surrogate's bytes", "\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"four bytes whole", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"a cut four-byte sequence at the end", "x\xf0\x9f\x98", "x\uFFFD"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ledcalc::front::reportText(r.bytes), r.shown);
  }
  // Keep spares the tab only; the other control character is still dropped.
  EXPECT_EQ(ledcalc::front::reportText("a\tb\x01", ledcalc::front::ReportTabs::Keep), "a\tb");
}

TEST(Report, ANameOrDateWithBadBytesShowsOnlyTextTheReaderCanRead) {
  ledcalc::testing::StartedForm started;
  // The bad byte sits right after the last separator, so cutting the path and repairing the bytes
  // are tried together. The date loses its two control characters and becomes "ab".
  const std::string html = reportHtml(started.form, {"/tmp/\xff.ledcalc",
                                                     "a\x01"
                                                     "b\x1b"});
  EXPECT_TRUE(holds(html, "<b>\uFFFD.ledcalc</b>"));
  EXPECT_TRUE(holds(html, "<title>Отчёт о конфигурации индикатора: \uFFFD.ledcalc</title>"));
  EXPECT_TRUE(holds(html, "Дата: ab</p>"));
  // With tabs kept, cleaning the page again may remove only its newlines, so the cleaned size plus
  // their count is the full size. A stray control character would make the sum smaller, and a lone
  // bad byte, replaced by the three bytes of U+FFFD, would make it larger.
  EXPECT_EQ(ledcalc::front::reportText(html, ledcalc::front::ReportTabs::Keep).size() +
                static_cast<std::size_t>(std::count(html.begin(), html.end(), '\n')),
            html.size())
      << "valid UTF-8 whose only control characters are its line ends";
}

// The warning lines above the list say which way a frame's value left its range and name a
// field by the label the window shows.
TEST(Report, FlagsSayWhatIsWrongInTheUsersWords) {
  // LED numbers count from 1. Each row lists both the texts that must appear and those that must
  // not, so a page that printed both range warnings would fail.
  struct Row {
    const char* name;
    int led;
    const char* threshold;
    std::vector<Text> shown;
    std::vector<Text> notShown;
  };
  const Row rows[] = {
      {"a negative threshold is below 0",
       2,
       "-1",
       {Text::ReportCodesBelowZero},
       {Text::ReportCodesOutOfRange}},
      {"a threshold beyond the ADC is above Vref",
       12,
       "500",
       {Text::ReportCodesOutOfRange},
       {Text::ReportCodesBelowZero}},
      {"in range, neither",
       1,
       "0.7",
       {},
       {Text::ReportCodesOutOfRange, Text::ReportCodesBelowZero}},
  };
  for (const Language language : {Language::Russian, Language::English}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name);
      ledcalc::testing::StartedForm started;
      // The value is typed before the language changes, so the warning has to be worded when the
      // report is written, not when the entry is made.
      ledcalc::testing::typeInto(started.form.uinField(r.led), r.threshold);
      ledcalc::text::setLanguage(language);
      const std::string html = reportHtml(started.form, {});
      ledcalc::text::setLanguage(Language::Russian);
      for (const Text id : r.shown) EXPECT_TRUE(holds(html, ledcalc::text::utf8(id, language)));
      for (const Text id : r.notShown) EXPECT_FALSE(holds(html, ledcalc::text::utf8(id, language)));
    }
  }
  ledcalc::testing::StartedForm started;
  // A lone minus is an entry not yet finished. The report must name the field by its window label,
  // and the internal key uinField3 may not appear anywhere on the page.
  ledcalc::testing::typeInto(started.form.uinField(3), "-");
  const std::string html = reportHtml(started.form, {});
  EXPECT_TRUE(holds(html, "Незаконченный ввод: поле «Uвх, Вольт» светодиода 3</p>")) << html;
  EXPECT_FALSE(holds(html, "uinField3"));
}

// The model is what both the page and the PDF show: its sections are the HTML's, in its order.
TEST(Report, TheHtmlIsTheModelsSectionsInOrder) {
  ledcalc::testing::StartedForm started;
  const auto model = ledcalc::front::reportModel(started.form, {});
  const std::string html = ledcalc::front::reportHtml(model);
  // Going through the model by hand and the direct call must give the same bytes, so neither path
  // can add anything of its own.
  EXPECT_EQ(html, reportHtml(started.form, {}));
  ASSERT_EQ(model.sections.size(), 8u);
  // Each search starts where the previous heading was found, so a section printed ahead of its
  // turn is not found and fails the assertion, even though its heading is on the page.
  std::size_t at = 0;
  for (const auto& section : model.sections) {
    const auto found =
        html.find("<h2>" + ledcalc::front::htmlEscaped(section.heading) + "</h2>", at);
    ASSERT_NE(found, std::string::npos) << section.heading;
    at = found;
  }
  // Checked first because std::get throws when the block holds another type. Index 2 is within
  // range thanks to the count asserted above.
  ASSERT_TRUE(std::holds_alternative<ledcalc::front::ReportPlot>(model.sections[2].blocks[0]));
  const auto& plot = std::get<ledcalc::front::ReportPlot>(model.sections[2].blocks[0]);
  EXPECT_EQ(plot.steps, ledcalc::front::plotSvgSteps(started.form.thresholdPlot()));
}

// A page that would not hold every warning is printed smaller, and only then.
TEST(Report, ManyWarningsArePrintedSmallerOnTheOnePage) {
  ledcalc::testing::StartedForm few;
  EXPECT_FALSE(holds(reportHtml(few.form, {}), "zoom"));
  ledcalc::testing::StartedForm same;
  // Giving all twelve LEDs the same threshold draws enough warnings to overflow the page, while
  // the untouched form above draws no shrinking at all.
  for (int led = 1; led <= 12; ++led) ledcalc::testing::typeInto(same.form.uinField(led), "1");
  const std::string html = reportHtml(same.form, {});
  const auto zoom = html.find("@media print { body { zoom: 0.");
  ASSERT_NE(zoom, std::string::npos);
  // The searched text is 30 characters long and ends in "0.", so offset 28 is the zero itself.
  // Five characters from there give the factor, for example "0.625".
  const double factor = std::stod(html.substr(zoom + 28, 5));
  EXPECT_GT(factor, 0.4);
  EXPECT_LT(factor, 0.8);
}

}  // namespace
