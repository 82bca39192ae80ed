// The real window over the real main scheme, typed into with the keyboard, shows exactly what
// ledcalc-cli prints for the same edits: every field, the dump line, the HEX lines, the source
// text, the warning frames and the message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_process.h"
#include "elements/cp1251.h"
#include "gui/client_area.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::shell::MainForm;
using ledcalc::testing::CliRun;
using ledcalc::testing::RecordingPlatform;
using ledcalc::testing::runCli;

// One thing a user does: type a text over a field's selected text, or press Down in the combo.
struct Step {
  std::string field;  // control name; empty for the combo
  std::string keys;   // typed after select-all, UTF-8
  int downs = 0;      // Down presses in filterCombo
};

Step type(std::string field, std::string keys) {
  return {std::move(field), std::move(keys), 0};
}
Step comboDown(int presses) {
  return {"", "", presses};
}

// Each key press is one edit of the whole text, so typing "306" is the edits "3", "30", "306".
// The rows type only texts whose every beginning the field keeps as typed.
std::vector<std::string> cliArgs(const std::vector<Step>& steps, int& comboIndex) {
  // The window here reads Russian, so its boxes are compared with the companion's in Russian.
  std::vector<std::string> args = {"--language", "ru"};
  for (const Step& s : steps) {
    for (int i = 0; i < s.downs && comboIndex < 5; ++i) {
      args.push_back("--filter");
      args.push_back(std::to_string(++comboIndex));
    }
    for (std::size_t n = 1; n <= s.keys.size(); ++n) {
      const std::string text = s.keys.substr(0, n);
      if (s.field.starts_with("uinField")) {
        args.push_back("--threshold");
        args.push_back(s.field.substr(8) + "=" + text);
        continue;
      }
      if (s.field == "rUpperField") args.push_back("--r-upper");
      if (s.field == "rLowerField") args.push_back("--r-lower");
      if (s.field == "vrefField") args.push_back("--vref");
      if (s.field == "peakTimeField") args.push_back("--peak-ms");
      args.push_back(text);
    }
  }
  for (const char* what : {"inputs", "uadc", "codes", "dump", "hex", "source", "frames"}) {
    args.push_back("--print");
    args.push_back(what);
  }
  return args;
}

class WindowRun {
 public:
  WindowRun() {
    form_.start();
    window_ = std::make_unique<ledcalc::gui::ClientArea>(form_);
    platform_.fireTimer();
    QApplication::processEvents();
  }

  void perform(const Step& s) {
    if (s.downs > 0) {
      auto* combo = widget<QComboBox>("filterCombo");
      combo->setFocus();
      for (int i = 0; i < s.downs; ++i) QTest::keyClick(combo, Qt::Key_Down);
      return;
    }
    auto* field = widget<QLineEdit>(s.field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromStdString(s.keys));
    QApplication::processEvents();
  }

  // What the window shows, in the companion's output layout.
  std::string shown() {
    std::string s;
    auto line = [&s](const QString& text) { s += text.toStdString() + "\n"; };
    auto fieldText = [this](const std::string& name) { return widget<QLineEdit>(name)->text(); };
    for (int i = 1; i <= 12; ++i) {
      const std::string name = "uinField" + std::to_string(i);
      line(QString::fromStdString(name + " ") + fieldText(name));
    }
    for (const char* name : {"rUpperField", "rLowerField", "vrefField", "peakTimeField"})
      line(QString(name) + " " + fieldText(name));
    line("filterCombo " + QString::number(widget<QComboBox>("filterCombo")->currentIndex()));
    for (int i = 1; i <= 12; ++i) line(fieldText("uadcField" + std::to_string(i)));
    for (int i = 1; i <= 12; ++i) line(fieldText("codeField" + std::to_string(i)));
    line(fieldText("dumpLineField"));
    // The HEX lines have no view of their own; the save button writes them from the list.
    for (const auto& l : form_.hexLines().lines())
      line(QString::fromStdString(ledcalc::utf8FromCp1251(l)));
    QString memo = widget<QPlainTextEdit>("sourceMemo")->toPlainText();
    if (!memo.isEmpty() && !memo.endsWith('\n')) memo += '\n';
    s += memo.toStdString();
    for (const char* name : {"vrefFrame", "uadcFrame", "peakTimeFrame"})
      line(QString(name) + (window_->view(name)->isHidden() ? " 0" : " 1"));
    return s;
  }

  std::string boxes() const {
    std::string s;
    for (const auto& b : platform_.boxes) {
      std::string text = ledcalc::utf8FromCp1251(b.text);
      for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
      s += ledcalc::utf8FromCp1251(b.caption) + ": " + text + "\n";
    }
    return s;
  }

  bool anyFrame() const {
    for (const char* name : {"vrefFrame", "uadcFrame", "peakTimeFrame"})
      if (!window_->view(name)->isHidden()) return true;
    return false;
  }

 private:
  template <class W>
  W* widget(const std::string& name) const {
    auto* w = dynamic_cast<W*>(window_->view(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  RecordingPlatform platform_;
  MainForm form_{platform_, ""};
  std::unique_ptr<ledcalc::gui::ClientArea> window_;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
  bool boxesExpected = false;
};

TEST(EndToEnd, TypedWindowShowsWhatTheCompanionPrints) {
  const Sequence rows[] = {
      {"defaults", {}},
      {"upper resistor 1", {type("rUpperField", "1")}},
      {"Vref 6 then 4", {type("vrefField", "6"), type("vrefField", "4")}},
      {"filter 0.4 sec", {comboDown(5)}},
      {"peak time 3066 typed key by key", {type("peakTimeField", "3066")}},
      {"threshold 3 typed as 2.75", {type("uinField3", "2.75")}},
      {"incomplete exponent, then another threshold",
       {type("uinField2", "5e"), type("uinField1", "0.6")}},
      {"both resistors 0", {type("rLowerField", "0")}, true},
      {"equal resistors, filter, then Vref 2.4",
       {type("rUpperField", "10"), comboDown(2), type("vrefField", "2.4")}},
  };
  for (const Sequence& row : rows) {
    SCOPED_TRACE(row.name);
    WindowRun window;
    for (const Step& s : row.steps) window.perform(s);

    int comboIndex = 0;
    const CliRun cli = runCli(cliArgs(row.steps, comboIndex));
    EXPECT_EQ(window.shown(), cli.out);
    EXPECT_EQ(window.boxes(), cli.err);
    EXPECT_EQ(!window.boxes().empty(), row.boxesExpected);
    EXPECT_EQ(cli.status, window.anyFrame() || row.boxesExpected ? 1 : 0);
  }
}

}  // namespace
