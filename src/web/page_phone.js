// The page on a phone: the client area's controls, the ones the control table made, placed again
// on a grid of one LED per row, a group of the settings and the outputs at the screen's width,
// below the window's width; the menus behind one button; the keyboard a field asks for.
// In: the shared context (the elements by name, the control table's rows); out: the grid's rules
// in a style of their own, the divider fields' captions and the menu button's showing and hiding.
function ledcalcPhone(ctx, rows) {
  const byId = ctx.byId;
  const phone = window.matchMedia('(max-width: 588.98px)');

  // The grid's columns: the LED's number, its threshold, Uadc and code; a setting's name over the
  // first two, its value and its unit in the last two; an output over all four.
  const columns = {led: '1', threshold: '2', uadc: '3', code: '4', name: '1 / 3', value: '3',
                   unit: '4', values: '3 / 5', wide: '1 / 5'};
  const leds = Array.from({length: 12}, (_, i) => i + 1);
  const layout = [
    [['uinLabel', 'threshold'], ['uadcLabel', 'uadc'], ['codeLabel', 'code']],
    ...leds.map((n) => [[`ledLabel${n}`, 'led'], [`uinField${n}`, 'threshold'],
                        [`uadcField${n}`, 'uadc'], [`codeField${n}`, 'code']]),
    [['rUpperCaption', 'name'], ['rUpperField', 'value'], ['kOhmLabelUpper', 'unit']],
    [['rLowerCaption', 'name'], ['rLowerField', 'value'], ['kOhmLabelLower', 'unit']],
    [['vrefLabel', 'name'], ['vrefFrame', 'value'], ['vrefField', 'value']],
    [['filterLabel', 'name'], ['filterCombo', 'values']],
    [['peakTimeLabel', 'name'], ['peakTimeFrame', 'value'], ['peakTimeField', 'value'],
     ['msLabel', 'unit']],
    [['thresholdPlot', 'wide']],
    [['dumpLineLabel', 'wide']],
    [['dumpLineField', 'wide']],
    [['sourceLabel', 'wide']],
    [['sourceMemo', 'wide']],
    [['saveSourceButton', 'wide']],
    [['saveHexButton', 'wide']],
  ];
  // The Uadc column's frame lies behind the twelve Uadc fields, as in the window.
  const spans = {uadcFrame: {row: '2 / span 12', column: columns.uadc}};
  // The settings group starts a little apart from the LEDs, the outputs from the settings.
  const apart = new Set(['rUpperCaption', 'rUpperField', 'kOhmLabelUpper', 'thresholdPlot']);

  const rules = [];
  // Written without destructuring in loops, which the build's optimizer mangles.
  layout.forEach((cells, i) => {
    for (const cell of cells) {
      let rule = `#${cell[0]} { grid-row: ${i + 1}; grid-column: ${columns[cell[1]]};`;
      if (apart.has(cell[0])) rule += ' margin-top: 16px;';
      rules.push(rule + ' }');
    }
  });
  for (const name of Object.keys(spans)) {
    rules.push(`#${name} { grid-row: ${spans[name].row}; grid-column: ${spans[name].column}; }`);
  }
  // A frame reaches round what it surrounds as in the window: 5 px above and below, 6 left, 7
  // right.
  for (const row of rows) {
    if (row.kind === 'frame') rules.push(`#${row.name} { margin: -5px -7px -5px -6px; }`);
  }
  // A control the table gains before it has a place here still shows, the screen's width below
  // the rest, rather than squeezed into a column of the grid.
  const placed = new Set([...layout.flat().map((cell) => cell[0]), ...Object.keys(spans)]);
  for (const row of rows) {
    if (row.kind !== 'picture' && !placed.has(row.name)) {
      rules.push(`#${row.name} { grid-column: ${columns.wide}; }`);
    }
  }

  const style = document.createElement('style');
  style.id = 'phoneLayout';
  style.textContent = `@media ${phone.media} {\n  ${rules.join('\n  ')}\n}`;
  document.head.appendChild(style);

  // The divider's two fields stand beside its picture in the window; on a phone, which shows no
  // picture, their captions name them, words the screen reader's names begin with.
  const client = byId('client');
  const captions = [{id: 'rUpperCaption', field: 'rUpperField', text: 'phone.rUpper'},
                    {id: 'rLowerCaption', field: 'rLowerField', text: 'phone.rLower'}];
  for (const caption of captions) {
    const label = document.createElement('label');
    label.id = caption.id;
    label.className = 'phoneCaption';
    label.htmlFor = caption.field;
    label.dataset.text = caption.text;
    client.appendChild(label);
  }

  // The keyboard a phone shows for a field: digits with a decimal point, or digits alone.
  for (const row of rows) {
    if (row.keypad) ctx.elements.get(row.name).inputMode = row.keypad;
  }

  // The menu button shows the bar as a list of menus over the page, each opening below its
  // title; choosing an item, a tap elsewhere or Escape puts it away again.
  const button = byId('menuButton');
  const bar = byId('menubar');
  function showBar(shown) {
    bar.classList.toggle('shown', shown);
    button.setAttribute('aria-expanded', String(shown));
    if (!shown) ctx.closeMenus();
  }
  button.addEventListener('click', () => showBar(!bar.classList.contains('shown')));
  bar.addEventListener('click', (e) => {
    if (e.target.closest('.menuItems button')) showBar(false);
  });
  document.addEventListener('click', (e) => {
    if (!bar.contains(e.target) && !button.contains(e.target) && bar.classList.contains('shown')) {
      showBar(false);
    }
  });
  document.addEventListener('keydown', (e) => {
    if (e.defaultPrevented) return;
    const open = Array.from(bar.querySelectorAll('.menuItems')).some((m) => !m.hidden);
    if (e.key === 'Escape' && !open && bar.classList.contains('shown')) showBar(false);
  });
  // Widened past the phone's width, the bar is the window's again.
  phone.addEventListener('change', () => showBar(false));

  return {phoneLayout: () => phone.matches};
}
