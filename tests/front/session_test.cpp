// The session's flows over a scripted host: files on a pretend disk, the pickers, questions and
// tables answered by the script, each call the host hears written down. A window-like host
// answers at once, a page-like one later (its answers queued and given after the flow returned):
// both must hear the same calls in the same order, and the flow must end the same.
#include "front/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "front/title.h"
#include "shell/config_format.h"
#include "shell/configuration.h"
#include "support/recording_platform.h"
#include "text/texts.h"

namespace ledcalc::front {
namespace {

// These words become part of the recorded call names, such as "pick config", so changing one means
// changing the expected lists. The return after the switch covers a value outside the enumeration.
const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::Configuration:
      return "config";
    case FileKind::Firmware:
      return "firmware";
    case FileKind::FirmwareOrEepromText:
      return "import";
  }
  return "?";
}

// Calls that expect an answer are first written down and then answered through answer(), which
// alone decides between at once and later. Recording first keeps the order right: with an
// immediate answer the flow's next calls happen before this one returns.
class ScriptedHost final : public SessionHost {
 public:
  ScriptedHost(shell::MainForm& form, bool later) : form_(form), later_(later) {}

  // The script.
  std::map<std::string, std::string> disk;
  // Answers for the open and save pickers alike, used up from the front. An empty queue, or an
  // entry without a value, means the user cancelled.
  std::deque<std::optional<std::string>> picks;
  // Scripted replies that are not used up: the same one is given to every question of its kind.
  // They are read when the answer is given, not when the question is asked.
  bool yes = true;
  bool goAhead = true;
  LeaveChoice leave = LeaveChoice::Cancel;

  // What the host heard: the kind of each call, and each call with its texts.
  std::vector<std::string> calls;
  // Holds the call together with its texts, where the list above holds the kind alone. Cases spell
  // out the kinds, while the full entries are compared between the two hosts.
  std::vector<std::string> heard;
  std::vector<ComparisonView> tables;

  // A page-like host gives its answers once the flow has returned.
  void settle() {
    // Runs until nothing is left and not just over the answers present at the start, because an
    // answer lets the flow go on and ask the next question, which queues another.
    while (!queued_.empty()) {
      auto next = std::move(queued_.front());
      queued_.pop_front();
      next();
    }
  }

  shell::MainForm& form() override { return form_; }
  void copyLines(const std::vector<std::string>&) override { note("copy", ""); }
  // Names are handed back unchanged, so recorded texts and titles can be compared with the
  // script's own file names.
  std::string shownName(const std::string& file) override { return file; }
  std::string titleName(const std::string& file) override { return file; }
  void askOpenFile(FileKind kind, const std::string&,
                   Then<std::optional<std::string>> then) override {
    note(std::string("pick ") + kindName(kind), "");
    answer([this, then] {
      // The pick is copied and removed before the flow continues, since the continuation may open
      // another picker and must then get the next entry.
      auto picked = picks.empty() ? std::nullopt : picks.front();
      if (!picks.empty()) picks.pop_front();
      then(picked);
    });
  }
  void askSaveFile(FileKind kind, const std::string& suggested,
                   Then<std::optional<std::string>> then) override {
    note(std::string("pick save ") + kindName(kind), suggested);
    askOpenFileAnswer(std::move(then));
  }
  void readFile(const std::string& file, FileKind, Then<FileBytes> then) override {
    note("read", file);
    // The name is captured by value because the caller's string may be gone by the time a queued
    // answer runs. The disk is looked up only then, so a write answered earlier is seen.
    answer([this, file, then] {
      const auto it = disk.find(file);
      if (it == disk.end()) return then({std::nullopt, {ReadFault::Kind::Missing, {}}});
      then({it->second, {}});
    });
  }
  void writeFile(const std::string& file, FileKind, const std::string& bytes,
                 Then<std::optional<std::string>> then) override {
    note("write", file);
    answer([this, file, bytes, then] {
      // Any name starting with "ro/" stands for a place that cannot be written: the flow gets an
      // error text and the disk stays as it was. No value in the answer means the write succeeded.
      if (file.starts_with("ro/")) return then(std::string("read-only file system"));
      disk[file] = bytes;
      then(std::nullopt);
    });
  }
  void showBox(text::Text caption, const std::string& text, Then<> then) override {
    note("box", std::string(text::utf8(caption)) + ": " + text);
    answer(std::move(then));
  }
  void ask(text::Text caption, const std::string& text, Then<bool> then) override {
    note("ask", std::string(text::utf8(caption)) + ": " + text);
    answer([this, then] { then(yes); });
  }
  void askLeave(text::Text, const std::string& text, Then<LeaveChoice> then) override {
    note("leave?", text);
    answer([this, then] { then(leave); });
  }
  void confirmComparison(const ComparisonView& view, Then<bool> then) override {
    // A comparison with a warning is recorded under its own name, so the cases can tell the two
    // apart without comparing long texts.
    note(view.warning.empty() ? "table" : "table with warning", view.intro + view.warning);
    tables.push_back(view);
    answer([this, then] { then(goAhead); });
  }
  void keepRecent(const std::vector<std::string>& files) override {
    std::string all;
    for (const auto& f : files) all += f + ";";
    note("keep recent", all);
  }
  void keepLanguage(text::Language) override { note("keep language", ""); }
  void configurationReplaced() override { note("replaced", ""); }
  void stateChanged() override { note("state", ""); }
  void relabel() override { note("relabel", ""); }

