// The main scheme: owns the runtime, the window model, every control and (added by the wiring)
// every non-visual element and sub-scheme container. Nothing flows in or out of it; the views
// bind to its controls and the entry builds, starts and destroys it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "arith/code_stage.h"
#include "arith/divider_stage.h"
#include "arith/range_checks.h"
#include "arith/setting_bytes.h"
#include "eeprom/dump_line.h"
#include "eeprom/eeprom_string.h"
#include "eeprom/hex_text.h"
#include "elements/elements.h"
#include "elements/platform.h"
#include "elements/points.h"
#include "elements/runtime.h"
#include "shell/control_table.h"
#include "shell/controls.h"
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

class TClassMainForm_4BDBE90 : private detail::RuntimeHolder, public Scheme {
 public:
  static constexpr Size kOuterSize{605, 750};
  static constexpr Size kClientSize{589, 711};

  explicit TClassMainForm_4BDBE90(Platform& platform, std::string webAddress = "");
  ~TClassMainForm_4BDBE90() override;

  // The main scheme being built or run; set first thing in the constructor.
  static TClassMainForm_4BDBE90* current();

  // Live switch on, then the start-up list (the window's creation event and its showing).
  void start();

  // Creates an element owned by the scheme; it is destroyed in reverse order of creation.
  template <class T, class... A>
  T& make(A&&... args) {
    return adopt<T>({}, std::forward<A>(args)...);
  }

  WindowModel& mainWindow() { return *mainWindow_; }
  // Where the scheme's boxes, dialogs and files go.
  Platform& platform() { return ownRuntime.platform(); }
  const std::vector<Control*>& controls() const { return controls_; }  // creation order
  Control* find(std::string_view name) const;

  // The control of a row of the table, as the class it was built as.
  template <class T>
  T& at(ControlRef<T> ref) const {
    return static_cast<T&>(*controls_[ref.row]);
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

  // The HEX lines the save button writes, and the start timer.
  StringListElement& hexLines() { return *hexLines_; }
  TimerElement& startTimer() { return *startTimer_; }
  // Output 4 of the recalculation hub is left free: it fires once at the end of every
  // recalculation, which lets tests and benchmarks observe one.
  Hub& recalcHub() { return *recalcHub_; }

  // Called with each owned element's name (empty for unnamed ones) just before teardown
  // destroys it.
  std::function<void(std::string_view)> onTeardown;

 private:
  struct Owned {
    std::string name;
    std::unique_ptr<void, void (*)(void*)> object;
  };

  template <class T, class... A>
  static T* construct(A&&... args) {
    // Braces for aggregates: clang before 16 (Emscripten's) has no parenthesised aggregate
    // initialisation.
    if constexpr (std::is_aggregate_v<T>) {
      return new T{std::forward<A>(args)...};
    } else {
      return new T(std::forward<A>(args)...);
    }
  }
  template <class T, class... A>
  T& adopt(std::string name, A&&... args) {
    std::unique_ptr<void, void (*)(void*)> object(construct<T>(std::forward<A>(args)...),
                                                  [](void* q) { delete static_cast<T*>(q); });
    T& element = *static_cast<T*>(object.get());
    owned_.push_back({std::move(name), std::move(object)});
    return element;
  }
  void createControls();
  void createElements();
  void linkInputs();
  void linkSaving();
  void linkRecalculation();
  void linkPlotAndSource();
  void linkEepromChain();
  // The named control as its model class; a name that is not there is a programming error.
  template <class T>
  T& as(std::string_view name) const {
    auto* c = dynamic_cast<T*>(find(name));
    if (c == nullptr) missing(name);
    return *c;
  }
  [[noreturn]] static void missing(std::string_view name);

  std::vector<Owned> owned_;
  std::vector<Control*> controls_;
  WindowModel* mainWindow_ = nullptr;

  // Input wiring.
  TimerElement* startTimer_ = nullptr;
  Hub* startHub_ = nullptr;
  Hub* inputsHub_ = nullptr;
  Hub* resistorHub_ = nullptr;
  DataCable* uinCable_ = nullptr;
  EventCable* uadcOutCable_ = nullptr;
  // Saving.
  StringListElement* hexLines_ = nullptr;
  SaveDialogElement* hexSaveDialog_ = nullptr;
  MemoryCell* hexFileName_ = nullptr;
  SaveDialogElement* sourceSaveDialog_ = nullptr;
  MemoryCell* sourceFileName_ = nullptr;
  // Recalculation.
  Hub* recalcHub_ = nullptr;
  Hub* settingsStartHub_ = nullptr;
  Hub* settingsHub_ = nullptr;
  DataCable* uadcCable_ = nullptr;
  EventCable* codeOutCable_ = nullptr;
  // Plot and source text.
  Hub* plotResetHub_ = nullptr;
  Hub* plotRangeHub_ = nullptr;
  MemoryCell* codeCell_ = nullptr;
  Hub* perCodeHub_ = nullptr;
  DataForwarder* yMaxForwarder_ = nullptr;
  DataForwarder* yMinForwarder_ = nullptr;
  // EEPROM chain.
  DataCable* codeCable_ = nullptr;
  // The ten sub-scheme containers.
  arith::DividerStage* divider_ = nullptr;
  source::SourceTextStage* sourceText_ = nullptr;
  arith::ReferenceCheck* referenceCheck_ = nullptr;
  arith::AdcRangeCheck* adcRangeCheck_ = nullptr;
  eeprom::DumpLine* dumpLine_ = nullptr;
  arith::FilterByteStage* filterByte_ = nullptr;
  arith::PeakTimeByteStage* peakTimeByte_ = nullptr;
  arith::CodeStage* codeStage_ = nullptr;
  eeprom::EepromByteString* eepromString_ = nullptr;
  eeprom::HexTextAssembly* hexText_ = nullptr;
};

using MainForm = TClassMainForm_4BDBE90;

}  // namespace ledcalc::shell
