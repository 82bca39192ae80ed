#include "shell/save_dialog.h"

#include <utility>

#include "elements/elements.h"

namespace ledcalc::shell {

SaveQuestionElement::SaveQuestionElement(Runtime& rt) : rt_(rt) {
  ask.fn = [this](Value& v) {
    const auto text = question ? question() : std::nullopt;
    if (text && !rt_.platform().question(saveCaption(), *text)) return;
    onGoAhead.fire(v);
  };
}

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
