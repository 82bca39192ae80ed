// The design report from every side: for a table of configurations the window's report is the
// very bytes ledcalc-cli writes, its numbers are the companion's --print lines and its HEX and
// source files, it passes the HTML checker, Chromium prints it on exactly one A4 page holding
// every code and threshold, and the window's PDF holds the same words.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_process.h"
#include "elements/cp1251.h"
#include "front/commands.h"
#include "front/plot_svg.h"
#include "front/report.h"
#include "gui/app_window.h"
#include "gui/qt_platform.h"
#include "gui/report_action.h"
#include "io/file_writer.h"
#include "support/window_fixture.h"
#include "text/texts.h"

namespace {

using ledcalc::testing::CliRun;
using ledcalc::testing::runCli;
using ledcalc::testing::runProgram;

std::string readAll(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::set<std::string> wordsOf(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// Every character but white space, decoded from UTF-8. pdftotext takes a '-' that ends a line
// for a hyphen and drops it, so where lines end decides how many are left: they are not counted.
std::multiset<char32_t> charactersOf(const std::string& utf8) {
  std::multiset<char32_t> chars;
  for (const char32_t ch : QString::fromStdString(utf8).toUcs4())
    if (!QChar::isSpace(ch) && ch != U'-') chars.insert(ch);
  return chars;
}

// A host tool's whole output, or the test stops saying it is missing.
CliRun tool(const char* program, const std::vector<std::string>& args) {
  return runProgram(program, args);
}

struct Case {
  const char* name;
  const char* file;  // the configuration's file name: the report names it
  std::vector<std::string> args;
};

const Case kCases[] = {
    {"defaults", "defaults.ledcalc", {}},
    {"battery with warnings",
     "battery.ledcalc",
     {"--r-upper", "330", "--r-lower", "47", "--vref", "2.56", "--fill-thresholds",
      "linear:10.5:12.6", "--threshold", "2=10.52", "--peak-ms", "250", "--filter", "3"}},
    {"red frame", "red.ledcalc", {"--vref", "6"}},
    {"calculation error", "error.ledcalc", {"--r-lower", "0"}},
    {"limited code", "limited.ledcalc", {"--vref", "2"}},
    {"markup in the name", "<b>&amp;\"x'.ledcalc", {"--threshold", "1=0.7"}},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// A window of its own for each case: what a refused Vref leaves in force depends on what came
// before, as the companion starts afresh.
class Report : public ledcalc::testing::WindowInTempFolder<ledcalc::gui::AppWindow>,
               public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    WindowInTempFolder::SetUp();
    platform.deliverStartTick();
  }
  std::string p(const std::string& name) const { return path(name.c_str()).toStdString(); }
};

TEST_P(Report, TheWindowsIsTheCompanionsAndHoldsItsNumbers) {
  {
    const Case& c = GetParam();
    std::vector<std::string> save = c.args;
    save.insert(save.end(), {"--save-config", p(c.file)});
    ASSERT_LE(runCli(save).status, 1);
    // The window's tests read Russian, so the companion's report is asked for in Russian too.
    const CliRun run =
        runCli({"--language", "ru", "--load-config", p(c.file), "--report", p("cli.html"),
                "--hex-file", p("cli.hex"), "--source-file", p("cli.txt"), "--print", "codes",
                "--print", "actual", "--print", "bands", "--print", "warnings"});
    ASSERT_LE(run.status, 1) << run.err;
    const std::string report = readAll(path("cli.html"));

    ASSERT_TRUE(window->openConfigurationFile(path(c.file)));
    EXPECT_EQ(ledcalc::gui::windowReport(*window, *form), report);
    EXPECT_NE(report.find(ledcalc::front::htmlEscaped(c.file)), std::string::npos);

    // --print codes, actual, bands, warnings: 12, 12, 12 lines, then the warnings.
    const auto out = linesOf(run.out);
    ASSERT_GE(out.size(), 36u);
    const auto cellHolds = [&](const std::string& v) {
      return report.find("<td class=\"n\">" + ledcalc::front::htmlEscaped(v) + "</td>") !=
             std::string::npos;
    };
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(cellHolds(out[i])) << out[i];
    for (int i = 24; i < 36; ++i) {
      std::istringstream band(out[i]);
      std::string led, code, nominal, lowest, highest;
      band >> led >> code >> nominal >> lowest >> highest;
      EXPECT_EQ(nominal, out[i - 12]) << "the switching voltage is the band's nominal";
      EXPECT_TRUE(cellHolds(lowest) && cellHolds(highest)) << out[i];
    }
    const std::size_t warnings = out.size() - 36;
    std::size_t items = 0;
    for (auto at = report.find("<li>"); at != std::string::npos; at = report.find("<li>", at + 1))
      ++items;
    EXPECT_EQ(items, warnings);
    for (const QString file : {"cli.hex", "cli.txt"})
      for (const auto& line : linesOf(ledcalc::utf8FromCp1251(readAll(path(file.toUtf8())))))
        EXPECT_NE(report.find(ledcalc::front::htmlEscaped(line)), std::string::npos) << line;
  }
}

// The same bytes in English: the companion asked for English, the window reading English.
TEST_P(Report, InEnglishTheWindowsIsTheCompanionsToo) {
  const Case& c = GetParam();
  std::vector<std::string> save = c.args;
  save.insert(save.end(), {"--save-config", p(c.file)});
  ASSERT_LE(runCli(save).status, 1);
  const CliRun run =
      runCli({"--language", "en", "--load-config", p(c.file), "--report", p("en.html")});
  ASSERT_LE(run.status, 1) << run.err;
  const std::string report = readAll(path("en.html"));
  EXPECT_NE(report.find("<html lang=\"en\">"), std::string::npos);
  ledcalc::text::setLanguage(ledcalc::text::Language::English);
  ASSERT_TRUE(window->openConfigurationFile(path(c.file)));
  EXPECT_EQ(ledcalc::gui::windowReport(*window, *form), report);
  ledcalc::text::setLanguage(ledcalc::text::Language::Russian);
}

// The page prints as one A4 sheet holding every code and threshold, is valid HTML, and the
// window's PDF says the same words (less the plot's labels, which it draws as a picture).
TEST_P(Report, PrintsOnOneA4PageAndThePdfSaysTheSame) {
  {
    const Case& c = GetParam();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--language", "ru", "--save-config", p(c.file), "--report",
                             p("r.html"), "--print", "codes", "--print", "inputs"});
    const CliRun run = runCli(args);
    ASSERT_LE(run.status, 1) << run.err;

    const CliRun tidy = tool("/usr/bin/tidy", {"-errors", "-q", p("r.html")});
    EXPECT_EQ(tidy.status, 0) << tidy.err;
    EXPECT_EQ(tidy.err, "");

    const CliRun print =
        tool("/usr/bin/chromium",
             {"--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
              "--print-to-pdf=" + p("r.pdf"), "file://" + p("r.html")});
    ASSERT_TRUE(QFile::exists(path("r.pdf"))) << print.err;
    const CliRun info = tool("/usr/bin/pdfinfo", {p("r.pdf")});
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
    const std::string text = tool("/usr/bin/pdftotext", {p("r.pdf"), "-"}).out;
    const auto words = wordsOf(text);
    const auto out = linesOf(run.out);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(words.count(out[i])) << "code " << out[i];
    for (int i = 12; i < 24; ++i) {
      const std::string threshold = out[i].substr(out[i].find(' ') + 1);
      EXPECT_TRUE(words.count(threshold)) << "threshold " << threshold;
    }

    const std::string html = readAll(path("r.html"));
    ASSERT_TRUE(window->openConfigurationFile(path(c.file)));
    ASSERT_FALSE(ledcalc::gui::writeReportFile(ledcalc::gui::windowReportModel(*window, *form),
                                               path("w.pdf")));
    const std::string windowText = tool("/usr/bin/pdftotext", {p("w.pdf"), "-"}).out;
    // Layouts differ in where lines break and cells meet, so the characters are compared, each
    // as often as it shows; the plot's labels are digits that Chromium keeps as text and the
    // window draws as a picture.
    std::multiset<char32_t> chromiumChars = charactersOf(text);
    for (const char32_t ch : charactersOf(windowText)) {
      const auto at = chromiumChars.find(ch);
      ASSERT_NE(at, chromiumChars.end())
          << "only in the window's PDF: U+" << std::hex << static_cast<unsigned>(ch);
      chromiumChars.erase(at);
    }
    std::multiset<char32_t> labels;
    const std::string svg(ledcalc::front::reportSvg(html));
    for (auto at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
      const auto from = svg.find('>', at) + 1;
      labels.merge(charactersOf(svg.substr(from, svg.find('<', from) - from)));
    }
    for (const char32_t ch : chromiumChars) {
      const auto label = labels.find(ch);
      ASSERT_NE(label, labels.end())
          << "only in Chromium's PDF: U+" << std::hex << static_cast<unsigned>(ch);
      labels.erase(label);
    }
    QFile::remove(path("r.pdf"));
  }
}

