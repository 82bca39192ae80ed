// The browser page on a phone, in Debian's Chromium, headless, with touch: at 360 x 740 and
// 400 x 800 every control big enough for a finger, no text too small, nothing out of the screen
// sideways, the LEDs as rows and the rest in order below; thresholds typed by touch and keyboard
// giving ledcalc-cli's numbers; every menu, dialog and the guide used as sheets; the same names
// and Tab order as at the window's width; axe-core's WCAG 2.2 A and AA rules. Then the installable
// site served from this machine: no installability error, and, the network cut, a reload that
// opens and computes; a file handed to the installed page opens; from a file, none of that.
// LEDCALC_PAGE, LEDCALC_SITE and LEDCALC_CLI name the page, the site folder and the companion;
// by default the web and default builds of this checkout.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {axeViolations, chromium, launchChromium} from './chromium.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.env.LEDCALC_PAGE ?? `${root}build/web/ledcalc.html`;
const sitePath = process.env.LEDCALC_SITE ?? `${root}build/web/site`;
const cliPath = process.env.LEDCALC_CLI ?? `${root}build/default/src/cli/ledcalc-cli`;

const phones = [{width: 360, height: 740}, {width: 400, height: 800}];
const touch = {isMobile: true, hasTouch: true, deviceScaleFactor: 2};

