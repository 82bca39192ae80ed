// The report document's own rules, in the core: what it names and leaves out, escaping, the
// language in force, and the model the HTML and the window's PDF are both written from.
#include "front/report.h"

#include <gtest/gtest.h>

#include <string>

#include "front/plot_svg.h"
#include "support/started_form.h"
#include "text/texts.h"

namespace {

using ledcalc::front::reportHtml;
using ledcalc::front::ReportInfo;
using ledcalc::text::Language;
using ledcalc::text::Text;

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
  for (const char* outside : {"<script", "<link", "src=", "href=", "url(http", "@import"})
    EXPECT_FALSE(holds(html, outside)) << outside;
  // The one address is the SVG's namespace name, which nothing loads.
  EXPECT_EQ(html.find("http"), html.find("http://www.w3.org/2000/svg"));
  EXPECT_FALSE(holds(html, ledcalc::text::utf8(Text::ReportDate))) << "no date unless asked";
}

TEST(Report, NamesTheFileOrSaysItHasNone) {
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
  const std::string html = reportHtml(started.form, {"", "2027-01-03 <draft>"});
  EXPECT_TRUE(holds(html, "Дата: 2027-01-03 &lt;draft&gt;"));
}

TEST(Report, FollowsTheLanguageInForce) {
  ledcalc::testing::StartedForm started;
  ledcalc::text::setLanguage(Language::English);
  const std::string html = reportHtml(started.form, {});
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
  const std::string_view svg = ledcalc::front::reportSvg(html);
  ASSERT_TRUE(svg.starts_with("<svg") && svg.ends_with("</svg>"));
  EXPECT_EQ(svg, ledcalc::front::plotSvg(started.form.thresholdPlot()));
  EXPECT_TRUE(ledcalc::front::reportSvg("<p>no plot</p>").empty());
}

}  // namespace
