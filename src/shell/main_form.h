// The main scheme: owns the runtime, the window model, every control, every non-visual element
// and the ten sub-schemes, as plain members. Nothing flows in or out of it; the views bind to its
// controls and the entry builds, starts and destroys it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "arith/code_stage.h"
#include "arith/divider_stage.h"
#include "arith/range_checks.h"
#include "arith/setting_bytes.h"
#include "design/settings.h"
#include "eeprom/dump_line.h"
#include "eeprom/eeprom_string.h"
#include "eeprom/hex_text.h"
#include "elements/elements.h"
#include "elements/platform.h"
#include "elements/points.h"
#include "elements/runtime.h"
#include "shell/control_table.h"
#include "shell/controls.h"
#include "shell/generated_names.h"
#include "shell/in_force.h"
#include "shell/plot.h"
#include "shell/save_dialog.h"
#include "source/source_text.h"

namespace ledcalc::shell {

namespace detail {
// A base declared before Scheme, so the runtime is built before and destroyed after everything
// the scheme owns.
struct RuntimeHolder {
  explicit RuntimeHolder(Platform& platform) : ownRuntime(platform) {}
  Runtime ownRuntime;
};
}  // namespace detail

class MainForm : private detail::RuntimeHolder, public Scheme {
 public:
  static constexpr Size kOuterSize{605, 750};
  static constexpr Size kClientSize{589, 711};

  explicit MainForm(Platform& platform, std::string webAddress = "");

  // Live switch on, then the start-up list (the window's creation event and its showing).
  void start();

  // The window's caption and the client area's captions in the language in force, after the
  // user chose another.
  void relabel();

  WindowModel& mainWindow() { return mainWindow_; }
  // Where the scheme's boxes, dialogs and files go.
  Platform& platform() { return ownRuntime.platform(); }
  std::span<Control* const> controls() const { return controls_.all(); }  // creation order
  Control* find(std::string_view name) const;

  // The control of a row of the table, as the class it was built as.
  template <class T>
  T& at(ControlRef<T> ref) const {
    return static_cast<T&>(*controls_.all()[ref.row]);
  }

  FieldControl& uinField(int led) { return at(control::uinField.at(led - 1)); }
  FieldControl& uadcField(int led) { return at(control::uadcField.at(led - 1)); }
  FieldControl& codeField(int led) { return at(control::codeField.at(led - 1)); }
  FieldControl& rUpperField() { return at(control::rUpperField); }
  FieldControl& rLowerField() { return at(control::rLowerField); }
  FieldControl& vrefField() { return at(control::vrefField); }
  FieldControl& peakTimeField() { return at(control::peakTimeField); }
  FieldControl& dumpLineField() { return at(control::dumpLineField); }
  FrameControl& vrefFrame() { return at(control::vrefFrame); }
  FrameControl& uadcFrame() { return at(control::uadcFrame); }
  FrameControl& peakTimeFrame() { return at(control::peakTimeFrame); }
  ComboControl& filterCombo() { return at(control::filterCombo); }
  MemoControl& sourceMemo() { return at(control::sourceMemo); }
  PlotControl& thresholdPlot() { return at(control::thresholdPlot); }
  ButtonControl& saveHexButton() { return at(control::saveHexButton); }
  ButtonControl& saveSourceButton() { return at(control::saveSourceButton); }
  PictureControl& skinPicture() { return at(control::skinPicture); }
  LabelControl& label(std::string_view name) { return as<LabelControl>(name); }

  // Whether a formula's last run ended in a calculation error: what the fields show then is not
  // what was last calculated from them.
  bool calculationFailed() const { return ownRuntime.failedFormulas() > 0; }

  // The Vref the codes are calculated with: the last one the reference check accepted.
  double acceptedVref() const { return referenceCheck_.vref.fn().toReal(); }

  // What the stages last used and produced (shell/in_force.h), with the frames shown now.
  InForce inForce();
  // The same without the flags (left unset), which read every field and frame: for what needs only
  // the divider, the codes or the setting bytes, such as each LED's tooltip.
  const InForce& valuesInForce() const { return inForce_; }

