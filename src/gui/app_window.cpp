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
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "front/accessible.h"
#include "front/actions.h"
#include "front/recent.h"
#include "front/title.h"
#include "front/tooltips.h"
#include "gui/app.h"
#include "gui/plot_image.h"
#include "gui/qt_platform.h"
#include "gui/views.h"
#include "io/codec.h"
#include "io/config_file.h"
#include "io/file_name.h"
#include "shell/entry.h"
#include "shell/messages.h"
#include "text/language.h"

namespace ledcalc::gui {

using io::ConfigProblem;
using io::fromCp1251;
using io::openConfiguration;
using io::saveConfiguration;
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

// What the window lends a command the core carries out: its form, Qt's clipboard, Qt's name.
class WindowHost final : public front::CommandHost {
 public:
  explicit WindowHost(shell::MainForm& form) : form_(form) {}
  shell::MainForm& form() override { return form_; }
  void copyLines(const std::vector<std::string>& lines) override {
    QStringList shown;
    for (const std::string& line : lines) shown << QString::fromStdString(line);
    QGuiApplication::clipboard()->setText(platformLines(shown));
  }
  std::string toolkitLine() override { return std::string("Qt ") + qVersion(); }

 private:
  shell::MainForm& form_;
};

// Qt's standard key of each front::StandardKey, in its order.
constexpr QKeySequence::StandardKey kQtKeys[] = {
    QKeySequence::UnknownKey, QKeySequence::New,  QKeySequence::Open, QKeySequence::Save,
    QKeySequence::SaveAs,     QKeySequence::Quit, QKeySequence::Undo, QKeySequence::Redo,
};
static_assert(std::size(kQtKeys) == static_cast<std::size_t>(front::StandardKey::Redo) + 1);

constexpr char kRecentKey[] = "recentConfigurations";
constexpr char kPanelKey[] = "tolerancePanelShown";
constexpr char kLanguageKey[] = "language";

QSettings settings() {
  return QSettings(QSettings::UserScope, QStringLiteral("ledcalc"), QStringLiteral("ledcalc"));
}

QString fileFilter() {
  return nameFilter(
      {{text::Text::FileKindConfig, QStringLiteral("*.") + QLatin1String(kConfigSuffix)},
       allFiles()});
}

// The caption of the boxes about configuration files.
using shell::kConfigCaption;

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

// A command's keys: the desktop's own binding where the command has one (some platforms bind
// none to SaveAs or Quit: Windows, the offscreen platform; the table's key stands in there),
// else the table's keys.
QList<QKeySequence> commandKeys(const front::MenuRow& row) {
  const auto portable = [](std::string_view key) {
    return QKeySequence(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
                        QKeySequence::PortableText);
  };
  QList<QKeySequence> keys;
  if (row.standard == front::StandardKey::None) {
    for (const std::string_view key : row.keys)
      if (!key.empty()) keys << portable(key);
    return keys;
  }
  keys = QKeySequence::keyBindings(kQtKeys[static_cast<std::size_t>(row.standard)]);
  if (!row.allBindings && !keys.isEmpty()) keys = {keys.front()};
  if (keys.isEmpty() && !row.fallback.empty()) keys << portable(row.fallback);
  return keys;
}

std::optional<text::Language> rememberedLanguage() {
  const QVariant kept = settings().value(QLatin1String(kLanguageKey));
  if (!kept.isValid()) return std::nullopt;
  return text::languageOfCode(kept.toString().toStdString());
}

QString commandText(const front::MenuRow& row) {
  return fromCp1251(front::markedText(row));
}

QString commandText(const front::MenuTitle& title) {
  return fromCp1251(front::markedText(title));
}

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
  panelRow_ = row;
  setCentralWidget(central);
  updateTitle();
  setWindowIcon(client_->windowIcon());
  setPalette(lightPalette());
  setAcceptDrops(true);
  buildMenus();
  rebuildRecentMenu();
  watchInputs();
  saved_ = shell::captureConfiguration(form_);
  // A tooltip is asked of the core when it is about to show, so it follows the form as it is.
  for (const shell::Control* control : form_.controls()) {
    if (QWidget* view = client_->view(control->name())) view->installEventFilter(this);
  }
  // The client area is fixed, so the frame is too: menu bar above, nothing below.
  const bool panelShown = settings().value(QLatin1String(kPanelKey), false).toBool();
  {
    const QSignalBlocker quiet(tolerancePanelAction());
    tolerancePanelAction()->setChecked(panelShown);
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
  menuBar()->setAccessibleName(QString::fromStdString(front::paneName(front::Pane::MenuBar)));
  for (const front::MenuTitle& title : front::kMenuTitles)
    menus_[static_cast<std::size_t>(title.menu)] = menuBar()->addMenu(commandText(title));
  using front::Command;
  // The window's own commands; the firmware and design items come from their own files.
  const std::pair<Command, std::function<void()>> handlers[] = {
      {Command::New, [this] { newConfiguration(); }},
      {Command::Open, [this] { openChosen(); }},
      {Command::Save, [this] { save(); }},
      {Command::SaveAs, [this] { saveAs(); }},
      {Command::Quit, [this] { close(); }},
      {Command::Undo, [this] { history_->undo(); }},
      {Command::Redo, [this] { history_->redo(); }},
      {Command::CopySource, [this] { QGuiApplication::clipboard()->setText(sourceText()); }},
      {Command::CopyPlot,
       [this] {
         if (PlotWidget* shown = plot()) QGuiApplication::clipboard()->setImage(plotImage(*shown));
       }},
      {Command::SavePlot, [this] { savePlotChosen(); }},
      {Command::TolerancePanel,
       [this] {
         const bool shown = tolerancePanelAction()->isChecked();
         settings().setValue(QLatin1String(kPanelKey), shown);
         showTolerancePanel(shown);
         refreshCommands();
       }},
      {Command::Russian, [this] { chooseLanguage(text::Language::Russian); }},
      {Command::English, [this] { chooseLanguage(text::Language::English); }},
  };
  for (std::size_t i = 0; i < std::size(front::kMenuRows); ++i) {
    const front::MenuRow& row = front::kMenuRows[i];
    if (row.kind == front::RowKind::RecentFiles) {
      // The recent files go between the separator before them and the one after, which the
      // item after them brings.
      place(i, nullptr);
      fileInsertionPoint_ = rows_[i - 1];
      continue;
    }
    if (row.kind != front::RowKind::Item) continue;
    const auto own =
        std::ranges::find(handlers, row.command, &std::pair<Command, std::function<void()>>::first);
    // An item that does what a button does clicks the button, question and all.
    if (own != std::end(handlers))
      addCommand(row.command, own->second);
    else if (!row.button.empty())
      addCommand(row.command,
                 [this, name = std::string(row.button)] { clickButton(name.c_str()); });
    // One the core carries out whole lends it the form, the clipboard and Qt's name.
    else if (front::carriedInCore(row.command))
      addCommand(row.command, [this, command = row.command] {
        WindowHost host(form_);
        front::run(command, host);
      });
  }
  recentEnd_ = rows_[static_cast<std::size_t>(
      std::ranges::find(front::kMenuRows, front::RowKind::RecentFiles, &front::MenuRow::kind) -
      std::begin(front::kMenuRows) + 1)];
  quitAction()->setMenuRole(QAction::QuitRole);
  aboutAction()->setMenuRole(QAction::AboutRole);
  history_->changed = [this] {
    refreshCommands();
    // An undone filter change reaches the list through its model, not its activated signal.
    updateModified();
  };
  refreshCommands();
}

void AppWindow::chooseLanguage(text::Language language) {
  settings().setValue(QLatin1String(kLanguageKey), QString::fromLatin1(text::codeOf(language)));
  if (language != text::language()) {
    text::setLanguage(language);
    setQtTexts(language);
    form_.relabel();
    client_->setWindowTitle(windowTitleFor(form_.mainWindow()));
    for (const shell::Control* control : form_.controls()) {
      const std::string tip = front::fixedTip(control->name());
      QWidget* view = client_->view(control->name());
      if (!tip.empty() && view != nullptr) view->setToolTip(fromCp1251(tip));
    }
    updateTitle();
    relabelMenus();
    if (panel_ != nullptr) panel_->relabel();
    // What a screen reader is told follows the language too.
    nameForScreenReaders(*client_);
    menuBar()->setAccessibleName(QString::fromStdString(front::paneName(front::Pane::MenuBar)));
  }
  // Choosing the item in force again only takes its mark away: the rules put it back.
  refreshCommands();
}

void AppWindow::relabelMenus() {
  for (const front::MenuTitle& title : front::kMenuTitles)
    menu(title.menu)->setTitle(commandText(title));
  for (const front::MenuRow& row : front::kMenuRows)
    if (row.kind == front::RowKind::Item)
      if (QAction* made = action(row.command)) made->setText(commandText(row));
}

QAction* AppWindow::addCommand(front::Command command, std::function<void()> handler) {
  const front::MenuRow& row = front::rowOf(command);
  auto* made = new QAction(commandText(row), this);
  made->setShortcuts(commandKeys(row));
  made->setCheckable(row.checkable);
  if (row.checkable)
    connect(made, &QAction::toggled, this, [handler] { handler(); });
  else
    connect(made, &QAction::triggered, this, [handler] { handler(); });
  actions_[static_cast<std::size_t>(command)] = made;
  place(static_cast<std::size_t>(&row - std::begin(front::kMenuRows)), made);
  if (row.inPlotMenu) {
    if (PlotWidget* shown = plot()) {
      shown->setContextMenuPolicy(Qt::ActionsContextMenu);
      shown->addAction(made);
    }
  }
  refreshCommands();
  return made;
}

void AppWindow::place(std::size_t index, QAction* made) {
  const front::Menu which = front::kMenuRows[index].menu;
  const auto inMenu = [which](std::size_t i) {
    return i < std::size(front::kMenuRows) && front::kMenuRows[i].menu == which;
  };
  if (front::kMenuRows[index].kind == front::RowKind::Separator) {
    rows_[index] = made;
    menu(which)->insertAction(nextMade(index), made);
    return;
  }
  // Back over the rows not made to the one that opens this group.
  std::size_t first = index;
  while (first > 0 && inMenu(first - 1) && rows_[first - 1] == nullptr &&
         front::kMenuRows[first - 1].kind != front::RowKind::Separator)
    --first;
  const bool opensGroup = first > 0 && inMenu(first - 1) &&
                          front::kMenuRows[first - 1].kind == front::RowKind::Separator &&
                          rows_[first - 1] == nullptr;
  bool anythingBefore = false;
  for (std::size_t i = first; i-- > 0 && inMenu(i);) anythingBefore = anythingBefore || rows_[i];
  if (opensGroup && anythingBefore) {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    place(first - 1, separator);
  }
  rows_[index] = made;
  if (made != nullptr) menu(which)->insertAction(nextMade(index), made);
}

QAction* AppWindow::nextMade(std::size_t index) const {
  const front::Menu which = front::kMenuRows[index].menu;
  for (std::size_t i = index + 1;
       i < std::size(front::kMenuRows) && front::kMenuRows[i].menu == which; ++i)
    if (rows_[i] != nullptr) return rows_[i];
  return nullptr;
}

void AppWindow::refreshCommands() {
  const QAction* again = action(front::Command::WriteFirmwareAgain);
  const front::CommandState state{.canUndo = history_->canUndo(),
                                  .canRedo = history_->canRedo(),
                                  .lastWriteExists = again != nullptr && again->data().isValid(),
                                  .panelShown = panel_ != nullptr && !panel_->isHidden()};
  for (const front::MenuRow& row : front::kMenuRows) {
    if (row.kind != front::RowKind::Item) continue;
    QAction* made = action(row.command);
    if (made == nullptr) continue;
    made->setEnabled(front::isEnabled(row, state));
    if (row.checkable && made->isChecked() != front::isChecked(row, state)) {
      const QSignalBlocker quiet(made);
      made->setChecked(front::isChecked(row, state));
    }
  }
}

PlotWidget* AppWindow::plot() const {
  return dynamic_cast<PlotWidget*>(client_->view(nameOf(shell::control::thresholdPlot)));
}

void AppWindow::savePlotChosen() {
  auto* platform = dynamic_cast<QtPlatform*>(&form_.platform());
  if (platform == nullptr) return;
  const SaveDialogSetup setup{savePlotAction()->iconText().remove(QStringLiteral("…")),
                              QDir::currentPath(),
                              QStringLiteral("plot.png"),
                              plotImageFilter(),
                              this,
                              true};
  const auto path = platform->saveFileDialog(setup);
  if (!path) return;
  savePlotFile(*path);
}

bool AppWindow::savePlotFile(const QString& path) {
  PlotWidget* shown = plot();
  if (shown == nullptr) return false;
  const auto fault = writePlotFile(*shown, path);
  if (!fault) return true;
  const QString caption = savePlotAction()->iconText().remove(QStringLiteral("…"));
  const QString text = textOf(text::Text::PlotNotSaved)
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                QString::fromUtf8(io::reasonOf(*fault)));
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
  if (panel_ != nullptr) panel_->showSettings();
}

