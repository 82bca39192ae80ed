// The client area: one element per row of the calculator's control table at the window's positions,
// the user's typing, choices and clicks handed to the calculator, and each model's state painted
// back into its element once an edit is done (the plot on its canvas from the model's drawing
// steps); the tooltips from the core, and the title with the menus'
// states after every change. Undo and redo of whole edits, a focused field's own typing first.
// In: the shared context (the page, the elements by name); out: its painting and making.
function ledcalcControls(ctx) {
  const page = ctx.page;
  const elements = ctx.elements;

  const fonts = {
    1: '9pt Arial, "Liberation Sans", sans-serif',
    2: '10pt Arial, "Liberation Sans", sans-serif',
    3: '8pt "MS Sans Serif", "Liberation Sans", sans-serif',
  };
  // The window's plot labels: Arial sized so that a line is 8 pixels high. On a phone the canvas
  // is stretched to the screen's width, and its labels are laid out larger so that they still
  // read at 12 CSS pixels there; at the window's size nothing changes.
  const plotLabelPx = 7;
  const phoneTextPx = 12;
  function plotFontOf(canvas) {
    const stretch = canvas.clientWidth / canvas.width;
    const px = stretch > 1 ? Math.max(plotLabelPx, Math.ceil(phoneTextPx / stretch)) : plotLabelPx;
    return {font: `${px}px Arial, "Liberation Sans", sans-serif`, height: px + 1};
  }
  const plotsDue = new Set();

  // The window paints its plot once after the model's many changes of one recalculation.
  function schedulePlot(name) {
    if (plotsDue.size === 0) queueMicrotask(() => {
      for (const due of plotsDue) paintPlot(elements.get(due));
      plotsDue.clear();
    });
    plotsDue.add(name);
  }

  // A canvas stretched anew (the layout changed, a phone turned) lays its labels out again when
  // they would come out at another size than they were painted with.
  const paintedFont = new Map();
  const stretched = new ResizeObserver((entries) => {
    for (const e of entries) {
      const painted = paintedFont.get(e.target.id);
      if (painted !== undefined && painted !== plotFontOf(e.target).font) schedulePlot(e.target.id);
    }
  });

  function paintPlot(canvas) {
    const pen = canvas.getContext('2d');
    const labels = plotFontOf(canvas);
    paintedFont.set(canvas.id, labels.font);
    pen.font = labels.font;
    const steps = page.plot(canvas.id, (label) => Math.round(pen.measureText(label).width),
                            labels.height);
    const face = getComputedStyle(document.getElementById('client')).backgroundColor;
    pen.reset();
    pen.font = labels.font;
    // Lines of odd width sit on pixel centres, as the window's unsmoothed pen draws them.
    const half = (w) => (w % 2 ? 0.5 : 0);
    for (const s of steps) {
      pen.setLineDash([]);
      pen.strokeStyle = pen.fillStyle = s.colour || face;
      switch (s.op) {
        case 'fill':
          pen.fillRect(0, 0, canvas.width, canvas.height);
          break;
        case 'grid':
        case 'segment': {
          const w = s.op === 'grid' ? 1 : s.width;
          pen.lineWidth = w;
          pen.lineCap = pen.lineJoin = 'round';
          if (s.op === 'grid') pen.setLineDash([1, 1]);
          pen.beginPath();
          pen.moveTo(s.x1 + half(w), s.y1 + half(w));
          pen.lineTo(s.x2 + half(w), s.y2 + half(w));
          pen.stroke();
          break;
        }
        case 'label':
          pen.textAlign = {topLeft: 'left', topCentre: 'center', rightMiddle: 'right'}[s.align];
          pen.textBaseline = s.align === 'rightMiddle' ? 'middle' : 'top';
          pen.fillText(s.text, s.x1, s.y1);
          break;
        case 'clipOn':
          pen.save();
          pen.beginPath();
          pen.rect(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1);
          pen.clip();
          break;
        case 'clipOff':
          pen.restore();
          break;
        case 'dot':
          pen.beginPath();
          pen.ellipse((s.x1 + s.x2 - 1) / 2, (s.y1 + s.y2 - 1) / 2, (s.x2 - s.x1 - 1) / 2,
                      (s.y2 - s.y1 - 1) / 2, 0, 0, 2 * Math.PI);
          pen.fill();
          break;
        case 'outline':
          pen.lineWidth = 1;
          pen.strokeRect(s.x1 + 0.5, s.y1 + 0.5, s.x2 - s.x1 - 1, s.y2 - s.y1 - 1);
          break;
      }
    }
  }

  // The models ask for a control to be shown many times in one edit (the source text once per
  // line); the elements are brought up to date once, when the edit is done, or at the latest
  // before the browser renders; a handler that flushed itself leaves the queued flush undone.
  const due = new Set();
  let flushQueued = false;
  function show(name) {
    due.add(name);
    if (!flushQueued) {
      flushQueued = true;
      queueMicrotask(() => {
        if (flushQueued) flush();
      });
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
  // change, which hands out only those that changed: the title for the mouse, the same text as
  // the element's description for a screen reader.
  const tipTexts = document.getElementById('tips');
  function showTips() {
    const tips = page.toolTips(ctx.panelShown());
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

  // The title, and the items whose use follows the state (the table's rules).
  function refreshFrame() {
    if (!page) return;
    const title = page.title();
    if (document.title !== title) document.title = title;
    ctx.refreshMenus();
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
      if (el.textContent !== text) {
        el.textContent = text;
        // Another caption (the language changed): a label sized to it as when it was made.
        if (kind === 'label') sizeLabel(el, text);
      }
    } else if (kind === 'plot') {
      schedulePlot(name);
    }
    ctx.schedulePanel();
  }

  const measuring = document.createElement('canvas').getContext('2d');
  function textSize(font, text) {
    measuring.font = font;
    const m = measuring.measureText(text);
    return {width: Math.round(m.width),
            height: Math.round(m.fontBoundingBoxAscent) + Math.round(m.fontBoundingBoxDescent)};
  }

  // What a screen reader is told and where Tab goes, as in the window: the core's name, role and
  // order. The window's 20 stops come first in its order; a result is read but no stop.
  let said = Module.Page.accessibility();
  function nameForScreenReaders(el, name) {
    const control = said.controls[name];
    if (control.name) el.setAttribute('aria-label', control.name);
    if (control.role === 'graphic') el.setAttribute('role', 'img');
    const stop = said.tabOrder.indexOf(name);
    if (stop >= 0) el.tabIndex = stop + 1;
    else if (control.role !== 'none') el.tabIndex = -1;
  }
  // After a language switch: every control's name again, in the language now in force.
  function renameForScreenReaders() {
    said = Module.Page.accessibility();
    ctx.accessibility = said;
    ctx.elements.forEach((el, name) => nameForScreenReaders(el, name));
    document.getElementById('menubar').setAttribute('aria-label', said.panes.menuBar);
    document.getElementById('panel').setAttribute('aria-label', said.panes.tolerancePanel);
  }

  // The window sizes a label to its text when it makes it or changes its caption: the text's
  // advance and the font's line height, a pixel more each; a box of the table's size would reach
  // past it.
  function sizeLabel(el, text) {
    const size = textSize(el.dataset.font, text);
    el.style.width = size.width + 1 + 'px';
    el.style.height = size.height + 1 + 'px';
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
        ctx.runCommand(command);
      });
      el.addEventListener('input', () => {
        const typed = el.value;
        page.edit(row.name, typed, el.selectionStart);
        flush();
        ctx.remember();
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
        ctx.remember();
      });
    } else if (row.kind === 'button') {
      el.addEventListener('click', () => clickButton(row.name));
    } else if (row.kind === 'plot') {
      el.width = row.width;
      el.height = row.height;
      stretched.observe(el);
    } else if (row.kind === 'label') {
      el.dataset.font = fonts[row.font];
      sizeLabel(el, page.text(row.name));
    } else if (row.kind === 'picture') {
      const png = FS.readFile('/' + 'BITMAP0.png');
      el.style.backgroundImage =
          'url(' + URL.createObjectURL(new Blob([png], {type: 'image/png'})) + ')';
    }
    nameForScreenReaders(el, row.name);
    return el;
  }

  // A click on a button; a save button with a warning standing asks the core's question first, and
  // No clicks nothing.
  async function clickButton(name) {
    const question = page.clickQuestion(name);
    if (question && !await ctx.ask(question.caption, question.text)) return;
    page.click(name);
  }

  // Whole edits of the inputs; a field focused with typing of its own undoes that first.
  function focusedField() {
    const el = document.activeElement;
    return el && elements.get(el.id) === el && el.dataset.kind === 'field' ? el.id : '';
  }
  // An undo keeps the tolerances in force, so the panel's fields stay as they are.
  function undo() {
    if (page.undo(focusedField())) ctx.afterEdits();
  }
  function redo() {
    if (page.redo(focusedField())) ctx.afterEdits();
  }

  return {show, flush, showTips, refreshFrame, make, clickButton, undo, redo, accessibility: said,
          renameForScreenReaders};
}
