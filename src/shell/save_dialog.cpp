#include "shell/save_dialog.h"

#include <utility>

namespace ledcalc::shell {

SaveDialogElement::SaveDialogElement(Runtime& rt, SaveDialogRequest settings)
    : rt_(rt), settings_(std::move(settings)) {
  // The request is the same every time, so each opening shows the default name again.
  execute.fn = [this](Value&) {
    if (auto path = rt_.platform().saveDialog(settings_))
      onChosen.fire(Value::text(std::move(*path)));
    else
      onCancelled.fire(Value());
  };
}

}  // namespace ledcalc::shell
