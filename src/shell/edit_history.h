// The user's whole edits of the sixteen input fields and the filter list in; the inputs to go one
// edit back or forward to out. EditHistory is the plain record of snapshots; FormHistory keeps
// one over a main scheme, learning of each edit from the controls' userEdited hooks and applying
// undo and redo as user edits, so every output follows.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "elements/elements.h"
#include "shell/configuration.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

// What an undo brings back: the texts of kConfigFields and the filter. The tolerance settings are
// left out, so an undo keeps the ones in force.
struct Inputs {
  std::array<Text, kConfigFields.size()> texts;
  int filter = 0;
  // A Vref the check refuses leaves the codes on the last one it accepted: the text that gave
  // that one, typed first when it differs from the field's, so the outputs come back as they were.
  // Empty when the field's own text is the one in force.
  Text vrefInForce;
  bool operator==(const Inputs&) const = default;
};

Inputs inputsOf(MainForm& form);

class EditHistory {
 public:
  // About 1 KB a step at most with the default texts: a full history stays near 1 MB.
  static constexpr std::size_t kDefaultLimit = 1000;
  // The input number of the filter list; the fields are numbered by their index in kConfigFields.
  static constexpr std::size_t kFilterInput = kConfigFields.size();

  explicit EditHistory(Inputs start, std::size_t limit = kDefaultLimit);

  // One input changed, giving after. It joins the last step when that step changed the same field
  // and nothing was undone, redone or recorded as a whole step since, so typing "1.25" is one
  // step; a filter change is always a step of its own, and a field typed back to what it held
  // before its step leaves no step. Inputs equal to the current ones record nothing. A new step
  // drops whatever could have been redone; past the limit the oldest goes.
  void record(std::size_t input, const Inputs& after);
  // Many inputs changed at once (a configuration opened or applied): one step of its own.
  void recordStep(const Inputs& after);

  bool canUndo() const { return at_ > 0; }
  bool canRedo() const { return at_ + 1 < states_.size(); }
  // The inputs one step back or forward, which become the current ones; nothing when none.
  std::optional<Inputs> undo();
  std::optional<Inputs> redo();
  const Inputs& current() const { return states_[at_]; }
  // The field the last step was typed into, while it may still grow: nothing else changed since.
  std::optional<std::size_t> typingInput() const { return openField_; }

 private:
  void push(const Inputs& after);

  std::deque<Inputs> states_;  // oldest first; states_[at_] is what the form shows
  std::size_t at_ = 0;
  std::size_t limit_;
  std::optional<std::size_t> openField_;  // the field the last step may still grow by
};

class FormHistory {
 public:
  explicit FormHistory(MainForm& form, std::size_t limit = EditHistory::kDefaultLimit);
  FormHistory(const FormHistory&) = delete;
  FormHistory& operator=(const FormHistory&) = delete;
  ~FormHistory();

  // While a Step lives, the form's edits are not recorded one by one; when the outermost ends,
  // what they changed together is one step. Every place that applies a whole configuration or
  // writes several fields at once holds one around it:
  //   { const auto step = history.oneStep(); shell::applyConfiguration(form, config); }
  class [[nodiscard]] Step {
   public:
    explicit Step(FormHistory& history);
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step();

   private:
    FormHistory& history_;
  };
  Step oneStep() { return Step(*this); }

  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  // The input (by its index in kConfigFields) whose typing is the last change, if it is; a field
  // undoes its own typing only then, so the undo keys always take back the last change seen.
  std::optional<std::size_t> typingInput() const { return history_.typingInput(); }
  // One whole edit back or forward, applied as user edits with nothing recorded meanwhile; false
  // when there is none.
  bool undo();
  bool redo();

  // Called after every change of what undo or redo can do (a window enables its menu items).
  std::function<void()> changed;

 private:
  void edited(std::size_t input);
  void apply(const std::optional<Inputs>& inputs);
  void tell() const;
  // The inputs now, with the Vref text the codes use.
  Inputs now();

  MainForm& form_;
  Text vrefInForce_;     // the last Vref text whose value the check accepted
  double vrefSeen_ = 0;  // the accepted Vref when vrefInForce_ was last brought up to date
  EditHistory history_;
  int quiet_ = 0;  // open steps and running undos: edits are not recorded one by one
};

}  // namespace ledcalc::shell
