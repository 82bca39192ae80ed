// The modal dialogs over the page: the calculator's message boxes one after another, the yes/no
// and save-changes questions, the name asked for a download, a firmware file's table beside the
// calculator, the About box, and the "Правка" menu's two dialogs, which show the core's preview of
// a threshold rule and its divider pairs as the user types and apply the choice through the core.
// In: the shared context (the page, texts, button captions); out: promises of the user's answers.
function ledcalcBoxes(ctx) {
  const page = ctx.page;
  const byId = ctx.byId;
  const texts = ctx.texts;
  const buttonTexts = ctx.buttonTexts;

  const dialog = document.getElementById('box');
  const boxes = [];

  // Tab and Shift+Tab go round inside an open dialog, as in the window's, rather than out of the
  // page to the browser's own controls.
  const focusable = 'button:enabled, input:enabled, select:enabled, textarea, [tabindex="0"]';
  document.addEventListener('keydown', (e) => {
    const open = document.querySelector('dialog[open]');
    if (e.key !== 'Tab' || !open || e.ctrlKey || e.altKey || e.metaKey) return;
    const stops = Array.from(open.querySelectorAll(focusable))
                      .filter((el) => el.getClientRects().length > 0);
    if (stops.length === 0) return;
    const at = stops.indexOf(document.activeElement);
    const wraps = e.shiftKey ? at <= 0 : at === stops.length - 1 || at < 0;
    if (!wraps) return;
    e.preventDefault();
    stops[e.shiftKey ? stops.length - 1 : 0].focus();
  }, true);

  // The window's boxes wait for one another: each shows once the one before is closed.
  function nextBox() {
    if (dialog.open || boxes.length === 0) return;
    const [caption, text] = boxes.shift();
    dialog.querySelector('.caption').textContent = caption;
    dialog.querySelector('.text').textContent = text;
    dialog.showModal();
  }
  dialog.addEventListener('close', nextBox);

  function box(caption, text) {
    boxes.push([caption, text]);
    nextBox();
  }

  // What shows over the page once the box showing now is closed.
  function afterBoxes(open) {
    if (dialog.open) dialog.addEventListener('close', open, {once: true});
    else open();
  }

  // A question in its own modal dialog once the boxes before it are closed: the value of the
  // button chosen, otherwise when it is closed by Escape.
  function question(id, caption, text, otherwise) {
    const asking = document.getElementById(id);
    return new Promise((resolve) => {
      const open = () => {
        asking.querySelector('.caption').textContent = caption;
        asking.querySelector('.text').textContent = text;
        asking.returnValue = otherwise;
        asking.addEventListener('close', () => resolve(asking.returnValue), {once: true});
        asking.showModal();
      };
      afterBoxes(open);
    });
  }

  async function ask(caption, text) {
    return await question('ask', caption, text, 'no') === 'yes';
  }

  // 'save', 'discard' or 'cancel', as the window's question about unsaved changes.
  function askSaveChanges(caption, text) {
    return question('saveChanges', caption, text, 'cancel');
  }

  // "как…" without the browser's save picker: the name typed to download under, or null.
  function askName(suggested) {
    const asking = document.getElementById('nameDialog');
    const field = document.getElementById('nameField');
    return new Promise((resolve) => {
      field.value = suggested;
      asking.returnValue = 'cancel';
      asking.addEventListener('close', () => resolve(asking.returnValue === 'ok' ? field.value : null),
                              {once: true});
      asking.showModal();
      field.select();
    });
  }

  // What a firmware file holds beside the calculator, in its own modal dialog once the boxes
  // before it are closed; true when the user takes the offer. With a warning the safe button has
  // the focus, as the yes/no question's "Нет" has; Escape is Отмена.
  function confirmTable(caption, table, {ok, tableCaption, warning = '', focusCancel = false}) {
    const asking = byId('compareDialog');
    return new Promise((resolve) => {
      const open = () => {
        byId('compareCaption').textContent = caption;
        byId('compareAbout').textContent = table.about;
        // The design's warnings before a write, above the table.
        byId('compareWarnings').replaceChildren(...(table.warnings || []).map((w) => {
          const li = document.createElement('li');
          li.textContent = w;
          return li;
        }));
        const t = byId('compareTable');
        t.caption.textContent = tableCaption + '; ' + texts['comparison.differsNote'];
        const head = t.tHead.rows[0];
        head.replaceChildren();
        for (const heading of table.columns) {
          const th = document.createElement('th');
          th.scope = 'col';
          th.textContent = heading;
          head.appendChild(th);
        }
        const body = t.tBodies[0];
        body.replaceChildren();
        for (const row of table.rows) {
          const tr = body.insertRow();
          tr.id = 'compareRow' + body.rows.length;
          tr.classList.toggle('differs', row.differs);
          row.cells.forEach((text, i) => {
            const cell = document.createElement(i === 0 ? 'th' : 'td');
            cell.append(text);
            if (i === 0) {
              cell.scope = 'row';
              // The colour says it on screen; a screen reader hears it.
              if (row.differs) {
                const mark = document.createElement('span');
                mark.className = 'unseen';
                mark.textContent = ' (' + texts['comparison.differs'] + ')';
                cell.appendChild(mark);
              }
            }
            tr.appendChild(cell);
          });
        }
        showCurrentRow(0);
        byId('compareNote').textContent = table.note;
        byId('compareWarning').textContent = warning;
        byId('compareOk').textContent = ok;
        byId('compareCancel').textContent = buttonTexts['comparison.cancel'];
        asking.returnValue = 'cancel';
        asking.addEventListener('close', () => resolve(asking.returnValue === 'ok'), {once: true});
        asking.showModal();
        byId(warning || focusCancel ? 'compareCancel' : 'compareOk').focus();
      };
      afterBoxes(open);
    });
  }

  // The comparison's rows are walked with ↑ and ↓ (Home, End), each read out as it is reached.
  // Going ahead writes a file or changes the form, so, as in the window, Enter alone does not.
  let currentRow = 0;
  function showCurrentRow(row) {
    const t = byId('compareTable');
    const rows = t.tBodies[0].rows;
    currentRow = Math.min(Math.max(row, 0), rows.length - 1);
    for (let i = 0; i < rows.length; ++i) {
      rows[i].classList.toggle('current', i === currentRow);
      rows[i].setAttribute('aria-selected', String(i === currentRow));
    }
    if (rows[currentRow]) {
      t.setAttribute('aria-activedescendant', rows[currentRow].id);
      rows[currentRow].scrollIntoView({block: 'nearest'});
    } else {
      t.removeAttribute('aria-activedescendant');
    }
  }
  byId('compareTable').addEventListener('keydown', (e) => {
    const count = byId('compareTable').tBodies[0].rows.length;
    const to = {ArrowDown: currentRow + 1, ArrowUp: currentRow - 1, Home: 0, End: count - 1}[e.key];
    if (to === undefined) return;
    showCurrentRow(to);
    e.preventDefault();
  });

  // apply gives "" once the core has made its edits, else why not: the dialog then stays open.
  function dialogButtons(dialog, applyId, closeId, problemId, apply) {
    byId(applyId).addEventListener('click', () => {
      const problem = apply();
      byId(problemId).textContent = problem;
      if (problem) return;
      dialog.close();
      ctx.afterEdits();
    });
    byId(closeId).addEventListener('click', () => dialog.close());
  }

  // A number typed into a dialog's field shows as the dialog reads it ("1,5" as "1.5"), the caret
  // where it was.
  function showTypedAsRead(el) {
    const shown = Module.Page.shownNumber(el.value);
    if (shown === el.value) return;
    const [start, end] = [el.selectionStart, el.selectionEnd];
    el.value = shown;
    el.setSelectionRange(start, end);
  }
  function numberField(id, refresh) {
    byId(id).addEventListener('input', () => {
      showTypedAsRead(byId(id));
      refresh();
    });
  }

  const fillDialog = byId('fillDialog');
  const fillCells = [];
  function fillTyped() {
    return [byId('fillRule').selectedIndex, byId('fillFirst').value,
            byId('fillSecond').value];
  }
  function refreshFill() {
    const [rule, first, second] = fillTyped();
    const preview = page.previewFill(rule, first, second);
    fillCells.forEach((td, i) => { td.textContent = preview.values[i] || ''; });
    ctx.showWarnings(byId('fillWarnings'), preview.warnings);
    byId('fillProblem').textContent = preview.problem;
    byId('fillOk').disabled = preview.problem !== '';
  }
  // Each rule starts from the scale the fields hold now.
  function startRule() {
    const rule = byId('fillRule').selectedIndex;
    const info = page.fillRules()[rule];
    byId('fillFirstLabel').textContent = info.first;
    byId('fillSecondLabel').textContent = info.second;
    const start = page.fillStart(rule);
    byId('fillFirst').value = start[0];
    byId('fillSecond').value = start[1];
    refreshFill();
  }
  function buildFill() {
    for (const r of page.fillRules()) byId('fillRule').add(new Option(r.title));
    const body = byId('fillPreview').tBodies[0];
    for (let i = 0; i < 12; ++i) {
      const tr = body.insertRow();
      tr.insertCell().textContent = String(i + 1);
      fillCells.push(tr.insertCell());
    }
    byId('fillRule').addEventListener('change', startRule);
    numberField('fillFirst', refreshFill);
    numberField('fillSecond', refreshFill);
    dialogButtons(fillDialog, 'fillOk', 'fillCancel', 'fillProblem', () => {
      const [rule, first, second] = fillTyped();
      return page.applyFill(rule, first, second);
    });
  }
  function openFill() {
    byId('fillRule').selectedIndex = 0;
    startRule();
    fillDialog.showModal();
  }

  const dividerDialog = byId('dividerDialog');
  const dividerFieldIds = {uTop: 'dividerUTop', headroom: 'dividerHeadroom', rMin: 'dividerRMin',
                           rMax: 'dividerRMax'};
  let chosenPair = 0;
  function dividerTyped() {
    const fields = {series: byId('dividerSeries').selectedIndex};
    for (const key of Object.keys(dividerFieldIds)) {
      fields[key] = byId(dividerFieldIds[key]).value;
    }
    return fields;
  }
  function choosePair(row) {
    chosenPair = row;
    const table = byId('dividerPairs');
    const rows = table.tBodies[0].rows;
    for (let i = 0; i < rows.length; ++i) {
      rows[i].classList.toggle('chosen', i === row);
      rows[i].setAttribute('aria-selected', String(i === row));
    }
    if (rows[row]) table.setAttribute('aria-activedescendant', rows[row].id);
    else table.removeAttribute('aria-activedescendant');
  }
  // The pairs are walked with ↑ and ↓ (Home, End) and the one chosen applied with Enter, as a
  // click on a row and on the apply button do.
  function walkPairs(e) {
    const count = byId('dividerPairs').tBodies[0].rows.length;
    const to = {ArrowDown: chosenPair + 1, ArrowUp: chosenPair - 1, Home: 0, End: count - 1}[e.key];
    if (to !== undefined) {
      if (count) choosePair(Math.min(Math.max(to, 0), count - 1));
    } else if (e.key === 'Enter') {
      byId('dividerApply').click();
    } else {
      return;
    }
    e.preventDefault();
  }
  function refreshDivider() {
    const found = page.suggestDivider(dividerTyped());
    const body = byId('dividerPairs').tBodies[0];
    body.replaceChildren();
    found.pairs.forEach((cells, row) => {
      const tr = body.insertRow();
      tr.id = 'dividerPair' + (row + 1);
      for (const cell of cells) tr.insertCell().textContent = cell;
      tr.addEventListener('click', () => choosePair(row));
    });
    choosePair(0);
    byId('dividerProblem').textContent = found.problem;
    byId('dividerApply').disabled = found.pairs.length === 0;
  }
  function buildDivider() {
    byId('dividerApply').textContent = buttonTexts['divider.apply'];
    for (const name of page.dividerSeries()) byId('dividerSeries').add(new Option(name));
    byId('dividerSeries').addEventListener('change', refreshDivider);
    byId('dividerPairs').addEventListener('keydown', walkPairs);
    for (const id of Object.values(dividerFieldIds)) numberField(id, refreshDivider);
    dialogButtons(dividerDialog, 'dividerApply', 'dividerClose', 'dividerProblem',
                  () => page.applyDivider(dividerTyped(), chosenPair));
  }
  // The dialogs' words that are not keyed in the markup, in the language in force.
  function relabelDialogs() {
    const rules = byId('fillRule').options;
    page.fillRules().forEach((r, i) => { rules[i].text = r.title; });
    const series = byId('dividerSeries').options;
    page.dividerSeries().forEach((name, i) => { series[i].text = name; });
    byId('dividerApply').textContent = buttonTexts['divider.apply'];
  }
  function openDivider() {
    const start = page.dividerStart();
    byId('dividerSeries').selectedIndex = start.series;
    for (const key of Object.keys(dividerFieldIds)) {
      byId(dividerFieldIds[key]).value = start[key];
    }
    refreshDivider();
    dividerDialog.showModal();
  }

  return {
    box, ask, askSaveChanges, askName, confirmTable, buildFill, openFill, buildDivider,
    relabelDialogs, openDivider
  };
}
