// Developer tool: saves a picture of the window after the first calculation, drawn on the
// offscreen platform, or a part of it enlarged.
//   ledcalc_screenshot [file.png [x y width height scale]]   (default /tmp/ledcalc.png)
// With LEDCALC_LANGUAGE=en it draws the window in English. With LEDCALC_SCREENSHOT_FRAME=1 in the
// environment it draws the program's whole frame, menu bar included, instead of the client area.
// With LEDCALC_SCREENSHOT_DARK=1 the desktop hands the program a dark theme's palette first. With
// LEDCALC_SCREENSHOT_PANEL=1 the frame shows the tolerance panel beside the client area (remembered
// only in a temporary folder). With LEDCALC_SCREENSHOT_COMPARISON=1 it draws the comparison shown
// before a firmware import, for a file whose LED 2 code, filter and peak time differ from the
// window's. With LEDCALC_SCREENSHOT_MENU=N it draws the frame's menu N (0 "Файл", 1 "Правка", ...)
// opened, with the items the program adds to it. With LEDCALC_SCREENSHOT_FOCUS=NAME the control
// of that name has the keyboard focus, as after Tab. With LEDCALC_SCREENSHOT_GUIDE=ID it draws
// the guide opened at that section. With LEDCALC_SCREENSHOT_REPORT=CONFIG it writes, instead of a
// picture, the window's PDF report of that configuration file to the output file (name it .pdf).
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "dark_theme.h"
#include "gui/app_window.h"
#include "gui/comparison_dialog.h"
#include "gui/design_dialogs.h"
#include "gui/firmware_action.h"
#include "gui/firmware_import.h"
#include "gui/guide_dialog.h"
#include "gui/client_area.h"
#include "gui/report_action.h"
#include "support/recording_platform.h"
#include "tool_language.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (qEnvironmentVariableIntValue("LEDCALC_SCREENSHOT_DARK") == 1)
    QApplication::setPalette(ledcalc::testing::darkDesktopPalette());
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "/tmp/ledcalc.png";
  ledcalc::testing::useToolLanguage();
  ledcalc::testing::RecordingPlatform platform;
  ledcalc::shell::MainForm form(platform, "www.example.org");
  form.start();
  std::unique_ptr<QWidget> window;
  QTemporaryDir settings;
  if (const QByteArray config = qgetenv("LEDCALC_SCREENSHOT_REPORT"); !config.isEmpty()) {
    ledcalc::gui::AppWindow frame(form);
    platform.fireTimer();
    if (!frame.openConfigurationFile(QString::fromLocal8Bit(config))) return 2;
    if (ledcalc::gui::writeReportFile(ledcalc::gui::windowReportModel(frame, form), out)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
      return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
  }
  if (qEnvironmentVariableIntValue("LEDCALC_SCREENSHOT_COMPARISON") == 1) {
    platform.fireTimer();
    ledcalc::design::Eeprom inFile = *ledcalc::shell::eepromOf(form);
    inFile[3] = 0xCE;
    inFile[ledcalc::design::kFilterByte] = 0x04;
    inFile[ledcalc::design::kPeakTimeByte] = 0x10;
    const ledcalc::gui::ComparisonRequest request{
        QStringLiteral("Открытие из файла прошивки"),
        QStringLiteral("Файл прошивки: /home/user/firmware.hex\nПрименить конфигурацию из файла "
                       "к окну?"),
        ledcalc::shell::kImportColumns, ledcalc::shell::compareWithFile(form, inFile),
        QStringLiteral("Применить")};
    window = std::make_unique<ledcalc::gui::ComparisonDialog>(request);
    window->show();
  } else if (qEnvironmentVariableIsSet("LEDCALC_SCREENSHOT_MENU")) {
    static ledcalc::gui::QtPlatform qtPlatform;
    auto frame = std::make_unique<ledcalc::gui::AppWindow>(form);
    ledcalc::gui::addFirmwareImportAction(*frame);
    ledcalc::gui::addFirmwareAction(*frame);
    ledcalc::gui::addDesignActions(*frame, form);
    ledcalc::gui::addReportActions(*frame, form);
    ledcalc::gui::addGuideAction(*frame);
    frame->show();
    platform.fireTimer();
    QApplication::processEvents();
    const auto menus = frame->menuBar()->actions();
    const auto n = qEnvironmentVariableIntValue("LEDCALC_SCREENSHOT_MENU");
    if (n < 0 || n >= menus.size()) return 2;
    QMenu* menu = menus[n]->menu();
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    window.reset(menu);
    frame.release();  // owns the menu; both live until the program ends
  } else if (qEnvironmentVariableIsSet("LEDCALC_SCREENSHOT_GUIDE")) {
    auto guide = std::make_unique<ledcalc::gui::GuideDialog>();
    guide->showSection(qgetenv("LEDCALC_SCREENSHOT_GUIDE").toStdString());
    guide->show();
    window = std::move(guide);
  } else if (qEnvironmentVariableIntValue("LEDCALC_SCREENSHOT_PANEL") == 1) {
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, settings.path());
    auto frame = std::make_unique<ledcalc::gui::AppWindow>(form);
    frame->action(ledcalc::front::Command::TolerancePanel)->trigger();
    frame->fitInto(QSize(4000, 4000));  // the offscreen screen is smaller than the frame
    window = std::move(frame);
  } else if (qEnvironmentVariableIntValue("LEDCALC_SCREENSHOT_FRAME") == 1)
    window = std::make_unique<ledcalc::gui::AppWindow>(form);
  else
    window = std::make_unique<ledcalc::gui::ClientArea>(form);
  platform.fireTimer();
  QApplication::processEvents();
  if (const QByteArray name = qgetenv("LEDCALC_SCREENSHOT_FOCUS"); !name.isEmpty()) {
    QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (control == nullptr) return 2;
    window->show();
    window->activateWindow();
    // As Tab leaves it: styles draw a focus frame only after the keyboard moved the focus.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  QImage image = window->grab().toImage();
  if (argc > 6) {
    const int scale = std::atoi(argv[6]);
    image =
        image.copy(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]))
            .scaled(std::atoi(argv[4]) * scale, std::atoi(argv[5]) * scale);
  }
  if (!image.save(out)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("%s\n", qPrintable(out));
  return 0;
}
