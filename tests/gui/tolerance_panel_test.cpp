// The tolerance panel on real widgets: shown and hidden from "Вид" beside the unchanged client
// area and remembered, following every edit, taking or refusing typed tolerances, marking the rows
// a warning names, and the band in the code fields' tooltips.
#include "gui/tolerance_panel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "design/bands.h"
#include "frame_fixture.h"
#include "front/tolerance_panel.h"
#include "front/tooltips.h"
#include "gui/app_window.h"
#include "io/codec.h"
#include "shell/config_format.h"
#include "shell/configuration.h"
#include "support/close_codes.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::design::Setting;
using ledcalc::testing::RecordingPlatform;
using ledcalc::testing::tipOf;
using namespace ledcalc::shell;
using namespace ledcalc::gui;

class Panel : public ledcalc::testing::Frame {
 protected:
  TolerancePanel& panel() const { return window->tolerancePanel(); }
  void show() {
    if (!window->action(ledcalc::front::Command::TolerancePanel)->isChecked()) window->action(ledcalc::front::Command::TolerancePanel)->trigger();
    QApplication::processEvents();
  }
  void type(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QApplication::processEvents();  // the panel draws once the keystroke's changes are done
  }
  void typeInto(const char* field, const QString& text) {
    type(qobject_cast<QLineEdit*>(window->client().view(field)), text);
  }
  QStringList row(int led) const {
    QStringList texts;
    for (int col = 0; col < panel().table()->columnCount(); ++col)
      texts << panel().table()->item(led - 1, col)->text();
    return texts;
  }
  QStringList warnings() const {
    QStringList lines;
    for (int i = 0; i < panel().warnings()->count(); ++i)
      lines << panel().warnings()->item(i)->text();
    return lines;
  }
  bool marked(int led) const {
    return panel().table()->item(led - 1, 0)->background().style() != Qt::NoBrush;
  }
};

TEST_F(Panel, ShownBesideTheUnchangedClientAreaAndRemembered) {
  const QSize alone = window->size();
  const QPoint clientAt = window->client().mapTo(window.get(), QPoint(0, 0));
  EXPECT_FALSE(window->action(ledcalc::front::Command::TolerancePanel)->isChecked());
  EXPECT_FALSE(panel().isVisible());

  show();
  // Room for both, whatever the test screen's size.
  window->fitInto(QSize(4000, 4000));
  QApplication::processEvents();
  EXPECT_TRUE(panel().isVisible());
  EXPECT_EQ(window->client().size(), QSize(589, 711));
  EXPECT_EQ(window->client().mapTo(window.get(), QPoint(0, 0)), clientAt);
  EXPECT_EQ(window->height(), alone.height());
  EXPECT_EQ(window->width(), alone.width() + panel().width());
  EXPECT_EQ(panel().mapTo(window.get(), QPoint(0, 0)).x(), 589) << "right beside the client area";
  EXPECT_LE(panel().warnings()->mapTo(window.get(), QPoint(0, panel().warnings()->height())).y(),
            window->height())
      << "the warnings end inside the frame";

  // A new window starts as the last one was left.
  window = std::make_unique<AppWindow>(form);
  EXPECT_TRUE(window->action(ledcalc::front::Command::TolerancePanel)->isChecked());
  EXPECT_TRUE(panel().isVisible());

  window->action(ledcalc::front::Command::TolerancePanel)->trigger();
  EXPECT_EQ(window->size(), alone);
  window = std::make_unique<AppWindow>(form);
  EXPECT_FALSE(panel().isVisible());
}

TEST_F(Panel, FollowsEveryEditAndMarksTheRowsWarnedAbout) {
  show();
  EXPECT_EQ(row(1), QStringList({"1", "0066", "0.499", "0.489", "0.508"}));
  EXPECT_EQ(warnings(), QStringList(QString::fromUtf8("Предупреждений нет")));
  for (int led = 1; led <= 12; ++led) EXPECT_FALSE(marked(led)) << led;

  // 100k / 100k: codes 0x100 and 0x101 for 2.5 and 2.51 V, within ±1 LSB; 50 kOhm source.
  typeInto("rUpperField", "100");
  typeInto("rLowerField", "100");
  typeInto("uinField6", "2.51");
  EXPECT_EQ(row(6), QStringList({"6", "0101", "2.512", "2.453", "2.573"}));
  EXPECT_EQ(warnings(),
            QStringList({QString::fromUtf8("Светодиоды 5 и 6 могут загораться вместе: их коды "
                                           "различаются на 1, в пределах ошибки АЦП"),
                         QString::fromUtf8("Делитель слишком высокоомный для АЦП: 50.000 кОм")}));
  for (int led = 1; led <= 12; ++led) EXPECT_EQ(marked(led), led == 5 || led == 6) << led;

  // An edit that does not come from the keyboard (the companion's way) is followed too.
  userEdit(form.uinField(6), "2.5");
  QApplication::processEvents();
  EXPECT_EQ(warnings().front(), QString::fromUtf8("Светодиоды 5 и 6 загораются вместе"));

  // A Vref still being typed leaves the one in force, whose bands stay, as the companion prints
  // them.
  const QStringList inForce = row(1);
  typeInto("vrefField", "5e");
  EXPECT_EQ(row(1), inForce);
}

