// The main scheme's links, between the parts main_form.h declares. Each link(...) below is one row
// of the scheme's link tables, grouped by flow: inputs, saving, recalculation, plot and source
// text, and the EEPROM chain.
#include "arith/code_stage.h"
#include "arith/divider_stage.h"
#include "arith/range_checks.h"
#include "arith/setting_bytes.h"
#include "eeprom/dump_line.h"
#include "eeprom/eeprom_string.h"
#include "eeprom/hex_text.h"
#include "shell/main_form.h"
#include "shell/messages.h"
#include "source/source_text.h"

namespace ledcalc::shell {

// Static, because the dialogs' member initialisers call it while the form is still being built.
SaveDialogRequest MainForm::saveDialogFor(const char* defaultName) {
  return SaveDialogRequest{saveCaption(), "All|*.*", ".", defaultName};
}

// LED fields count from 1 and hub inputs from 0: LED 1 enters at 0 and LED 12 at 11, leaving 12
// for the resistors and 13 for the start-up. Whichever fires, the divider calculates all
// thresholds again.
void MainForm::linkInputs() {
  // Events.
  for (int i = 0; i < kLeds; ++i) link(uinField(i + 1).onChange, inputsHub_.in[i]);
  link(rUpperField().onChange, resistorHub_.in[0]);
  link(rLowerField().onChange, resistorHub_.in[1]);
  link(resistorHub_.out[0], inputsHub_.in[12]);
  // The timer stops after its first tick, and that stop starts the first calculation: the setting
  // bytes from output 0, then the divider from output 1, so the bytes precede the codes they are
  // published with.
  link(startTimer_.onStop, startHub_.in[0]);
  link(startHub_.out[0], settingsStartHub_.in[0]);
  link(startHub_.out[1], inputsHub_.in[13]);
  link(inputsHub_.out[0], divider_.doCalc);
  link(divider_.onUadc, uadcOutCable_.in);
  for (int i = 0; i < kLeds; ++i) link(uadcOutCable_.wire[i], uadcField(i + 1).setText);

  // Data.
  for (int i = 0; i < kLeds; ++i) link(uinCable_.wire[i], uinField(i + 1).value);
  link(divider_.thresholds, uinCable_.out);
  // The resistors are pulled through taps, so the values noted are the ones the divider run used,
  // not what the fields say later.
  link(divider_.rUpper, rUpperTap_);
  link(divider_.rLower, rLowerTap_);
}

void MainForm::linkSaving() {
  // A configuration with warnings asks first, as a firmware write does; a clean one goes straight
  // to the dialog.
  hexSaveQuestion_.question = [this] { return savedTextQuestion(*this, SavedText::Hex); };
  link(saveHexButton().onClick, hexSaveQuestion_.ask);
  link(hexSaveQuestion_.onGoAhead, hexSaveDialog_.execute);
  // The name is stored before the save fires, because the save pulls it back from the cell;
  // linking onChosen straight to save would leave it reading the previous name.
  link(hexSaveDialog_.onChosen, hexFileName_.store);
  link(hexFileName_.onStored, hexLines_.save);
  link(hexLines_.fileName, hexFileName_.value);

  sourceSaveQuestion_.question = [this] { return savedTextQuestion(*this, SavedText::Source); };
  link(saveSourceButton().onClick, sourceSaveQuestion_.ask);
  link(sourceSaveQuestion_.onGoAhead, sourceSaveDialog_.execute);
  link(sourceSaveDialog_.onChosen, sourceFileName_.store);
  // Here the memo is the saver and pulls the file name itself, where the HEX path uses the string
  // list.
  link(sourceFileName_.onStored, sourceMemo().save);
  link(sourceMemo().fileName, sourceFileName_.value);
}

// Three things start a recalculation: a Vref from the reference check (input 0), the twelfth Uadc
// field changing (input 1) and a setting byte (input 2). Listening to the twelfth field alone
// avoids twelve recalculations for one divider run.
void MainForm::linkRecalculation() {
  // Events.
  link(uadcField(12).onChange, recalcHub_.in[1]);
  link(vrefField().onChange, referenceCheck_.doCheck);
  link(referenceCheck_.onRangeFlag, vrefFrame().show);
  // The recalculation hangs on the check's output, not on the field's change, so the codes are
  // worked out from a Vref the check has passed on.
  link(referenceCheck_.onVref, recalcHub_.in[0]);
  link(filterCombo().onChange, filterByte_.doCalc);
  // The byte goes through its tap into settingsHub_, whose single output leads to the
  // recalculation.
  link(filterByte_.onHex, filterByteTap_);
  link(peakTimeField().onChange, peakTimeByte_.doCalc);
  link(peakTimeByte_.onHex, peakTimeByteTap_);
  link(peakTimeByte_.onRangeFlag, peakTimeFrame().show);
  link(settingsHub_.out[0], recalcHub_.in[2]);
  link(settingsStartHub_.out[0], filterByte_.doCalc2);
  link(settingsStartHub_.out[1], peakTimeByte_.doCalc2);
  // Clearing has to come before the code stage on output 1, which adds the plot points and source
  // lines again one code at a time.
  link(recalcHub_.out[0], plotResetHub_.in[0]);
  link(recalcHub_.out[1], codeStage_.doCalc);
  link(recalcHub_.out[2], adcRangeCheck_.doCheck);
  link(recalcHub_.out[3], plotRangeHub_.in[0]);
  // Codes pass the tap on their way to the fields, so the twelfth publishes the whole set before
  // its field changes and sets off the dump line.
  link(codeStage_.onHexCode, codeTap_);
  for (int i = 0; i < kLeds; ++i) link(codeOutCable_.wire[i], codeField(i + 1).setText);
  link(adcRangeCheck_.onRangeFlag, uadcFrame().show);

  // Data.
  for (int i = 0; i < kLeds; ++i) link(uadcCable_.wire[i], uadcField(i + 1).value);
  link(referenceCheck_.vrefIn, vrefField().value);
  link(adcRangeCheck_.vref, referenceCheck_.vref);
  link(adcRangeCheck_.uadc, uadcCable_.out);
  link(codeStage_.uadc, uadcCable_.out);
  // Only the code stage pulls Vref through the tap; the range check above reads it directly and so
  // notes nothing.
  link(codeStage_.vref, vrefTap_);
  link(filterByte_.filterIndex, filterCombo().index);
  link(peakTimeByte_.peakMs, peakTimeField().value);
}

void MainForm::linkPlotAndSource() {
  PlotControl& plot = thresholdPlot();
  // Events.
  link(plotResetHub_.out[0], plot.plotLine.clear);
  link(plotResetHub_.out[1], plot.plotPoints.clear);
  link(plotResetHub_.out[2], sourceText_.doReset);
  // The forwarders hold the constants 1024 and 0, so the Y axis gets the same limits at each
  // recalculation, whatever the codes are.
  link(plotRangeHub_.out[0], yMaxForwarder_.forward);
  link(plotRangeHub_.out[1], yMinForwarder_.forward);
  link(yMaxForwarder_.onForward, plot.setUpperY);
  link(yMinForwarder_.onForward, plot.setLowerY);
  link(codeStage_.onClear, sourceMemo().clear);
  // Each code is stored first and announced afterwards: the plot's two series pull their y from
  // this cell, so adding a point before the store would draw the previous code.
  link(codeStage_.onCode, codeCell_.store);
  link(codeCell_.onStored, perCodeHub_.in[0]);
  link(perCodeHub_.out[0], sourceText_.doCode);
  link(perCodeHub_.out[1], plot.plotPoints.add);
  link(perCodeHub_.out[2], plot.plotLine.add);
  link(sourceText_.onLine, sourceMemo().addLine);

  // Data.
  link(plot.plotLine.y, codeCell_.value);
  link(plot.plotPoints.y, codeCell_.value);
  // The source text takes the thresholds from the Uin fields through the same cable as the
  // divider, while the codes reach it one by one through doCode.
  link(sourceText_.thresholds, uinCable_.out);
  link(sourceText_.byte5Hex, filterByte_.hex);
  link(sourceText_.byte6Hex, peakTimeByte_.hex);
}

// Runs once the twelfth code field changes: dump line, its field, the byte string, then the HEX
// lines. Each step is set off by the one before, so cutting one link leaves the later texts stale.
void MainForm::linkEepromChain() {
  // Events.
  link(codeField(12).onChange, dumpLine_.doDump);
  link(dumpLine_.onDumpLine, dumpLineField().setText);
  link(dumpLineField().onChange, eepromString_.doBuildHex);
  link(eepromString_.onHexBuilt, hexText_.doHex);
  // The old lines are cleared before new ones are inserted by index; the list then pulls each
  // line's text from hexLine.
  link(hexText_.onClear, hexLines_.clear);
  link(hexText_.onLineIndex, hexLines_.insert);

  // Data.
  for (int i = 0; i < kLeds; ++i) link(codeCable_.wire[i], codeField(i + 1).value);
  link(dumpLine_.codeWires, codeCable_.out);
  link(dumpLine_.filterByte, filterByte_.hex);
  link(dumpLine_.peakTimeByte, peakTimeByte_.hex);
  link(dumpLineField().textSource, dumpLine_.dumpLine);
  // The dump field's change is only the signal here; the linked bytes come from the dump line
  // stage, not from the field's text.
  link(eepromString_.imageWires, dumpLine_.imageWires);
  link(hexText_.eepromHex, eepromString_.eepromHex);
  link(hexLines_.lineText, hexText_.hexLine);
}

}  // namespace ledcalc::shell
