// A save dialog element: execute in, the chosen path (or a cancel) out. The dialog itself is the
// platform's; the element only carries its settings.
#pragma once

#include "elements/platform.h"
#include "elements/points.h"
#include "elements/runtime.h"

namespace ledcalc::shell {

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
