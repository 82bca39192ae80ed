#include "gui/app_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QUrl>
#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "front/about.h"
#include "front/tooltips.h"
#include "front/recent.h"
#include "front/title.h"
#include "gui/plot_image.h"
#include "gui/qt_platform.h"
#include "gui/views.h"
#include "io/codec.h"
#include "io/config_file.h"
#include "io/file_name.h"
#include "shell/entry.h"
#include "shell/messages.h"

#ifndef LEDCALC_VERSION
#define LEDCALC_VERSION "unknown"
#endif

namespace ledcalc::gui {

using io::ConfigProblem;
using io::Cp1251Text;
using io::fromCp1251;
using io::openConfiguration;
using io::saveConfiguration;
using io::toCp1251;
using shell::kConfigSuffix;

namespace {

QString platformLines(const QStringList& lines) {
#ifdef Q_OS_WIN
  const QString end = QStringLiteral("\r\n");
#else
  const QString end = QStringLiteral("\n");
#endif
  return lines.join(end);
}

// Some platforms bind no keys to SaveAs or Quit (Windows, the offscreen platform); the common
// ones stand in there.
QList<QKeySequence> keysFor(QKeySequence::StandardKey key, const QKeySequence& otherwise) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty()) keys << otherwise;
  return keys;
}

constexpr char kRecentKey[] = "recentConfigurations";
constexpr char kPanelKey[] = "tolerancePanelShown";

QSettings settings() {
  return QSettings(QSettings::UserScope, QStringLiteral("ledcalc"), QStringLiteral("ledcalc"));
}

QString fileFilter() {
  return QStringLiteral("Конфигурации ledcalc (*.%1);;%2")
      .arg(QLatin1String(kConfigSuffix), QString::fromUtf8(kAllFilesFilter));
}

// The caption of the boxes about configuration files.
using shell::kConfigCaption;

// A menu item's text with its access letter at the start of word, the text shown unchanged.
QString withAccessLetter(QString text, const QString& word) {
  const qsizetype at = text.indexOf(word);
  if (at >= 0) text.insert(at, QLatin1Char('&'));
  return text;
}

// The one configuration file a drag carries, if it carries exactly that.
std::optional<QString> droppedConfiguration(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  const QString path = url.toLocalFile();
  if (QFileInfo(path).suffix().compare(QLatin1String(kConfigSuffix), Qt::CaseInsensitive) != 0)
    return std::nullopt;
  return path;
}

}  // namespace

AppWindow::AppWindow(shell::MainForm& form, QWidget* parent)
    : QMainWindow(parent),
      form_(form),
      // The window is made before anything is opened or typed: what the form holds now is how
      // the program starts.
      defaults_(shell::captureConfiguration(form)),
      history_(std::make_unique<shell::FormHistory>(form)) {
  setObjectName("appWindow");
  client_ = new MainWindow(form, this);
  // Without a border the scroll area adds nothing around the client area while it fits.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("clientScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(client_);
  // The tolerance panel stands beside the scrolled client area, which it never resizes.
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(scroll_);
  panel_ = new TolerancePanel(form, central);
  panel_->hide();
  row->addWidget(panel_);
  setCentralWidget(central);
  updateTitle();
  setWindowIcon(client_->windowIcon());
  setPalette(lightPalette());
  setAcceptDrops(true);
  buildMenus();
  rebuildRecentMenu();
  watchInputs();
  panel_->onSettingsChanged = [this] { updateModified(); };
  saved_ = shell::captureConfiguration(form_);
  // A tooltip is asked of the core when it is about to show, so it follows the form as it is.
  for (const shell::Control* control : form_.controls()) {
    if (QWidget* view = client_->view(control->name())) view->installEventFilter(this);
  }
  // The client area is fixed, so the frame is too: menu bar above, nothing below.
  const bool panelShown = settings().value(QLatin1String(kPanelKey), false).toBool();
  {
    const QSignalBlocker quiet(showPanel_);
    showPanel_->setChecked(panelShown);
  }
  showTolerancePanel(panelShown);

  form.mainWindow().showRequested = [this] { showCentred(); };
  if (form.mainWindow().shown()) showCentred();
}

