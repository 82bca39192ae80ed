/*
 * Shows the program's boxes and file dialogs and runs its one-shot timers, converting between
 * CP1251 byte strings and Qt text on the way. Methods that ask or tell the user something call a
 * hook if one is set and run the real Qt dialog otherwise. A file chosen through QtPlatform also
 * moves the process's current directory, where saveDialog() starts when a request names no folder.
 * Timers belong to one owner object and are counted, and callbacks given to afterPendingTimers()
 * wait until the count is zero.
 */
#include "gui/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QTimer>
#include <string_view>

#include "front/commands.h"
#include "gui/comparison_dialog.h"
#include "gui/views.h"
#include "io/codec.h"
#include "io/file_writer.h"

namespace ledcalc::gui {

using io::Cp1251Text;
using io::fromCp1251;
using io::toCp1251;
using io::writeFileAtomically;

namespace {

// The scheme's filter names as the dialogs show them; a name not listed is shown as it is.
struct FilterName {
  std::string_view scheme;
  text::Text shown;
};
constexpr FilterName kFilterNames[] = {{"All", text::Text::FileKindAll}};

QString shownFilterName(const QString& name) {
  // The comparison is exact: "All" is translated, while "all" or "Text" comes back unchanged.
  for (const FilterName& entry : kFilterNames) {
    if (name == QLatin1String(entry.scheme.data(), static_cast<qsizetype>(entry.scheme.size())))
      return textOf(entry.shown);
  }
  return name;
}

// The buttons of the question about unsaved changes, left to right as the platform orders them.
struct SaveChoiceButton {
  QMessageBox::StandardButton button;
  front::Button text;
  SaveChoice choice;
};
// The box is built from this table and its answer is read through it, so a button and its
// SaveChoice stay together.
constexpr SaveChoiceButton kSaveChoiceButtons[] = {
    {QMessageBox::Save, front::Button::SaveChangesSave, SaveChoice::Save},
    {QMessageBox::Discard, front::Button::SaveChangesDiscard, SaveChoice::Discard},
    {QMessageBox::Cancel, front::Button::SaveChangesCancel, SaveChoice::Cancel},
};

QString boxText(const std::string& bytes) {
  QString text = fromCp1251(bytes);
  // Qt breaks lines at a plain newline, so "a\r\nb" becomes "a\nb"; a carriage return standing
  // alone is kept.
  return text.replace(QStringLiteral("\r\n"), "\n");
}

std::optional<QString> runSaveDialog(const FileDialogSetup& setup) {
  QFileDialog dialog(setup.owner, setup.title, setup.folder, setup.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // False leaves the dialog's question about replacing an existing file switched on.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.selectFile(setup.fileName);
  // The dialog's own default suffix would be added to a name that exists too (a device such as
  // /dev/full): the suffix is added afterwards, by withFilterSuffix.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // Guards the front() calls below, which need at least one name.
  if (chosen.isEmpty()) return std::nullopt;
  if (!setup.suffixFromFilter) return chosen.front();
  // The filter the user picked in the dialog decides the suffix, which need not be the first one
  // offered.
  return withFilterSuffix(chosen.front(), dialog.selectedNameFilter());
}

std::optional<QString> runOpenDialog(const FileDialogSetup& setup) {
  QFileDialog dialog(setup.owner, setup.title, setup.folder, setup.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front();
}

// A dialog's answer as an absolute path; the next dialog opens where this one left off.
std::optional<QString> absoluteChoice(const std::optional<QString>& chosen) {
  // No answer and an empty name both count as cancelled, and the current directory stays as it
  // was.
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  const QFileInfo file(*chosen);
  QDir::setCurrent(file.absolutePath());
  return QDir::cleanPath(file.absoluteFilePath());
}

}  // namespace

QString filterSuffix(const QString& filter) {
  // The last bracket is taken, so the description may hold brackets too: "Images (web) (*.png
  // *.jpg)" gives the patterns "*.png *.jpg", then "*.png", then "png". A filter without brackets
  // is read as patterns only.
  const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
  const QString patterns = open < 0 ? filter : filter.mid(open + 1).section(QLatin1Char(')'), 0, 0);
  const QString first = patterns.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  // A bare "*" names no suffix and ends here.
  if (!first.startsWith(QStringLiteral("*."))) return {};
  const QString suffix = first.mid(2);
  // A pattern of its own ("*.h?ml") is no name to give.
  for (const QChar c : suffix)
    if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[')) return {};
  return suffix;
}

QString withFilterSuffix(const QString& path, const QString& filter) {
  const QFileInfo file(path);
  // A name with a dot anywhere or one that exists is kept as typed. isSymLink() adds links whose
  // target is gone, for which exists() is false.
  if (file.fileName().contains(QLatin1Char('.')) || file.exists() || file.isSymLink()) return path;
  // From a whole list of filters the first counts: "plot" with "PNG (*.png);;SVG (*.svg)" becomes
  // "plot.png".
  const QString suffix = filterSuffix(filter.section(QStringLiteral(";;"), 0, 0));
  return suffix.isEmpty() ? path : path + QLatin1Char('.') + suffix;
}

QString textOf(text::Text id) {
  const std::string_view utf8 = text::utf8(id);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString nameFilter(std::initializer_list<FileKind> kinds) {
  QStringList filters;
  for (const auto& [name, patterns] : kinds) filters << textOf(name) + " (" + patterns + ")";
  return filters.join(QStringLiteral(";;"));
}

FileKind allFiles() {
  return {text::Text::FileKindAll, QStringLiteral("*")};
}

QString qtNameFilter(const std::string& filter) {
  const QStringList parts =
      QString::fromLatin1(filter.data(), static_cast<qsizetype>(filter.size()))
          .split(QLatin1Char('|'));
  QStringList filters;
  // Names and patterns alternate, so "Text|*.txt;*.log" becomes "Text (*.txt *.log)". The bound i
  // + 1 drops a last name without a pattern, such as the empty part after a closing bar.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
#ifndef Q_OS_WIN
    // Outside Windows "*.*" would match only names containing a dot and hide the others.
    if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
#endif
    filters << shownFilterName(parts[i]) + " (" + pattern + ")";
  }
  return filters.join(QStringLiteral(";;"));
}

void keepTextPlain(QWidget& boxOrDialog) {
  // By default a label guesses whether its text is markup, and text with tags in it would be
  // rendered instead of shown. Only labels present at the time of the call are changed, at any
  // depth.
  for (QLabel* label : boxOrDialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& caption, const QString& text,
                                            QWidget* owner) {
  auto box =
      std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
  box->setTextFormat(Qt::PlainText);
  // A box sizes itself to its text; a short text with a longer caption would leave the caption
  // cut by the title bar. Title bars draw their caption bold.
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const int wanted = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarRoom;
  // The box's inner layout is Qt's own affair; if it is not a grid, the box simply goes without
  // the extra width.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    // A spacer of no height in a new last row, spanning all columns, forces the width without
    // showing.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

std::unique_ptr<QMessageBox> makeQuestionBox(const QString& caption, const QString& text,
                                             QWidget* owner) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, caption, text,
                                           QMessageBox::Yes | QMessageBox::No, owner);
  box->setTextFormat(Qt::PlainText);
  // Enter pressed without reading must not confirm.
  box->setDefaultButton(QMessageBox::No);
  return box;
}

std::unique_ptr<QMessageBox> makeSaveChangesBox(const QString& caption, const QString& text,
                                                QWidget* owner) {
  // Starting from the plain box keeps its plain text format and its room for the caption.
  auto box = makeMessageBox(caption, text, owner);
  box->setIcon(QMessageBox::Question);
  QMessageBox::StandardButtons buttons;
  for (const SaveChoiceButton& entry : kSaveChoiceButtons) buttons |= entry.button;
  // This replaces the Ok button and creates the three new ones, so it must precede button(), which
  // returns null for a button the box lacks.
  box->setStandardButtons(buttons);
  // Set here rather than left to Qt's translation, which may be missing or word them otherwise.
  for (const SaveChoiceButton& entry : kSaveChoiceButtons)
    box->button(entry.button)->setText(fromCp1251(front::buttonText(entry.text)));
  box->setDefaultButton(QMessageBox::Save);
  // Escape and closing the box by its title bar then count as Cancel.
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

SaveChoice saveChoiceOf(const QMessageBox& box) {
  for (const SaveChoiceButton& entry : kSaveChoiceButtons) {
    // clickedButton() is null before an answer and button() is null for a missing button; without
    // the first test two nulls would match and report a choice nobody made.
    if (box.clickedButton() != nullptr && box.clickedButton() == box.button(entry.button))
      return entry.choice;
  }
  return SaveChoice::Cancel;
}

QtPlatform::QtPlatform() : timers_(std::make_unique<QObject>()) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::messageBox(const std::string& caption, const std::string& text) {
  showBox(fromCp1251(caption), boxText(text));
}

void QtPlatform::showBox(const QString& qCaption, const QString& qText) {
  if (messageBoxHook) {
    messageBoxHook(qCaption, qText, mainWindow_);
    return;
  }
  makeMessageBox(qCaption, qText, mainWindow_)->exec();
}

std::optional<std::string> QtPlatform::saveDialog(const SaveDialogRequest& request) {
  // An empty folder or "." means the current directory; a relative one is resolved against it, and
  // an absolute one is kept.
  const QString folder = request.initialDir.empty() || request.initialDir == "."
                             ? QDir::currentPath()
                             : QDir::current().absoluteFilePath(fromCp1251(request.initialDir));
  const FileDialogSetup setup{fromCp1251(request.title), folder, fromCp1251(request.fileName),
                              qtNameFilter(request.filter), mainWindow_};
  const std::optional<QString> chosen = dialogHook ? dialogHook(setup) : runSaveDialog(setup);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  // A relative answer is resolved against the current directory, so this comes before setCurrent()
  // moves it.
  const Cp1251Text path = toCp1251(QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath()));
  // The caller gets the path as CP1251 bytes. A name with characters outside that code page would
  // come back altered and point to a different file, so the user is told and nothing is returned.
  if (!path.lossless) {
    messageBox(request.title, text::cp1251Of(text::Text::FileNameNotCp1251));
    return std::nullopt;
  }
  // The next dialog opens where this one left off.
  QDir::setCurrent(QFileInfo(*chosen).absolutePath());
  return path.bytes;
}

std::optional<QString> QtPlatform::saveFileDialog(const FileDialogSetup& setup) {
  if (!dialogHook) return absoluteChoice(runSaveDialog(setup));
  // A scripted answer is a name as typed, with the first filter chosen.
  std::optional<QString> chosen = dialogHook(setup);
  // runSaveDialog() adds the suffix itself; the hook bypasses it, so the same step is done here.
  if (chosen && setup.suffixFromFilter) chosen = withFilterSuffix(*chosen, setup.filter);
  return absoluteChoice(chosen);
}

std::optional<QString> QtPlatform::openDialog(const FileDialogSetup& setup) {
  return absoluteChoice(openDialogHook ? openDialogHook(setup) : runOpenDialog(setup));
}

bool QtPlatform::question(const QString& caption, const QString& text) {
  if (questionHook) return questionHook(caption, text, mainWindow_);
  // No and Escape both end as false; only Yes confirms.
  return makeQuestionBox(caption, text, mainWindow_)->exec() == QMessageBox::Yes;
}

bool QtPlatform::question(const std::string& caption, const std::string& text) {
  return question(fromCp1251(caption), boxText(text));
}

bool QtPlatform::confirmComparison(const ComparisonRequest& request) {
  if (comparisonHook) return comparisonHook(request, mainWindow_);
  ComparisonDialog dialog(request, mainWindow_);
  return dialog.exec() == QDialog::Accepted;
}

SaveChoice QtPlatform::askSaveChanges(const QString& caption, const QString& text) {
  if (saveChangesHook) return saveChangesHook(caption, text, mainWindow_);
  const auto box = makeSaveChangesBox(caption, text, mainWindow_);
  box->exec();
  return saveChoiceOf(*box);
}

WriteResult QtPlatform::writeFile(const std::string& path, const std::string& bytes) {
  return writeFileAtomically(path, bytes);
}

void QtPlatform::startTimer(int intervalMs, std::function<void()> onTick) {
  auto* timer = new QTimer(timers_.get());
  timer->setSingleShot(true);
  // Counted from the start of the wait, so a callback handed over before the timer fires is held
  // back.
  ++pending_;
  QObject::connect(timer, &QTimer::timeout, timer, [this, timer, tick = std::move(onTick)] {
    // The timer is still emitting its signal here, so its deletion is left to the event loop.
    timer->deleteLater();
    // A tick recalculates as an input does: the views show its end result once.
    if (tick) {
      const InputScope scope;
      tick();
    }
    // Lowered only after the tick, so a tick that starts another timer keeps the callbacks
    // waiting: the count goes from 1 to 2, then back to 1, and runWhenIdle() returns at once.
    --pending_;
    runWhenIdle();
  });
  timer->start(intervalMs);
}

void QtPlatform::cancelTimers() {
  // Replacing the owner deletes its child timers, so none of them fires any more. The waiting
  // callbacks are dropped without being run.
  timers_ = std::make_unique<QObject>();
  pending_ = 0;
  whenIdle_.clear();
}

void QtPlatform::afterPendingTimers(std::function<void()> then) {
  whenIdle_.push_back(std::move(then));
  // With no timer pending the callback runs before this call returns.
  runWhenIdle();
}

void QtPlatform::runWhenIdle() {
  if (pending_ > 0) return;
  // The list is moved out first, because a callback may call afterPendingTimers() and add to
  // whenIdle_, which would upset a loop running over it.
  auto ready = std::move(whenIdle_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  whenIdle_.clear();
  for (auto& f : ready)
    if (f) f();
}

}  // namespace ledcalc::gui
