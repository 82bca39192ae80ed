#include "gui/app_window.h"

#include <sys/stat.h>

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
#include <QKeyEvent>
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
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "front/accessible.h"
#include "front/actions.h"
#include "front/recent.h"
#include "front/title.h"
#include "front/tooltips.h"
#include "gui/app.h"
#include "gui/comparison_dialog.h"
#include "gui/plot_image.h"
#include "gui/qt_platform.h"
#include "gui/views.h"
#include "io/codec.h"
#include "io/file_name.h"
#include "io/file_writer.h"
#include "io/native_file.h"
#include "shell/config_format.h"
#include "shell/entry.h"
#include "shell/messages.h"
#include "text/language.h"

namespace ledcalc::gui {

using io::fromCp1251;
using shell::kConfigSuffix;

namespace {

// The line end goes between lines only: "a" and "b" become "a\r\nb" on Windows, and the last line
// gets none. An empty list gives an empty text.
QString platformLines(const QStringList& lines) {
#ifdef Q_OS_WIN
  const QString end = QStringLiteral("\r\n");
#else
  const QString end = QStringLiteral("\n");
#endif
  return lines.join(end);
}

// The items their own file adds (firmware_action.cpp, firmware_import.cpp), with the names the
// tests and scripts find them by.
bool firmwareItem(front::Command command) {
  using front::Command;
  return command == Command::WriteFirmware || command == Command::WriteFirmwareAgain ||
         command == Command::ImportFirmware;
}

constexpr char kRecentKey[] = "recentConfigurations";
constexpr char kPanelKey[] = "tolerancePanelShown";
constexpr char kLanguageKey[] = "language";

// QSettings can be neither copied nor moved. Returning it works only because the object is built
// directly in the caller, so the return must stay a single expression without a named local.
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
  // Exactly one local file with the configuration suffix in any letter case is accepted. Whether
  // it exists or can be read is found out only on opening.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  const QString path = url.toLocalFile();
  if (QFileInfo(path).suffix().compare(QLatin1String(kConfigSuffix), Qt::CaseInsensitive) != 0)
    return std::nullopt;
  return path;
}

// A file the session names by its bytes, as Qt names it.
QString qtName(const std::string& file) {
  return io::fileNameFromBytes(file);
}
QString nativeName(const std::string& file) {
  return QDir::toNativeSeparators(qtName(file));
}
// A path the user chose as the session's key for it: absolute, cleaned, the file system's bytes.
std::string fileKey(const QString& path) {
  return io::pathBytes(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

std::string noMemory() {
  return std::string(text::utf8(text::Text::ReadNoMemory));
}

// Each fault with the reason io words for it, in the language the user reads.
front::FileBytes readWhole(const std::string& path, std::size_t limit) {
  using K = front::ReadFault::Kind;
  try {
    const auto opened = io::openRegularFile(path);
    if (const auto* refused = std::get_if<io::ReadRefusal>(&opened)) {
      const std::string reason = refused->kind == io::ReadRefusal::Kind::Unreadable
                                     ? io::readErrorReason(refused->error)
                                     : io::readReason(*refused);
      switch (refused->kind) {
        case io::ReadRefusal::Kind::Missing:
          return {std::nullopt, {K::Missing, reason}};
        case io::ReadRefusal::Kind::Folder:
          return {std::nullopt, {K::Folder, reason}};
        case io::ReadRefusal::Kind::NotRegular:
          return {std::nullopt, {K::NotRegular, reason}};
        case io::ReadRefusal::Kind::Unreadable:
          return {std::nullopt, {K::Unreadable, reason}};
      }
    }
    auto read = io::readAndClose(std::get<int>(opened), limit);
    if (const int* error = std::get_if<int>(&read))
      return {std::nullopt, {K::Unreadable, io::readErrorReason(*error)}};
    return {std::get<std::string>(std::move(read)), {}};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, {K::Unreadable, noMemory()}};
  }
}

// F10 and a lone Alt (pressed and let go with nothing between) open the first menu wherever the
// focus is in the frame, as in the page; a menu already open or a dialog over the frame keeps
// its keys.
class MenuKeys final : public QObject {
 public:
  MenuKeys(QMainWindow& frame, std::function<void()> open)
      : QObject(&frame), frame_(frame), open_(std::move(open)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress ||
        (type == QEvent::WindowDeactivate && watched == &frame_))
      altAlone_ = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &frame_ || QApplication::activePopupWidget())
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (type == QEvent::KeyPress) {
      if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
        altAlone_ = (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
      }
      altAlone_ = false;
      if (key->key() == Qt::Key_F10 && plain) {
        open_();
        return true;
      }
      return false;
    }
    if (key->key() == Qt::Key_Alt && altAlone_ && !key->isAutoRepeat()) {
      altAlone_ = false;
      open_();
      return true;
    }
    return false;
  }

