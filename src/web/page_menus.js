// The menu bar built from the calculator's command table and the plot's context menu, their items
// enabled and checked by the table's rules, and every item, access letter and key run through the
// command handlers by the command's id.
// In: the shared context (the command handlers, the elements, what the rules read); out: the menus'
// refreshing, running and closing, and the plot's menu for a canvas.
function ledcalcMenus(ctx) {
  const page = ctx.page;
  const elements = ctx.elements;
  const byId = ctx.byId;
  const commandHandlers = ctx.commandHandlers;

  // The menu bar from the calculator's command table: each title and item with its access
  // letter underlined and its first key at the right. One code for every dropdown, so that all of
  // them open, walk and close alike: a click on a title opens or closes its items, Enter or
  // ArrowDown opens them at the first item, ↑ and ↓ walk the items that can be chosen, ← and →
  // the menus, Escape closes them back onto the title, Tab closes them and gives the keyboard
  // back where it was; F10 opens the first menu, Alt and a title's letter opens its menu, an
  // item's letter chooses it in the open menu, and every key of the table runs its command.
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
    item.tabIndex = -1;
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
    bar.setAttribute('role', 'menubar');
    bar.setAttribute('aria-label', ctx.accessibility.panes.menuBar);
    for (const m of Module.Page.menus()) {
      const holder = document.createElement('span');
      holder.id = m.element + 'Menu';
      holder.className = 'menu';
      holder.setAttribute('role', 'none');
      // As the window's menu bar, no stop of Tab: Alt and a letter or F10 reach it.
      const title = document.createElement('button');
      title.id = m.element;
      title.tabIndex = -1;
      title.setAttribute('role', 'menuitem');
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      title.setAttribute('aria-controls', m.element + 'Items');
      title.appendChild(withLetter(m.text, m.letterAt));
      const items = document.createElement('span');
      items.id = m.element + 'Items';
      items.className = 'menuItems';
      items.setAttribute('role', 'menu');
      items.setAttribute('aria-labelledby', m.element);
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
      // Inside the screen: moved left or up by what would stick out.
      const r = items.getBoundingClientRect();
      const room = document.documentElement;
      items.style.left = Math.max(0, Math.min(e.clientX, room.clientWidth - r.width)) + 'px';
      items.style.top = Math.max(0, Math.min(e.clientY, room.clientHeight - r.height)) + 'px';
    });
  }
  // What the table's enabled and checked rules read; whatever keeps such a state fills it in.
  function commandFacts() {
    return {canUndo: page.canUndo(), canRedo: page.canRedo(),
            lastWriteExists: ctx.lastWriteExists(), panelShown: ctx.panelShown(),
            language: Module.Page.language()};
  }
  // Each item enabled and checked as the table's rules say now; one without a handler disabled.
  // The rules read the facts alone, so a flush that changed none of them (most keystrokes) and
  // added no menu leaves the items as they are, and the states of facts seen before are taken
  // again (an edit and its undo flip canUndo back and forth) and only items that differ touched.
  let shownFor = '';
  const statesOf = new Map();
  function refreshMenus() {
    const facts = commandFacts();
    const factsKey = JSON.stringify(facts);
    const key = factsKey + menus.length;
    if (key === shownFor) return;
    shownFor = key;
    let states = statesOf.get(factsKey);
    if (!states) {
      states = Module.Page.commandStates(facts);
      statesOf.set(factsKey, states);
    }
    for (const m of menus) {
      for (const c of m.commands) {
        const disabled = !commandHandlers[c.id] || !states[c.id].enabled;
        if (c.item.disabled !== disabled) c.item.disabled = disabled;
        if (c.item.getAttribute('role') !== 'menuitemcheckbox') continue;
        const checked = String(states[c.id].checked);
        if (c.item.getAttribute('aria-checked') === checked) continue;
        c.item.setAttribute('aria-checked', checked);
        c.item.querySelector('.check').textContent = states[c.id].checked ? '\u2713' : '';
      }
    }
  }
  // Every title and item in the language in force, each with its access letter.
  function relabelMenus() {
    const titles = Module.Page.menus();
    const rows = new Map();
    for (const t of titles) for (const row of t.items) if (row.kind === 'item') rows.set(row.id, row);
    for (const m of menus) {
      const title = m.title && titles.find((t) => t.element === m.title.id);
      if (title) {
        m.title.replaceChildren(withLetter(title.text, title.letterAt));
        m.letter = letterOf(title);
      }
      for (const c of m.commands) {
        const row = rows.get(c.id);
        const label = withLetter(row.text, row.letterAt);
        label.className = 'label';
        c.item.querySelector('.label').replaceWith(label);
        c.letter = letterOf(row);
      }
    }
    refreshMenus();
  }
  function runCommand(id) {
    if (document.documentElement.dataset.ready !== '1') return;
    refreshMenus();
    const command = menus.flatMap((m) => m.commands).find((c) => c.id === id);
    if (command && !command.item.disabled) commandHandlers[id]();
  }
  function chooseCommand(id) {
    const menu = openMenu();
    if (menu && menu.items.contains(document.activeElement)) giveFocusBack(false);
    closeMenus();
    runCommand(id);
  }
  const openMenu = () => menus.find((m) => !m.items.hidden);
  const choosable = (m) => Array.from(m.items.querySelectorAll('button:enabled'));
  function setShown(m, shown) {
    m.items.hidden = !shown;
    if (m.title) m.title.setAttribute('aria-expanded', String(shown));
  }
  function closeMenus() {
    for (const m of menus) setShown(m, false);
  }
  // Where the keyboard was before a menu took it: a chosen item gives it back there, as the
  // window's menus do, so a dialog the item opens returns it there too; Tab out of the menu bar
  // goes back to the control it came from, or to the first stop.
  let focusBefore = null;
  function noteFocus() {
    const el = document.activeElement;
    if (el && el !== document.body && !menus.some((m) => m.items.contains(el))) focusBefore = el;
  }
  function giveFocusBack(outOfTheBar) {
    let back = focusBefore && focusBefore.isConnected ? focusBefore : null;
    if (!back || (outOfTheBar && byId('menubar').contains(back))) {
      back = elements.get(ctx.accessibility.tabOrder[0]);
    }
    if (back) back.focus();
  }
  function showMenu(m, focusFirst) {
    noteFocus();
    closeMenus();
    refreshMenus();
    setShown(m, true);
    const first = choosable(m)[0];
    if (focusFirst && first) first.focus();
  }
  // The menu bar's menus in a ring, as ← and → walk them.
  const barMenus = () => menus.filter((m) => m.title);
  function nextMenu(m, step) {
    const bar = barMenus();
    const at = bar.indexOf(m);
    return bar[(at + step + bar.length) % bar.length];
  }
  function walkItems(m, e) {
    const list = choosable(m);
    const at = list.indexOf(document.activeElement);
    if ((e.key === 'ArrowDown' || e.key === 'ArrowUp') && list.length) {
      const step = e.key === 'ArrowDown' ? 1 : list.length - 1;
      list[(at + step) % list.length].focus();
    } else if ((e.key === 'ArrowLeft' || e.key === 'ArrowRight') && m.title) {
      showMenu(nextMenu(m, e.key === 'ArrowRight' ? 1 : -1), true);
    } else if (e.key === 'Escape') {
      setShown(m, false);
      if (m.title) m.title.focus();
    } else if (e.key === 'Tab') {
      closeMenus();
      giveFocusBack(true);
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
      if (e.key === 'Enter' || e.key === 'ArrowDown') {
        showMenu(m, true);
      } else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
        nextMenu(m, e.key === 'ArrowRight' ? 1 : -1).title.focus();
      } else if (e.key === 'Escape' && !m.items.hidden) {
        setShown(m, false);
      } else if (e.key === 'Escape' || e.key === 'Tab') {
        closeMenus();
        giveFocusBack(true);
      } else {
        return;
      }
      e.preventDefault();
    });
    m.title.addEventListener('pointerdown', noteFocus);
    m.items.addEventListener('keydown', (e) => walkItems(m, e));
  }
  // Letters and keys, wherever the focus is; while a dialog is open over the page only the guide's
  // key, in a dialog the guide explains.
  document.addEventListener('keydown', (e) => {
    if (e.defaultPrevented) return;
    if (document.querySelector('dialog[open]')) {
      const focused = document.activeElement;
      const over = focused ? focused.closest('dialog[open]') : null;
      const key = shortcuts.find((k) => k.matches(e));
      if (key && key.id === 'help.guide' && over && Module.Page.guideSectionOf(over.id) &&
          commandHandlers[key.id]) {
        e.preventDefault();
        commandHandlers[key.id]();
      }
      return;
    }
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
    // F10 opens the first menu, as the window's does.
    if (e.key === 'F10' && !e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey) {
      e.preventDefault();
      return showMenu(barMenus()[0], true);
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
      if (!m.root.contains(e.target)) setShown(m, false);
    }
  });

  return {refreshMenus, relabelMenus, runCommand, closeMenus, buildPlotMenu};
}
