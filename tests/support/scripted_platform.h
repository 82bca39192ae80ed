// The window program's platform with a script in place of the person at the screen: every box,
// dialog and question is recorded; the save and open dialogs take the queued answers in order
// (none left: cancelled), questions get the answer in yes, the question about unsaved changes
// the one in saveChoice and the comparison table the one in goAhead. A test may still set a hook of
// its own, or clear one to meet the real box or dialog.
#pragma once

#include <QString>
#include <QWidget>
#include <deque>
#include <optional>
#include <vector>

#include "gui/comparison_dialog.h"
#include "gui/qt_platform.h"
#include "support/held_tick_platform.h"

namespace ledcalc::testing {

class ScriptedPlatform : public HeldTickPlatform {
 public:
  struct Box {
    QString caption, text;
    QWidget* owner;
  };

  ScriptedPlatform() {
    messageBoxHook = [this](const QString& c, const QString& t, QWidget* owner) {
      boxes.push_back({c, t, owner});
    };
    dialogHook = [this](const gui::FileDialogSetup& s) { return answer(s); };
    openDialogHook = [this](const gui::FileDialogSetup& s) { return answer(s); };
    questionHook = [this](const QString& c, const QString& t, QWidget* owner) {
      questions.push_back({c, t, owner});
      return yes;
    };
    saveChangesHook = [this](const QString& c, const QString& t, QWidget* owner) {
      saveQuestions.push_back({c, t, owner});
      return saveChoice;
    };
    comparisonHook = [this](const gui::ComparisonRequest& request, QWidget* owner) {
      comparisons.push_back({request, owner});
      return goAhead;
    };
  }

  std::vector<Box> boxes;
  std::vector<Box> questions;
  bool yes = true;
  std::vector<Box> saveQuestions;
  gui::SaveChoice saveChoice = gui::SaveChoice::Cancel;
  struct Comparison {
    gui::ComparisonRequest request;
    QWidget* owner;
  };
  std::vector<Comparison> comparisons;
  bool goAhead = true;
  std::vector<gui::FileDialogSetup> dialogs;
  std::deque<std::optional<QString>> answers;

 private:
  std::optional<QString> answer(const gui::FileDialogSetup& setup) {
    dialogs.push_back(setup);
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
};

}  // namespace ledcalc::testing