 private:
  QMainWindow& frame_;
  std::function<void()> open_;
  bool altAlone_ = false;
};

}  // namespace

// What the window lends the session: Qt's dialogs and boxes (through the window program's
// platform where there is one, so its hooks answer), files on disk through the one file writer,
// QSettings, the clipboard. Every answer is given before the call returns.
class AppWindow::Host final : public front::SessionHost {
 public:
  explicit Host(AppWindow& window) : window_(window) {}

  shell::MainForm& form() override { return window_.form_; }
  void copyLines(const std::vector<std::string>& lines) override {
    QStringList shown;
    for (const std::string& line : lines) shown << QString::fromStdString(line);
    QGuiApplication::clipboard()->setText(platformLines(shown));
  }
  std::string toolkitLine() override { return std::string("Qt ") + qVersion(); }

  std::string shownName(const std::string& file) override {
    return io::pathBytes(nativeName(file));
  }
  std::string titleName(const std::string& file) override {
    return QFileInfo(qtName(file)).fileName().toStdString();
  }

  void askOpenFile(front::FileKind kind, const std::string& suggested,
                   front::Then<std::optional<std::string>> then) override {
    if (kind == front::FileKind::Configuration) {
      const QString folder =
          suggested.empty() ? QDir::currentPath() : QFileInfo(qtName(suggested)).absolutePath();
      return then(keyOf(window_.askFile(FileDialog::Open, folder + QLatin1Char('/'))));
    }
    QtPlatform* platform = qtPlatform();
    if (platform == nullptr) return then(std::nullopt);
    const bool firmware = kind == front::FileKind::Firmware;
    const FileDialogSetup setup{
        textOf(firmware ? shell::kFirmwareCaption : shell::kImportCaption), QDir::currentPath(),
        QString(),
        firmware ? nameFilter({{text::Text::FileKindFirmware, QStringLiteral("*.hex")}, allFiles()})
                 : nameFilter({{text::Text::FileKindFirmware, QStringLiteral("*.hex")},
                               {text::Text::FileKindEepromText, QStringLiteral("*.txt")},
                               allFiles()}),
        platform->mainWindow()};
    then(keyOf(platform->openDialog(setup)));
  }
  void askSaveFile(front::FileKind, const std::string& suggested,
                   front::Then<std::optional<std::string>> then) override {
    const QString name =
        suggested.empty()
            ? QDir::current().absoluteFilePath(QStringLiteral("board.%1").arg(kConfigSuffix))
            : qtName(suggested);
    const auto chosen = window_.askFile(FileDialog::Save, name);
    if (!chosen || chosen->isEmpty()) return then(std::nullopt);
    // A name without a suffix gets the filter's; a name that exists keeps its own.
    then(fileKey(withFilterSuffix(*chosen, fileFilter())));
  }
  void readFile(const std::string& file, front::FileKind kind,
                front::Then<front::FileBytes> then) override {
    // One byte past the limit tells a configuration too big from one just at it.
    then(readWhole(file, kind == front::FileKind::Configuration
                             ? shell::kMaxConfigSize + 1
                             : std::numeric_limits<std::size_t>::max()));
  }
  void writeFile(const std::string& file, front::FileKind kind, const std::string& bytes,
                 front::Then<std::optional<std::string>> then) override {
    if (kind == front::FileKind::Configuration) {
      // Never in place: a save cut short there would leave a file that no longer opens.
      const WriteResult written = io::writeFileAtomicallyAt(file, bytes, false);
      return then(written.ok ? std::nullopt
                             : std::optional<std::string>(utf8FromCp1251(written.error)));
    }
    // No write in place: a failure half way would leave half a firmware.
    std::optional<std::string> failed;
    try {
      if (const auto fault = io::writeFile(file, bytes, false))
        failed = std::string(io::reasonOf(*fault));
    } catch (const std::bad_alloc&) {
      failed = noMemory();
    }
    then(failed);
  }
  void showBox(text::Text caption, const std::string& text, front::Then<> then) override {
    const QString shown = io::fileNameFromBytes(text);
    if (caption == shell::kConfigCaption && window_.problemHook)
      window_.problemHook(shown);
    else
      window_.showBox(textOf(caption), shown);
    then();
  }
  void ask(text::Text caption, const std::string& text, front::Then<bool> then) override {
    then(question(textOf(caption), io::fileNameFromBytes(text)));
  }
  void askLeave(text::Text caption, const std::string& text,
                front::Then<front::LeaveChoice> then) override {
    const QString shown = io::fileNameFromBytes(text);
    SaveChoice choice = SaveChoice::Cancel;
    if (window_.saveChangesHook) {
      choice = window_.saveChangesHook(shown);
    } else if (QtPlatform* platform = qtPlatform()) {
      choice = platform->askSaveChanges(textOf(caption), shown);
    } else {
      const auto box = makeSaveChangesBox(textOf(caption), shown, &window_);
      box->exec();
      choice = saveChoiceOf(*box);
    }
    then(choice == SaveChoice::Save      ? front::LeaveChoice::Save
         : choice == SaveChoice::Discard ? front::LeaveChoice::Discard
                                         : front::LeaveChoice::Cancel);
  }
  void confirmComparison(const front::ComparisonView& view, front::Then<bool> then) override {
    QtPlatform* platform = qtPlatform();
    if (platform == nullptr) return then(false);
    // The warning is its own question before the table.
    if (!view.warning.empty() &&
        !platform->question(textOf(view.caption), io::fileNameFromBytes(view.warning)))
      return then(false);
    const front::Button accept = view.kind == front::ComparisonKind::Write
                                     ? front::Button::ComparisonWrite
                                     : front::Button::ComparisonApply;
    then(platform->confirmComparison({textOf(view.caption), io::fileNameFromBytes(view.intro),
                                      view.columns, view.comparison,
                                      fromCp1251(front::buttonText(accept))}));
  }
  void keepRecent(const std::vector<std::string>& files) override {
    QStringList kept;
    for (const std::string& file : files) kept << qtName(file);
    settings().setValue(QLatin1String(kRecentKey), kept);
    window_.rebuildRecentMenu();
  }
  void keepLanguage(text::Language language) override {
    settings().setValue(QLatin1String(kLanguageKey), QString::fromLatin1(text::codeOf(language)));
  }
  void configurationReplaced() override {
    if (window_.panel_ != nullptr) window_.panel_->showSettings();
  }
  void stateChanged() override {
    window_.updateTitle();
    if (QAction* again = window_.action(front::Command::WriteFirmwareAgain)) {
      if (const auto& last = window_.session_->lastFirmware())
        again->setStatusTip(textOf(text::Text::WriteFirmwareTo).arg(nativeName(*last)));
    }
    window_.refreshCommands();
  }
  void relabel() override { window_.relabel(); }
  // The writer goes through a symbolic link to the file, as stat does.
  std::size_t otherNames(const std::string& file) override {
    struct stat old {};
    return ::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_nlink > 1
               ? static_cast<std::size_t>(old.st_nlink - 1)
               : 0;
  }
  void clickButton(const std::string& name) override {
    if (auto* button = qobject_cast<QPushButton*>(window_.client_->view(name))) button->click();
  }

