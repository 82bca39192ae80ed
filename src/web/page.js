// The page's script: builds one element per row of the calculator's control table at the window's
// positions, sends the user's input to the calculator and shows what its models change: the plot
// painted on a canvas from the model's drawing steps, message boxes as modal dialogs one after
// another, saved files as downloads; the menu bar, built from the calculator's command table, runs
// its items and keys through commandHandlers; its configuration files, clipboard copies,
// firmware patching and reading a configuration back from firmware go through the calculator's
// core code, the file's table shown before anything is written or applied. Beside the client area the tolerance
// panel, shown from the "Вид" menu, hands the four settings as typed to the core and lays out its
// view of the panel after every change. The "Правка" menu's two dialogs show the core's preview of a
// threshold rule and its divider pairs as the user types, and apply the choice through the core
// as the user's edits. The configuration is kept in
// localStorage and in the address as the user edits; on the next visit an address fragment with a
// configuration's key wins over the kept state. The html element gets data-ready="1" once the start-up
// calculation has run. Every menu item and key runs a command by its id through
// commandHandlers; undo and redo, the open file with the title and its "*", and the question
// before unsaved changes are lost are the calculator's, the page only asks, saves and shows.
Module['onRuntimeInitialized'] = function () {
  // Every menu item and key runs its command by id; an item whose id has no handler is disabled.
  const commandHandlers = {
    'file.new': newConfiguration,
    'file.open': openConfig,
    'file.save': saveConfiguration,
    'file.saveAs': saveConfigurationAs,
    'file.saveSource': saveSource,
    'file.saveHex': saveHex,
    'file.importFirmware': importFirmware,
    'file.writeFirmware': writeFirmware,
    'file.writeFirmwareAgain': writeFirmwareAgain,
    'edit.undo': undo,
    'edit.redo': redo,
    'edit.copyHex': copyHex,
    'edit.copySource': copySource,
    'edit.copyPlot': copyPlot,
    'edit.savePlot': savePlot,
    'edit.fillThresholds': openFill,
    'edit.suggestDivider': openDivider,
    'view.tolerancePanel': togglePanel,
    'help.about': about,
  };
  // The files the browser lets the page write again: the configuration "Сохранить" writes, the
  // firmware file "снова" writes; null where it gives none.
  let configHandle = null;
  let firmwareHandle = null;
  const fonts = {
    1: '9pt Arial, "Liberation Sans", sans-serif',
    2: '10pt Arial, "Liberation Sans", sans-serif',
    3: '8pt "MS Sans Serif", "Liberation Sans", sans-serif',
  };
  // The window's plot labels: Arial sized so that a line is 8 pixels high.
  const plotFont = '7px Arial, "Liberation Sans", sans-serif';
  const plotLabelHeight = 8;
  const elements = new Map();
  const dialog = document.getElementById('box');
  const boxes = [];
  const plotsDue = new Set();
  let page;

  // The window paints its plot once after the model's many changes of one recalculation.
  function schedulePlot(name) {
    if (plotsDue.size === 0) queueMicrotask(() => {
      for (const due of plotsDue) paintPlot(elements.get(due));
      plotsDue.clear();
    });
    plotsDue.add(name);
  }

  function paintPlot(canvas) {
    const ctx = canvas.getContext('2d');
    ctx.font = plotFont;
    const steps = page.plot(canvas.id, (label) => Math.round(ctx.measureText(label).width),
                            plotLabelHeight);
    const face = getComputedStyle(document.getElementById('client')).backgroundColor;
    ctx.reset();
    ctx.font = plotFont;
    // Lines of odd width sit on pixel centres, as the window's unsmoothed pen draws them.
    const half = (w) => (w % 2 ? 0.5 : 0);
    for (const s of steps) {
      ctx.setLineDash([]);
      ctx.strokeStyle = ctx.fillStyle = s.colour || face;
      switch (s.op) {
        case 'fill':
          ctx.fillRect(0, 0, canvas.width, canvas.height);
          break;
        case 'grid':
        case 'segment': {
          const w = s.op === 'grid' ? 1 : s.width;
          ctx.lineWidth = w;
          ctx.lineCap = ctx.lineJoin = 'round';
          if (s.op === 'grid') ctx.setLineDash([1, 1]);
          ctx.beginPath();
          ctx.moveTo(s.x1 + half(w), s.y1 + half(w));
          ctx.lineTo(s.x2 + half(w), s.y2 + half(w));
          ctx.stroke();
          break;
        }
        case 'label':
          ctx.textAlign = {topLeft: 'left', topCentre: 'center', rightMiddle: 'right'}[s.align];
          ctx.textBaseline = s.align === 'rightMiddle' ? 'middle' : 'top';
          ctx.fillText(s.text, s.x1, s.y1);
          break;
        case 'clipOn':
          ctx.save();
          ctx.beginPath();
          ctx.rect(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1);
          ctx.clip();
          break;
        case 'clipOff':
          ctx.restore();
          break;
        case 'dot':
          ctx.beginPath();
          ctx.ellipse((s.x1 + s.x2 - 1) / 2, (s.y1 + s.y2 - 1) / 2, (s.x2 - s.x1 - 1) / 2,
                      (s.y2 - s.y1 - 1) / 2, 0, 0, 2 * Math.PI);
          ctx.fill();
          break;
        case 'outline':
          ctx.lineWidth = 1;
          ctx.strokeRect(s.x1 + 0.5, s.y1 + 0.5, s.x2 - s.x1 - 1, s.y2 - s.y1 - 1);
          break;
      }
    }
  }

  function download(name, bytes) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  }

  // The models ask for a control to be shown many times in one edit (the source text once per
  // line); the elements are brought up to date once, when the edit is done, or at the latest
  // before the browser renders.
  const due = new Set();
  let flushQueued = false;
  function show(name) {
    due.add(name);
    if (!flushQueued) {
      flushQueued = true;
      queueMicrotask(flush);
    }
  }
  function flush() {
    flushQueued = false;
    for (const name of due) paint(name);
    due.clear();
    showTips();
    refreshFrame();
  }

  // Every control's tooltip as the window shows it in the same state, from the core after each
  // change: the title for the mouse, the same text as the element's description for a screen
  // reader.
  const tipTexts = document.getElementById('tips');
  function showTips() {
    const tips = page.toolTips(!panel.hidden);
    for (const name of Object.keys(tips)) {
      const el = elements.get(name);
      if (!el || el.title === tips[name]) continue;
      el.title = tips[name];
      let said = document.getElementById(name + 'Tip');
      if (!said) {
        said = document.createElement('span');
        said.id = name + 'Tip';
        tipTexts.appendChild(said);
        el.setAttribute('aria-describedby', said.id);
      }
      said.textContent = tips[name];
    }
  }

  // The hint the core gives for a field that put a typed text back, just below the field where
  // the window shows its own; the next key, a click, leaving the field or some seconds take it
  // away. A live region, so a screen reader says it too.
  const hint = document.getElementById('fieldHint');
  let hintTimer = 0;
  function showHint(el, text) {
    clearTimeout(hintTimer);
    hint.textContent = text;
    if (!text) return;
    hint.style.left = el.offsetLeft + 'px';
    hint.style.top = el.offsetTop + el.offsetHeight + 'px';
    hintTimer = setTimeout(() => showHint(null, ''), 10000);
  }
  for (const type of ['keydown', 'pointerdown', 'focusout']) {
    document.addEventListener(type, () => showHint(null, ''), true);
  }

  // The title, and the items whose use follows the state (the table's rules).
  function refreshFrame() {
    if (!page) return;
    const title = page.title();
    if (document.title !== title) document.title = title;
    refreshMenus();
  }

  // Shows a model's state in its element; the field being typed into keeps its caret there.
  function paint(name) {
    const el = elements.get(name);
    if (!el) return;
    const kind = el.dataset.kind;
    const visibility = page.visible(name) ? 'visible' : 'hidden';
    if (el.style.visibility !== visibility) el.style.visibility = visibility;
    if (kind === 'field' || kind === 'memo') {
      const text = page.text(name);
      if (el.value !== text) el.value = text;
      if (kind === 'field' && document.activeElement === el) {
        const caret = page.caret(name);
        el.setSelectionRange(caret, caret);
      }
    } else if (kind === 'combo') {
      el.selectedIndex = page.selected(name);
    } else if (kind === 'label' || kind === 'button') {
      const text = page.text(name);
      if (el.textContent !== text) el.textContent = text;
    } else if (kind === 'plot') {
      schedulePlot(name);
    }
    schedulePanel();
  }

  const panel = document.getElementById('panel');
  const panelKey = 'ledcalc.panel.v1';
  const settingFields = new Map();
  const bandCells = [];
  let panelDue = false;

  // A keystroke changes twelve codes: the panel is drawn once after all of them.
  function schedulePanel() {
    if (panelDue || panel.hidden || !page) return;
    panelDue = true;
    queueMicrotask(() => {
      panelDue = false;
      paintPanel();
    });
  }

  // Each item keeps the companion's line for the warning beside its words.
  function showWarnings(list, warnings) {
    list.replaceChildren();
    for (const w of warnings) {
      const li = document.createElement('li');
      li.dataset.line = w.line;
      li.textContent = w.text;
      list.appendChild(li);
    }
  }

  // What each setting field holds, by its configuration key.
  function typedSettings() {
    const typed = {};
    settingFields.forEach((input, key) => { typed[key] = input.value; });
    return typed;
  }

  // A refused text stays as typed, so nothing is lost, in the red frame with the core's reason.
  function paintSettings(settings) {
    for (const s of settings) {
      const input = settingFields.get(s.key);
      if (input.value !== s.text) input.value = s.text;
      input.classList.toggle('refused', s.refused);
      input.title = s.tip;
    }
  }

  // The core's panel as it lays it out; the list's lines past its warnings carry no line.
  function paintPanel() {
    showTips();
    const view = page.panel(typedSettings());
    paintSettings(view.settings);
    view.rows.forEach((row, i) => {
      bandCells[i].forEach((td, j) => { td.textContent = row.cells[j]; });
      bandCells[i][0].parentElement.classList.toggle('marked', row.marked);
    });
    const list = document.getElementById('warningsList');
    showWarnings(list, view.warnings);
    for (const text of view.lines.slice(view.warnings.length)) {
      const li = document.createElement('li');
      li.textContent = text;
      list.appendChild(li);
    }
  }

  // The fields from the form's settings, as after opening a configuration: no refusal stays.
  function showSettings() {
    paintSettings(page.panel({}).settings);
    schedulePanel();
  }

  function buildPanel() {
    const view = page.panel({});
    const settings = document.getElementById('settings');
    for (const s of view.settings) {
      const label = document.createElement('label');
      label.className = 'setting';
      const input = document.createElement('input');
      input.type = 'text';
      input.id = s.key + 'Field';
      label.append(s.label, input);
      settings.appendChild(label);
      settingFields.set(s.key, input);
      input.addEventListener('input', () => {
        const taken = page.editSetting(s.key, input.value);
        paintPanel();
        if (!taken) return;
        refreshFrame();
        remember();
      });
    }
    const table = document.getElementById('bandsTable');
    for (const heading of view.headings) {
      const th = document.createElement('th');
      th.textContent = heading;
      table.tHead.rows[0].appendChild(th);
    }
    for (const row of view.rows) {
      const tr = table.tBodies[0].insertRow();
      bandCells.push(row.cells.map(() => tr.insertCell()));
    }
  }

  function showPanel(shown) {
    panel.hidden = !shown;
    showTips();
    try {
      localStorage.setItem(panelKey, shown ? '1' : '0');
    } catch (e) {
      // Storage may be off; the panel still shows and hides.
    }
    refreshMenus();
    schedulePanel();
  }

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

  const measuring = document.createElement('canvas').getContext('2d');
  function textSize(font, text) {
    measuring.font = font;
    const m = measuring.measureText(text);
    return {width: Math.round(m.width),
            height: Math.round(m.fontBoundingBoxAscent) + Math.round(m.fontBoundingBoxDescent)};
  }

  function make(row) {
    const tags = {field: 'input', memo: 'textarea', combo: 'select', button: 'button',
                  plot: 'canvas'};
    const el = document.createElement(tags[row.kind] || 'div');
    el.id = row.name;
    el.dataset.kind = row.kind;
    el.className = 'control ' + row.kind;
    Object.assign(el.style, {
      left: row.left + 'px', top: row.top + 'px',
      width: row.width + 'px', height: row.height + 'px', font: fonts[row.font],
    });
    if (row.kind === 'field') {
      el.type = 'text';
      el.readOnly = row.readOnly;
      el.addEventListener('beforeinput', (e) => {
        const command = {historyUndo: 'edit.undo', historyRedo: 'edit.redo'}[e.inputType];
        if (!command) return;
        e.preventDefault();
        runCommand(command);
      });
      el.addEventListener('input', () => {
        const typed = el.value;
        page.edit(row.name, typed, el.selectionStart);
        flush();
        showHint(el, page.editHint(row.name, typed));
        remember();
      });
    } else if (row.kind === 'memo') {
      el.addEventListener('input', () => {
        page.edit(row.name, el.value, 0);
        flush();
      });
    } else if (row.kind === 'combo') {
      for (const item of row.items) el.add(new Option(item));
      el.addEventListener('change', () => {
        page.select(row.name, el.selectedIndex);
        remember();
      });
    } else if (row.kind === 'button') {
      el.addEventListener('click', () => clickButton(row.name));
    } else if (row.kind === 'plot') {
      el.width = row.width;
      el.height = row.height;
    } else if (row.kind === 'label') {
      // The window sizes a label to its text once, when it makes it: the text's advance and the
      // font's line height, a pixel more each; a box of the table's size would reach past it.
      const size = textSize(fonts[row.font], page.text(row.name));
      el.style.width = size.width + 1 + 'px';
      el.style.height = size.height + 1 + 'px';
    } else if (row.kind === 'picture') {
      const png = FS.readFile('/' + 'BITMAP0.png');
      el.style.backgroundImage =
          'url(' + URL.createObjectURL(new Blob([png], {type: 'image/png'})) + ')';
    }
    return el;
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
      if (dialog.open) dialog.addEventListener('close', open, {once: true});
      else open();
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

  // The dialogs' button captions from the calculator's table; every other word the script shows
  // from the core's catalogue by key, and the boxes' captions the window shows too.
  const buttonTexts = Module.Page.buttons();
  const texts = Module.Page.texts();
  const captions = Module.Page.captions();

  // What a firmware file holds beside the calculator, in its own modal dialog once the boxes
  // before it are closed; true when the user takes the offer. With a warning the safe button has
  // the focus, as the yes/no question's "Нет" has; Escape is Отмена.
  function confirmTable(caption, table, {ok, tableCaption, warning = ''}) {
    const asking = byId('compareDialog');
    return new Promise((resolve) => {
      const open = () => {
        byId('compareCaption').textContent = caption;
        byId('compareAbout').textContent = table.about;
        byId('compareBasis').textContent = table.basis;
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
        byId('compareNote').textContent = table.note;
        byId('compareWarning').textContent = warning;
        byId('compareOk').textContent = ok;
        byId('compareCancel').textContent = buttonTexts['comparison.cancel'];
        asking.returnValue = 'cancel';
        asking.addEventListener('close', () => resolve(asking.returnValue === 'ok'), {once: true});
        asking.showModal();
        byId(warning ? 'compareCancel' : 'compareOk').focus();
      };
      if (dialog.open) dialog.addEventListener('close', open, {once: true});
      else open();
    });
  }

  // A click on a button; a save button with a warning standing asks the core's question first, and
  // No clicks nothing.
  async function clickButton(name) {
    const question = page.clickQuestion(name);
    if (question && !await ask(question.caption, question.text)) return;
    page.click(name);
  }

  // The user's pick of a file through an <input type=file>, or null.
  function pickFile(input) {
    return new Promise((resolve) => {
      input.value = '';
      input.onchange = () => resolve(input.files[0] || null);
      input.oncancel = () => resolve(null);
      input.click();
    });
  }

  const stateKey = 'ledcalc.state.v1';
  const configCaption = captions.config;
  // After each of the user's changes: the state kept for the next visit, the address to share.
  let rememberDue = false;
  function remember() {
    if (rememberDue || document.documentElement.dataset.ready !== '1') return;
    rememberDue = true;
    queueMicrotask(() => {
      rememberDue = false;
      try {
        localStorage.setItem(stateKey, new TextDecoder().decode(page.configurationText()));
      } catch (e) {
        // Storage may be off or full; the page works without it.
      }
      history.replaceState(null, '', '#' + page.addressFragment());
    });
  }

  const fragment = () => location.hash.replace(/^#/, '');
  function applyFragment() {
    const outcome = page.applyFragment(fragment());
    if (outcome.box) box(configCaption, outcome.box);
    return outcome.hadKey;
  }
  // A link replaces the page's configuration; where that holds edits of the user's the core's
  // question comes first, as the window asks before opening another file. Отмена, or a save that
  // did not happen, keeps the page as it was and gives the address back to it.
  async function openLink() {
    if (!await mayLeaveConfiguration(page.linkQuestion(fragment()))) {
      history.replaceState(null, '', '#' + page.addressFragment());
      return;
    }
    if (applyFragment()) settleInputs();
  }
  window.addEventListener('hashchange', () => {
    if (document.documentElement.dataset.ready === '1') openLink();
  });

  // The kept state first: it is the user's last work, which a link then may replace. True when a
  // link waits for the question about that work.
  function restoreConfiguration() {
    page.keepDefaults();
    let kept = null;
    try {
      kept = localStorage.getItem(stateKey);
    } catch (e) {
      // Storage may be off: no kept state.
    }
    // A link over a kept state that fails opens as ever, without a word about the state.
    const problem = kept === null ? '' : page.openState(kept);
    if (page.linkQuestion(fragment())) return true;
    if (!applyFragment() && problem) box(configCaption, problem);
    return false;
  }
  const firmwareCaption = captions.firmware;
  const importCaption = captions.import;

  // Whether what is about to replace the configuration may go ahead: asks the question first (by
  // default the one while the title shows unsaved changes), and saves when told to.
  async function mayLeaveConfiguration(question = page.leaveQuestion()) {
    if (!question) return true;
    const choice = await askSaveChanges(configCaption, question);
    if (choice === 'save') return saveConfiguration();
    return choice === 'discard';
  }

  // After the core made edits of its own: every view, then the kept state; a whole configuration
  // brings the panel's fields too.
  function afterEdits() {
    flush();
    remember();
  }
  function settleInputs() {
    showSettings();
    afterEdits();
  }

  async function newConfiguration() {
    if (!await mayLeaveConfiguration()) return;
    page.newConfiguration();
    configHandle = null;
    settleInputs();
  }

  const configTypes = [{description: texts['file.kind.config'], accept: {'application/json': ['.ledcalc']}}];

  // Through the browser's open picker where it has one, so that the file can be saved in place
  // and reopened from the recent list; otherwise through the file input.
  async function openConfig() {
    if (!await mayLeaveConfiguration()) return;
    if (!window.showOpenFilePicker) {
      const file = await pickFile(document.getElementById('configFile'));
      if (file) await openConfigFile(file, null);
      return;
    }
    let picked;
    try {
      picked = await window.showOpenFilePicker({types: configTypes});
    } catch (e) {
      return;  // cancelled
    }
    await openConfigFile(await picked[0].getFile(), picked[0]);
  }

  async function openConfigFile(file, handle) {
    const problem = page.openConfiguration(file.name, new Uint8Array(await file.arrayBuffer()));
    if (problem) {
      box(configCaption, problem);
      return false;
    }
    configHandle = handle;
    settleInputs();
    if (handle) await rememberRecent(handle);
    return true;
  }

  // The recent list, where the browser keeps the handles of files it opened (Chromium): most
  // recent first, kept in IndexedDB between visits.
  const recentStore = 'recent';
  function recentDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('ledcalc', 1);
      request.onupgradeneeded = () => request.result.createObjectStore(recentStore);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  async function recentHandles() {
    try {
      const db = await recentDatabase();
      return await new Promise((resolve) => {
        const request = db.transaction(recentStore).objectStore(recentStore).get('files');
        request.onsuccess = () => resolve(request.result || []);
        request.onerror = () => resolve([]);
      });
    } catch (e) {
      return [];  // storage is off: no list
    }
  }
  async function keepRecent(handles) {
    try {
      const db = await recentDatabase();
      await new Promise((resolve, reject) => {
        const tx = db.transaction(recentStore, 'readwrite');
        tx.objectStore(recentStore).put(handles, 'files');
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
    } catch (e) {
      // Storage is off or full; the list is only what it was.
    }
    await showRecent(handles);
  }
  async function withoutFile(handles, handle) {
    const kept = [];
    for (const h of handles) if (!await h.isSameEntry(handle)) kept.push(h);
    return kept;
  }
  async function rememberRecent(handle) {
    const others = await withoutFile(await recentHandles(), handle);
    await keepRecent([handle, ...others].slice(0, page.maxRecentFiles()));
  }
  async function forgetRecent(handle) {
    await keepRecent(await withoutFile(await recentHandles(), handle));
  }
  // The items after the firmware ones, as the window lists them before "Выход".
  async function showRecent(handles = null) {
    if (!handles) handles = await recentHandles();
    const items = byId('fileItems');
    for (const old of items.querySelectorAll('.recent')) old.remove();
    handles.forEach((handle, i) => {
      const item = document.createElement('button');
      item.className = 'recent';
      item.id = `recent${i + 1}`;
      item.setAttribute('role', 'menuitem');
      item.textContent = page.recentItemText(i, handle.name);
      item.addEventListener('click', () => {
        closeMenus();
        if (document.documentElement.dataset.ready === '1') openRecent(handle);
      });
      items.appendChild(item);
    });
  }
  // A file that is gone leaves the list; one that is only broken may be mended, so it stays.
  async function openRecent(handle) {
    if (!await mayLeaveConfiguration()) return;
    let file;
    try {
      if (await handle.queryPermission({mode: 'read'}) !== 'granted' &&
          await handle.requestPermission({mode: 'read'}) !== 'granted') return;
      file = await handle.getFile();
    } catch (e) {
      const gone = e.name === 'NotFoundError';
      box(configCaption, page.configurationReadFailed(handle.name, gone, String(e.message || e)));
      if (gone) await forgetRecent(handle);
      return;
    }
    await openConfigFile(file, handle);
  }

  // Under the open file's name, into the same file where the browser gave the page one.
  function saveConfiguration() {
    const name = page.fileName();
    return name ? saveConfigurationTo(name, configHandle) : saveConfigurationAs();
  }

  // The browser's save picker where it has one; otherwise the name is asked and the file
  // downloaded under it.
  async function saveConfigurationAs() {
    if (window.showSaveFilePicker) {
      const handle = await pickSaveFile(page.suggestedName(), configTypes);
      return handle ? saveConfigurationTo(handle.name, handle) : false;
    }
    const name = page.configurationFileName(await askName(page.suggestedName()) ?? '');
    return name ? saveConfigurationTo(name, null) : false;
  }

  async function saveConfigurationTo(name, handle) {
    const question = page.saveQuestion(name);
    if (question && !await ask(configCaption, question)) return false;
    const bytes = page.configurationText();
    try {
      await saveBytes(name, bytes, handle);
    } catch (e) {
      box(configCaption, page.configurationWriteFailed(name, String(e.message || e)));
      return false;
    }
    configHandle = handle;
    page.savedAs(name);
    refreshFrame();
    if (handle) await rememberRecent(handle);
    return true;
  }

  // The file the browser's save picker gives, or null when the user cancels it.
  async function pickSaveFile(suggestedName, types) {
    try {
      return await window.showSaveFilePicker({suggestedName, types});
    } catch (e) {
      return null;
    }
  }

  // Into the file the browser handed over, else a download under name.
  async function saveBytes(name, bytes, handle) {
    if (!handle) return download(name, bytes);
    const writable = await handle.createWritable();
    await writable.write(bytes);
    await writable.close();
  }

  // The menu items do exactly what the buttons do, the question under a warning included.
  function saveSource() {
    return clickButton('saveSourceButton');
  }
  function saveHex() {
    return clickButton('saveHexButton');
  }

  function copyHex() {
    return navigator.clipboard.writeText(page.hexText());
  }
  function copySource() {
    return navigator.clipboard.writeText(page.text('sourceMemo'));
  }

  // The plot as the page paints it, as a PNG.
  function plotPicture() {
    const canvas = [...elements.values()].find((el) => el.dataset.kind === 'plot');
    return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  }
  async function copyPlot() {
    const picture = await plotPicture();
    await navigator.clipboard.write([new ClipboardItem({'image/png': picture})]);
  }
  async function savePlot() {
    const picture = await plotPicture();
    if (!window.showSaveFilePicker) return download(page.plotFileName(), picture);
    const handle =
        await pickSaveFile(page.plotFileName(), [{description: 'PNG', accept: {'image/png': ['.png']}}]);
    if (handle) await saveBytes(handle.name, picture, handle);
  }

  // Whole edits of the inputs; a field focused with typing of its own undoes that first.
  function focusedField() {
    const el = document.activeElement;
    return el && elements.get(el.id) === el && el.dataset.kind === 'field' ? el.id : '';
  }
  // An undo keeps the tolerances in force, so the panel's fields stay as they are.
  function undo() {
    if (page.undo(focusedField())) afterEdits();
  }
  function redo() {
    if (page.redo(focusedField())) afterEdits();
  }

  function about() {
    box(page.aboutCaption(), page.aboutText());
  }

  function togglePanel() {
    showPanel(panel.hidden);
  }

  async function writeFirmware() {
    const notReady = page.firmwareNotReady();
    if (notReady) return box(firmwareCaption, notReady);
    // Where the browser lets the page write the picked file, it is patched in place.
    let handle = null, file;
    if (window.showOpenFilePicker) {
      try {
        const picked = await window.showOpenFilePicker({
          types: [{description: texts['file.kind.firmware'], accept: {'text/plain': ['.hex']}}],
        });
        handle = picked[0];
      } catch (e) {
        return;  // cancelled
      }
      file = await handle.getFile();
    } else {
      file = await pickFile(document.getElementById('firmwareFile'));
      if (!file) return;
    }
    if (await writeFirmwareFile(file, handle) && handle) {
      firmwareHandle = handle;
      refreshFrame();
    }
  }

  // The last file written in place, again with the same checks.
  async function writeFirmwareAgain() {
    if (!firmwareHandle) return;
    const notReady = page.firmwareNotReady();
    if (notReady) return box(firmwareCaption, notReady);
    let file;
    try {
      file = await firmwareHandle.getFile();
    } catch (e) {
      return box(firmwareCaption,
                 page.firmwareWriteFailed(firmwareHandle.name, String(e.message || e)));
    }
    await writeFirmwareFile(file, firmwareHandle);
  }

  // The file patched after the table is confirmed: in place through handle, else downloaded
  // under its name. True once patched bytes were written.
  async function writeFirmwareFile(file, handle) {
    const plan = page.planFirmware(file.name, new Uint8Array(await file.arrayBuffer()),
                                   handle !== null);
    if (plan.patched) {
      const written = await confirmTable(firmwareCaption, plan.table, {
        ok: buttonTexts['comparison.write'],
        tableCaption: texts['comparison.table.write'],
        warning: plan.question,
      });
      if (!written) return false;
      try {
        await saveBytes(file.name, plan.patched, handle);
      } catch (e) {
        box(firmwareCaption, page.firmwareWriteFailed(file.name, String(e.message || e)));
        return false;
      }
    }
    box(firmwareCaption, plan.box);
    return plan.patched !== null;
  }

  async function importFirmware() {
    const file = await pickFile(document.getElementById('importFile'));
    if (!file) return;
    // The bytes are read back again on Применить: nothing of the file stays in the core.
    const bytes = new Uint8Array(await file.arrayBuffer());
    const plan = page.planImport(file.name, bytes);
    if (plan.box) return box(importCaption, plan.box);
    const taken = await confirmTable(importCaption, plan.table, {
      ok: buttonTexts['comparison.apply'],
      tableCaption: texts['comparison.table.import'],
    });
    if (!taken) return;
    const problem = page.applyImport(file.name, bytes);
    if (problem) return box(importCaption, problem);
    settleInputs();
  }

  const byId = (id) => document.getElementById(id);
  // The menu bar from the calculator's command table: each title and item with its access
  // letter underlined and its first key at the right. One code for every dropdown, so that all of
  // them open, walk and close alike: a click on a title opens or closes its items, Enter or
  // ArrowDown opens them at the first item, the arrows walk the items that can be chosen, Escape
  // closes them back onto the title; Alt and a title's letter opens its menu, an item's letter
  // chooses it in the open menu, and every key of the table runs its command.
  // The letters of the ЙЦУКЕН layout by key, so that Alt+Ф works whatever layout is on.
  const russianKeys = {
    KeyQ: 'й', KeyW: 'ц', KeyE: 'у', KeyR: 'к', KeyT: 'е', KeyY: 'н', KeyU: 'г', KeyI: 'ш',
    KeyO: 'щ', KeyP: 'з', BracketLeft: 'х', BracketRight: 'ъ', KeyA: 'ф', KeyS: 'ы', KeyD: 'в',
    KeyF: 'а', KeyG: 'п', KeyH: 'р', KeyJ: 'о', KeyK: 'л', KeyL: 'д', Semicolon: 'ж',
    Quote: 'э', KeyZ: 'я', KeyX: 'ч', KeyC: 'с', KeyV: 'м', KeyB: 'и', KeyN: 'т', KeyM: 'ь',
    Comma: 'б', Period: 'ю', Backquote: 'ё',
  };
  function typedLetters(e) {
    const letters = [];
    if (e.key.length === 1) letters.push(e.key.toLowerCase());
    if (russianKeys[e.code]) letters.push(russianKeys[e.code]);
    return letters;
  }
  // A key of the table ("Ctrl+Shift+S", "Alt+Backspace") against a keydown.
  function keyMatcher(spelling) {
    const parts = spelling.split('+');
    const key = parts.pop();
    const want = {Ctrl: false, Alt: false, Shift: false};
    for (const m of parts) want[m] = true;
    return (e) => e.ctrlKey === want.Ctrl && e.altKey === want.Alt && e.shiftKey === want.Shift &&
        !e.metaKey && (key.length === 1 ? e.code === 'Key' + key : e.key === key);
  }
  function withLetter(text, at) {
    const shown = document.createElement('span');
    if (at < 0) {
      shown.textContent = text;
      return shown;
    }
    const u = document.createElement('u');
    u.textContent = text[at];
    shown.append(text.slice(0, at), u, text.slice(at + 1));
    return shown;
  }
  const letterOf = (row) => (row.letterAt < 0 ? '' : row.text[row.letterAt].toLowerCase());
  const menus = [];
  const shortcuts = [];
  function buildMenuItem(menu, row, elementId) {
    const item = document.createElement('button');
    item.id = elementId;
    item.dataset.command = row.id;
    item.dataset.keys = row.keys.map((k) => k.key).join(' ');
    item.setAttribute('role', row.checkable ? 'menuitemcheckbox' : 'menuitem');
    if (row.keys.length) {
      item.setAttribute('aria-keyshortcuts',
                        row.keys.map((k) => k.key.replace('Ctrl', 'Control')).join(' '));
    }
    const check = document.createElement('span');
    check.className = 'check';
    const label = withLetter(row.text, row.letterAt);
    label.className = 'label';
    const keys = document.createElement('span');
    keys.className = 'keys';
    keys.textContent = row.keys.length ? row.keys[0].key : '';
    item.append(check, label, keys);
    item.addEventListener('click', () => chooseCommand(row.id));
    menu.commands.push({item, id: row.id, letter: letterOf(row)});
    return item;
  }
  function buildMenuBar() {
    const bar = byId('menubar');
    const before = bar.querySelector('input');
    for (const m of Module.Page.menus()) {
      const holder = document.createElement('span');
      holder.id = m.element + 'Menu';
      holder.className = 'menu';
      const title = document.createElement('button');
      title.id = m.element;
      title.setAttribute('aria-haspopup', 'menu');
      title.appendChild(withLetter(m.text, m.letterAt));
      const items = document.createElement('span');
      items.id = m.element + 'Items';
      items.className = 'menuItems';
      items.setAttribute('role', 'menu');
      items.hidden = true;
      const menu = {root: holder, title, items, letter: letterOf(m), commands: []};
      for (const row of m.items) {
        if (row.kind === 'item') {
          items.append(buildMenuItem(menu, row, row.element));
          // A key the browser keeps for itself (Ctrl+N, Ctrl+Shift+W in a tab) never reaches the
          // page there; where it does arrive (an app window, a browser that leaves it), it runs.
          for (const k of row.keys) shortcuts.push({matches: keyMatcher(k.key), id: row.id});
        } else {
          // A separator, or the place of the recent files.
          const other = document.createElement('span');
          other.className = row.kind;
          other.setAttribute('role', row.kind === 'recent' ? 'group' : 'separator');
          if (row.kind === 'recent') other.id = 'recentItems';
          items.append(other);
        }
      }
      holder.append(title, items);
      bar.insertBefore(holder, before);
      menus.push(menu);
    }
  }
  // The plot's context menu, at the pointer: the same items as in "Правка", under ids of their own.
  function buildPlotMenu(canvas) {
    const items = document.createElement('span');
    items.id = 'plotMenuItems';
    items.className = 'menuItems contextMenu';
    items.setAttribute('role', 'menu');
    items.hidden = true;
    const menu = {root: items, title: null, items, letter: '', commands: []};
    for (const row of Module.Page.plotMenu()) {
      items.append(buildMenuItem(menu, row, row.element + 'Context'));
    }
    document.body.appendChild(items);
    menus.push(menu);
    items.addEventListener('keydown', (e) => walkItems(menu, e));
    canvas.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      items.style.left = e.clientX + 'px';
      items.style.top = e.clientY + 'px';
      showMenu(menu, e.button !== 2);
    });
  }
  // What the table's enabled and checked rules read; whatever keeps such a state fills it in.
  function commandFacts() {
    return {canUndo: page.canUndo(), canRedo: page.canRedo(),
            lastWriteExists: firmwareHandle !== null, panelShown: !panel.hidden};
  }
  // Each item enabled and checked as the table's rules say now; one without a handler disabled.
  function refreshMenus() {
    const states = Module.Page.commandStates(commandFacts());
    for (const m of menus) {
      for (const c of m.commands) {
        c.item.disabled = !commandHandlers[c.id] || !states[c.id].enabled;
        if (c.item.getAttribute('role') !== 'menuitemcheckbox') continue;
        c.item.setAttribute('aria-checked', String(states[c.id].checked));
        c.item.querySelector('.check').textContent = states[c.id].checked ? '\u2713' : '';
      }
    }
  }
  function runCommand(id) {
    if (document.documentElement.dataset.ready !== '1') return;
    refreshMenus();
    const command = menus.flatMap((m) => m.commands).find((c) => c.id === id);
    if (command && !command.item.disabled) commandHandlers[id]();
  }
  // An item chosen from the keyboard hands the focus to its menu's title, which stays in view: a
  // dialog the item opens gives it back there when it closes.
  function chooseCommand(id) {
    const menu = openMenu();
    if (menu && menu.title && menu.items.contains(document.activeElement)) menu.title.focus();
    closeMenus();
    runCommand(id);
  }
  const openMenu = () => menus.find((m) => !m.items.hidden);
  const choosable = (m) => Array.from(m.items.querySelectorAll('button:enabled'));
  function closeMenus() {
    for (const m of menus) m.items.hidden = true;
  }
  function showMenu(m, focusFirst) {
    closeMenus();
    refreshMenus();
    m.items.hidden = false;
    const first = choosable(m)[0];
    if (focusFirst && first) first.focus();
  }
  function walkItems(m, e) {
    const list = choosable(m);
    const at = list.indexOf(document.activeElement);
    if ((e.key === 'ArrowDown' || e.key === 'ArrowUp') && list.length) {
      const step = e.key === 'ArrowDown' ? 1 : list.length - 1;
      list[(at + step) % list.length].focus();
    } else if (e.key === 'Escape') {
      m.items.hidden = true;
      if (m.title) m.title.focus();
    } else {
      return;
    }
    e.preventDefault();
  }
  buildMenuBar();
  for (const m of menus) {
    m.title.addEventListener('click', () => {
      if (m.items.hidden) showMenu(m, false);
      else closeMenus();
    });
    m.title.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' && e.key !== 'ArrowDown') return;
      e.preventDefault();
      showMenu(m, true);
    });
    m.items.addEventListener('keydown', (e) => walkItems(m, e));
  }
  // Letters and keys, wherever the focus is; none while a dialog is open over the page.
  document.addEventListener('keydown', (e) => {
    if (e.defaultPrevented || document.querySelector('dialog[open]')) return;
    if (document.documentElement.dataset.ready !== '1') return;
    const letters = typedLetters(e);
    const open = openMenu();
    const plain = !e.ctrlKey && !e.metaKey && !e.shiftKey;
    if (open && plain) {
      const c = open.commands.find((x) => letters.includes(x.letter) && !x.item.disabled);
      if (c) {
        e.preventDefault();
        return chooseCommand(c.id);
      }
    }
    if (plain && e.altKey) {
      const m = menus.find((x) => letters.includes(x.letter));
      if (m) {
        e.preventDefault();
        return showMenu(m, true);
      }
    }
    const key = shortcuts.find((k) => k.matches(e));
    if (!key || !commandHandlers[key.id]) return;
    // Ctrl+Z and its kin in the source text and in the panel's and dialogs' fields stay theirs.
    const t = e.target;
    const ownText = (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA') &&
                    !(elements.get(t.id) === t && t.dataset.kind === 'field');
    if (ownText && key.id.startsWith('edit.')) return;
    e.preventDefault();
    closeMenus();
    // Undo and redo by key do nothing when there is nothing to do, so a focused field's own
    // redo goes even while the menu's item is off.
    if (key.id === 'edit.undo' || key.id === 'edit.redo') commandHandlers[key.id]();
    else runCommand(key.id);
  });
  // A click elsewhere closes the open menu, as the window's menus close.
  document.addEventListener('click', (e) => {
    for (const m of menus) {
      if (!m.root.contains(e.target)) m.items.hidden = true;
    }
  });

  // apply gives "" once the core has made its edits, else why not: the dialog then stays open.
  function dialogButtons(dialog, applyId, closeId, problemId, apply) {
    byId(applyId).addEventListener('click', () => {
      const problem = apply();
      byId(problemId).textContent = problem;
      if (problem) return;
      dialog.close();
      afterEdits();
    });
    byId(closeId).addEventListener('click', () => dialog.close());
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
    showWarnings(byId('fillWarnings'), preview.warnings);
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
    byId('fillFirst').addEventListener('input', refreshFill);
    byId('fillSecond').addEventListener('input', refreshFill);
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
    const rows = byId('dividerPairs').tBodies[0].rows;
    for (let i = 0; i < rows.length; ++i) rows[i].classList.toggle('chosen', i === row);
  }
  function refreshDivider() {
    const found = page.suggestDivider(dividerTyped());
    const body = byId('dividerPairs').tBodies[0];
    body.replaceChildren();
    found.pairs.forEach((cells, row) => {
      const tr = body.insertRow();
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
    for (const id of Object.values(dividerFieldIds)) {
      byId(id).addEventListener('input', refreshDivider);
    }
    dialogButtons(dividerDialog, 'dividerApply', 'dividerClose', 'dividerProblem',
                  () => page.applyDivider(dividerTyped(), chosenPair));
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
  page = new Module.Page(show, box, download, () => {
    const linkWaits = restoreConfiguration();
    for (const name of elements.keys()) show(name);
    flush();
    showSettings();
    document.getElementById('client').inert = false;
    panel.inert = false;
    document.documentElement.dataset.ready = '1';
    if (linkWaits) openLink();
  });
  const client = document.getElementById('client');
  // No key reaches a control before the start-up calculation has run.
  client.inert = true;
  panel.inert = true;
  client.style.width = page.clientWidth() + 'px';
  client.style.height = page.clientHeight() + 'px';
  document.title = page.caption();
  const rows = page.controls();
  // Tab order follows creation order, as in the window.
  rows.forEach((row, i) => {
    const el = make(row);
    el.style.zIndex = String(i + 1);
    elements.set(row.name, el);
    client.appendChild(el);
  });
  for (const name of elements.keys()) show(name);
  // The page's own words come from the core's catalogue, named by key in the markup.
  for (const el of document.querySelectorAll('[data-text]')) {
    el.textContent = texts[el.dataset.text];
  }
  for (const el of elements.values()) {
    if (el.dataset.kind === 'plot') buildPlotMenu(el);
  }
  buildPanel();
  buildFill();
  buildDivider();
  showSettings();
  let panelShown = false;
  try {
    panelShown = localStorage.getItem(panelKey) === '1';
  } catch (e) {
    // Without storage the panel starts hidden.
  }
  showPanel(panelShown);
  showRecent();
  page.start();
};
