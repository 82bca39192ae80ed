// The tolerance panel beside the client area, shown from the "Вид" menu: the four settings handed
// to the core as typed, and the core's view of the panel (rows, marks, warnings, refusals) laid
// out after every change; shown or hidden as the last visit left it.
// In: the shared context (the page); out: the panel's building, painting and showing.
function ledcalcPanel(ctx) {
  const page = ctx.page;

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

  // A refused text stays as typed, so nothing is lost, in the red frame with the core's reason;
  // the core's text of one being typed ("0,5" as "0.5") keeps the caret where it was.
  function paintSettings(settings) {
    for (const s of settings) {
      const input = settingFields.get(s.key);
      if (input.value !== s.text) {
        const [start, end] = [input.selectionStart, input.selectionEnd];
        input.value = s.text;
        if (document.activeElement === input) input.setSelectionRange(start, end);
      }
      input.classList.toggle('refused', s.refused);
      input.title = s.tip;
    }
  }

  // The core's panel as it lays it out; the list's lines past its warnings carry no line.
  function paintPanel(view = page.panel(typedSettings())) {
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
    panel.setAttribute('role', 'region');
    panel.setAttribute('aria-label', ctx.accessibility.panes.tolerancePanel);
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
        // The settings change what the controls' tooltips say; every other change that paints
        // the panel shows the tooltips itself.
        ctx.showTips();
        paintPanel();
        if (!taken) return;
        ctx.refreshFrame();
        ctx.remember();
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

  // The settings' labels and the table's headings in the language in force.
  function relabelPanel() {
    const view = page.panel(typedSettings());
    for (const s of view.settings) settingFields.get(s.key).previousSibling.textContent = s.label;
    const headings = document.getElementById('bandsTable').tHead.rows[0].cells;
    view.headings.forEach((heading, i) => { headings[i].textContent = heading; });
    paintPanel(view);
  }

  function showPanel(shown) {
    panel.hidden = !shown;
    ctx.refit();
    ctx.showTips();
    try {
      localStorage.setItem(panelKey, shown ? '1' : '0');
    } catch (e) {
      // Storage may be off; the panel still shows and hides.
    }
    ctx.refreshMenus();
    schedulePanel();
  }

  function togglePanel() {
    showPanel(panel.hidden);
  }

  function panelShown() {
    return !panel.hidden;
  }

  // As the last visit left it; without storage the panel starts hidden.
  function showKeptPanel() {
    let shown = false;
    try {
      shown = localStorage.getItem(panelKey) === '1';
    } catch (e) {
      // No storage: hidden.
    }
    showPanel(shown);
  }

  return {
    schedulePanel, showWarnings, showSettings, buildPanel, relabelPanel, showPanel, togglePanel,
    panelShown, showKeptPanel
  };
}