  // The HEX lines the save button writes, and the start timer.
  StringListElement& hexLines() { return hexLines_; }
  TimerElement& startTimer() { return startTimer_; }
  // Output 4 of the recalculation hub is left free: it fires once at the end of every
  // recalculation, which lets tests and benchmarks observe one.
  Hub& recalcHub() { return recalcHub_; }

  // The board's tolerances: no field of the client area shows them, yet a configuration keeps
  // them with the fields.
  design::Settings& tolerances() { return tolerances_; }

 private:
  static SaveDialogRequest saveDialogFor(const char* defaultName);
  void linkInputs();
  void linkSaving();
  void linkRecalculation();
  void linkPlotAndSource();
  void linkEepromChain();
  void setInForceTaps();
  // The named control as its model class; a name that is not there is a programming error.
  template <class T>
  T& as(std::string_view name) const {
    auto* c = dynamic_cast<T*>(find(name));
    if (c == nullptr) missing(name);
    return *c;
  }
  [[noreturn]] static void missing(std::string_view name);

  // The parts, in creation order; the language destroys them in reverse, the window last and the
  // runtime (a base) after everything.
  std::string webAddress_;  // ends the caption
  WindowModel mainWindow_;
  design::Settings tolerances_;
  ControlSet controls_{runtime()};

  // Input wiring. The start timer runs from the moment it is created.
  TimerElement startTimer_{runtime(), 1000, /*enabled=*/true, /*stopAfterFirstTick=*/true};
  Hub startHub_{1, 2};
  Hub inputsHub_{14, 2};
  Hub resistorHub_{2, 1};
  DataCable uinCable_{kLeds};
  EventCable uadcOutCable_{kLeds};
  // Saving.
  StringListElement hexLines_{runtime()};
  SaveQuestionElement hexSaveQuestion_{runtime()};
  SaveDialogElement hexSaveDialog_{runtime(), saveDialogFor("Config_EEPROM_Kestrano.txt")};
  MemoryCell hexFileName_;
  SaveQuestionElement sourceSaveQuestion_{runtime()};
  SaveDialogElement sourceSaveDialog_{runtime(), saveDialogFor("Source_code_Kestrano.txt")};
  MemoryCell sourceFileName_;
  // Recalculation.
  Hub recalcHub_{3, 5};
  Hub settingsStartHub_{1, 2};
  Hub settingsHub_{2, 1};
  DataCable uadcCable_{kLeds};
  EventCable codeOutCable_{kLeds};
  // Plot and source text.
  Hub plotResetHub_{1, 3};
  Hub plotRangeHub_{1, 2};
  MemoryCell codeCell_;
  Hub perCodeHub_{1, 3};
  DataForwarder yMaxForwarder_{Value::integer(1024)};
  DataForwarder yMinForwarder_{Value::integer(0)};
  // EEPROM chain.
  DataCable codeCable_{kLeds};
  // The values in force: taps on the links the stages' results pass, each answering or handing on
  // exactly what passes, so no pull or firing changes. The codes and setting bytes noted come into
  // force together when the twelfth code lands, as the EEPROM chain then joins them.
  VarPoint rUpperTap_, rLowerTap_, vrefTap_;
  WireWorkPoint codeTap_;
  WorkPoint filterByteTap_, peakTimeByteTap_;
  InForce noted_;
  InForce inForce_;

  // The ten sub-schemes, in their fixed order.
  arith::DividerStage divider_{*this};
  source::SourceTextStage sourceText_{*this};
  arith::ReferenceCheck referenceCheck_{*this};
  arith::AdcRangeCheck adcRangeCheck_{*this};
  eeprom::DumpLine dumpLine_{*this};
  arith::FilterByteStage filterByte_{*this};
  arith::PeakTimeByteStage peakTimeByte_{*this};
  arith::CodeStage codeStage_{*this};
  eeprom::EepromByteString eepromString_{*this};
  eeprom::HexTextAssembly hexText_{*this};
};

}  // namespace ledcalc::shell