 private:
  void note(const std::string& call, const std::string& texts) {
    calls.push_back(call);
    heard.push_back(call + " " + texts);
  }
  void answer(std::function<void()> then) {
    // The one difference between the two kinds of host. The immediate branch runs the rest of the
    // flow inside the host's call; the other leaves it for settle(), after the flow has returned.
    if (later_)
      queued_.push_back(std::move(then));
    else
      then();
  }
  void askOpenFileAnswer(Then<std::optional<std::string>> then) {
    answer([this, then] {
      auto picked = picks.empty() ? std::nullopt : picks.front();
      if (!picks.empty()) picks.pop_front();
      then(picked);
    });
  }

  shell::MainForm& form_;
  bool later_;
  std::deque<std::function<void()>> queued_;
};

// Enough of a HEX file for a firmware write to accept as its target, but an import refuses it
// until a write has put a configuration into it.
const std::string kFlashOnly = ":0100000000FF\n:00000001FF\n";

// A form, its session and host; started unless the case wants the time before the start-up
// calculation.
struct Bench {
  // The order of these members matters: the form uses the platform, the host refers to the form,
  // and the session refers to both. Each must be built before its users and outlive them.
  testing::RecordingPlatform platform;
  shell::MainForm form{platform, ""};
  ScriptedHost host;
  Session session{form, host};
  std::optional<bool> outcome;

  Bench(bool later, bool started) : host(form, later) {
    if (started) {
      // The timer is fired by hand to carry out the start-up calculation, and the defaults are
      // kept only after it, so that they describe the finished form.
      form.start();
      platform.fireTimer();
      session.keepDefaults();
    }
    // The file on the pretend disk holds exactly what the form shows now, so opening it succeeds
    // without changing a value.
    host.disk["board.ledcalc"] = shell::formatConfiguration(shell::captureConfiguration(form));
  }
  // Runs a flow to its end, whenever the host answers.
  void run(const std::function<void(Session::Done)>& flow) {
    // Cleared first, so a flow that never reports its end leaves no value here instead of the
    // result of the run before.
    outcome.reset();
    flow([this](bool ok) { outcome = ok; });
    host.settle();
  }
  void openBoard() {
    host.picks.push_back("board.ledcalc");
    run([this](auto done) { session.open(done); });
    // What opening the file recorded is dropped, so a case's expected list starts with the flow it
    // tests.
    host.calls.clear();
    host.heard.clear();
  }
  // Moves the first threshold away from its default of 0.5, the smallest change that counts as an
  // edit.
  void edit() { form.uinField(1).edit("0.7", 3); }
};

using Calls = std::vector<std::string>;