void AppWindow::addFileAction(QAction* action) {
  fileMenu()->insertAction(fileInsertionPoint_, action);
}

void AppWindow::clickButton(const char* name) {
  if (auto* button = qobject_cast<QPushButton*>(client_->view(name))) button->click();
}

QString AppWindow::sourceText() const {
  // What the source field shows, which may hold more than Windows-1251 can.
  const auto* memo = qobject_cast<QPlainTextEdit*>(client_->view("sourceMemo"));
  if (memo == nullptr) return {};
  return platformLines(memo->toPlainText().split(QLatin1Char('\n')));
}

std::optional<QString> AppWindow::askFile(bool save, const QString& suggested) {
  if (fileDialogHook) return fileDialogHook(save, suggested);
  QFileDialog dialog(
      this,
      (save ? saveConfigAsAction() : openConfigAction())->iconText().remove(QStringLiteral("…")),
      QFileInfo(suggested).absolutePath(), fileFilter());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A name to save gets its suffix in saveAs, where a name that exists keeps its own.
  if (!save) dialog.setDefaultSuffix(QLatin1String(kConfigSuffix));
  if (save) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void AppWindow::showProblem(const QString& text) {
  if (problemHook) {
    problemHook(text);
    return;
  }
  showBox(textOf(kConfigCaption), text);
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
  if (opened && panel_ != nullptr) panel_->showSettings();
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
  return saveConfigurationFile(withFilterSuffix(*path, fileFilter()));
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
  const QString caption = textOf(kConfigCaption);
  const QString text = QString::fromStdString(*question);
  if (auto* platform = dynamic_cast<QtPlatform*>(&form_.platform()))
    return platform->question(caption, text);
  return makeQuestionBox(caption, text, this)->exec() == QMessageBox::Yes;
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
      field->textShown = [this] {
        if (panel_ != nullptr) panel_->scheduleRefresh();
      };
      connect(field, &QLineEdit::textChanged, this, [this] {
        if (panel_ != nullptr) panel_->scheduleRefresh();
      });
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
    return platform->askSaveChanges(textOf(kConfigCaption), text);
  const auto box = makeSaveChangesBox(textOf(kConfigCaption), text, this);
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
    fileMenu()->insertAction(recentEnd_, action);
    recentActions_ << action;
  }
  recentEnd_->setVisible(!files.isEmpty());
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    if (auto* view = qobject_cast<QWidget*>(watched)) {
      const std::string tip = front::toolTip(form_, view->objectName().toStdString(),
                                             tolerancePanelAction()->isChecked());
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

TolerancePanel& AppWindow::tolerancePanel() {
  // Built when first asked for: most starts never show it, and it is the dearest part to build.
  if (panel_ == nullptr) {
    panel_ = new TolerancePanel(form_, panelRow_->parentWidget());
    panel_->hide();
    panelRow_->addWidget(panel_);
    panel_->onSettingsChanged = [this] { updateModified(); };
  }
  return *panel_;
}

void AppWindow::showTolerancePanel(bool shown) {
  if (shown || panel_ != nullptr) tolerancePanel().setVisible(shown);
  // Shown, the frame stays where it is and only fits the screen again.
  if (isVisible())
    fitToScreen();
  else
    fitInto(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void AppWindow::fitInto(const QSize& full) {
  // The panel keeps its width; the client area scrolls in what is left.
  const int beside = panel_ != nullptr && panel_->isVisibleTo(this) ? panel_->minimumWidth() : 0;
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
