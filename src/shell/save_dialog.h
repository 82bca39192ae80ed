// A save dialog element: execute in, the chosen path (or a cancel) out; and the question that may
// come before it: an event in, the same event out unless the user says No. The dialog itself is the
// platform's; the element only carries its settings.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "elements/platform.h"
#include "elements/points.h"
#include "elements/runtime.h"

namespace ledcalc::shell {

// Before a save dialog: asks the platform the question that question() gives (nothing: none) and
// passes the event on when there is none or the answer is Yes; No ends the road.
class SaveQuestionElement {
 public:
  explicit SaveQuestionElement(Runtime& rt);
  WorkPoint ask;
  EventPoint onGoAhead;                                  // the arriving Value
  std::function<std::optional<std::string>()> question;  // Windows-1251

 private:
  Runtime& rt_;
};

class SaveDialogElement {
 public:
  SaveDialogElement(Runtime& rt, SaveDialogRequest settings);
  WorkPoint execute;
  EventPoint onChosen;     // the chosen full path as a string Value
  EventPoint onCancelled;  // none
  const SaveDialogRequest& settings() const { return settings_; }

 private:
  Runtime& rt_;
  SaveDialogRequest settings_;
};

}  // namespace ledcalc::shell