 private:
  QtPlatform* qtPlatform() { return dynamic_cast<QtPlatform*>(&window_.form_.platform()); }
  static std::optional<std::string> keyOf(const std::optional<QString>& path) {
    if (!path) return std::nullopt;
    return fileKey(*path);
  }
  bool question(const QString& caption, const QString& text) {
    if (QtPlatform* platform = qtPlatform()) return platform->question(caption, text);
    return makeQuestionBox(caption, text, &window_)->exec() == QMessageBox::Yes;
  }

  AppWindow& window_;
};

// The table's keys alone, spelt out, so the window shows and takes what the page does whatever
// the desktop binds to its standard keys.
QList<QKeySequence> commandKeys(const front::MenuRow& row) {
  QList<QKeySequence> keys;
  for (const std::string_view key : row.keys)
    if (!key.empty())
      keys << QKeySequence(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
                           QKeySequence::PortableText);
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
      host_(std::make_unique<Host>(*this)),
      // The window is made before anything is opened or typed: what the form holds now is how
      // the program starts.
      session_(std::make_unique<front::Session>(form, *host_)) {
  {
    std::vector<std::string> recent;
    for (const QString& file : recentFiles()) recent.push_back(io::pathBytes(file));
    session_->restoreRecent(std::move(recent));
  }
  setObjectName("appWindow");
  client_ = new ClientArea(form, this);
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
  // A tooltip is asked of the core when it is about to show, so it follows the form as it is.
  for (const shell::Control* control : form_.controls()) {
    if (QWidget* view = client_->view(control->name())) view->installEventFilter(this);
  }
  // The client area is fixed, so the frame is too: menu bar above, nothing below.
  const bool panelShown = settings().value(QLatin1String(kPanelKey), false).toBool();
  {
    const QSignalBlocker quiet(action(front::Command::TolerancePanel));
    action(front::Command::TolerancePanel)->setChecked(panelShown);
  }
  showTolerancePanel(panelShown);

  qApp->installEventFilter(new MenuKeys(
      *this, [this] { menuBar()->setActiveAction(menu(front::Menu::File)->menuAction()); }));

  form.mainWindow().showRequested = [this] { showCentred(); };
  if (form.mainWindow().shown()) showCentred();
}

AppWindow::~AppWindow() {
  form_.mainWindow().showRequested = nullptr;
  session_->history().changed = nullptr;
}

void AppWindow::buildMenus() {
  menuBar()->setAccessibleName(QString::fromStdString(front::paneName(front::Pane::MenuBar)));
  for (const front::MenuTitle& title : front::kMenuTitles)
    menus_[static_cast<std::size_t>(title.menu)] = menuBar()->addMenu(commandText(title));
  using front::Command;
  // The window's own commands; the firmware and design items come from their own files.
  const std::pair<Command, std::function<void()>> handlers[] = {
      {Command::Quit, [this] { close(); }},
      {Command::CopySource, [this] { QGuiApplication::clipboard()->setText(sourceText()); }},
      {Command::CopyPlot,
       [this] {
         if (PlotWidget* shown = plot()) QGuiApplication::clipboard()->setImage(plotImage(*shown));
       }},
      {Command::SavePlot, [this] { savePlotChosen(); }},
      {Command::TolerancePanel,
       [this] {
         const bool shown = action(front::Command::TolerancePanel)->isChecked();
         settings().setValue(QLatin1String(kPanelKey), shown);
         showTolerancePanel(shown);
         refreshCommands();
       }},
  };
  for (std::size_t i = 0; i < std::size(front::kMenuRows); ++i) {
    const front::MenuRow& row = front::kMenuRows[i];
    if (row.kind == front::RowKind::RecentFiles) {
      // The recent files go between the separator before them and the one after, which the
      // item after them brings.
      place(i, nullptr);
      continue;
    }
    if (row.kind != front::RowKind::Item) continue;
    const auto own =
        std::ranges::find(handlers, row.command, &std::pair<Command, std::function<void()>>::first);
    // The rest the session runs; the firmware items come from their own file.
    if (own != std::end(handlers))
      addCommand(row.command, own->second);
    else if (front::Session::carries(row.command) && !firmwareItem(row.command))
      addCommand(row.command, [this, command = row.command] { session_->run(command); });
  }
  recentEnd_ = rows_[static_cast<std::size_t>(
      std::ranges::find(front::kMenuRows, front::RowKind::RecentFiles, &front::MenuRow::kind) -
      std::begin(front::kMenuRows) + 1)];
  action(front::Command::Quit)->setMenuRole(QAction::QuitRole);
  action(front::Command::About)->setMenuRole(QAction::AboutRole);
  session_->history().changed = [this] {
    refreshCommands();
    // An undone filter change reaches the list through its model, not its activated signal.
    updateModified();
  };
  refreshCommands();
}

void AppWindow::chooseLanguage(text::Language language) {
  session_->chooseLanguage(language);
}

void AppWindow::relabel() {
  setQtTexts(text::language());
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
  const front::CommandState state =
      session_->commandState(panel_ != nullptr && !panel_->isHidden());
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

// Gives nullptr when the view is missing or is of another type; callers check for that.
PlotWidget* AppWindow::plot() const {
  return dynamic_cast<PlotWidget*>(client_->view(nameOf(shell::control::thresholdPlot)));
}

void AppWindow::savePlotChosen() {
  auto* platform = dynamic_cast<QtPlatform*>(&form_.platform());
  if (platform == nullptr) return;
  const FileDialogSetup setup{
      action(front::Command::SavePlot)->iconText().remove(QStringLiteral("…")),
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
  const QString caption = action(front::Command::SavePlot)->iconText().remove(QStringLiteral("…"));
  const QString text = textOf(text::Text::PlotNotSaved)
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                QString::fromUtf8(io::reasonOf(*fault)));
  showBox(caption, text);
  return false;
}

void AppWindow::newConfiguration() {
  session_->newConfiguration();
}

QString AppWindow::sourceText() const {
  // What the source field shows, which may hold more than Windows-1251 can.
  const auto* memo = qobject_cast<QPlainTextEdit*>(client_->view("sourceMemo"));
  if (memo == nullptr) return {};
  // The field separates lines with a bare "\n" on every platform, so the text is split and joined
  // again with the platform's own line end.
  return platformLines(memo->toPlainText().split(QLatin1Char('\n')));
}

std::optional<QString> AppWindow::askFile(FileDialog kind, const QString& suggested) {
  if (fileDialogHook) return fileDialogHook(kind, suggested);
  const bool save = kind == FileDialog::Save;
  QFileDialog dialog(this,
                     action(save ? front::Command::SaveAs : front::Command::Open)
                         ->iconText()
                         .remove(QStringLiteral("…")),
                     QFileInfo(suggested).absolutePath(), fileFilter());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A name to save gets its suffix in saveAs, where a name that exists keeps its own.
  if (!save) dialog.setDefaultSuffix(QLatin1String(kConfigSuffix));
  if (save) dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void AppWindow::showBox(const QString& caption, const QString& text) {
  // The window program's platform shows every box alike (room for the caption, its hooks); a
  // window over another platform (tests) still gets the same kind of box.
  if (auto* platform = dynamic_cast<QtPlatform*>(&form_.platform()))
    platform->showBox(caption, text);
  else
    makeMessageBox(caption, text, this)->exec();
}

bool AppWindow::openConfigurationFile(const QString& path) {
  bool opened = false;
  session_->openFile(fileKey(path), [&opened](bool ok) { opened = ok; });
  return opened;
}

bool AppWindow::saveConfigurationFile(const QString& path) {
  bool saved = false;
  session_->saveTo(fileKey(path), [&saved](bool ok) { saved = ok; });
  return saved;
}

QString AppWindow::configurationFile() const {
  return qtName(session_->file());
}

void AppWindow::updateTitle() {
  setWindowTitle(QString::fromStdString(session_->title(front::kQtModifiedPlaceholder)));
  updateModified();
}

void AppWindow::updateModified() {
  setWindowModified(session_->modified());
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
  bool go = false;
  session_->mayLeave([&go](bool ok) { go = ok; });
  return go;
}

void AppWindow::closeEvent(QCloseEvent* event) {
  if (!mayLeaveConfiguration()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

QStringList AppWindow::recentFiles() const {
  // Read from the settings each time, so the window holds no copy that could go stale. A missing
  // entry gives an empty list.
  return settings().value(QLatin1String(kRecentKey)).toStringList();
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
    connect(action, &QAction::triggered, this,
            [this, path] { session_->openRecent(io::pathBytes(path)); });
    fileMenu()->insertAction(recentEnd_, action);
    recentActions_ << action;
  }
  recentEnd_->setVisible(!files.isEmpty());
}

std::optional<bool> AppWindow::fieldTakesUndoKey(const QLineEdit& edit,
                                                 const QKeyEvent& key) const {
  const QKeySequence pressed(key.keyCombination());
  const auto bound = [&](front::Command command) {
    const QAction* made = action(command);
    return made != nullptr && made->shortcuts().contains(pressed);
  };
  std::optional<std::size_t> input;
  for (std::size_t i = 0; i < shell::kConfigFields.size(); ++i)
    if (edit.objectName() == QLatin1String(nameOf(shell::kConfigFields[i]))) input = i;
  // The panel's and the source text's own editing keep their keys.
  if (!input) return std::nullopt;
  const bool undo = bound(front::Command::Undo);
  if (!undo && !bound(front::Command::Redo)) return std::nullopt;
  // The field's own typing only while it is the last change; its own redo only while the
  // history has nothing to redo, so the keys take back or bring again the last change seen.
  if (undo) return edit.isUndoAvailable() && history().typingInput() == input;
  return edit.isRedoAvailable() && !history().canRedo();
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (const auto own = edit ? fieldTakesUndoKey(*edit, *key) : std::nullopt) {
      if (event->type() == QEvent::ShortcutOverride) {
        // Not taken: the menu's item gets the key.
        event->setAccepted(*own);
        return true;
      }
      // A key of the table the line edit does not know as its own (Ctrl+Y here).
      if (*own && !key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo)) {
        if (action(front::Command::Undo)->shortcuts().contains(QKeySequence(key->keyCombination())))
          edit->undo();
        else
          edit->redo();
        return true;
      }
    }
  }
  if (event->type() == QEvent::ToolTip) {
    if (auto* view = qobject_cast<QWidget*>(watched)) {
      const std::string tip = front::toolTip(form_, view->objectName().toStdString(),
                                             action(front::Command::TolerancePanel)->isChecked());
      if (!tip.empty()) view->setToolTip(fromCp1251(tip));
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void AppWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers a drop only if the drag was accepted on entering, so anything else is turned away
  // here.
  if (droppedConfiguration(event->mimeData())) event->acceptProposedAction();
}

void AppWindow::dropEvent(QDropEvent* event) {
  if (const auto path = droppedConfiguration(event->mimeData())) {
    event->acceptProposedAction();
    const std::string file = fileKey(*path);
    session_->mayLeave([this, file](bool go) {
      if (go) session_->openFile(file);
    });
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
  // Fitting comes first, because placing the window needs its final size.
  fitToScreen();
  placeOnScreen(*this, form_.mainWindow());
  show();
  // With this focus reason a line edit does not select its text, as it would when reached with
  // Tab.
  if (QWidget* first = client_->view("uinField1")) first->setFocus(Qt::OtherFocusReason);
}

void AppWindow::fitToScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The window manager's border, as placing takes it: the outer size's margins.
    const shell::Size outer = form_.mainWindow().outerSize();
    const shell::Size client = form_.mainWindow().clientSize();
    // For an outer size of 816 by 639 around a client of 800 by 600, the border takes 16 and 39,
    // so a free area of 1920 by 1040 leaves 1904 by 1001. Without a screen the size stays as it
    // is.
    fitInto(screen->availableGeometry().size() -
            QSize(outer.width - client.width, outer.height - client.height));
  }
}

}  // namespace ledcalc::gui