// The setup may be empty and runs before the flow on a fresh bench. The calls are the complete
// expected list in order, so an extra call fails a case just as a lost one does.
struct FlowCase {
  const char* name;
  bool started = true;
  std::function<void(Bench&)> setUp;
  std::function<void(Session&, Session::Done)> flow;
  Calls calls;
  bool outcome;
};

const FlowCase kFlows[] = {
    {"new, no file open",
     true,
     nullptr,
     [](Session& s, auto done) { s.newConfiguration(done); },
     {"replaced", "state"},
     true},
    {"new, a file open without edits",
     true,
     [](Bench& b) { b.openBoard(); },
     [](Session& s, auto done) { s.newConfiguration(done); },
     {"replaced", "state"},
     true},
    {"new, a file open with edits, cancelled",
     true,
     [](Bench& b) {
       b.openBoard();
       // The edit has to follow the opening, which would otherwise load the file's values over it.
       // The reply to the leave question is still Cancel, so the flow stops there and reports
       // false.
       b.edit();
     },
     [](Session& s, auto done) { s.newConfiguration(done); },
     {"leave?"},
     false},
    {"new, a file open with edits, saved first",
     true,
     [](Bench& b) {
       b.openBoard();
       b.edit();
       // Saving runs inside the same flow: the file is written and the recent list and state
       // updated before the form is replaced. That is why "state" is expected twice.
       b.host.leave = LeaveChoice::Save;
     },
     [](Session& s, auto done) { s.newConfiguration(done); },
     {"leave?", "write", "keep recent", "state", "replaced", "state"},
     true},
    {"open, no file open",
     true,
     [](Bench& b) { b.host.picks.push_back("board.ledcalc"); },
     [](Session& s, auto done) { s.open(done); },
     {"pick config", "read", "keep recent", "state", "replaced"},
     true},
    {"open, cancelled in the picker",
     true,
     nullptr,
     [](Session& s, auto done) { s.open(done); },
     {"pick config"},
     false},
    {"open a refused file",
     true,
     [](Bench& b) {
       b.host.disk["broken.ledcalc"] = "{";
       b.host.picks.push_back("broken.ledcalc");
     },
     [](Session& s, auto done) { s.open(done); },
     {"pick config", "read", "box"},
     false},
    {"open a recent file that is gone",
     true,
     nullptr,
     [](Session& s, auto done) { s.openRecent("gone.ledcalc", done); },
     {"read", "keep recent", "box"},
     false},
    {"save with no file asks for a name",
     true,
     [](Bench& b) { b.host.picks.push_back("new.ledcalc"); },
     [](Session& s, auto done) { s.save(done); },
     {"pick save config", "write", "keep recent", "state"},
     true},
    {"save into a file that cannot be written",
     true,
     [](Bench& b) { b.host.picks.push_back("ro/board.ledcalc"); },
     [](Session& s, auto done) { s.saveAs(done); },
     {"pick save config", "write", "box"},
     false},
    {"save with an unfinished entry, refused",
     true,
     [](Bench& b) {
       // The file is picked before the question about the unfinished entry is asked, and refusing
       // leaves the disk untouched: no "write" follows "ask".
       b.form.uinField(1).edit("-", 1);
       b.host.yes = false;
       b.host.picks.push_back("board.ledcalc");
     },
     [](Session& s, auto done) { s.saveAs(done); },
     {"pick save config", "ask"},
     false},
    {"firmware, ready",
     true,
     [](Bench& b) { b.host.picks.push_back("fw.hex"); },
     [](Session& s, auto done) { s.writeFirmware(done); },
     {"pick firmware", "read", "table", "write", "box", "state"},
     true},
    {"firmware, table cancelled",
     true,
     [](Bench& b) {
       b.host.picks.push_back("fw.hex");
       b.host.goAhead = false;
     },
     [](Session& s, auto done) { s.writeFirmware(done); },
     {"pick firmware", "read", "table"},
     false},
    {"firmware, not ready",
     false,
     nullptr,
     [](Session& s, auto done) { s.writeFirmware(done); },
     {"box"},
     false},
    {"firmware, red-framed",
     true,
     [](Bench& b) {
       // Codes out of range do not stop the write. They only turn the table into one with a
       // warning, and the scripted go-ahead then lets it continue.
       b.form.vrefField().edit("4", 1);  // the codes go above 1023
       b.host.picks.push_back("fw.hex");
     },
     [](Session& s, auto done) { s.writeFirmware(done); },
     {"pick firmware", "read", "table with warning", "write", "box", "state"},
     true},
    {"firmware, not a HEX file",
     true,
     [](Bench& b) {
       b.host.disk["fw.hex"] = "hello\n";
       b.host.picks.push_back("fw.hex");
     },
     [](Session& s, auto done) { s.writeFirmware(done); },
     {"pick firmware", "read", "box"},
     false},
    {"firmware again before any write",
     true,
     nullptr,
     [](Session& s, auto done) { s.writeFirmwareAgain(done); },
     {},
     false},
    {"import, refused file",
     true,
     [](Bench& b) {
       b.host.disk["fw.hex"] = kFlashOnly;
       b.host.picks.push_back("fw.hex");
     },
     [](Session& s, auto done) { s.importFirmware(done); },
     {"pick import", "read", "box"},
     false},
    {"import, applied",
     true,
     [](Bench& b) {
       b.host.picks.push_back("fw.hex");
       b.host.disk["fw.hex"] = kFlashOnly;
       // A real write first, so that the file holds a configuration to import. The edit after it
       // makes the form differ from the file, and a second pick is needed because the write used
       // up the first.
       b.run([&b](auto done) { b.session.writeFirmware(done); });
       b.edit();
       b.host.picks.push_back("fw.hex");
       b.host.calls.clear();
       b.host.heard.clear();
     },
     [](Session& s, auto done) { s.importFirmware(done); },
     {"pick import", "read", "table", "replaced", "state"},
     true},
};