let browser;
before(async () => {
  for (const [what, path] of [['page', pagePath], ['site', sitePath], ['ledcalc-cli', cliPath],
                              ['chromium', chromium]]) {
    assert.ok(existsSync(path), `${what} not found at ${path}`);
  }
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

// A fresh tab of the given size with no kept state, in the given language; the page from its
// file unless an address is given.
async function openPhone(viewport, {language = 'ru', url = pathToFileURL(pagePath).href,
                                    init = null} = {}) {
  const page = await browser.newPage();
  await page.setViewport({...viewport, ...touch});
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.evaluateOnNewDocument((tags) => {
    Object.defineProperty(navigator, 'languages', {get: () => tags, configurable: true});
    if (!sessionStorage.getItem('ledcalc.test.tab')) {
      localStorage.clear();
      sessionStorage.setItem('ledcalc.test.tab', '1');
    }
  }, language === 'ru' ? ['ru-RU', 'ru'] : ['en-US', 'en']);
  if (init) await page.evaluateOnNewDocument(init);
  await page.goto(url);
  await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
  return {page, errors};
}

const range = (prefix) => Array.from({length: 12}, (_, i) => `${prefix}${i + 1}`);

// The companion's codes, ADC voltages and dump line for the same inputs.
function cli(args) {
  const run = spawnSync(cliPath, [...args, '--print', 'codes', '--print', 'uadc', '--print', 'dump'],
                        {encoding: 'utf8'});
  assert.ok(run.status === 0 || run.status === 1, `ledcalc-cli ${args.join(' ')}: ${run.stderr}`);
  return run.stdout.split('\n').slice(0, 25);
}
function outputs(page) {
  return page.evaluate((names) => names.map((n) => document.getElementById(n).value),
                       [...range('codeField'), ...range('uadcField'), 'dumpLineField']);
}

// A field tapped, its text selected as a phone's "select all" does (deleting it all would leave
// the field's "0"), and keys typed over it.
async function tapAndType(page, field, keys) {
  await page.tap(`#${field}`);
  assert.equal(await page.evaluate(() => document.activeElement.id), field, 'the tap focuses');
  await page.$eval(`#${field}`, (el) => el.select());
  await page.keyboard.type(keys, {delay: 5});
}

// What a finger would miss or an eye strain at, among what shows now: every control (each field,
// button, list, and each item of an open menu or an open dialog) under 24 x 24 CSS px, a field of
// the client area or a menu's item or button under 44 px high, a text under 12 px (the plot's
// labels included), a field's text other than 16 px, and anything out of the screen sideways.
function smallOrOutside(page) {
  return page.evaluate(() => {
    const found = [];
    const width = document.documentElement.clientWidth;
    const open = document.querySelector('dialog[open]');
    const scope = open ? [open] : [document.getElementById('fit'), ...document.querySelectorAll(
        '.menuItems:not([hidden])')];
    const name = (el) => el.id || el.textContent.trim().slice(0, 30) || el.tagName;
    for (const within of scope) {
      for (const el of within.querySelectorAll('button, input, select, textarea, [tabindex="0"]')) {
        if (!el.checkVisibility({visibilityProperty: true})) continue;
        const r = el.getBoundingClientRect();
        if (r.width < 24 || r.height < 24) found.push(`${name(el)} is ${r.width} x ${r.height}`);
        const tall = el.tagName === 'BUTTON' || el.tagName === 'SELECT' ||
                     (el.tagName === 'INPUT' && el.closest('#client, #panel, dialog'));
        if (tall && r.height < 44) found.push(`${name(el)} is ${r.height} px high`);
        const field = ['INPUT', 'SELECT', 'TEXTAREA'].includes(el.tagName);
        const size = parseFloat(getComputedStyle(el).fontSize);
        if (field && size !== 16) found.push(`${name(el)} types in ${size} px`);
        if (r.left < 0 || r.right > width + 0.5) found.push(`${name(el)} at ${r.left}..${r.right}`);
      }
      const walker = document.createTreeWalker(within, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const el = node.parentElement;
        if (!node.textContent.trim() || !el.checkVisibility({visibilityProperty: true})) continue;
        if (el.closest('.unseen')) continue;
        const size = parseFloat(getComputedStyle(el).fontSize);
        if (size < 12) found.push(`"${node.textContent.trim().slice(0, 30)}" in ${size} px`);
        const r = el.getBoundingClientRect();
        if (r.width && (r.left < -0.5 || r.right > width + 0.5) && !el.closest('#dividerPairs')) {
          found.push(`"${node.textContent.trim().slice(0, 30)}" at ${r.left}..${r.right}`);
        }
      }
    }
    // The plot's labels are painted on its canvas, stretched to the screen's width.
    for (const canvas of document.querySelectorAll('#fit canvas')) {
      if (open || !canvas.checkVisibility({visibilityProperty: true})) continue;
      const px = parseFloat(canvas.getContext('2d').font) * canvas.clientWidth / canvas.width;
      if (px < 12) found.push(`${canvas.id}'s labels in ${px} px`);
    }
    const sideways = document.documentElement.scrollWidth - innerWidth;
    if (sideways > 0) found.push(`the page scrolls ${sideways} px sideways`);
    return found;
  });
}

// Where each control sits: its box in the page, by name.
function boxes(page, names) {
  return page.evaluate((ns) => Object.fromEntries(ns.map((n) => {
    const r = document.getElementById(n).getBoundingClientRect();
    return [n, {left: r.left, right: r.right, top: r.top + scrollY, bottom: r.bottom + scrollY,
                middle: (r.top + r.bottom) / 2 + scrollY}];
  })), names);
}

for (const viewport of phones) {
  const size = `${viewport.width} x ${viewport.height}`;

  test(`${size}: the LEDs as rows, then the settings, the plot and the outputs in order`,
       async () => {
    const {page, errors} = await openPhone(viewport);
    assert.equal(await page.$eval('#fit', (el) => getComputedStyle(el).transform), 'none');
    const leds = Array.from({length: 12}, (_, i) => i + 1);
    const row = (n) => [`ledLabel${n}`, `uinField${n}`, `uadcField${n}`, `codeField${n}`];
    const order = ['rUpperField', 'rLowerField', 'vrefField', 'filterCombo', 'peakTimeField',
                   'thresholdPlot', 'dumpLineField', 'sourceMemo', 'saveSourceButton',
                   'saveHexButton'];
    // Every control of the table has its own place on the phone's grid (the picture is not shown).
    const unplaced = await page.evaluate(() => Array.from(
        document.querySelectorAll('#client > .control:not(.picture)'),
        (el) => (getComputedStyle(el).gridRowStart === 'auto' ? el.id : '')).filter((id) => id));
    assert.deepEqual(unplaced, []);
    const at = await boxes(page, [...leds.flatMap(row), 'uinLabel', 'uadcLabel', 'codeLabel',
                                  'client', ...order]);
    for (const n of leds) {
      const cells = row(n).map((name) => at[name]);
      for (const c of cells) assert.ok(Math.abs(c.middle - cells[1].middle) < 2, `LED ${n}`);
      for (let i = 1; i < cells.length; ++i) {
        assert.ok(cells[i].left >= cells[i - 1].right, `LED ${n}: ${row(n)[i]} left of the one before`);
      }
      if (n > 1) assert.ok(cells[1].top >= at[`uinField${n - 1}`].bottom, `LED ${n} below ${n - 1}`);
    }
    // The column heads above their columns.
    for (const [head, column] of [['uinLabel', 'uinField1'], ['uadcLabel', 'uadcField1'],
                                  ['codeLabel', 'codeField1']]) {
      assert.ok(at[head].bottom <= at[column].top && at[head].left >= at[column].left - 1, head);
    }
    let above = at.uinField12;
    for (const name of order) {
      assert.ok(at[name].top >= above.bottom, `${name} below what comes before it`);
      above = at[name];
    }
    // The plot the screen's width, less the client area's margins.
    const plot = at.thresholdPlot;
    assert.ok(plot.right - plot.left >= viewport.width - 24, `plot ${plot.right - plot.left} px`);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test(`${size}: every control fits a finger, every text can be read, nothing sideways`,
       async (t) => {
    const {page, errors} = await openPhone(viewport);
    await t.test('the page', async () => assert.deepEqual(await smallOrOutside(page), []));
    await t.test('the menus behind the menu button', async () => {
      await page.tap('#menuButton');
      assert.equal(await page.$eval('#menuButton', (el) => el.getAttribute('aria-expanded')),
                   'true');
      for (const title of ['file', 'edit', 'view', 'help']) {
        await page.tap(`#${title}`);
        assert.equal(await page.$eval(`#${title}Items`, (el) => el.hidden), false, title);
        assert.deepEqual(await smallOrOutside(page), [], title);
      }
      await page.tap('#menuButton');
      assert.equal(await page.$eval('#menubar', (el) => el.checkVisibility()), false);
    });
    await t.test('the tolerance panel below the outputs', async () => {
      await page.tap('#menuButton');
      await page.tap('#view');
      await page.tap('#showPanel');
      assert.equal(await page.$eval('#menubar', (el) => el.checkVisibility()), false,
                   'an item chosen puts the menus away');
      const at = await boxes(page, ['panel', 'saveHexButton']);
      assert.ok(at.panel.top >= at.saveHexButton.bottom, 'the panel below the save buttons');
      assert.deepEqual(await smallOrOutside(page), []);
    });
    await t.test('a red frame round a refused field', async () => {
      await tapAndType(page, 'vrefField', '9');
      const at = await boxes(page, ['vrefFrame', 'vrefField']);
      assert.equal(await page.$eval('#vrefFrame', (el) => el.checkVisibility({visibilityProperty: true})),
                   true);
      assert.ok(at.vrefFrame.left < at.vrefField.left && at.vrefFrame.right > at.vrefField.right &&
                at.vrefFrame.top < at.vrefField.top && at.vrefFrame.bottom > at.vrefField.bottom);
      assert.deepEqual(await smallOrOutside(page), []);
    });
    assert.deepEqual(errors, []);
    await page.close();
  });

  test(`${size}: thresholds typed by touch and keyboard give ledcalc-cli's numbers`, async (t) => {
    const cases = [
      {name: 'a threshold', edits: [['uinField3', '2.7']], args: ['--threshold', '3=2.7']},
      {name: 'the divider and Vref', edits: [['rUpperField', '2.2'], ['vrefField', '4.5']],
       args: ['--r-upper', '2.2', '--vref', '4.5']},
      {name: 'the peak time', edits: [['peakTimeField', '250']], args: ['--peak-ms', '250']},
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        const {page, errors} = await openPhone(viewport);
        for (const [field, keys] of c.edits) {
          await tapAndType(page, field, keys);
          assert.equal(await page.$eval(`#${field}`, (el) => el.value), keys);
        }
        assert.deepEqual(await outputs(page), cli(c.args));
        assert.deepEqual(errors, []);
        await page.close();
      });
    }
  });
}

// The keyboard a phone shows: digits with a point for what is typed in volts and kOhm, digits for
// the milliseconds, none asked for where nothing is typed.
test('each field asks for the keypad of what it takes', async () => {
  const {page, errors} = await openPhone(phones[0]);
  const modes = await page.evaluate(() => Object.fromEntries(
      Array.from(document.querySelectorAll('#client input'), (el) => [el.id, el.inputMode])));
  for (const [name, mode] of Object.entries(modes)) {
    const want = /^(uinField\d+|rUpperField|rLowerField|vrefField)$/.test(name) ? 'decimal' :
        name === 'peakTimeField' ? 'numeric' : '';
    assert.equal(mode, want, name);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

// A menu's item reached as a finger does: the menu button, the menu's title, the item.
async function tapMenu(page, title, item) {
  await page.tap('#menuButton');
  await page.tap(`#${title}`);
  await page.tap(`#${item}`);
}
// "Открыть из файла прошивки…" with the file the chooser is given.
async function importFrom(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(),
                                       tapMenu(page, 'file', 'importFirmware')]);
  await chooser.accept([file]);
}
// As in Firefox: no save picker, so "как…" asks for the name in the page's own dialog.
function noSavePicker() {
  window.showSaveFilePicker = undefined;
}

// Each dialog opened from the menu button, seen as a sheet of the screen's width, used and closed.
test('every dialog and the guide open as sheets and are used by touch', async (t) => {
  const viewport = phones[0];
  async function fromMenu(page, title, item, dialog) {
    await tapMenu(page, title, item);
    await isSheet(page, dialog);
  }
  async function isSheet(page, dialog) {
    await page.waitForSelector(`#${dialog}[open]`);
    const box = await page.$eval(`#${dialog}`, (el) => {
      const r = el.getBoundingClientRect();
      return {left: r.left, width: r.width, bottom: r.bottom};
    });
    assert.deepEqual([box.left, box.width], [0, viewport.width], `#${dialog} is a sheet`);
    assert.ok(box.bottom <= viewport.height + 0.5, `#${dialog} ends inside the screen`);
    assert.deepEqual(await smallOrOutside(page), [], `#${dialog}`);
  }
  await t.test('Заполнить пороги', async () => {
    const {page, errors} = await openPhone(viewport);
    await fromMenu(page, 'edit', 'fillThresholds', 'fillDialog');
    await tapAndType(page, 'fillFirst', '1');
    await tapAndType(page, 'fillSecond', '12');
    await page.tap('#fillOk');
    assert.equal(await page.$eval('#fillDialog', (el) => el.open), false);
    assert.deepEqual(await outputs(page), cli(['--fill-thresholds', 'linear:1:12']));
    assert.deepEqual(errors, []);
    await page.close();
  });
  await t.test('Подобрать делитель', async () => {
    const {page, errors} = await openPhone(viewport);
    await fromMenu(page, 'edit', 'suggestDivider', 'dividerDialog');
    const pair = await page.$eval('#dividerPairs tbody tr:nth-child(2)',
                                  (tr) => Array.from(tr.cells, (td) => td.textContent));
    await page.tap('#dividerPairs tbody tr:nth-child(2) td');
    await page.tap('#dividerApply');
    assert.equal(await page.$eval('#dividerDialog', (el) => el.open), false);
    assert.deepEqual(await outputs(page), cli(['--r-upper', pair[0], '--r-lower', pair[1]]));
    assert.deepEqual(errors, []);
    await page.close();
  });
  await t.test('the comparison before an import', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'ledcalc-phone-'));
    const file = join(dir, 'board.txt');
    const written = spawnSync(cliPath, ['--threshold', '4=2.2', '--hex-file', file],
                              {encoding: 'utf8'});
    assert.equal(written.status, 0, written.stderr);
    const {page, errors} = await openPhone(viewport);
    await importFrom(page, file);
    await isSheet(page, 'compareDialog');
    await page.tap('#compareOk');
    await page.waitForFunction(() => document.getElementById('uinField4').value === '2.2');
    assert.deepEqual(await outputs(page), cli(['--threshold', '4=2.2']));
    assert.deepEqual(errors, []);
    await page.close();
    rmSync(dir, {recursive: true, force: true});
  });
  await t.test('the question before a save with a warning, and the name to save under',
               async () => {
    const {page, errors} = await openPhone(viewport, {init: noSavePicker});
    await tapAndType(page, 'uinField1', '99');
    await page.tap('#saveHexButton');
    await isSheet(page, 'ask');
    await page.tap('#ask button[value="no"]');
    assert.equal(await page.$eval('#ask', (el) => el.open), false);
    await tapMenu(page, 'file', 'saveConfig');
    await isSheet(page, 'nameDialog');
    await page.tap('#nameDialog button[value="cancel"]');
    assert.equal(await page.$eval('#nameDialog', (el) => el.open), false);
    assert.deepEqual(errors, []);
    await page.close();
  });
  await t.test('О программе', async () => {
    const {page, errors} = await openPhone(viewport);
    await fromMenu(page, 'help', 'about', 'box');
    await page.tap('#box button');
    assert.equal(await page.$eval('#box', (el) => el.open), false);
    assert.deepEqual(errors, []);
    await page.close();
  });
  await t.test('the guide, its contents above its text', async () => {
    const {page, errors} = await openPhone(viewport);
    await fromMenu(page, 'help', 'guide', 'guideDialog');
    const second = await page.$eval('#guideContents button:nth-child(2)',
                                    (el) => el.dataset.section);
    await page.tap('#guideContents button:nth-child(2)');
    assert.equal(await page.$eval('#guideDialog', (el) => el.dataset.section), second);
    const at = await page.evaluate(() => {
      const list = document.getElementById('guideContents').getBoundingClientRect();
      const text = document.getElementById('guideText').getBoundingClientRect();
      return {listBottom: list.bottom, textTop: text.top, textWidth: text.width,
              words: document.getElementById('guideText').textContent.length};
    });
    assert.ok(at.textTop >= at.listBottom, 'the text below the contents');
    assert.ok(at.textWidth >= viewport.width - 40, `the text ${at.textWidth} px wide`);
    assert.ok(at.words > 40, 'the section shows its words');
    await page.tap('#guideDialog form button');
    assert.equal(await page.$eval('#guideDialog', (el) => el.open), false);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

// The phone's layout re-places the window's controls, so what a screen reader says and where Tab
// goes stay the window's.
test('the phone keeps the names and the Tab order of the window\'s width', async (t) => {
  function said(page) {
    return page.evaluate(() => Array.from(document.querySelectorAll('#client > .control'),
        (el) => `${el.id} ${el.getAttribute('aria-label') ?? ''} ${el.tabIndex}`));
  }
  async function tabWalk(page) {
    const walked = [];
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press('Tab');
      walked.push(await page.evaluate(() => document.activeElement.id));
    }
    return walked;
  }
  for (const language of ['ru', 'en']) {
    await t.test(language, async () => {
      const wide = await openPhone({width: 800, height: 800}, {language});
      const phone = await openPhone(phones[0], {language});
      assert.deepEqual(await said(phone.page), await said(wide.page));
      assert.deepEqual(await tabWalk(phone.page), await tabWalk(wide.page));
      // The captions the phone adds are the first words of the fields' names.
      for (const [caption, field] of [['rUpperCaption', 'rUpperField'],
                                      ['rLowerCaption', 'rLowerField']]) {
        const [words, name] = await phone.page.evaluate((c, f) => [
          document.getElementById(c).textContent,
          document.getElementById(f).getAttribute('aria-label')], caption, field);
        assert.ok(words && name.startsWith(words), `${caption}: "${words}" / "${name}"`);
      }
      assert.deepEqual([...wide.errors, ...phone.errors], []);
      await wide.page.close();
      await phone.page.close();
    });
  }
});

// One pixel either side of where the phone's layout starts: the window's layout at its width,
// unscaled, exactly where the window has it; the phone's just below.
test('at the window\'s width the page is the window\'s; one pixel less, the phone\'s', async () => {
  const {page, errors} = await openPhone({width: 589, height: 800});
  const shape = () => page.evaluate(() => {
    const el = document.getElementById('codeField12');
    return {display: getComputedStyle(document.getElementById('client')).display,
            transform: getComputedStyle(document.getElementById('fit')).transform,
            menuButton: document.getElementById('menuButton').checkVisibility(),
            box: [el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight]};
  });
  assert.deepEqual(await shape(), {display: 'block', transform: 'none', menuButton: false,
                                   box: [515, 305, 50, 20]});
  await page.setViewport({width: 588, height: 800, ...touch});
  const narrow = await shape();
  assert.deepEqual([narrow.display, narrow.transform, narrow.menuButton], ['grid', 'none', true]);
  await page.setViewport({width: 589, height: 800, ...touch});
  assert.deepEqual(await shape(), {display: 'block', transform: 'none', menuButton: false,
                                   box: [515, 305, 50, 20]});
  assert.deepEqual(errors, []);
  await page.close();
});

const wcag22 = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
const violations = (page) => axeViolations(page, wcag22);

test('no WCAG 2.2 A or AA rule of axe-core is broken at 360 px, in any sheet', async (t) => {
  const states = [
    {name: 'the page as it opens', taps: []},
    {name: 'the menus shown', taps: ['#menuButton']},
    ...['file', 'edit', 'view', 'help'].map((m) => ({name: `#${m} opened`,
                                                     taps: ['#menuButton', `#${m}`]})),
    {name: 'the tolerance panel', taps: ['#menuButton', '#view', '#showPanel']},
    {name: 'Заполнить пороги', taps: ['#menuButton', '#edit', '#fillThresholds'],
     open: '#fillDialog'},
    {name: 'Подобрать делитель', taps: ['#menuButton', '#edit', '#suggestDivider'],
     open: '#dividerDialog'},
    {name: 'О программе', taps: ['#menuButton', '#help', '#about'], open: '#box'},
    {name: 'Руководство', taps: ['#menuButton', '#help', '#guide'], open: '#guideDialog'},
    {name: 'the name to save under', taps: ['#menuButton', '#file', '#saveConfig'],
     open: '#nameDialog'},
    {name: 'the question before saving with a warning', type: ['uinField1', '99'],
     taps: ['#saveHexButton'], open: '#ask'},
    {name: 'the comparison before an import', import: true, open: '#compareDialog'},
  ];
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-phone-'));
  const hexFile = join(dir, 'board.txt');
  assert.equal(spawnSync(cliPath, ['--hex-file', hexFile]).status, 0);
  for (const language of ['ru', 'en']) for (const s of states) {
    await t.test(`${language}: ${s.name}`, async () => {
      const {page, errors} = await openPhone(phones[0], {language, init: noSavePicker});
      if (s.type) await tapAndType(page, ...s.type);
      for (const selector of s.taps ?? []) await page.tap(selector);
      if (s.import) await importFrom(page, hexFile);
      if (s.open) await page.waitForSelector(`${s.open}[open]`);
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  rmSync(dir, {recursive: true, force: true});
});

// The site folder from a server of the test's own on this machine, as make web-run serves it.
async function serveSite() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.png': 'image/png',
                 '.webmanifest': 'application/manifest+json'};
  const asked = [];
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).slice(1);
    asked.push(name);
    const file = join(sitePath, name);
    if (!name || name.includes('..') || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[extname(name)] ?? 'application/octet-stream'});
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, asked,
          close: () => new Promise((resolve) => server.close(resolve))};
}

test('the served site installs, and opens and computes with the network cut', async (t) => {
  const site = await serveSite();
  const {page, errors} = await openPhone(phones[0], {url: `${site.url}ledcalc.html`});
  await t.test('no installability error', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.match(manifest.url, /ledcalc\.webmanifest$/);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await cdp.detach();
  });
  await t.test('a reload with the network cut opens and computes', async () => {
    // Kept by the worker once it has taken the page over.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.setOfflineMode(true);
    const before = site.asked.length;
    await page.reload();
    await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
    // The browser may still ask whether the worker changed; the page itself came from the cache.
    assert.deepEqual(site.asked.slice(before).filter((name) => name !== 'ledcalc-worker.js'), [],
                     'nothing but the worker\'s update check reached the server');
    await tapAndType(page, 'uinField5', '2.4');
    assert.deepEqual(await outputs(page), cli(['--threshold', '5=2.4']));
    await page.setOfflineMode(false);
  });
  assert.deepEqual(errors, []);
  await page.close();
  await site.close();
});