TEST_F(Panel, CloseCodesAreWarnedAboutWithinTwiceTheAdcError) {
  show();
  for (const auto& r : ledcalc::testing::kCloseCodesRows) {
    SCOPED_TRACE(r.name);
    type(panel().settingField(Setting::AdcError), r.adcError);
    typeInto("uinField6", r.threshold6);
    EXPECT_EQ(row(6)[1], QString::asprintf("%04X", 0x200 + r.distance));
    const ledcalc::design::Warning close{ledcalc::design::Warning::Kind::Close, 5, 6, 0,
                                         r.distance};
    EXPECT_EQ(warnings(),
              QStringList(QString::fromStdString(r.close ? ledcalc::front::warningText(close)
                                                         : "Предупреждений нет")));
    for (int led = 1; led <= 12; ++led)
      EXPECT_EQ(marked(led), r.close && (led == 5 || led == 6)) << led;
  }
}

// The setting is written before the window is built, and the window is built before the form
// starts, so the panel has to pick up the first calculation by itself. Only non-fatal checks are
// used, so the clearing at the end is reached and later tests find the panel hidden.
TEST(PanelStart, ShownFromTheStartItFollowsTheStartUpCalculation) {
  QSettings(QSettings::UserScope, "ledcalc", "ledcalc").setValue("tolerancePanelShown", true);
  RecordingPlatform platform;
  MainForm form(platform);
  AppWindow window(form);
  form.start();
  platform.fireTimer();
  QApplication::processEvents();
  // Row 11 is LED 12, and 03FF is 1023, the largest 10-bit code. Column 4 is the upper end of the
  // band.
  EXPECT_EQ(window.tolerancePanel().table()->item(11, 1)->text(), "03FF");
  EXPECT_EQ(window.tolerancePanel().table()->item(11, 4)->text(), "5.055");
  QSettings(QSettings::UserScope, "ledcalc", "ledcalc").clear();
}

TEST_F(Panel, TypedTolerancesAreTakenOrRefusedWithoutLoss) {
  show();
  for (const Setting s : {Setting::ResistorTolerance, Setting::VrefTolerance, Setting::AdcError})
    type(panel().settingField(s), "0");
  EXPECT_EQ(row(1), QStringList({"1", "0066", "0.499", "0.499", "0.499"}));
  EXPECT_EQ(captureConfiguration(form).tolerances.values, (std::array<double, 4>{0, 0, 0, 10}));

  struct Row {
    const char* name;
    Setting setting;
    const char* text;
    const char* says;
    const char* shown = nullptr;  // when not the typed text
  };
  const Row refused[] = {
      {"Negative", Setting::AdcError, "-1", "меньше 0"},
      {"Text", Setting::VrefTolerance, "abc", "не число"},
      {"CommaAmongLetters", Setting::ResistorTolerance, "a,b", "не число", "a.b"},
      {"ZeroImpedance", Setting::MaxSourceImpedance, "0", "должно быть больше 0"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    QLineEdit* field = panel().settingField(r.setting);
    type(field, QString::fromUtf8(r.text));
    EXPECT_EQ(field->text(), QString::fromUtf8(r.shown ? r.shown : r.text)) << "kept as typed";
    EXPECT_TRUE(field->toolTip().contains(QString::fromUtf8(r.says)))
        << field->toolTip().toStdString();
    EXPECT_FALSE(field->styleSheet().isEmpty()) << "a red frame";
    EXPECT_EQ(form.tolerances().values, (std::array<double, 4>{0, 0, 0, 10}));
    EXPECT_EQ(row(1), QStringList({"1", "0066", "0.499", "0.499", "0.499"}));
  }
  type(panel().settingField(Setting::AdcError), "2");
  EXPECT_TRUE(panel().settingField(Setting::AdcError)->styleSheet().isEmpty());
  EXPECT_EQ(form.tolerances()[Setting::AdcError], 2);

  // A comma is the decimal point: shown as one where it was typed, the caret after it, and taken.
  QLineEdit* resistors = panel().settingField(Setting::ResistorTolerance);
  type(resistors, "05");
  QTest::keyClick(resistors, Qt::Key_Left);
  QTest::keyClick(resistors, ',');
  QApplication::processEvents();
  EXPECT_EQ(resistors->text(), "0.5");
  EXPECT_EQ(resistors->cursorPosition(), 2);
  EXPECT_TRUE(resistors->styleSheet().isEmpty());
  EXPECT_EQ(form.tolerances()[Setting::ResistorTolerance], 0.5);
}

TEST_F(Panel, OpeningAConfigurationShowsItsTolerancesAndATypedOneMarksTheChange) {
  QTemporaryDir dir;
  const QString path = dir.filePath("board.ledcalc");
  // Starting from the form's own configuration leaves the tolerances as the only difference in the
  // file.
  Configuration config = captureConfiguration(form);
  config.tolerances.values = {5, 0.5, 2, 47};
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(formatConfiguration(config)));
  file.close();

  show();
  ASSERT_TRUE(window->openConfigurationFile(path));
  EXPECT_EQ(panel().settingField(Setting::ResistorTolerance)->text(), "5");
  EXPECT_EQ(panel().settingField(Setting::VrefTolerance)->text(), "0.5");
  EXPECT_EQ(panel().settingField(Setting::MaxSourceImpedance)->text(), "47");
  // Filling the fields from a file must not count as an edit by the user, while the typed 1 below
  // must.
  EXPECT_FALSE(window->isWindowModified());
  type(panel().settingField(Setting::AdcError), "1");
  EXPECT_TRUE(window->isWindowModified());
}

