// The platform of the window program: Qt's message box, save dialog, event-loop timer, and the
// atomic file writer.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "elements/platform.h"
#include "text/texts.h"

namespace ledcalc::gui {

struct ComparisonRequest;

// What a file dialog, to save or to open, is opened with, already in Qt's terms.
struct FileDialogSetup {
  QString title;
  QString folder;    // absolute
  QString fileName;  // the default name
  QString filter;    // Qt name filter, e.g. "All (*)"
  QWidget* owner = nullptr;
  // A name typed without a suffix gets the one of the filter chosen ("*.png" gives "png").
  bool suffixFromFilter = false;
};

// The suffix a name typed without one gets under a name filter: its first pattern's, "html" for
// "Отчёт HTML (*.html *.htm)"; none for "*" or a pattern with wildcards after the dot.
QString filterSuffix(const QString& filter);
// path as a save dialog hands it on: a name without a suffix that names nothing yet gets the
// suffix of filter (its first when it lists several); a name that exists (a device, a file
// without a suffix) stays as typed, for the file writer to judge.
QString withFilterSuffix(const QString& path, const QString& filter);

// A text of the catalogue as Qt holds it.
QString textOf(text::Text id);

// A file dialog's name filter from kinds of file, each named by the catalogue with its patterns,
// the first the one chosen: {{FileKindPng, "*.png"}, …} gives "Изображение PNG (*.png);;…".
using FileKind = std::pair<text::Text, QString>;
QString nameFilter(std::initializer_list<FileKind> kinds);
// The kind that lists every file.
FileKind allFiles();

// "All|*.*" (display|pattern pairs) as a Qt name filter, the display names the program knows in
// Russian ("All" is "Все файлы"). Off Windows "*.*" would hide files without a dot, so it
// becomes "*".
QString qtNameFilter(const std::string& filter);

// Room a title bar needs beside its caption: the window icon and three buttons.
inline constexpr int kTitleBarRoom = 140;

// Every label inside a box or dialog shows its text as it is: a file name such as
// "<h1>BIG</h1>.ledcalc" is a name, never markup.
void keepTextPlain(QWidget& boxOrDialog);

// The message box the platform shows, wide enough that the window manager need not shorten its
// caption; its text plain.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& caption, const QString& text,
                                            QWidget* owner);

// A yes/no question, No the default; its text plain.
std::unique_ptr<QMessageBox> makeQuestionBox(const QString& caption, const QString& text,
                                             QWidget* owner);

// The answers to the question about unsaved changes.
enum class SaveChoice { Save, Discard, Cancel };

// The question about unsaved changes: Save, Discard and Cancel with Russian texts whatever Qt's
// translation, Save the default and Escape for Cancel.
std::unique_ptr<QMessageBox> makeSaveChangesBox(const QString& caption, const QString& text,
                                                QWidget* owner);
// What the person chose in that box (closing it counts as Cancel).
SaveChoice saveChoiceOf(const QMessageBox& box);

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  // Owner of message boxes and dialogs; none until the window exists.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }
  QWidget* mainWindow() const { return mainWindow_; }

  void messageBox(const std::string& caption, const std::string& text) override;
  // The same box for texts that are already Qt's (they may hold more than Windows-1251).
  void showBox(const QString& caption, const QString& text);
  std::optional<std::string> saveDialog(const SaveDialogRequest& request) override;
  WriteResult writeFile(const std::string& path, const std::string& bytes) override;
  void startTimer(int intervalMs, std::function<void()> onTick) override;

  // Drops timers that have not ticked yet (their scheme is going away).
  void cancelTimers();
  // Runs then once every timer started so far has ticked (at once when none is pending), so
  // that what follows sees the scheme as its start-up calculation left it.
  void afterPendingTimers(std::function<void()> then);

  // A modal open dialog for one existing file (the setup's fileName is ignored); the chosen
  // absolute path, or nothing on cancel. Answered by openDialogHook when set.
  std::optional<QString> openDialog(const FileDialogSetup& setup);
  // A modal save dialog in Qt's terms; the chosen absolute path, or nothing on cancel. Answered
  // by dialogHook when set.
  std::optional<QString> saveFileDialog(const FileDialogSetup& setup);
  // A modal Yes/No question, No the default; true for Yes. Answered by questionHook when set.
  bool question(const QString& caption, const QString& text);
  // The same for the core's questions (Windows-1251).
  bool question(const std::string& caption, const std::string& text) override;
  // The modal comparison table before an import or a write; true when the user goes ahead.
  // Answered by comparisonHook when set.
  bool confirmComparison(const ComparisonRequest& request);
  // The modal question about unsaved changes. Answered by saveChangesHook when set.
  SaveChoice askSaveChanges(const QString& caption, const QString& text);

  // Answer in place of the real dialog and box when set (tests, scripted runs). The dialog hook
  // returns the chosen absolute path, or nothing for cancel.
  std::function<std::optional<QString>(const FileDialogSetup&)> dialogHook;
  std::function<void(const QString& caption, const QString& text, QWidget* owner)> messageBoxHook;
  std::function<std::optional<QString>(const FileDialogSetup&)> openDialogHook;
  std::function<bool(const QString& caption, const QString& text, QWidget* owner)> questionHook;
  std::function<SaveChoice(const QString& caption, const QString& text, QWidget* owner)>
      saveChangesHook;
  std::function<bool(const ComparisonRequest& request, QWidget* owner)> comparisonHook;

 private:
  QPointer<QWidget> mainWindow_;
  void runWhenIdle();
  std::unique_ptr<QObject> timers_;
  int pending_ = 0;
  std::vector<std::function<void()>> whenIdle_;
};

}  // namespace ledcalc::gui
