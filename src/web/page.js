// The page's start-up: makes the calculator, builds the shared context the page's parts work
// through (the calculator, the control elements by name, the catalogue's texts and captions, the
// command handlers, and each part's public functions) and wires the parts in order: the client
// area from the control table at the window's size, the menus, the tolerance panel, the dialogs,
// then the start-up calculation. The parts: page_controls.js (the controls and their painting),
// page_boxes.js (message boxes, questions and dialogs), page_files.js (configurations, the recent
// list, firmware, the kept state and the link), page_panel.js (the tolerance panel),
// page_report.js (the design report's save and print), page_guide.js (the guide) and page_menus.js
// (the menu bar, the plot's context menu and the keys), page_phone.js places the same controls
// again for a phone, page_fit.js scales the page down to a screen a little narrower than it, and
// page_site.js installs the page where it is served. The html element gets data-ready="1" once the start-up calculation has run; the
// configuration kept in localStorage comes back first, and an address fragment with a
// configuration's key then wins over it.
Module['onRuntimeInitialized'] = function () {
  const ctx = {};
  // The colours the window and the report take too, before anything is painted.
  const colours = Module.Page.palette();
  for (const name of Object.keys(colours))
    document.documentElement.style.setProperty(name, colours[name]);
  // The language the user chose on an earlier visit, else the browser's; before anything is
  // made, so every control takes its caption in it.
  const languageKey = 'ledcalc.language';
  let keptLanguage = null;
  try {
    keptLanguage = localStorage.getItem(languageKey);
  } catch (e) {
    // No storage: the browser's language.
  }
  Module.Page.setLanguage(Module.Page.startLanguage(keptLanguage || '',
                                                    Array.from(navigator.languages || [])));
  // The page says which language it is in, so the browser offers no translation of it.
  document.documentElement.lang = Module.Page.language();
  // The calculator reports to the parts, which are made just below, before it runs anything.
  const page = new Module.Page((name) => ctx.show(name), (caption, text) => ctx.box(caption, text),
                               (name, bytes) => ctx.download(name, bytes), ready);
  Object.assign(ctx, {
    page,
    elements: new Map(),
    byId: (id) => document.getElementById(id),
    // The dialogs' button captions from the calculator's table; every other word the script shows
    // from the core's catalogue by key, and the boxes' captions the window shows too.
    buttonTexts: Module.Page.buttons(),
    texts: Module.Page.texts(),
    captions: Module.Page.captions(),
  });
  Object.assign(ctx, ledcalcControls(ctx));
  Object.assign(ctx, ledcalcBoxes(ctx));
  Object.assign(ctx, ledcalcPanel(ctx));
  Object.assign(ctx, ledcalcFiles(ctx));
  // Every menu item and key runs its command by id; an item whose id has no handler is disabled.
  const commandHandlers = {
    'edit.undo': ctx.undo,
    'edit.redo': ctx.redo,
    'edit.copySource': ctx.copySource,
    'edit.copyPlot': ctx.copyPlot,
    'edit.savePlot': ctx.savePlot,
    'edit.fillThresholds': ctx.openFill,
    'edit.suggestDivider': ctx.openDivider,
    'view.tolerancePanel': ctx.togglePanel,
  };
  // The rest the core's session runs (its flows, a button's click with its question, what the
  // core carries out whole), asking the page's host in page_files.js.
  for (const menu of Module.Page.menus()) {
    for (const item of menu.items) {
      if (!commandHandlers[item.id] && item.session) {
        commandHandlers[item.id] = () => page.runCommand(item.id);
      }
    }
  }
  ctx.commandHandlers = commandHandlers;
  ledcalcReport(ctx);
  Object.assign(ctx, ledcalcGuide(ctx));
  Object.assign(ctx, ledcalcMenus(ctx));
  Object.assign(ctx, ledcalcFit(ctx));
  ledcalcSite(ctx);

  // The page's own words come from the core's catalogue, named by key in the markup.
  function showKeyedTexts() {
    for (const el of document.querySelectorAll('[data-text]')) {
      el.textContent = ctx.texts[el.dataset.text];
    }
  }
  // "Вид → Русский / English", which the core's session switches: the choice remembered for the
  // next visit, and every word on the page in that language at once. The parts keep the
  // catalogue's objects, so they are refilled in place.
  ctx.keepLanguage = (code) => {
    try {
      localStorage.setItem(languageKey, code);
    } catch (e) {
      // No storage: the choice lasts until the page closes.
    }
  };
  ctx.relabelPage = () => {
    document.documentElement.lang = Module.Page.language();
    Object.assign(ctx.texts, Module.Page.texts());
    Object.assign(ctx.buttonTexts, Module.Page.buttons());
    Object.assign(ctx.captions, Module.Page.captions());
    showKeyedTexts();
    ctx.flush();
    ctx.relabelMenus();
    ctx.relabelPanel();
    ctx.relabelDialogs();
    ctx.renameForScreenReaders();
    ctx.showTips();
    ctx.refreshFrame();
  }

  const client = ctx.byId('client');
  const panel = ctx.byId('panel');
  // Once the start-up calculation has run: the kept state, then a link's question if one waits.
  function ready() {
    const linkWaits = ctx.restoreConfiguration();
    for (const name of ctx.elements.keys()) ctx.show(name);
    ctx.flush();
    ctx.showSettings();
    client.inert = false;
    panel.inert = false;
    document.documentElement.dataset.ready = '1';
    if (linkWaits) ctx.openLink();
  }
  // No key reaches a control before the start-up calculation has run.
  client.inert = true;
  panel.inert = true;
  client.style.width = page.clientWidth() + 'px';
  client.style.height = page.clientHeight() + 'px';
  document.title = page.caption();
  const rows = page.controls();
  // Stacked in creation order, as in the window; Tab follows the core's order (tabindex).
  rows.forEach((row, i) => {
    const el = ctx.make(row);
    el.style.zIndex = String(i + 1);
    ctx.elements.set(row.name, el);
    client.appendChild(el);
  });
  Object.assign(ctx, ledcalcPhone(ctx, rows));
  for (const name of ctx.elements.keys()) ctx.show(name);
  showKeyedTexts();
  for (const el of ctx.elements.values()) {
    if (el.dataset.kind === 'plot') ctx.buildPlotMenu(el);
  }
  ctx.buildPanel();
  ctx.buildFill();
  ctx.buildDivider();
  ctx.showSettings();
  ctx.showKeptPanel();
  ctx.showRecent();
  page.start();
};
