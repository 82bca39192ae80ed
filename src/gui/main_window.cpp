#include "gui/main_window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <string>

#include "gui/core/codec.h"
#include "gui/fonts.h"
#include "gui/views.h"

namespace ledcalc::gui {

namespace {

constexpr const char* kIconFiles[] = {":/icon16.png", ":/icon32.png", ":/icon48.png",
                                      ":/icon256.png"};

// Keyboard order as the eye reads the window: the inputs top to bottom, the source text, then
// the two buttons left to right. Threshold fields are inserted first.
constexpr const char* kTabOrderAfterThresholds[] = {
    "rUpperField",   "rLowerField", "vrefField",        "filterCombo",
    "peakTimeField", "sourceMemo",  "saveSourceButton", "saveHexButton"};
constexpr int kThresholds = 12;

}  // namespace

QString windowTitleFor(const shell::WindowModel& window) {
  QString title = fromCp1251(window.caption());
  while (title.endsWith(QLatin1Char(' '))) title.chop(1);
  return title;
}

MainWindow::MainWindow(shell::TClassMainForm_4BDBE90& form, QWidget* parent)
    : QWidget(parent), form_(form) {
  installFontSubstitutes();
  setObjectName("mainWindow");
  setWindowTitle(windowTitleFor(form.mainWindow()));
  QIcon icon;
  for (const char* file : kIconFiles) icon.addFile(QString::fromLatin1(file));
  setWindowIcon(icon);
  setFont(fontFor(shell::FontId::F3));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  const shell::Size client = form.mainWindow().clientSize();
  setFixedSize(client.width, client.height);

  // Each new child is raised above the ones before it, so later controls cover earlier ones.
  for (shell::Control* control : form.controls()) createView(*control, this);
  setTabOrderAsOnScreen();

  // Inside a frame (the program's AppWindow) the frame is what the scheme shows.
  if (parent != nullptr) return;
  form.mainWindow().showRequested = [this] { showCentred(); };
  if (form.mainWindow().shown()) showCentred();
}

MainWindow::~MainWindow() {
  if (parentWidget() == nullptr) form_.mainWindow().showRequested = nullptr;
}

QWidget* MainWindow::view(std::string_view name) const {
  return findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                             Qt::FindDirectChildrenOnly);
}

void MainWindow::setTabOrderAsOnScreen() {
  std::vector<QWidget*> chain;
  for (int led = 1; led <= kThresholds; ++led)
    chain.push_back(view("uinField" + std::to_string(led)));
  for (const char* name : kTabOrderAfterThresholds) chain.push_back(view(name));
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    if (chain[i] != nullptr && chain[i + 1] != nullptr) setTabOrder(chain[i], chain[i + 1]);
  }
  if (chain.front() != nullptr) chain.front()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showCentred() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    form_.mainWindow().centreOn({area.width(), area.height()});
  }
  // A top-level widget's position is that of its outer frame.
  move(form_.mainWindow().left(), form_.mainWindow().top());
  show();
  if (QWidget* first = view("uinField1")) first->setFocus(Qt::OtherFocusReason);
}

}  // namespace ledcalc::gui
