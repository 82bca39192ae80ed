#include "gui/app_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include "elements/cp1251.h"
#include "gui/core/codec.h"
#include "shell/entry.h"

#ifndef LEDCALC_VERSION
#define LEDCALC_VERSION "unknown"
#endif

namespace ledcalc::gui {

namespace {

QString platformLines(const QStringList& lines) {
#ifdef Q_OS_WIN
  const QString end = QStringLiteral("\r\n");
#else
  const QString end = QStringLiteral("\n");
#endif
  return lines.join(end);
}

}  // namespace

AppWindow::AppWindow(shell::TClassMainForm_4BDBE90& form, QWidget* parent)
    : QMainWindow(parent), form_(form) {
  setObjectName("appWindow");
  client_ = new MainWindow(form, this);
  setCentralWidget(client_);
  setWindowTitle(client_->windowTitle());
  setWindowIcon(client_->windowIcon());
  setPalette(lightPalette());
  buildMenus();
  // The client area is fixed, so the frame is too: menu bar above, nothing below.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  form.mainWindow().showRequested = [this] { showCentred(); };
  if (form.mainWindow().shown()) showCentred();
}

AppWindow::~AppWindow() {
  form_.mainWindow().showRequested = nullptr;
}

void AppWindow::buildMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&Файл"));
  openConfig_ = fileMenu_->addAction(QStringLiteral("Открыть конфигурацию…"));
  openConfig_->setShortcut(QKeySequence::Open);
  saveConfig_ = fileMenu_->addAction(QStringLiteral("Сохранить конфигурацию"));
  saveConfig_->setShortcut(QKeySequence::Save);
  saveConfigAs_ = fileMenu_->addAction(QStringLiteral("Сохранить конфигурацию как…"));
  saveConfigAs_->setShortcut(QKeySequence::SaveAs);
  fileMenu_->addSeparator();
  // The buttons' own captions: the menu item does exactly what the button does.
  saveSource_ = fileMenu_->addAction(fromCp1251(form_.saveSourceButton().caption()) + "…");
  connect(saveSource_, &QAction::triggered, this, [this] { clickButton("saveSourceButton"); });
  saveHex_ = fileMenu_->addAction(fromCp1251(form_.saveHexButton().caption()) + "…");
  connect(saveHex_, &QAction::triggered, this, [this] { clickButton("saveHexButton"); });
  fileInsertionPoint_ = fileMenu_->addSeparator();
  quit_ = fileMenu_->addAction(QStringLiteral("Выход"));
  quit_->setShortcut(QKeySequence::Quit);
  quit_->setMenuRole(QAction::QuitRole);
  connect(quit_, &QAction::triggered, this, &QWidget::close);

  editMenu_ = menuBar()->addMenu(QStringLiteral("&Правка"));
  // Ctrl+C stays with the fields and the source text.
  copyHex_ = editMenu_->addAction(QStringLiteral("Копировать HEX код"));
  copyHex_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(copyHex_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(hexText()); });
  copySource_ = editMenu_->addAction(QStringLiteral("Копировать исходный код"));
  copySource_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
  connect(copySource_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(sourceText()); });

  helpMenu_ = menuBar()->addMenu(QStringLiteral("&Справка"));
  about_ = helpMenu_->addAction(QStringLiteral("О программе"));
  about_->setMenuRole(QAction::AboutRole);
  connect(about_, &QAction::triggered, this, [this] {
    const Cp1251Text text = toCp1251(aboutText());
    form_.platform().messageBox(cp1251("О программе"), text.bytes);
  });
}

void AppWindow::addFileAction(QAction* action) {
  fileMenu_->insertAction(fileInsertionPoint_, action);
}

void AppWindow::clickButton(const char* name) {
  if (auto* button = qobject_cast<QPushButton*>(client_->view(name))) button->click();
}

QString AppWindow::hexText() const {
  QStringList lines;
  for (const auto& line : form_.hexLines().lines()) lines << fromCp1251(line);
  return platformLines(lines);
}

QString AppWindow::sourceText() const {
  // What the source field shows, which may hold more than Windows-1251 can.
  const auto* memo = qobject_cast<QPlainTextEdit*>(client_->view("sourceMemo"));
  if (memo == nullptr) return {};
  return platformLines(memo->toPlainText().split(QLatin1Char('\n')));
}

QString AppWindow::aboutText() const {
  return QStringLiteral("ledcalc %1\nQt %2\n\n%3")
      .arg(QStringLiteral(LEDCALC_VERSION), QString::fromLatin1(qVersion()),
           fromCp1251(shell::infoText()));
}

void AppWindow::showCentred() {
  placeOnScreen(*this, form_.mainWindow());
  show();
  if (QWidget* first = client_->view("uinField1")) first->setFocus(Qt::OtherFocusReason);
}

}  // namespace ledcalc::gui