TEST(SessionFlows, WindowAndPageHostsHearTheSameCalls) {
  for (const FlowCase& c : kFlows) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> heardBy[2];
    // The flag doubles as the index into heardBy. Each host gets a new bench, so nothing done in
    // the first run can affect the second.
    for (const bool later : {false, true}) {
      SCOPED_TRACE(later ? "page-like host" : "window-like host");
      Bench b(later, c.started);
      // Put in place before the setup, so a case can still replace the file with contents of its
      // own.
      if (!b.host.disk.contains("fw.hex")) b.host.disk["fw.hex"] = kFlashOnly;
      if (c.setUp) c.setUp(b);
      b.run([&](Session::Done done) { c.flow(b.session, done); });
      EXPECT_EQ(b.host.calls, c.calls);
      // Must stop the test here, because the next line reads the value, and reading an empty
      // optional is undefined.
      ASSERT_TRUE(b.outcome.has_value()) << "the flow never ended";
      EXPECT_EQ(*b.outcome, c.outcome);
      heardBy[later] = b.host.heard;
    }
    // Compares the texts as well as the kinds, so a message worded differently for a late answer
    // is caught even when the order of calls is right.
    EXPECT_EQ(heardBy[0], heardBy[1]);
  }
}

// What the flows leave behind: the open file and its mark, the recent list, the last firmware
// file, the edits undone in one step.
TEST(SessionState, AnOpenedFileIsTheSessionsUntilEdited) {
  Bench b(false, true);
  b.openBoard();
  EXPECT_EQ(b.session.file(), "board.ledcalc");
  EXPECT_EQ(b.session.recent(), std::vector<std::string>{"board.ledcalc"});
  EXPECT_FALSE(b.session.modified());
  // With nothing to lose there is no question at all; the edit below makes it appear, naming the
  // open file.
  EXPECT_FALSE(b.session.leaveQuestion().has_value());
  b.edit();
  EXPECT_TRUE(b.session.modified());
  EXPECT_EQ(b.session.title("*"), frameTitle(b.form.mainWindow().caption(), "board.ledcalc", "*"));
  ASSERT_TRUE(b.session.leaveQuestion().has_value());
  EXPECT_NE(b.session.leaveQuestion()->find("board.ledcalc"), std::string::npos);
}