// The system hands the installed page a .ledcalc file through the launch queue, which a headless
// browser has none of: one lent before the page's script, fed a file the browser can read.
test('a configuration handed to the installed page opens', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-phone-'));
  const file = join(dir, 'board.ledcalc');
  const saved = spawnSync(cliPath, ['--threshold', '2=1.3', '--save-config', file],
                          {encoding: 'utf8'});
  assert.ok(saved.status === 0, saved.stderr);
  const site = await serveSite();
  const {page, errors} = await openPhone(phones[0], {
    url: `${site.url}ledcalc.html`,
    init: () => {
      Object.defineProperty(window, 'launchQueue', {
        value: {setConsumer: (consume) => { window.launched = consume; }}, configurable: true});
    },
  });
  await page.evaluate(async (bytes) => {
    const root = await navigator.storage.getDirectory();
    const handle = await root.getFileHandle('board.ledcalc', {create: true});
    const writable = await handle.createWritable();
    await writable.write(new Uint8Array(bytes));
    await writable.close();
    await window.launched({files: [handle]});
  }, Array.from(readFileSync(file)));
  await page.waitForFunction(() => document.getElementById('uinField2').value === '1.3');
  assert.deepEqual(await outputs(page), cli(['--threshold', '2=1.3']));
  assert.match(await page.title(), /board\.ledcalc/);
  assert.deepEqual(errors, []);
  await page.close();
  await site.close();
  rmSync(dir, {recursive: true, force: true});
});

test('opened from a file the page registers nothing and asks for no manifest', async () => {
  const {page, errors} = await openPhone(phones[0], {init: () => {
    window.registered = [];
    const worker = navigator.serviceWorker;
    if (worker) worker.register = async (url) => { window.registered.push(url); };
  }});
  const seen = await page.evaluate(() => ({
    manifest: document.querySelector('link[rel="manifest"]') !== null,
    registered: window.registered,
  }));
  assert.deepEqual(seen, {manifest: false, registered: []});
  await tapAndType(page, 'uinField1', '0.7');
  assert.deepEqual(await outputs(page), cli(['--threshold', '1=0.7']));
  assert.deepEqual(errors, []);
  await page.close();
});