TEST_F(Panel, CodeTooltipAddsTheBandWhileShown) {
  QWidget* code1 = window->client().view("codeField1");
  const QString alone = tipOf(code1);
  // With the panel hidden the tooltip is a single line; the band is appended as a second one.
  EXPECT_FALSE(alone.contains('\n'));
  show();
  EXPECT_EQ(tipOf(code1), alone + QString::fromUtf8("\nС допусками: от 0.489 до 0.508 В"));
  // With 0 for the lower resistor the divider passes no voltage on, so no input voltage can be
  // worked out from a code.
  typeInto("rLowerField", "0");
  EXPECT_TRUE(tipOf(code1).endsWith(QString::fromUtf8("\nС допусками: не вычислить")));
}

// Every widget shows what the core decides for its control in the same state, the panel hidden
// and shown, after an edit that moves the switching voltages: none keeps a text of its own.
TEST_F(Panel, EveryControlShowsTheCoresTooltip) {
  typeInto("vrefField", "4.096");
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "panel shown" : "panel hidden");
    if (shown) show();
    for (const Control* c : form.controls()) {
      SCOPED_TRACE(c->name());
      EXPECT_EQ(tipOf(window->client().view(c->name())),
                ledcalc::io::fromCp1251(ledcalc::front::toolTip(form, c->name(), shown)));
    }
  }
}

// The panel lays out the core's view of it and nothing of its own: after edits that raise
// warnings, with one setting refused, every label, text, tooltip, heading, cell, mark and line is
// the view's for the fields as typed.
TEST_F(Panel, ShowsTheCoresViewOfThePanel) {
  show();
  typeInto("uinField2", "0.5");
  typeInto("rUpperField", "100");
  typeInto("rLowerField", "100");
  type(panel().settingField(Setting::AdcError), "-1");
  ledcalc::front::TypedSettings typed;
  for (const auto& info : ledcalc::design::kSettings)
    typed[static_cast<std::size_t>(info.setting)] =
        ledcalc::io::toCp1251(panel().settingField(info.setting)->text()).bytes;
  const ledcalc::front::PanelView view = ledcalc::front::panelView(form, typed);
  const auto text = [](const std::string& bytes) { return ledcalc::io::fromCp1251(bytes); };

  ASSERT_GT(view.warnings.size(), 1u);
  for (const ledcalc::front::PanelSetting& s : view.settings) {
    QLineEdit* field = panel().settingField(s.setting);
    EXPECT_EQ(field->text(), text(s.text));
    EXPECT_EQ(field->toolTip(), text(s.tip));
    EXPECT_EQ(!field->styleSheet().isEmpty(), s.refused);
  }
  for (int col = 0; col < panel().table()->columnCount(); ++col)
    EXPECT_EQ(panel().table()->horizontalHeaderItem(col)->text(), text(view.headings[col]));
  for (int led = 1; led <= 12; ++led) {
    QStringList cells;
    for (const std::string& cell : view.rows[led - 1].cells) cells << text(cell);
    EXPECT_EQ(row(led), cells) << led;
    EXPECT_EQ(marked(led), view.rows[led - 1].marked) << led;
  }
  QStringList lines;
  for (const std::string& line : view.lines) lines << text(line);
  EXPECT_EQ(warnings(), lines);
}

// A Vref refused or being typed, or a resistor being typed, leaves the values in force: the code
// fields' tooltips and the panel's rows stay those of the codes shown.
TEST_F(Panel, TooltipsAndRowsFollowTheValuesInForce) {
  show();
  const auto shown = [&] {
    QStringList all;
    for (int led = 1; led <= 12; ++led)
      all << tipOf(window->client().view("codeField" + std::to_string(led))) << row(led);
    return all;
  };
  const QStringList before = shown();
  const struct {
    const char* name;
    FieldControl& field;
    const char* text;
  } rows[] = {{"VrefAboveFive", form.vrefField(), "6"},
              {"VrefBelowATenth", form.vrefField(), "0.05"},
              {"VrefBeingTyped", form.vrefField(), "1e"},
              {"ResistorBeingTyped", form.rUpperField(), "1e"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string typed = r.field.text();
    userEdit(r.field, r.text);
    QApplication::processEvents();
    EXPECT_EQ(shown(), before);
    userEdit(r.field, typed);
  }
}

}  // namespace