TEST(SessionState, NoFileOpenMeansNothingCountsAsUnsaved) {
  Bench b(false, true);
  b.edit();
  // Two separate notions: edited() reports any change, while modified() also needs an open file to
  // be out of step with. So the new configuration below replaces the edit without asking.
  EXPECT_TRUE(b.session.edited());
  EXPECT_FALSE(b.session.modified());
  b.run([&](auto done) { b.session.newConfiguration(done); });
  EXPECT_EQ(b.form.uinField(1).text(), "0.5");
  EXPECT_FALSE(b.session.edited());
  // The new configuration is one step back to the edit.
  ASSERT_TRUE(b.session.history().undo());
  EXPECT_EQ(b.form.uinField(1).text(), "0.7");
}

TEST(SessionState, TheRecentListKeepsTheNewestEight) {
  Bench b(false, true);
  // Opening f0 to f9 leaves f9 to f2, as the two oldest fall off the end. Opening f5 again moves
  // it to the front without adding a second entry, so the list still has eight.
  for (int i = 0; i < 10; ++i) {
    const std::string name = "f" + std::to_string(i) + ".ledcalc";
    b.host.disk[name] = b.host.disk["board.ledcalc"];
    b.run([&](auto done) { b.session.openFile(name, done); });
  }
  b.run([&](auto done) { b.session.openFile("f5.ledcalc", done); });
  const std::vector<std::string> expected = {"f5.ledcalc", "f9.ledcalc", "f8.ledcalc",
                                             "f7.ledcalc", "f6.ledcalc", "f4.ledcalc",
                                             "f3.ledcalc", "f2.ledcalc"};
  EXPECT_EQ(b.session.recent(), expected);
}

TEST(SessionState, TheRepeatWritesTheFileTheLastWriteReached) {
  Bench b(false, true);
  EXPECT_FALSE(b.session.commandState(false).lastWriteExists);
  b.host.picks.push_back("fw.hex");
  b.host.disk["fw.hex"] = kFlashOnly;
  b.run([&](auto done) { b.session.writeFirmware(done); });
  ASSERT_EQ(b.session.lastFirmware(), std::optional<std::string>("fw.hex"));
  EXPECT_TRUE(b.session.commandState(false).lastWriteExists);
  // Changes another threshold so that the repeat has something new to write to the same file.
  b.form.uinField(2).edit("1.1", 3);
  b.host.calls.clear();
  b.run([&](auto done) { b.session.writeFirmwareAgain(done); });
  // No picker this time, because the file is remembered, but the table is still shown. The closing
  // "state" of a first write is absent too.
  EXPECT_EQ(b.host.calls, (Calls{"read", "table", "write", "box"}));
  EXPECT_EQ(*b.outcome, true);
}

// Every command the menus carry is either the session's or named here as a front end's own.
TEST(SessionCommands, TheFrontEndsKeepOnlyTheirDrawing) {
  const Command own[] = {Command::SaveReport,     Command::PrintReport,    Command::Quit,
                         Command::CopySource,     Command::CopyPlot,       Command::SavePlot,
                         Command::FillThresholds, Command::SuggestDivider, Command::TolerancePanel,
                         Command::Guide};
  Bench b(false, true);
  for (const MenuRow& row : kMenuRows) {
    if (row.kind != RowKind::Item) continue;
    SCOPED_TRACE(std::string(row.id));
    // A command listed above must be turned down by run() with false, and one not listed must be
    // taken with true. A new menu item that nobody handles therefore fails here.
    const bool frontEnds = std::find(std::begin(own), std::end(own), row.command) != std::end(own);
    if (row.command == Command::New || row.command == Command::Open ||
        row.command == Command::SaveAs || row.command == Command::ImportFirmware ||
        row.command == Command::WriteFirmware)
      continue;  // pickers the script leaves unanswered
    EXPECT_EQ(b.session.run(row.command), !frontEnds);
    b.host.settle();
  }
  // The menu commands run above may have changed the language for the whole process, so Russian is
  // restored for the tests that follow.
  text::setLanguage(text::Language::Russian);
}

}  // namespace
}  // namespace ledcalc::front