// The suffix a save dialog gives a name typed without one: its filter's first pattern's, and
// none for a name that is there already (a device among them), which the file writer judges.
TEST(ReportSaveDialog, ANameWithoutSuffixGetsTheFiltersFirst) {
  struct Row {
    const char* name;
    QString filter;
    QString suffix;
  };
  const Row rows[] = {
      {"one pattern", "Изображение PNG (*.png)", "png"},
      {"the first of two", "Отчёт HTML (*.html *.htm)", "html"},
      {"the first filter of a list", "Отчёт HTML (*.html *.htm);;Документ PDF (*.pdf)", "html"},
      {"a double suffix", "Archive (*.tar.gz)", "tar.gz"},
      {"any file", "Все файлы (*)", ""},
      {"a wildcard after the dot", "Web (*.h?ml)", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ledcalc::gui::filterSuffix(r.filter.section(";;", 0, 0)), r.suffix);
  }
  QTemporaryDir dir;
  const QString plain = dir.filePath("plain");
  QFile(plain).open(QIODevice::WriteOnly);
  const QString html = "Отчёт HTML (*.html *.htm);;Документ PDF (*.pdf)";
  struct Path {
    const char* name;
    QString path;
    QString result;
  };
  const Path paths[] = {
      {"a new name", dir.filePath("board"), dir.filePath("board.html")},
      {"a name with its own suffix", dir.filePath("board.pdf"), dir.filePath("board.pdf")},
      {"an existing file without a suffix", plain, plain},
      {"a device", "/dev/full", "/dev/full"},
  };
  for (const Path& r : paths) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ledcalc::gui::withFilterSuffix(r.path, html), r.result);
  }
}