AppWindow::~AppWindow() {
  form_.mainWindow().showRequested = nullptr;
  history_->changed = nullptr;
}

void AppWindow::buildMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&Файл"));
  newConfig_ = fileMenu_->addAction(QStringLiteral("&Новая конфигурация"));
  newConfig_->setShortcuts(keysFor(QKeySequence::New, Qt::CTRL | Qt::Key_N));
  connect(newConfig_, &QAction::triggered, this, [this] { newConfiguration(); });
  openConfig_ = fileMenu_->addAction(QStringLiteral("&Открыть конфигурацию…"));
  openConfig_->setShortcut(QKeySequence::Open);
  connect(openConfig_, &QAction::triggered, this, [this] { openChosen(); });
  saveConfig_ = fileMenu_->addAction(QStringLiteral("&Сохранить конфигурацию"));
  saveConfig_->setShortcut(QKeySequence::Save);
  connect(saveConfig_, &QAction::triggered, this, [this] { save(); });
  saveConfigAs_ = fileMenu_->addAction(QStringLiteral("Сохранить конфигурацию &как…"));
  saveConfigAs_->setShortcuts(keysFor(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(saveConfigAs_, &QAction::triggered, this, [this] { saveAs(); });
  fileMenu_->addSeparator();
  // The buttons' own captions: the menu item does exactly what the button does.
  saveSource_ = fileMenu_->addAction(withAccessLetter(
      fromCp1251(form_.saveSourceButton().caption()) + "…", QStringLiteral("исходный")));
  connect(saveSource_, &QAction::triggered, this, [this] { clickButton("saveSourceButton"); });
  saveHex_ = fileMenu_->addAction(withAccessLetter(
      fromCp1251(form_.saveHexButton().caption()) + "…", QStringLiteral("прошивки")));
  connect(saveHex_, &QAction::triggered, this, [this] { clickButton("saveHexButton"); });
  fileInsertionPoint_ = fileMenu_->addSeparator();
  recentEnd_ = fileMenu_->addSeparator();
  quit_ = fileMenu_->addAction(QStringLiteral("В&ыход"));
  quit_->setShortcuts(keysFor(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
  quit_->setMenuRole(QAction::QuitRole);
  connect(quit_, &QAction::triggered, this, &QWidget::close);

  editMenu_ = menuBar()->addMenu(QStringLiteral("&Правка"));
  buildEditHistoryMenu();
  // Ctrl+C stays with the fields and the source text.
  copyHex_ = editMenu_->addAction(QStringLiteral("&Копировать HEX код"));
  copyHex_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(copyHex_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(hexText()); });
  copySource_ = editMenu_->addAction(QStringLiteral("Копировать &исходный код"));
  copySource_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
  connect(copySource_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(sourceText()); });
  buildPlotMenu();

  viewMenu_ = menuBar()->addMenu(QStringLiteral("&Вид"));
  showPanel_ = viewMenu_->addAction(QStringLiteral("&Допуски и предупреждения"));
  showPanel_->setCheckable(true);
  connect(showPanel_, &QAction::toggled, this, [this](bool shown) {
    settings().setValue(QLatin1String(kPanelKey), shown);
    showTolerancePanel(shown);
  });

  helpMenu_ = menuBar()->addMenu(QStringLiteral("&Справка"));
  about_ = helpMenu_->addAction(QStringLiteral("&О программе"));
  about_->setMenuRole(QAction::AboutRole);
  connect(about_, &QAction::triggered, this, [this] {
    form_.platform().messageBox(front::aboutCaption(), front::aboutText(toolkitLine()));
  });
}

void AppWindow::buildEditHistoryMenu() {
  // A focused field takes these keys first (ShortcutOverride) for undoing its own typing; the
  // items undo whole edits of every input.
  undo_ = editMenu_->addAction(QStringLiteral("&Отменить"));
  undo_->setShortcuts(keysFor(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
  connect(undo_, &QAction::triggered, this, [this] { history_->undo(); });
  redo_ = editMenu_->addAction(QStringLiteral("&Повторить"));
  redo_->setShortcuts(keysFor(QKeySequence::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  connect(redo_, &QAction::triggered, this, [this] { history_->redo(); });
  editMenu_->addSeparator();
  history_->changed = [this] {
    updateUndoActions();
    // An undone filter change reaches the list through its model, not its activated signal.
    updateModified();
  };
  updateUndoActions();
}

void AppWindow::updateUndoActions() {
  undo_->setEnabled(history_->canUndo());
  redo_->setEnabled(history_->canRedo());
}

void AppWindow::buildPlotMenu() {
  editMenu_->addSeparator();
  copyPlot_ = editMenu_->addAction(QStringLiteral("Копировать &график"));
  connect(copyPlot_, &QAction::triggered, this, [this] {
    if (PlotWidget* shown = plot()) QGuiApplication::clipboard()->setImage(plotImage(*shown));
  });
  savePlot_ = editMenu_->addAction(QStringLiteral("Сохранить г&рафик…"));
  connect(savePlot_, &QAction::triggered, this, [this] { savePlotChosen(); });
  if (PlotWidget* shown = plot()) {
    shown->setContextMenuPolicy(Qt::ActionsContextMenu);
    shown->addAction(copyPlot_);
    shown->addAction(savePlot_);
  }
}

PlotWidget* AppWindow::plot() const {
  return dynamic_cast<PlotWidget*>(client_->view(nameOf(shell::control::thresholdPlot)));
}

void AppWindow::savePlotChosen() {
  auto* platform = dynamic_cast<QtPlatform*>(&form_.platform());
  if (platform == nullptr) return;
  const SaveDialogSetup setup{savePlot_->iconText().remove(QStringLiteral("…")),
                              QDir::currentPath(),
                              QStringLiteral("plot.png"),
                              QString::fromUtf8(kPlotImageFilter),
                              this,
                              true};
  const auto path = platform->saveFileDialog(setup);
  if (!path) return;
  QString named = *path;
  if (QFileInfo(named).suffix().isEmpty()) named += QStringLiteral(".png");
  savePlotFile(named);
}

bool AppWindow::savePlotFile(const QString& path) {
  PlotWidget* shown = plot();
  if (shown == nullptr) return false;
  const auto fault = writePlotFile(*shown, path);
  if (!fault) return true;
  const QString caption = savePlot_->iconText().remove(QStringLiteral("…"));
  const QString text = QStringLiteral("График не сохранён в файл %1:\n%2")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                QString::fromUtf8(io::russianReason(*fault)));
  showBox(caption, text);
  return false;
}

void AppWindow::newConfiguration() {
  if (!mayLeaveConfiguration()) return;
  {
    const auto step = history_->oneStep();
    shell::applyConfiguration(form_, defaults_);
  }
  saved_ = defaults_;
  file_.clear();
  updateTitle();
  // Without a file nothing counts as unsaved, as at start-up.
  setWindowModified(false);
  panel_->showSettings();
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

std::string AppWindow::toolkitLine() {
  return std::string("Qt ") + qVersion();
}

std::optional<QString> AppWindow::askFile(bool save, const QString& suggested) {
  if (fileDialogHook) return fileDialogHook(save, suggested);
  QFileDialog dialog(this,
                     (save ? saveConfigAs_ : openConfig_)->iconText().remove(QStringLiteral("…")),
                     QFileInfo(suggested).absolutePath(), fileFilter());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QLatin1String(kConfigSuffix));
  if (save) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void AppWindow::showProblem(const QString& text) {
  if (problemHook) {
    problemHook(text);
    return;
  }
  showBox(QString::fromUtf8(kConfigCaption), text);
}

void AppWindow::showBox(const QString& caption, const QString& text) {
  // The window program's platform shows every box alike (room for the caption, its hooks); a
  // window over another platform (tests) still gets the same kind of box.
  if (auto* platform = dynamic_cast<QtPlatform*>(&form_.platform()))
    platform->showBox(caption, text);
  else
    makeMessageBox(caption, text, this)->exec();
}

void AppWindow::openChosen() {
  if (!mayLeaveConfiguration()) return;
  const QString folder = file_.isEmpty() ? QDir::currentPath() : QFileInfo(file_).absolutePath();
  if (const auto path = askFile(false, folder + QLatin1Char('/'))) openConfigurationFile(*path);
}

bool AppWindow::openConfigurationFile(const QString& path) {
  std::optional<ConfigProblem> problem;
  {
    const auto step = history_->oneStep();
    problem = openConfiguration(io::pathBytes(path), form_);
  }
  const bool opened = settle(problem, path);
  if (opened) panel_->showSettings();
  return opened;
}

bool AppWindow::settle(const std::optional<ConfigProblem>& problem, const QString& path) {
  if (problem) {
    showProblem(io::fileNameFromBytes(problem->message));
    return false;
  }
  saved_ = shell::captureConfiguration(form_);
  setCurrentFile(path);
  return true;
}

bool AppWindow::save() {
  if (file_.isEmpty()) return saveAs();
  return saveConfigurationFile(file_);
}

bool AppWindow::saveAs() {
  const QString suggested =
      file_.isEmpty()
          ? QDir::current().absoluteFilePath(QStringLiteral("board.%1").arg(kConfigSuffix))
          : file_;
  auto path = askFile(true, suggested);
  if (!path || path->isEmpty()) return false;
  if (QFileInfo(*path).suffix().isEmpty()) *path += QLatin1Char('.') + QLatin1String(kConfigSuffix);
  return saveConfigurationFile(*path);
}

bool AppWindow::saveConfigurationFile(const QString& path) {
  if (!saveAnyway(path)) return false;
  return settle(saveConfiguration(io::pathBytes(path), form_), path);
}

bool AppWindow::saveAnyway(const QString& path) {
  // The file keeps the text as shown; opened again, the field reads differently from now.
  const auto question = shell::saveIncompleteQuestion(
      form_, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString());
  if (!question) return true;
  const QString caption = QString::fromUtf8(kConfigCaption);
  const QString text = QString::fromStdString(*question);
  if (auto* platform = dynamic_cast<QtPlatform*>(&form_.platform()))
    return platform->question(caption, text);
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void AppWindow::setCurrentFile(const QString& path) {
  file_ = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  rememberRecent(file_);
  updateTitle();
}

void AppWindow::updateTitle() {
  const std::string name =
      file_.isEmpty() ? std::string() : QFileInfo(file_).fileName().toStdString();
  setWindowTitle(QString::fromStdString(
      front::frameTitle(form_.mainWindow().caption(), name, front::kQtModifiedPlaceholder)));
  updateModified();
}

void AppWindow::updateModified() {
  if (file_.isEmpty()) return;
  setWindowModified(shell::captureConfiguration(form_) != saved_);
}

void AppWindow::watchInputs() {
  // Views redraw on every change of their model, typed or computed.
  for (const auto field : shell::kConfigFields) {
    if (auto* edit = qobject_cast<QLineEdit*>(client_->view(nameOf(field))))
      connect(edit, &QLineEdit::textChanged, this, [this] { updateModified(); });
  }
  // The panel follows the fields it reads, typed (textChanged) or computed and opened
  // (textShown).
  std::vector<std::string> followed = {"vrefField", "rUpperField", "rLowerField"};
  for (int led = 1; led <= kLeds; ++led) followed.push_back("codeField" + std::to_string(led));
  for (const auto& name : followed)
    if (auto* field = dynamic_cast<FieldView*>(client_->view(name))) {
      field->textShown = [this] { panel_->scheduleRefresh(); };
      connect(field, &QLineEdit::textChanged, this, [this] { panel_->scheduleRefresh(); });
    }
  // The list hands a choice to its model on activated, connected when the list was made and so
  // run before this; its index changes earlier, while the model still holds the old item.
  if (auto* combo = qobject_cast<QComboBox*>(client_->view(nameOf(shell::kConfigFilter))))
    connect(combo, &QComboBox::activated, this, [this] { updateModified(); });
}

bool AppWindow::mayLeaveConfiguration() {
  if (!isWindowModified()) return true;
  switch (askSaveChanges()) {
    case SaveChoice::Save:
      return save();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
  }
  return false;
}

SaveChoice AppWindow::askSaveChanges() {
  const QString text = QString::fromStdString(shell::messageText(
      shell::Message::ConfigModified, {QDir::toNativeSeparators(file_).toStdString()}));
  if (saveChangesHook) return saveChangesHook(text);
  if (auto* platform = dynamic_cast<QtPlatform*>(&form_.platform()))
    return platform->askSaveChanges(QString::fromUtf8(kConfigCaption), text);
  const auto box = makeSaveChangesBox(QString::fromUtf8(kConfigCaption), text, this);
  box->exec();
  return saveChoiceOf(*box);
}

void AppWindow::closeEvent(QCloseEvent* event) {
  if (!mayLeaveConfiguration()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

QStringList AppWindow::recentFiles() const {
  return settings().value(QLatin1String(kRecentKey)).toStringList();
}

void AppWindow::rememberRecent(const QString& path) {
  QStringList files = recentFiles();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  settings().setValue(QLatin1String(kRecentKey), files);
  rebuildRecentMenu();
}

void AppWindow::forgetRecent(const QString& path) {
  QStringList files = recentFiles();
  files.removeAll(path);
  settings().setValue(QLatin1String(kRecentKey), files);
  rebuildRecentMenu();
}

void AppWindow::openRecent(QString path) {
  if (!mayLeaveConfiguration()) return;
  // A file that is gone stays gone; a file that is only broken may be mended, so it stays listed.
  if (!openConfigurationFile(path) && !QFileInfo::exists(path)) forgetRecent(path);
}

void AppWindow::rebuildRecentMenu() {
  qDeleteAll(recentActions_);
  recentActions_.clear();
  const QStringList files = recentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // The number is the item's access letter; an '&' of the name is shown as itself.
    const QString name = QFileInfo(path).fileName().replace('&', "&&");
    auto* action = new QAction(
        QLatin1Char('&') + QString::fromStdString(front::recentItemText(i, name.toStdString())),
        this);
    action->setToolTip(QDir::toNativeSeparators(path));
    action->setStatusTip(QDir::toNativeSeparators(path));
    connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
    fileMenu_->insertAction(recentEnd_, action);
    recentActions_ << action;
  }
  recentEnd_->setVisible(!files.isEmpty());
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    if (auto* view = qobject_cast<QWidget*>(watched)) {
      const std::string tip =
          front::toolTip(form_, view->objectName().toStdString(), showPanel_->isChecked());
      if (!tip.empty()) view->setToolTip(fromCp1251(tip));
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void AppWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (droppedConfiguration(event->mimeData())) event->acceptProposedAction();
}

void AppWindow::dropEvent(QDropEvent* event) {
  if (const auto path = droppedConfiguration(event->mimeData())) {
    event->acceptProposedAction();
    if (mayLeaveConfiguration()) openConfigurationFile(*path);
  }
}

void AppWindow::showTolerancePanel(bool shown) {
  panel_->setVisible(shown);
  // Shown, the frame stays where it is and only fits the screen again.
  if (isVisible())
    fitToScreen();
  else
    fitInto(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void AppWindow::fitInto(const QSize& full) {
  // The panel keeps its width; the client area scrolls in what is left.
  const int beside = panel_->isVisibleTo(this) ? panel_->minimumWidth() : 0;
  const QSize room(full.width() - beside, full.height());
  const QSize client = client_->size();
  const int bar = menuBar()->sizeHint().height();
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  // A scroll bar for one direction takes room from the other, which may then need one too.
  bool vertical = false;
  bool horizontal = false;
  for (int pass = 0; pass < 2; ++pass) {
    vertical = bar + client.height() + (horizontal ? extent : 0) > room.height();
    horizontal = client.width() + (vertical ? extent : 0) > room.width();
  }
  const QSize whole(client.width() + (vertical ? extent : 0),
                    bar + client.height() + (horizontal ? extent : 0));
  setFixedSize(whole.boundedTo(room) + QSize(beside, 0));
}

void AppWindow::showCentred() {
  fitToScreen();
  placeOnScreen(*this, form_.mainWindow());
  show();
  if (QWidget* first = client_->view("uinField1")) first->setFocus(Qt::OtherFocusReason);
}

void AppWindow::fitToScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The window manager's border, as placing takes it: the outer size's margins.
    const shell::Size outer = form_.mainWindow().outerSize();
    const shell::Size client = form_.mainWindow().clientSize();
    fitInto(screen->availableGeometry().size() -
            QSize(outer.width - client.width, outer.height - client.height));
  }
}

}  // namespace ledcalc::gui
