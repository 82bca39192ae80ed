// "Справка → Руководство" (F1): the guide's contents list beside the text of the chosen section,
// both from the core's guide in the language in force; opened at the section of the control that
// has the focus, or at the start.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

#include "text/texts.h"

class QAction;
class QListWidget;
class QTextBrowser;
class QWidget;

namespace ledcalc::gui {

class AppWindow;

class GuideDialog : public QDialog {
 public:
  explicit GuideDialog(QWidget* parent = nullptr);

  QListWidget* contents() const { return contents_; }
  QTextBrowser* text() const { return text_; }
  // Selects the section in the list and shows its text; an unknown id changes nothing.
  void showSection(std::string_view id);
  // The id of the section shown.
  std::string sectionShown() const;
  // The language its texts are in.
  text::Language language() const { return language_; }

 private:
  text::Language language_;
  QListWidget* contents_ = nullptr;
  QTextBrowser* text_ = nullptr;
};

// The section for a focused widget: its own name's, else its nearest holder's that has one, else
// the first.
std::string_view guideSectionFor(const QWidget* focused);

// Puts the item into "Справка" in its place of the command table. The dialog is modeless and
// kept, so F1 on another control moves it to that control's section.
QAction* addGuideAction(AppWindow& window);

// The guide's key (the window's own, F1) inside a modal dialog, which keeps the window's item from
// it: opens the guide above the dialog at the section of the focused control or the dialog. The
// dialog needs an object name the guide knows ("fillDialog").
void addGuideKey(QDialog& dialog);

}  // namespace ledcalc::gui
