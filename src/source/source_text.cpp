#include "source/source_text.h"

namespace ledcalc::source {

TClassMultiElement_4B39B00::TClassMultiElement_4B39B00(Scheme& parent) : TClassMultiBase(parent) {
  doCode.fn = [this](Value& v) { codeHex.convert.fn(v); };
  doReset.fn = [this](Value& v) { lineCounter.reset.fn(v); };
  toLine.fn = [this](Value& v) { onLine.fire(v); };

  // Event links: the two bytes are kept, both percentage stages run, the counter advances and
  // the three selectors pick this LED's wires before the line is put together.
  link(codeHex.onResult, hexSplit.in[0]);
  link(hexSplit.out[0], highCopy.copy);
  link(hexSplit.out[1], lowCopy.copy);
  link(highCopy.onResult, highMem.store);
  link(lowCopy.onResult, lowMem.store);
  link(lowMem.onStored, spanStage.doCalc);
  link(spanStage.onDone, fullStage.doCalc);
  link(fullStage.onDone, lineCounter.next);
  link(lineCounter.onNext, voltSelect.doSelect);
  link(voltSelect.onSelected, spanSelect.doSelect);
  link(spanSelect.onSelected, fullSelect.doSelect);
  link(fullSelect.onSelected, catHi.concat);
  link(catHi.onResult, catSep.concat);
  link(catSep.onResult, catLo.concat);
  link(catLo.onResult, catComment.concat);
  link(catComment.onResult, catVolt.concat);
  link(catVolt.onResult, catVoltUnit.concat);
  link(catVoltUnit.onResult, catSpan.concat);
  link(catSpan.onResult, catSpanUnit.concat);
  link(catSpanUnit.onResult, catFull.concat);
  link(catFull.onResult, catFullUnit.concat);
  link(catFullUnit.onResult, lineHub.in[0]);
  // The line goes out before the branch may add the closing line behind it.
  link(lineHub.out[0], outHub.in[0]);
  link(lineHub.out[1], lastLineBranch.compare);
  link(lastLineBranch.onTrue, catTail.concat);
  link(catTail.onResult, catTailSep.concat);
  link(catTailSep.onResult, catTailByte.concat);
  link(catTailByte.onResult, outHub.in[1]);
  link(outHub.out[0], toLine);

  // Data links.
  link(catHi.second, highMem.value);
  link(catSep.first, catHi.result);
  link(catLo.first, catSep.result);
  link(catLo.second, lowMem.value);
  link(catComment.first, catLo.result);
  link(catVolt.first, catComment.result);
  link(catVolt.second, voltSelect.selected);
  link(catVoltUnit.first, catVolt.result);
  link(catSpan.first, catVoltUnit.result);
  link(catSpan.second, spanSelect.selected);
  link(catSpanUnit.first, catSpan.result);
  link(catFull.first, catSpanUnit.result);
  link(catFull.second, fullSelect.selected);
  link(catFullUnit.first, catFull.result);
  link(catTail.second, byte5Hex);
  link(catTailSep.first, catTail.result);
  link(catTailByte.first, catTailSep.result);
  link(catTailByte.second, byte6Hex);
  link(lastLineBranch.first, lineCounter.count);
  link(spanStage.thresholds, thresholds);
  link(fullStage.thresholds, thresholds);
  link(voltSelect.wires, thresholds);
  link(spanSelect.wires, spanStage.percents);
  link(fullSelect.wires, fullStage.percents);
}

}  // namespace ledcalc::source
