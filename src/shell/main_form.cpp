/*
 * Builds the main scheme, joins its parts and records the values its stages use. The taps stand on
 * links between stages: each notes what passes, then hands it on unchanged. Setting bytes and
 * codes gather in noted_ and move to inForce_ together at the twelfth code, so readers don't see a
 * half-finished set. inForce() adds the flags as they stand when it is called.
 */
#include "shell/main_form.h"

#include <stdexcept>
#include <utility>

#include "elements/cp1251.h"
#include "hexrecord/record.h"
#include "shell/configuration.h"

namespace ledcalc::shell {

MainForm::MainForm(Platform& platform, std::string webAddress)
    : RuntimeHolder(platform),
      Scheme(ownRuntime),
      webAddress_(std::move(webAddress)),
      mainWindow_(runtime(), text::cp1251Of(text::Text::WindowCaption) + webAddress_, kOuterSize,
                  kClientSize) {
  setInForceTaps();
  linkInputs();
  linkSaving();
  linkRecalculation();
  linkPlotAndSource();
  linkEepromChain();
}

// The shell:: inside is needed: a bare relabel would find this member, which hides the free
// function.
void MainForm::relabel() {
  mainWindow_.setCaption(text::cp1251Of(text::Text::WindowCaption) + webAddress_);
  shell::relabel(controls());
}

void MainForm::setInForceTaps() {
  // The tap keeps pointers, so both ends must be members that live as long as the form; source->fn
  // is looked up at each pull.
  const auto tapped = [](double& noted, const VarPoint& source) {
    return [noted = &noted, source = &source] {
      Value v = source->fn();
      *noted = v.toReal();
      return v;
    };
  };
  // The divider and Vref come into force as the stages use them, even when a formula then fails.
  // Until the first code run, the Vref in force is the one the reference check starts with.
  inForce_.divider.vref = acceptedVref();
  rUpperTap_.fn = tapped(inForce_.divider.rUpper, rUpperField().value);
  rLowerTap_.fn = tapped(inForce_.divider.rLower, rLowerField().value);
  vrefTap_.fn = tapped(inForce_.divider.vref, referenceCheck_.vref);
  // The codes and setting bytes together, as the EEPROM chain joins them.
  codeTap_.fn = [this](int k, Value& v) {
    if (k >= 0 && k < kLeds) {
      // emplace() zeroes all twelve codes, so those not yet received read as 0.
      if (!noted_.codes) noted_.codes.emplace();
      (*noted_.codes)[k] = codeStage_.codes.fn(k).toInt();
      // k runs from 0 to 11, so 11 is the twelfth code. Publishing comes before the code is handed
      // on, because the field it reaches starts the EEPROM chain.
      if (k == kLeds - 1) {
        inForce_.codes = noted_.codes;
        inForce_.filterByte = noted_.filterByte;
        inForce_.peakTimeByte = noted_.peakTimeByte;
      }
    }
    codeOutCable_.in.fn(k, v);
  };
  // Notes the byte before passing it on, since the next hub can start the recalculation that
  // publishes it. Text "1F" notes 31; text that is not a hex number notes 0.
  const auto byteTap = [](std::uint8_t& noted, const WorkPoint& next) {
    return [noted = &noted, next = &next](Value& v) {
      *noted = static_cast<std::uint8_t>(hexrecord::hexNumber(v.toText()).value_or(0));
      next->fn(v);
    };
  };
  filterByteTap_.fn = byteTap(noted_.filterByte, settingsHub_.in[1]);
  peakTimeByteTap_.fn = byteTap(noted_.peakTimeByte, settingsHub_.in[0]);
}

InForce MainForm::inForce() {
  // A copy, so the flags set below stay out of inForce_ and valuesInForce().
  InForce state = inForce_;
  state.flags.vrefRefused = vrefFrame().visible();
  state.flags.codesOutOfRange = uadcFrame().visible();
  state.flags.peakTimeRefused = peakTimeFrame().visible();
  state.flags.calculationError = calculationFailed();
  state.flags.incompleteField = firstIncomplete(*this);
  return state;
}

void MainForm::start() {
  runtime().setLive(true);
  runtime().runStartup();
}

Control* MainForm::find(std::string_view name) const {
  // The first match wins; null means no such name, which as() turns into the exception below.
  for (Control* c : controls())
    if (c->name() == name) return c;
  return nullptr;
}

void MainForm::missing(std::string_view name) {
  throw std::logic_error("no control named " + std::string(name));
}

}  // namespace ledcalc::shell
