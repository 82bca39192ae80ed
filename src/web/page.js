// The page's script: builds one element per row of the calculator's control table at the window's
// positions, sends the user's input to the calculator and shows what its models change. The html
// element gets data-ready="1" once the start-up calculation has run.
Module['onRuntimeInitialized'] = function () {
  const fonts = {
    1: '9pt Arial, "Liberation Sans", sans-serif',
    2: '10pt Arial, "Liberation Sans", sans-serif',
    3: '8pt "MS Sans Serif", "Liberation Sans", sans-serif',
  };
  const elements = new Map();
  const dialog = document.getElementById('box');
  let page;

  // Shows a model's state in its element; the field being typed into keeps its caret there.
  function show(name) {
    const el = elements.get(name);
    if (!el) return;
    const kind = el.dataset.kind;
    el.style.visibility = page.visible(name) ? 'visible' : 'hidden';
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
      el.textContent = page.text(name);
    }
  }

  function box(caption, text) {
    dialog.querySelector('.caption').textContent = caption;
    dialog.querySelector('.text').textContent = text;
    if (!dialog.open) dialog.showModal();
  }

  function make(row) {
    const tags = {field: 'input', memo: 'textarea', combo: 'select', button: 'button'};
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
      el.addEventListener('input', () => page.edit(row.name, el.value, el.selectionStart));
    } else if (row.kind === 'memo') {
      el.addEventListener('input', () => page.edit(row.name, el.value, 0));
    } else if (row.kind === 'combo') {
      for (const item of row.items) el.add(new Option(item));
      el.addEventListener('change', () => page.select(row.name, el.selectedIndex));
    } else if (row.kind === 'button') {
      el.addEventListener('click', () => page.click(row.name));
    } else if (row.kind === 'picture') {
      const png = FS.readFile('/' + 'BITMAP0.png');
      el.style.backgroundImage =
          'url(' + URL.createObjectURL(new Blob([png], {type: 'image/png'})) + ')';
    }
    return el;
  }

  page = new Module.Page(show, box, () => {
    for (const name of elements.keys()) show(name);
    document.documentElement.dataset.ready = '1';
  });
  const client = document.getElementById('client');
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
  page.start();
};