// The real dialog, typed into as a user would.
class ReportDialog : public ledcalc::testing::WindowInTempFolder<ledcalc::gui::AppWindow> {
 protected:
  void SetUp() override {
    WindowInTempFolder::SetUp();
    platform.deliverStartTick();
    platform.dialogHook = nullptr;
    ledcalc::gui::addReportActions(*window, *form);
  }
  // Runs act on the next modal widget of type W once it is up.
  template <class W>
  void onNextModal(std::function<void(W*)> act) {
    QTimer::singleShot(0, window.get(), [this, act] {
      auto* modal = dynamic_cast<W*>(QApplication::activeModalWidget());
      if (modal == nullptr) return onNextModal<W>(act);
      act(modal);
    });
  }
  void typeName(const QString& name) {
    onNextModal<QFileDialog>([this, name](QFileDialog* d) {
      auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(name);
      // A name that is there is asked about first: replace it.
      onNextModal<QMessageBox>([](QMessageBox* question) {
        if (auto* yes = question->button(QMessageBox::Yes)) yes->click();
      });
      QTest::keyClick(edit, Qt::Key_Return);
    });
    window->action(ledcalc::front::Command::SaveReport)->trigger();
  }
};

TEST_F(ReportDialog, ANameTypedWithoutSuffixIsSavedAsHtml) {
  typeName(path("board"));
  EXPECT_EQ(readAll(path("board.html")), ledcalc::gui::windowReport(*window, *form));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"board.html"});
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ReportDialog, ADeviceIsRefusedByTheWriterNotRenamed) {
  typeName("/dev/full");
  ASSERT_EQ(platform.boxes.size(), 1u);
  const QString reason =
      QString::fromUtf8(ledcalc::io::reasonOf(ledcalc::io::WriteFault::NotRegular).data());
  EXPECT_TRUE(platform.boxes[0].text.contains("/dev/full:\n" + reason))
      << platform.boxes[0].text.toStdString();
  for (const char* made : {"/dev/full.html", "/dev/full.html *.htm"})
    EXPECT_FALSE(QFileInfo::exists(made)) << made;
}

