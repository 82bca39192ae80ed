// Files and kept state: configurations opened and saved through the calculator's core (the
// browser's pickers where it has them, otherwise a file input and downloads), the recent list
// from the file handles Chromium gives, kept in IndexedDB; the state kept in localStorage and the
// address fragment as the user edits, a link's question before it replaces edits; firmware
// patched or read back with the file's table first; clipboard copies and the plot's picture.
// In: the shared context (the page, the elements, texts, captions); out: the menus' file commands.
function ledcalcFiles(ctx) {
  const page = ctx.page;
  const elements = ctx.elements;
  const byId = ctx.byId;
  const texts = ctx.texts;
  const buttonTexts = ctx.buttonTexts;
  const captions = ctx.captions;


  function download(name, bytes) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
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
  function applyFragment(link = fragment()) {
    const outcome = page.applyFragment(link);
    if (outcome.box) ctx.box(captions.config, outcome.box);
    return outcome.hadKey;
  }
  // A link replaces the page's configuration; where that holds edits of the user's the core's
  // question comes first, as the window asks before opening another file. Отмена, or a save that
  // did not happen, keeps the page as it was and gives the address back to it. The answer is for
  // the link it was asked about: links that change while a question is open wait their turn.
  let linkTurn = Promise.resolve();
  function openLink(link = fragment()) {
    linkTurn = linkTurn.then(async () => {
      if (!await mayLeaveConfiguration(page.linkQuestion(link))) {
        history.replaceState(null, '', '#' + page.addressFragment());
        return;
      }
      if (applyFragment(link)) settleInputs();
    });
    return linkTurn;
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
    if (!applyFragment() && problem) ctx.box(captions.config, problem);
    return false;
  }

  // Whether a link may replace the configuration: its own question first, and the session's
  // save when told to.
  async function mayLeaveConfiguration(question) {
    if (!question) return true;
    const choice = await ctx.askSaveChanges(captions.config, question);
    if (choice === 'save') return new Promise((resolve) => page.saveThen(resolve));
    return choice === 'discard';
  }

  // After the core made edits of its own: every view, then the kept state; a whole configuration
  // brings the panel's fields too.
  function afterEdits() {
    ctx.flush();
    remember();
  }
  function settleInputs() {
    ctx.showSettings();
    afterEdits();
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
  // The session's list, by name, as the handles the browser gave for those names.
  async function keepRecentNames(names) {
    const handles = [];
    for (const name of names) {
      const handle = handleOf('config', name) || recentByName.get(name);
      if (handle && !handles.includes(handle)) handles.push(handle);
    }
    await keepRecent(handles.slice(0, page.maxRecentFiles()));
  }
  // The items after the firmware ones, as the window lists them before "Выход". At the start the
  // kept handles become the session's list.
  const recentByName = new Map();
  async function showRecent(handles = null) {
    if (!handles) {
      handles = await recentHandles();
      page.restoreRecent(handles.map((h) => h.name));
    }
    recentByName.clear();
    for (const handle of handles) recentByName.set(handle.name, handle);
    const items = byId('fileItems');
    for (const old of items.querySelectorAll('.recent')) old.remove();
    handles.forEach((handle, i) => {
      const item = document.createElement('button');
      item.className = 'recent';
      item.id = `recent${i + 1}`;
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.textContent = page.recentItemText(i, handle.name);
      item.addEventListener('click', () => {
        ctx.closeMenus();
        if (document.documentElement.dataset.ready === '1') openRecent(handle);
      });
      items.appendChild(item);
    });
  }
  // A file of the recent list, by its handle: the session asks before it goes, reads it once the
  // browser lets the page again, and a file that is gone leaves the list.
  function openRecent(handle) {
    picked.config.set(handle.name, {handle, recent: true});
    page.openRecent(handle.name);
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

  // What the page lends the core's session, whose flows (the firmware write and its repeat, the
  // import) ask it here and go on when Page.resume hands back the answer. Files are named by the
  // names the browser gives; the picked File, or the handle where the browser lets the page write
  // it, is kept by kind and name.
  const picked = {firmware: new Map(), import: new Map(), config: new Map()};
  const firmwareTypes = () =>
      [{description: texts['file.kind.firmware'], accept: {'text/plain': ['.hex']}}];
  const inputOf = {firmware: 'firmwareFile', import: 'importFile', config: 'configFile'};
  const configTypes = () =>
      [{description: texts['file.kind.config'], accept: {'application/json': ['.ledcalc']}}];
  const answer = (id) => (value) => page.resume(id, value);
  const failure = (e) => String(e.message || e);
  const handleOf = (kind, name) => (picked[kind].get(name) || {}).handle || null;
  page.setHost({
    askOpenFile(kind, suggested, id) {
      (async () => {
        // Where the browser lets the page write the picked file, it is patched in place.
        if (kind === 'firmware' && window.showOpenFilePicker) {
          try {
            const [handle] = await window.showOpenFilePicker({types: firmwareTypes()});
            const name = (await handle.getFile()).name;
            picked[kind].set(name, {handle});
            return name;
          } catch (e) {
            return null;  // cancelled
          }
        }
        // A configuration through the browser's open picker where it has one, so that it can be
        // saved in place and reopened from the recent list.
        if (kind === 'config' && window.showOpenFilePicker) {
          try {
            const [handle] = await window.showOpenFilePicker({types: configTypes()});
            const name = (await handle.getFile()).name;
            picked[kind].set(name, {handle});
            return name;
          } catch (e) {
            return null;  // cancelled
          }
        }
        const file = await pickFile(document.getElementById(inputOf[kind]));
        if (!file) return null;
        picked[kind].set(file.name, {file});
        return file.name;
      })().then(answer(id));
    },
    // The browser's save picker where it has one; otherwise the name is asked and the file
    // downloaded under it.
    askSaveFile(kind, suggested, id) {
      (async () => {
        if (window.showSaveFilePicker) {
          const handle = await pickSaveFile(page.suggestedName(), configTypes());
          if (!handle) return null;
          picked[kind].set(handle.name, {handle});
          return handle.name;
        }
        const name = page.configurationFileName(await ctx.askName(page.suggestedName()) ?? '');
        if (!name) return null;
        picked[kind].set(name, {});
        return name;
      })().then(answer(id));
    },
    readFile(name, kind, id) {
      (async () => {
        const one = picked[kind].get(name);
        try {
          // A file of the recent list is read only once the browser lets the page again.
          if (one.recent && await one.handle.queryPermission({mode: 'read'}) !== 'granted' &&
              await one.handle.requestPermission({mode: 'read'}) !== 'granted') {
            return {bytes: null, declined: true};
          }
          const file = one.handle ? await one.handle.getFile() : one.file;
          return {bytes: new Uint8Array(await file.arrayBuffer())};
        } catch (e) {
          return {bytes: null, missing: e.name === 'NotFoundError', errorName: String(e.name || e)};
        }
      })().then(answer(id));
    },
    // Into the file the browser handed over, else downloaded under its name.
    writeFile(name, kind, bytes, id) {
      saveBytes(name, bytes, handleOf(kind, name))
          .then(() => page.resume(id, null), (e) => page.resume(id, failure(e)));
    },
    inPlace(name) { return handleOf('firmware', name) !== null; },
    showBox(caption, text, id) {
      ctx.box(caption, text);
      page.resume(id, null);
    },
    ask(caption, text, id) { ctx.ask(caption, text).then(answer(id)); },
    askLeave(caption, text, id) { ctx.askSaveChanges(caption, text).then(answer(id)); },
    confirmComparison(caption, table, write, warning, id) {
      ctx.confirmTable(caption, table, {
        ok: buttonTexts[write ? 'comparison.write' : 'comparison.apply'],
        tableCaption: texts[write ? 'comparison.table.write' : 'comparison.table.import'],
        warning,
        // A write changes a file: Отмена has the focus, as in the window.
        focusCancel: write,
      }).then(answer(id));
    },
    configurationReplaced: settleInputs,
    keepLanguage: (code) => ctx.keepLanguage(code),
    keepRecent: (names) => { keepRecentNames(names); },
    relabel: () => ctx.relabelPage(),
    stateChanged: () => ctx.refreshFrame(),
    clickButton: (name) => ctx.clickButton(name),
    copy: (text) => navigator.clipboard.writeText(text),
  });

  // Whether the last firmware file written in place may be written again, for the menu's rule.
  const lastWriteExists = () => page.lastWriteExists();

  return {
    download, remember, openLink, restoreConfiguration, afterEdits, copySource, copyPlot,
    savePlot, showRecent, lastWriteExists,
    pickSaveFile, saveBytes, openRecent
  };
}
