/*
 * Keeps undo and redo as a row of whole input snapshots with a position in it, and ties that row
 * to a form. Edit hooks on the fields and the filter take a snapshot after each edit, and
 * successive edits of one field merge into one step. Undo and redo move the position and type the
 * snapshot back into the form, with recording held off meanwhile.
 */
#include "shell/edit_history.h"

namespace ledcalc::shell {

Inputs inputsOf(MainForm& form) {
  Configuration config = captureConfiguration(form);
  return {std::move(config.texts), config.filter, {}};
}

EditHistory::EditHistory(Inputs start, std::size_t limit) : limit_(limit < 1 ? 1 : limit) {
  states_.push_back(std::move(start));
}

// From states [A], typing in a field pushes B; more typing there overwrites B, and typing back to
// A drops it. openField_ is set only after a push, which leaves at_ at 1 or more, so at_ - 1 is in
// range.
void EditHistory::record(std::size_t input, const Inputs& after) {
  if (after == current()) return;
  if (openField_ == input && !canRedo()) {
    // Typed back to what it was (a field's own undo, say): no step is left to undo.
    if (after == states_[at_ - 1]) {
      states_.pop_back();
      --at_;
      openField_.reset();
      return;
    }
    states_[at_] = after;
    return;
  }
  push(after);
  // Set after push, which clears it. A filter selection opens no run, so each one is its own step.
  if (input != kFilterInput) openField_ = input;
}

void EditHistory::recordStep(const Inputs& after) {
  if (after == current()) return;
  push(after);
}

// A new state discards whatever could be redone. With a limit of 2, a fourth state drops the
// oldest and at_ goes from 3 to 2, still on the newest.
void EditHistory::push(const Inputs& after) {
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, states_.end());
  states_.push_back(after);
  ++at_;
  // The limit counts steps, one fewer than the states that bound them.
  while (states_.size() > limit_ + 1) {
    states_.pop_front();
    --at_;
  }
  openField_.reset();
}

std::optional<Inputs> EditHistory::undo() {
  if (!canUndo()) return std::nullopt;
  openField_.reset();
  return states_[--at_];
}

std::optional<Inputs> EditHistory::redo() {
  if (!canRedo()) return std::nullopt;
  openField_.reset();
  return states_[++at_];
}

FormHistory::FormHistory(MainForm& form, std::size_t limit)
    : form_(form),
      vrefInForce_(form.vrefField().text()),
      vrefSeen_(form.acceptedVref()),
      history_(inputsOf(form), limit) {
  for (std::size_t i = 0; i < kConfigFields.size(); ++i)
    form_.at(kConfigFields[i]).userEdited = [this, i] { edited(i); };
  form_.filterCombo().userEdited = [this] { edited(EditHistory::kFilterInput); };
}

// The hooks capture this, so they must not outlive the history; the form has to outlive it in
// turn.
FormHistory::~FormHistory() {
  for (const auto field : kConfigFields) form_.at(field).userEdited = nullptr;
  form_.filterCombo().userEdited = nullptr;
}

void FormHistory::edited(std::size_t input) {
  if (quiet_ > 0) return;
  history_.record(input, now());
  tell();
}

FormHistory::Step::Step(FormHistory& history) : history_(history) {
  ++history_.quiet_;
}

// Steps may nest: only the outermost one records, which makes all edits within it a single undo
// step.
FormHistory::Step::~Step() {
  if (--history_.quiet_ > 0) return;
  history_.history_.recordStep(history_.now());
  history_.tell();
}

bool FormHistory::undo() {
  const auto inputs = history_.undo();
  apply(inputs);
  return inputs.has_value();
}

bool FormHistory::redo() {
  const auto inputs = history_.redo();
  apply(inputs);
  return inputs.has_value();
}

void FormHistory::apply(const std::optional<Inputs>& inputs) {
  if (!inputs) return;
  ++quiet_;
  // The Vref in force is typed before the field's own text, so a text that is not accepted leaves
  // this one in force.
  if (!inputs->vrefInForce.empty()) userEdit(form_.vrefField(), inputs->vrefInForce);
  applyConfiguration(form_, Configuration{inputs->texts, inputs->filter, form_.tolerances()});
  --quiet_;
  vrefInForce_ = inputs->vrefInForce.empty() ? form_.vrefField().text() : inputs->vrefInForce;
  vrefSeen_ = form_.acceptedVref();
  tell();
}

Inputs FormHistory::now() {
  Inputs inputs = inputsOf(form_);
  // A changed accepted Vref can only come from the text the field holds now; an unchanged one
  // leaves the text that gave it in force (or one of the same value).
  if (form_.acceptedVref() != vrefSeen_) {
    vrefSeen_ = form_.acceptedVref();
    vrefInForce_ = form_.vrefField().text();
  }
  // Left empty when the field's text is itself the one in force; apply relies on that.
  if (vrefInForce_ != form_.vrefField().text()) inputs.vrefInForce = vrefInForce_;
  return inputs;
}

void FormHistory::tell() const {
  if (changed) changed();
}

}  // namespace ledcalc::shell