// The window's PDF as the page prints: one A4 page even with 66 warnings, each heading above
// its own content and at its left edge, the plot's heading too.
class ReportPdf : public ledcalc::testing::WindowInTempFolder<ledcalc::gui::AppWindow> {
 protected:
  void SetUp() override {
    WindowInTempFolder::SetUp();
    platform.deliverStartTick();
  }
  struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
  };
  // Each word of the page with its box, in reading order, from pdftotext -bbox.
  std::vector<Word> words(const QString& pdf) {
    const std::string out = tool("/usr/bin/pdftotext", {"-bbox", pdf.toStdString(), "-"}).out;
    std::vector<Word> all;
    for (auto at = out.find("<word "); at != std::string::npos; at = out.find("<word ", at + 1)) {
      Word w{};
      const auto end = out.find('>', at);
      std::sscanf(out.substr(at, end - at).c_str(),
                  "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.xMin, &w.yMin,
                  &w.xMax, &w.yMax);
      w.text = out.substr(end + 1, out.find("</word>", end) - end - 1);
      all.push_back(w);
    }
    return all;
  }
};

TEST_F(ReportPdf, OnePageWithHeadingsAboveTheirContent) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string file = "c.ledcalc";
  };
  std::vector<std::string> sameThresholds;
  for (int led = 1; led <= 12; ++led)
    sameThresholds.insert(sameThresholds.end(), {"--threshold", std::to_string(led) + "=1"});
  const Case cases[] = {
      {"defaults", {}},
      {"sixty-six warnings and flags", sameThresholds},
      {"a name longer than the line", {}, std::string(200, 'n') + ".ledcalc"},
  };
  // The right margin's edge, in the points pdftotext gives.
  constexpr double kRightEdge = (210 - 14) / 25.4 * 72 + 1;
  // A heading's first word and the first word of what it heads.
  const std::pair<const char*, const char*> kHeads[] = {
      {"Делитель,", "Верхний"}, {"Допуски", "Допуск"}, {"График", "1024"},
      {"Светодиоды", "LED"},    {"HEX", "Замените"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> save = c.args;
    save.insert(save.end(), {"--save-config", path(c.file.c_str()).toStdString()});
    ASSERT_LE(runCli(save).status, 1);
    ASSERT_TRUE(window->openConfigurationFile(path(c.file.c_str())));
    ASSERT_FALSE(ledcalc::gui::writeReportFile(ledcalc::gui::windowReportModel(*window, *form),
                                               path("w.pdf")));
    const CliRun info = tool("/usr/bin/pdfinfo", {path("w.pdf").toStdString()});
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
    const auto all = words(path("w.pdf"));
    std::string text;
    for (const Word& w : all) {
      text += w.text;
      EXPECT_LE(w.xMax, kRightEdge) << w.text << " runs off the page";
    }
    EXPECT_NE(text.find(c.file), std::string::npos) << "the name whole";
    for (const auto& [heading, content] : kHeads) {
      const auto h =
          std::find_if(all.begin(), all.end(), [&](const Word& w) { return w.text == heading; });
      ASSERT_NE(h, all.end()) << heading;
      const auto first =
          std::find_if(h + 1, all.end(), [&](const Word& w) { return w.text == content; });
      ASSERT_NE(first, all.end()) << content;
      EXPECT_LE(h->yMax, first->yMin) << heading << " is not above " << content;
      EXPECT_LT(std::abs(first->xMin - h->xMin), 30.0) << content << " is not under " << heading;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Configurations, Report, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

}  // namespace
