// The browser page in Debian's Chromium, headless: controls where the window has them, and edits
// typed key by key ending with the codes, ADC voltages and dump line that ledcalc-cli gives for
// the same edit; the plot, the message boxes and the saved files checked the same way.
// LEDCALC_PAGE, LEDCALC_CLI, LEDCALC_GEOMETRY, LEDCALC_TOOLTIPS, LEDCALC_MENUS and LEDCALC_PANEL
// name the page, the companion and the tools that print where the window places its controls,
// what their tooltips say, what its menus hold and what its tolerance panel shows; by default the
// web and default builds of this checkout.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {chromium, launchChromium} from './chromium.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.env.LEDCALC_PAGE ?? `${root}build/web/ledcalc.html`;
const cliPath = process.env.LEDCALC_CLI ?? `${root}build/default/src/cli/ledcalc-cli`;
const geometryPath =
    process.env.LEDCALC_GEOMETRY ?? `${root}build/default/tests/gui/ledcalc_geometry`;
const tooltipsPath =
    process.env.LEDCALC_TOOLTIPS ?? `${root}build/default/tests/gui/ledcalc_tooltips`;
const menusPath = process.env.LEDCALC_MENUS ?? `${root}build/default/tests/gui/ledcalc_menus`;
const panelPath = process.env.LEDCALC_PANEL ?? `${root}build/default/tests/gui/ledcalc_panel`;

let browser;

before(async () => {
  for (const [what, path] of [['page', pagePath], ['ledcalc-cli', cliPath], ['chromium', chromium]]) {
    assert.ok(existsSync(path), `${what} not found at ${path}`);
  }
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

// Headless Chromium reads English: every tab reads Russian, as the window's tests start, unless a
// test's own init names other languages.
function pinRussian(page) {
  return page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', {get: () => ['ru-RU', 'ru'], configurable: true});
  });
}

// init runs in the page before its own script. Each tab starts with no kept state unless asked
// to keep it; a reload of the tab keeps it. viewport: the tab's size from the start.
async function openPage(init, {keepState = false, hash = '', viewport = null} = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await pinRussian(page);
  if (!keepState) {
    await page.evaluateOnNewDocument(() => {
      if (sessionStorage.getItem('ledcalc.test.tab')) return;
      localStorage.clear();
      // The recent list too; the page's own open waits for this.
      indexedDB.deleteDatabase('ledcalc');
      sessionStorage.setItem('ledcalc.test.tab', '1');
    });
  }
  await page.evaluateOnNewDocument(() => {
    // A file of the origin's private file system, a real handle the browser can keep.
    window.privateFile = async (name, bytes) => {
      const root = await navigator.storage.getDirectory();
      const handle = await root.getFileHandle(name, {create: true});
      const writable = await handle.createWritable();
      await writable.write(bytes);
      await writable.close();
      return handle;
    };
  });
  if (init) await page.evaluateOnNewDocument(init);
  await page.goto(pathToFileURL(pagePath).href + hash);
  await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
  return {page, errors};
}

// Clicks an item of the menu bar as a user does: its menu's title first, and on a phone's screen
// the menu button before that.
async function menuClick(page, item) {
  const title = await page.$eval(`#${item}`,
                                 (el) => el.closest('.menu').querySelector('[aria-haspopup]').id);
  if (await page.$eval(`#${title}`, (el) => !el.checkVisibility())) await page.click('#menuButton');
  await page.click(`#${title}`);
  await page.click(`#${item}`);
}

function values(page, names) {
  return page.evaluate((ns) => ns.map((n) => document.getElementById(n).value), names);
}

const range = (prefix) => Array.from({length: 12}, (_, i) => `${prefix}${i + 1}`);

// The companion's codes, ADC voltages and dump line; exit status 1 only says a frame or box shows.
function cli(args) {
  const run = spawnSync(cliPath, [...args, '--print', 'codes', '--print', 'uadc', '--print', 'dump'],
                        {encoding: 'utf8'});
  assert.ok(run.status === 0 || run.status === 1, `ledcalc-cli ${args.join(' ')}: ${run.stderr}`);
  return run.stdout.split('\n').slice(0, 25);
}

test('controls sit where the window has them', async () => {
  const {page, errors} = await openPage();
  const rows = [
    // id, tag, left, top, width, height
    ['client', 'DIV', 0, 0, 589, 711],
    ['uinField1', 'INPUT', 28, 30, 50, 20],
    ['vrefField', 'INPUT', 138, 30, 50, 20],
    ['codeField12', 'INPUT', 515, 305, 50, 20],
    ['filterCombo', 'SELECT', 100, 340, 65, 21],
    ['sourceMemo', 'TEXTAREA', 350, 400, 220, 220],
    ['dumpLineField', 'INPUT', 10, 650, 560, 20],
    ['saveSourceButton', 'BUTTON', 10, 680, 270, 20],
    ['thresholdPlot', 'CANVAS', 10, 365, 305, 255],
  ];
  for (const [id, tag, left, top, width, height] of rows) {
    const got = await page.evaluate((i) => {
      const el = document.getElementById(i);
      return el && [el.tagName, el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight];
    }, id);
    assert.deepEqual(got, [tag, left, top, width, height], id);
  }
  assert.equal(await page.$eval('#codeField1', (el) => el.readOnly), true);
  assert.equal(await page.$eval('#filterCombo', (el) => el.options.length), 6);
  assert.deepEqual(errors, []);
  await page.close();
});

// Every control against the window's real widgets, not against copied numbers: a control moved
// or resized in one and not the other shows here, and so does one hidden in only one of them.
// Two pixels allow for rounding in the browser's layout. In English too: the window starts in it,
// the page is switched to it, so the labels sized again to their new captions are compared.
for (const [language, item] of [['ru', null], ['en', 'languageEnglish']]) {
  test(`every control sits within 2 px of where the window places it (${language})`, async (t) => {
    assert.ok(existsSync(geometryPath), `ledcalc_geometry not found at ${geometryPath}`);
    const run = spawnSync(geometryPath, [], {encoding: 'utf8',
                                             env: {...process.env, LEDCALC_LANGUAGE: language}});
    assert.equal(run.status, 0, `ledcalc_geometry: ${run.stderr}`);
    const window = JSON.parse(run.stdout);
    assert.ok(window.length > 0, 'ledcalc_geometry printed no controls');
    const {page, errors} = await openPage();
    if (item) await menuClick(page, item);
    const onPage = await page.evaluate((names) => {
      const client = document.getElementById('client');
      const c = client.getBoundingClientRect();
      const left = c.left + client.clientLeft;
      const top = c.top + client.clientTop;
      return Object.fromEntries(names.map((name) => {
        const el = document.getElementById(name);
        if (!el) return [name, null];
        const r = el.getBoundingClientRect();
        const visible = el.checkVisibility({visibilityProperty: true});
        return [name, {x: r.left - left, y: r.top - top, width: r.width, height: r.height, visible}];
      }));
    }, window.map((w) => w.name));
    let largest = {off: 0, name: ''};
    for (const w of window) {
      await t.test(w.name, () => {
        const got = onPage[w.name];
        assert.ok(got, `the page has no element #${w.name}`);
        assert.equal(got.visible, w.visible, `${w.name} visible in the page`);
        const off = Math.max(...['x', 'y', 'width', 'height'].map((k) => Math.abs(got[k] - w[k])));
        if (off > largest.off) largest = {off, name: w.name};
        const round = (r) => ['x', 'y', 'width', 'height'].map((k) => Math.round(r[k] * 100) / 100);
        assert.ok(off <= 2, `${w.name}: page ${round(got)}, window ${round(w)} (x, y, width, height)`);
      });
    }
    t.diagnostic(`largest deviation: ${largest.off} px (${largest.name || 'none'})`);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// Every word the page shows: the title, the menus, the client area's labels and buttons with where
// they stand, and the rest (the keyed texts, the panel, the dialogs' lists, the tooltips).
function shownWords(page) {
  return page.evaluate(() => {
    const all = (selector, f = (el) => el.textContent) =>
        Array.from(document.querySelectorAll(selector), f);
    return {
      title: document.title,
      menus: all('#menubar .menu button, .contextMenu button'),
      client: all('#client .label, #client .button', (el) =>
          `${el.id} ${el.textContent} @${el.offsetLeft},${el.offsetTop} ` +
          `${el.offsetWidth}x${el.offsetHeight}`),
      rest: [...all('[data-text], #settings label, #bandsTable th, #fillRule option, ' +
                    '#dividerSeries option, #dividerApply'),
             ...all('#client [title]', (el) => el.title)],
    };
  });
}

const captionOf = (page, id) => page.$eval(`#${id}`, (el) => el.textContent);

test('"English" re-labels the page at once, is kept over a reload, and Russian comes back',
     async () => {
  const first = await openPage();
  await togglePanel(first.page);
  const russian = await shownWords(first.page);
  await menuClick(first.page, 'languageEnglish');
  const english = [
    ['uinLabel', 'Uin, V'],
    ['codeLabel', 'EEPROM code'],
    ['peakTimeLabel', 'Hold/decay time of the peak indicator'],
    ['saveHexButton', 'Save HEX code for the firmware file'],
    ['saveSourceButton', 'Save source code for the compiler'],
    ['file', 'File'],
    ['view', 'View'],
    ['saveHexItem', 'Save HEX code for the firmware file…'],
    ['showPanel', 'Tolerances and warnings'],
  ];
  for (const [id, text] of english) {
    assert.equal((await captionOf(first.page, id)).replace(/^\u2713/, ''), text, id);
  }
  assert.equal(await first.page.title(), 'Calculator for the universal indicator');
  assert.equal(await first.page.$eval('#languageEnglish', (el) => el.getAttribute('aria-checked')),
               'true');
  assert.equal(await first.page.$eval('#languageRussian', (el) => el.getAttribute('aria-checked')),
               'false');
  // Alt and the English title's letter open its menu.
  await first.page.keyboard.down('Alt');
  await first.page.keyboard.press('KeyV');
  await first.page.keyboard.up('Alt');
  assert.equal(await first.page.$eval('#viewItems', (el) => el.hidden), false);
  await first.page.keyboard.press('Escape');
  // The title, the menus and the client area speak English; the item that chooses Russian keeps
  // its own word.
  const shown = await shownWords(first.page);
  assert.deepEqual([shown.title, ...shown.menus, ...shown.client]
                       .filter((w) => /[а-яА-Я]/.test(w) && !w.includes('Русский')), []);

  const next = await openPage(undefined, {keepState: true});
  assert.equal(await captionOf(next.page, 'uinLabel'), 'Uin, V');
  await menuClick(next.page, 'languageRussian');
  assert.deepEqual(await shownWords(next.page), russian);
  const third = await openPage(undefined, {keepState: true});
  assert.equal(await captionOf(third.page, 'uinLabel'), 'Uвх, Вольт');
  assert.deepEqual([...first.errors, ...next.errors, ...third.errors], []);
  for (const p of [first, next, third]) await p.page.close();
});

// Every dialog opened after the switch speaks the new language, and the page says which one it
// is in, so the browser offers no translation.
test('after "English" the dialogs and the page\'s language follow', async () => {
  const {page, errors} = await openPage(inPlacePicker);
  assert.equal(await page.$eval('html', (el) => el.lang), 'ru');
  await menuClick(page, 'languageEnglish');
  assert.equal(await page.$eval('html', (el) => el.lang), 'en');
  const fixtures = mkdtempSync(join(tmpdir(), 'ledcalc-firmware-'));
  await pickFirmware(page, true, firmwareFixtures(fixtures).flash);
  await page.waitForSelector('#compareDialog[open]');
  const shown = await shownTable(page);
  assert.deepEqual([shown.caption, shown.buttons], ['Writing into firmware file',
                                                    ['Write', 'Cancel']]);
  assert.equal(shown.focused, 'compareCancel');
  await page.click('#compareCancel');
  await page.keyboard.press('F1');
  await page.waitForSelector('#guideDialog[open]');
  assert.equal(await page.$eval('#guideContents', (el) => el.getAttribute('aria-label')),
               'Contents');
  await page.keyboard.press('Escape');
  await menuClick(page, 'languageRussian');
  assert.equal(await page.$eval('html', (el) => el.lang), 'ru');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a first visit starts in the browser\'s language', async (t) => {
  const cases = [
    ['English', ['en-US', 'en'], 'Uin, V'],
    ['German, then Russian', ['de-DE', 'ru'], 'Uin, V'],
    ['Ukrainian', ['uk-UA'], 'Uвх, Вольт'],
    ['Russian', ['ru-RU', 'en'], 'Uвх, Вольт'],
    ['none named', [], 'Uвх, Вольт'],
  ];
  for (const [name, languages, caption] of cases) {
    await t.test(name, async () => {
      const {page, errors} = await openPage(new Function(
          `Object.defineProperty(navigator, 'languages', {get: () => ${JSON.stringify(languages)},
                                                          configurable: true});`));
      assert.equal(await captionOf(page, 'uinLabel'), caption);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('a kept language that is neither code leaves the choice to the browser', async (t) => {
  const cases = [
    ['kept "de", browser Russian', 'de', ['ru-RU'], 'Uвх, Вольт'],
    ['kept "RU", browser English', 'RU', ['en-US'], 'Uin, V'],
    ['kept "ru_RU", browser English', 'ru_RU', ['en-US'], 'Uin, V'],
    ['kept "en", browser Russian', 'en', ['ru-RU'], 'Uin, V'],
  ];
  for (const [name, kept, languages, caption] of cases) {
    await t.test(name, async () => {
      const {page, errors} = await openPage(new Function(
          `localStorage.setItem('ledcalc.language', ${JSON.stringify(kept)});
           Object.defineProperty(navigator, 'languages', {get: () => ${JSON.stringify(languages)},
                                                          configurable: true});`));
      assert.equal(await captionOf(page, 'uinLabel'), caption);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// A screen narrower than the page: below the window's width the phone's layout, unscaled and the
// screen's width; wider, with the panel beside the client area, the bar, the client area and the
// panel scaled down together to the width, with the window's proportions. Either way nothing out
// of the screen sideways: no control, no open menu, the plot's context menu at the right edge, no
// dialog or box.
test('on a narrow screen the page fits the width and nothing sticks out', async (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-narrow-'));
  assert.equal(cliRun(['--hex-file', join(dir, 'board.txt')]).status, 0);
  // Every control, menu item, dialog and box shown now whose box leaves the screen sideways.
  const outside = (page) => page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const shown = document.querySelectorAll(
        '#fit button, #fit input, #fit select, #fit textarea, #fit canvas, #fit .label, #fit td, ' +
        '.menuItems:not([hidden]) button, dialog[open]');
    return Array.from(shown).filter((el) => el.checkVisibility()).flatMap((el) => {
      const r = el.getBoundingClientRect();
      const name = el.id || el.textContent.slice(0, 30);
      return r.left < 0 || r.right > width + 0.5 ? [`${name}: ${r.left}..${r.right}`] : [];
    });
  });
  const cases = [
    ...[{width: 400, height: 800}, {width: 320, height: 640}].flatMap(
        (viewport) => [false, true].map((panel) => ({viewport, panel, phone: true}))),
    {viewport: {width: 700, height: 800}, panel: true, phone: false},
  ];
  for (const {viewport, panel, phone} of cases) {
    await t.test(`${viewport.width} x ${viewport.height}${panel ? ', the panel shown' : ''}`,
                 async () => {
      const {page, errors} = await openPage(undefined, {viewport});
      if (panel) await menuClick(page, 'showPanel');
      const shape = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const panel = document.getElementById('panel');
        return {
          overflow: document.documentElement.scrollWidth - innerWidth,
          client: [box('client').width / 589, box('client').height / 711],
          clientRight: box('client').right,
          transform: getComputedStyle(document.getElementById('fit')).transform,
          // The whole width used, the panel's right edge (or the bar's) at the screen's.
          right: Math.max(box('menubar').right, panel.hidden ? 0 : box('panel').right),
          // No blank screen below the scaled page to scroll to.
          tall: document.documentElement.scrollHeight - Math.max(innerHeight, box('fit').bottom),
        };
      });
      assert.ok(shape.overflow <= 0, `the page scrolls ${shape.overflow} px sideways`);
      if (phone) {
        assert.equal(shape.transform, 'none');
        assert.ok(Math.abs(shape.clientRight - viewport.width) <= 1, `${shape.clientRight}`);
      } else {
        const natural = panel ? 589 + 360 : 589;
        const scale = viewport.width / natural;
        for (const s of shape.client) assert.ok(Math.abs(s - scale) < 0.002, `${shape.client}`);
        assert.ok(Math.abs(shape.right - viewport.width) <= 1, `right edge at ${shape.right}`);
      }
      assert.ok(shape.tall <= 1, `${shape.tall} px to scroll below the page`);
      assert.deepEqual(await outside(page), []);
      if (phone) await page.click('#menuButton');
      for (const title of ['file', 'edit', 'view', 'help']) {
        await page.click(`#${title}`);
        assert.deepEqual(await outside(page), [], `the menu of #${title}`);
        await page.keyboard.press('Escape');
      }
      if (phone) await page.keyboard.press('Escape');
      const plot = await (await page.$('#thresholdPlot')).boundingBox();
      await page.mouse.click(plot.x + plot.width - 2, plot.y + plot.height - 2, {button: 'right'});
      assert.deepEqual(await outside(page), [], 'the plot\'s context menu');
      await page.keyboard.press('Escape');
      for (const [item, dialog] of [['about', 'box'], ['fillThresholds', 'fillDialog'],
                                    ['suggestDivider', 'dividerDialog'],
                                    ['importFirmware', 'compareDialog']]) {
        if (item === 'importFirmware') await pickWith(page, item, join(dir, 'board.txt'));
        else await menuClick(page, item);
        await page.waitForSelector(`#${dialog}[open]`);
        assert.deepEqual(await outside(page), [], `#${dialog}`);
        await page.keyboard.press('Escape');
        await page.waitForSelector(`#${dialog}:not([open])`);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  // Wide enough again: nothing scaled, every control where the window has it.
  await t.test('widened to the page\'s own width', async () => {
    const {page, errors} = await openPage(undefined, {viewport: {width: 320, height: 640}});
    await page.setViewport({width: 589, height: 800});
    await page.waitForFunction(() => getComputedStyle(document.getElementById('fit')).transform ===
                                     'none');
    const box = await page.$eval('#codeField12', (el) => {
      const r = el.getBoundingClientRect();
      const c = document.getElementById('client').getBoundingClientRect();
      return [r.left - c.left, r.top - c.top, r.width, r.height];
    });
    assert.deepEqual(box, [515, 305, 50, 20]);
    assert.deepEqual(errors, []);
    await page.close();
  });
  rmSync(dir, {recursive: true, force: true});
});

test('an edit typed key by key gives what ledcalc-cli gives', async (t) => {
  const cases = [
    {name: 'threshold', field: 'uinField1', keys: '0.7', args: ['--threshold', '1=0.7']},
    {name: 'reference voltage', field: 'vrefField', keys: '4.5', args: ['--vref', '4.5']},
    {name: 'upper resistor', field: 'rUpperField', keys: '2.2', args: ['--r-upper', '2.2']},
    {name: 'exponent', field: 'rLowerField', keys: '1e1', args: ['--r-lower', '1e1']},
    {name: 'reference voltage zero', field: 'vrefField', keys: '0', args: ['--vref', '0']},
    // A decimal comma is the point, as the companion reads it too.
    {name: 'threshold with a comma', field: 'uinField1', keys: '0,7', shown: '0.7',
     args: ['--threshold', '1=0,7']},
    {name: 'reference voltage with a comma', field: 'vrefField', keys: '4,096', shown: '4.096',
     args: ['--vref', '4.096']},
    {name: 'resistor with a comma and an exponent', field: 'rUpperField', keys: '2,2e1',
     shown: '2.2e1', args: ['--r-upper', '22']},
    {name: 'a second comma is refused', field: 'vrefField', keys: '4,5,', shown: '4.5',
     args: ['--vref', '4.5']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await page.$eval(`#${c.field}`, (el) => {
        el.focus();
        el.select();
      });
      await page.keyboard.type(c.keys, {delay: 5});
      assert.equal(await page.$eval(`#${c.field}`, (el) => el.value), c.shown ?? c.keys);
      const got = [...await values(page, range('codeField')),
                   ...await values(page, range('uadcField')),
                   ...await values(page, ['dumpLineField'])];
      assert.deepEqual(got, cli(c.args));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('the start-up calculation matches ledcalc-cli', async () => {
  const {page} = await openPage();
  const got = [...await values(page, range('codeField')),
               ...await values(page, range('uadcField')),
               ...await values(page, ['dumpLineField'])];
  assert.deepEqual(got, cli([]));
  await page.close();
});

// Types keys into a field as a user would: focus, select all, type.
async function typeInto(page, field, keys) {
  await page.$eval(`#${field}`, (el) => {
    el.focus();
    el.select();
  });
  await page.keyboard.type(keys, {delay: 5});
}

// Picks an item of the filter list as a user's choice does.
function chooseFilter(page, index) {
  return page.$eval('#filterCombo', (el, i) => {
    el.selectedIndex = i;
    el.dispatchEvent(new Event('change'));
  }, index);
}

// How many of the plot's pixels are the series' red and blue, and a digest of all of them.
function plotPixels(page) {
  return page.$eval('#thresholdPlot', (canvas) => {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let red = 0, blue = 0, sum = 0;
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (r > 200 && g < 80 && b < 80) ++red;
      if (b > 200 && r < 80 && g < 80) ++blue;
      sum = (sum * 31 + r + 7 * g + 13 * b) % 1000000007;
    }
    return {red, blue, sum};
  });
}

test('the plot paints the line and points and follows an edit', async () => {
  const {page, errors} = await openPage();
  const before = await plotPixels(page);
  assert.ok(before.red > 200, `red line pixels: ${before.red}`);
  assert.ok(before.blue > 12 * 9, `blue point pixels: ${before.blue}`);
  // The corner pixel is the fill: the window's face colour, not the canvas's transparency.
  const corner = await page.$eval('#thresholdPlot',
                                  (c) => Array.from(c.getContext('2d').getImageData(1, 1, 1, 1).data));
  assert.deepEqual(corner, [240, 240, 240, 255]);
  await typeInto(page, 'uinField6', '1');
  await new Promise((r) => setTimeout(r, 50));
  const after = await plotPixels(page);
  assert.notEqual(after.sum, before.sum, 'the plot did not change with a threshold');
  assert.deepEqual(errors, []);
  await page.close();
});

// The open box's caption and text, or null.
function openBox(page) {
  return page.evaluate(() => {
    const d = document.getElementById('box');
    return d.open ? [d.querySelector('.caption').textContent, d.querySelector('.text').textContent,
                     d.matches(':modal')]
                  : null;
  });
}

// Closes every box in turn with its button, giving what each said.
async function closeBoxes(page) {
  const seen = [];
  for (let box = await openBox(page); box; box = await openBox(page)) {
    assert.equal(box[2], true, 'a box is modal');
    // The companion writes a box's lines as one.
    seen.push(`${box[0]}: ${box[1].replace(/\r?\n/g, ' ')}`);
    await page.click('#box button');
    // The next box opens on the closed one's close event, a task after the click.
    await page.evaluate(() => new Promise((r) => setTimeout(r, 10)));
  }
  return seen;
}

// The companion's boxes, one "caption: text" line each on standard error.
function cliBoxes(args) {
  const run = spawnSync(cliPath, [...args, '--print', 'codes'], {encoding: 'utf8'});
  return run.stderr.split('\n').filter((l) => l.startsWith('String-Debug: '));
}

test('message boxes show one after another, each closed by its button', async (t) => {
  const cases = [
    // The twelve divider formulas fail alike: one box for the edit.
    {name: 'lower resistor zero', edits: [['rLowerField', '0']], args: ['--r-lower', '0'],
     boxes: 1},
    // The next edit is an action of its own, with its own box.
    {name: 'a threshold typed after it', edits: [['rLowerField', '0'], ['uinField3', '2']],
     args: ['--r-lower', '0', '--threshold', '3=2'], boxes: 2},
    {name: 'an accepted edit shows none', edits: [['uinField1', '0.7']],
     args: ['--threshold', '1=0.7'], boxes: 0},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      const shown = [];
      for (const [field, keys] of c.edits) {
        await typeInto(page, field, keys);
        shown.push(...await closeBoxes(page));
      }
      assert.equal(shown.length, c.boxes);
      assert.deepEqual(shown, cliBoxes(c.args));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('a source text Windows-1251 cannot hold is refused in a box, nothing downloaded', async () => {
  const {page, errors} = await openPage();
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir});
  await page.$eval('#sourceMemo', (el) => el.focus());
  await page.keyboard.type('\u2603', {delay: 5});
  await page.click('#saveSourceButton');
  assert.deepEqual(await closeBoxes(page), [
    'Сохранение конфигурации: Текст содержит символы, которые нельзя сохранить в кодовой ' +
        'странице Windows-1251. Файл не сохранён.',
  ]);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(existsSync(join(dir, 'Source_code_Kestrano.txt')), false);
  assert.deepEqual(errors, []);
  rmSync(dir, {recursive: true, force: true});
  await page.close();
});

async function waitForFile(path) {
  for (let i = 0; i < 200 && !existsSync(path); ++i) await new Promise((r) => setTimeout(r, 50));
  assert.ok(existsSync(path), `${path} never arrived`);
  return readFileSync(path);
}

// The open yes/no question's caption and text, or null.
function openQuestion(page) {
  return page.evaluate(() => {
    const d = document.getElementById('ask');
    return d.open ? [d.querySelector('.caption').textContent, d.querySelector('.text').textContent]
                  : null;
  });
}

// Clicks a save button (or, with its menu, the menu item); a question it asks is answered, giving
// its caption and text.
async function clickSave(page, button, answer, {fromMenu = false} = {}) {
  if (fromMenu) await menuClick(page, button);
  else await page.click(`#${button}`);
  if (!answer) return null;
  await page.waitForSelector('#ask[open]');
  const asked = await openQuestion(page);
  await page.click(`#ask button[value="${answer}"]`);
  await page.waitForSelector('#ask:not([open])');
  return asked;
}

test('the save buttons download the bytes ledcalc-cli writes, under the window\'s names',
     async (t) => {
  // A red frame asks the firmware write's question first, and the files come after a Yes.
  const cases = [
    {name: 'start-up values', edits: [], args: []},
    {name: 'edited threshold and filter', edits: [['uinField3', '1.6']], filter: 3,
     args: ['--threshold', '3=1.6', '--filter', '3']},
    {name: 'codes beyond the range', edits: [['vrefField', '2']], args: ['--vref', '2'],
     asks: 'код выше 1023 или ограничен'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir});
      for (const [field, keys] of c.edits) await typeInto(page, field, keys);
      if (c.filter !== undefined) await chooseFilter(page, c.filter);
      await closeBoxes(page);
      const answer = c.asks ? 'yes' : null;
      const question = (what) => c.asks ? ['Сохранение конфигурации',
        `Конфигурация с предупреждением: ${c.asks}.\nВсё равно сохранить ${what}?`] : null;
      assert.deepEqual(await clickSave(page, 'saveHexButton', answer), question('HEX код'));
      assert.deepEqual(await clickSave(page, 'saveSourceButton', answer), question('исходный код'));
      const hex = await waitForFile(join(dir, 'Config_EEPROM_Kestrano.txt'));
      const source = await waitForFile(join(dir, 'Source_code_Kestrano.txt'));
      const run = spawnSync(cliPath, [...c.args, '--hex-file', join(dir, 'cli.hex'),
                                      '--source-file', join(dir, 'cli.txt'), '--print', 'codes']);
      assert.ok(run.status === 0 || run.status === 1, String(run.stderr));
      assert.ok(hex.equals(readFileSync(join(dir, 'cli.hex'))), 'HEX bytes differ');
      assert.ok(source.equals(readFileSync(join(dir, 'cli.txt'))), 'source bytes differ');
      assert.deepEqual(errors, []);
      rmSync(dir, {recursive: true, force: true});
      await page.close();
    });
  }
});

// The peak time typed as 3070 is refused and leaves 307's byte in the HEX lines: the save asks,
// from the buttons and from their menu items alike, and No downloads nothing.
test('a save declined under a red frame downloads nothing', async () => {
  const {page, errors, dir} = await openDownloading();
  await typeInto(page, 'peakTimeField', '3070');
  await closeBoxes(page);
  const saves = [['saveHexButton', 'HEX код', false], ['saveSourceButton', 'исходный код', false],
                 ['saveHexItem', 'HEX код', true], ['saveSourceItem', 'исходный код', true]];
  for (const [button, what, fromMenu] of saves) {
    assert.deepEqual(await clickSave(page, button, 'no', {fromMenu}), ['Сохранение конфигурации',
      `Конфигурация с предупреждением: время пика не принято.\nВсё равно сохранить ${what}?`],
                     button);
  }
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual(readdirSync(dir), []);
  assert.equal(await openBox(page), null);
  assert.deepEqual(errors, []);
  rmSync(dir, {recursive: true, force: true});
  await page.close();
});

// A page whose downloads land in a fresh folder.
async function openDownloading(init) {
  const opened = await openPage(init);
  opened.dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
  const cdp = await opened.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: opened.dir});
  return opened;
}

// Clicks a menu bar button that opens a file picker and picks path. Where the page opens
// configurations through the browser's own picker, which puppeteer cannot answer, the picker
// hands over a file of the page's private file system holding path's bytes under its name.
async function pickWith(page, button, path) {
  if (button === 'openConfig' && await page.evaluate(() => Boolean(window.showOpenFilePicker))) {
    await page.evaluate(async (name, bytes) => {
      const handle = await window.privateFile(name, new Uint8Array(bytes));
      const picker = window.showOpenFilePicker;
      window.showOpenFilePicker = async () => {
        window.showOpenFilePicker = picker;
        return [handle];
      };
    }, path.split('/').pop(), Array.from(readFileSync(path)));
    await menuClick(page, button);
    return;
  }
  const [chooser] = await Promise.all([page.waitForFileChooser(), menuClick(page, button)]);
  await chooser.accept([path]);
}

// Without the browser's save picker, as in Firefox: "как…" asks for the name in its own dialog.
function noSavePicker() {
  window.showSaveFilePicker = undefined;
}

// "Сохранить конфигурацию как…" through the page's name dialog: name typed over the one offered,
// or the offered one kept (null).
async function saveAsNamed(page, name) {
  await menuClick(page, 'saveConfig');
  await page.waitForSelector('#nameDialog[open]');
  if (name !== null) {
    await page.$eval('#nameField', (el) => el.select());
    await page.keyboard.type(name);
  }
  await page.keyboard.press('Enter');
}

// The companion's lines read here are its English ones.
function cliRun(args) {
  const run = spawnSync(cliPath, ['--language', 'en', ...args], {encoding: 'utf8'});
  assert.ok(run.status === 0 || run.status === 1, `ledcalc-cli ${args.join(' ')}: ${run.stderr}`);
  return run;
}

test('a configuration saved from the bar is ledcalc-cli\'s and opens again', async (t) => {
  const cases = [
    {name: 'start-up values', edits: [], args: []},
    {name: 'edits and filter', edits: [['uinField2', '1.1'], ['peakTimeField', '250']],
     filter: 4, args: ['--threshold', '2=1.1', '--peak-ms', '250', '--filter', '4']},

    {name: 'tolerances', edits: [['peakTimeField', '250'], ['resistorToleranceField', '5'],
                                 ['adcErrorField', '0.5']],
     args: ['--peak-ms', '250', '--resistor-tolerance', '5', '--adc-error', '0.5'],
     settings: {resistorToleranceField: '5', adcErrorField: '0.5'}},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors, dir} = await openDownloading(noSavePicker);
      if (c.settings) await togglePanel(page);
      for (const [field, keys] of c.edits) await typeInto(page, field, keys);
      if (c.filter !== undefined) await chooseFilter(page, c.filter);
      await saveAsNamed(page, null);
      const saved = await waitForFile(join(dir, 'board.ledcalc'));
      cliRun([...c.args, '--save-config', join(dir, 'cli.ledcalc')]);
      assert.ok(saved.equals(readFileSync(join(dir, 'cli.ledcalc'))), 'configuration bytes differ');

      const fresh = await openPage();
      await pickWith(fresh.page, 'openConfig', join(dir, 'board.ledcalc'));
      await fresh.page.waitForFunction(
          (text) => document.getElementById('peakTimeField').value === text,
          {}, c.edits.length ? '250' : '500');
      const inputs = cliRun(['--load-config', join(dir, 'board.ledcalc'), '--print', 'inputs'])
                         .stdout.trim().split('\n');
      const shown = await fresh.page.evaluate((lines) => lines.map((l) => {
        const name = l.split(' ')[0];
        const el = document.getElementById(name);
        return `${name} ${name === 'filterCombo' ? el.selectedIndex : el.value}`;
      }), inputs);
      assert.deepEqual(shown, inputs);
      for (const [id, value] of Object.entries(c.settings ?? {})) {
        assert.equal(await fresh.page.$eval(`#${id}`, (el) => el.value), value, id);
      }
      assert.equal(await openBox(fresh.page), null);
      assert.deepEqual([...errors, ...fresh.errors], []);
      rmSync(dir, {recursive: true, force: true});
      await fresh.page.close();
      await page.close();
    });
  }
});

test('a configuration file that fails is named in a box and changes nothing', async (t) => {
  const cases = [
    {name: 'not JSON', bytes: 'hello'},
    {name: 'empty', bytes: ''},
    {name: 'not ours', bytes: '{"format": "other", "version": 1}'},
    {name: 'refused threshold', edit: (json) => { json.uinField4 = 'abc'; }},
    {name: 'newer version', edit: (json) => { json.version = 99; }},
  ];
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
  cliRun(['--save-config', join(dir, 'good.ledcalc')]);
  const good = JSON.parse(readFileSync(join(dir, 'good.ledcalc'), 'utf8'));
  for (const c of cases) {
    await t.test(c.name, async () => {
      const path = join(dir, `${c.name.replaceAll(' ', '_')}.ledcalc`);
      let bytes = c.bytes;
      if (c.edit) {
        const json = structuredClone(good);
        c.edit(json);
        bytes = JSON.stringify(json);
      }
      writeFileSync(path, bytes);
      const want = spawnSync(cliPath, ['--load-config', path], {encoding: 'utf8'})
                       .stderr.trim().replace(/^ledcalc-cli: /, '').replace(path, path.split('/').pop());
      const {page, errors} = await openPage();
      await typeInto(page, 'uinField1', '0.7');
      await pickWith(page, 'openConfig', path);
      await page.waitForSelector('#box[open]');
      assert.deepEqual(await openBox(page), ['Конфигурация', want, true]);
      await closeBoxes(page);
      assert.deepEqual(await values(page, range('codeField')),
                       cli(['--threshold', '1=0.7']).slice(0, 12));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  rmSync(dir, {recursive: true, force: true});
});

test('the bar copies the HEX lines and the source text', async () => {
  const {page, errors} = await openPage(() => {
    window.copied = [];
    Object.defineProperty(navigator, 'clipboard', {
      value: {writeText: async (text) => window.copied.push(text)},
    });
  });
  await typeInto(page, 'uinField5', '2.7');
  await menuClick(page, 'copyHex');
  await menuClick(page, 'copySource');
  const run = (what) => cliRun(['--threshold', '5=2.7', '--print', what]).stdout.replace(/\n$/, '');
  assert.deepEqual(await page.evaluate(() => window.copied), [run('hex'), run('source')]);
  assert.deepEqual(errors, []);
  await page.close();
});

// The page's menus against the window's real menus, not against copied texts: an item added,
// moved, renamed, given another letter or key in one and not the other shows here. The window's
// own "Выход" and the separators around it aside.
test('the bar holds the window\'s menus item by item, on one line within the client width',
     async (t) => {
  assert.ok(existsSync(menusPath), `ledcalc_menus not found at ${menusPath}`);
  const run = spawnSync(menusPath, [], {encoding: 'utf8'});
  assert.equal(run.status, 0, `ledcalc_menus: ${run.stderr}`);
  const windowOnly = ['Выход'];
  // No separator first, last or twice in a row, as either face shows them.
  const collapsed = (items) => items.filter((it, i, all) => {
    if (!it.separator) return true;
    const before = all.slice(0, i).filter((x) => !x.separator).length;
    const after = all.slice(i + 1).findIndex((x) => !x.separator);
    return before > 0 && after === 0;
  });
  const window = JSON.parse(run.stdout).menus.map((m) => ({
    title: m.title, letter: m.letter,
    items: collapsed(m.items.filter((it) => !windowOnly.includes(it.text))),
  }));
  const {page, errors} = await openPage();
  // A caption that has wrapped has boxes on more than one line.
  await page.evaluate(() => {
    window.captionLines = (el) => {
      const range = document.createRange();
      range.selectNodeContents(el);
      return new Set(Array.from(range.getClientRects(), (r) => Math.round(r.top))).size;
    };
  });
  const bar = await page.evaluate(() => {
    const box = (el) => el.getBoundingClientRect();
    const titles = Array.from(document.querySelectorAll('#menubar .menu > button'));
    return {
      titles: titles.map((el) => [el.textContent, el.querySelector('u')?.textContent ?? '',
                                  window.captionLines(el)]),
      ids: titles.map((el) => el.id),
      tops: [...new Set(titles.map((el) => box(el).top))].length,
      right: Math.max(...titles.map((el) => box(el).right)),
      width: box(document.getElementById('menubar')).width,
      overflow: document.getElementById('menubar').scrollWidth >
                document.getElementById('menubar').clientWidth,
    };
  });
  assert.deepEqual(bar.titles, window.map((m) => [m.title, m.letter, 1]));
  assert.deepEqual(bar.ids, ['file', 'edit', 'view', 'help']);
  assert.equal(bar.tops, 1, 'titles on more than one line');
  assert.ok(bar.right <= 589 && bar.width <= 589 && !bar.overflow,
            `bar ${bar.width} px wide, last title ends at ${bar.right}`);
  for (const [i, m] of window.entries()) {
    await t.test(m.title, async () => {
      const title = bar.ids[i];
      await page.click(`#${title}`);
      const shown = await page.evaluate((id) => {
        const items = document.getElementById(id).nextElementSibling;
        return {
          role: items.getAttribute('role'),
          hidden: items.hidden,
          items: Array.from(items.children).filter((el) => !el.classList.contains('recent'))
              .map((el) => (el.classList.contains('separator') ? {separator: true} : {
                text: el.querySelector('.label').textContent,
                letter: el.querySelector('.label u')?.textContent ?? '',
                shortcuts: el.dataset.keys ? el.dataset.keys.split(' ') : [],
                shown: el.querySelector('.keys').textContent,
                checkable: el.getAttribute('role') === 'menuitemcheckbox',
                lines: window.captionLines(el.querySelector('.label')),
              })),
          others: Array.from(document.querySelectorAll('#menubar .menuItems'))
                      .filter((el) => el !== items && !el.hidden).length,
        };
      }, title);
      assert.deepEqual(shown, {
        role: 'menu', hidden: false, others: 0,
        items: m.items.map((it) => (it.separator ? {separator: true} : {
          text: it.text, letter: it.letter, shortcuts: it.shortcuts,
          // The window shows an item's first key.
          shown: it.shortcuts[0] ?? '', checkable: it.checkable, lines: 1,
        })),
      });
      await page.click(`#${title}`);
      assert.equal(await page.$eval(`#${title} + .menuItems`, (el) => el.hidden), true);
    });
  }
  assert.deepEqual(errors, []);
  await page.close();
});

// The plot's context menu holds the window's plot items, and closes as the bar's menus do.
test('the plot\'s context menu holds the window\'s items', async () => {
  const run = spawnSync(menusPath, [], {encoding: 'utf8'});
  assert.equal(run.status, 0, `ledcalc_menus: ${run.stderr}`);
  const window = JSON.parse(run.stdout).plotMenu;
  assert.ok(window.length > 0, 'the window\'s plot has no context menu');
  const {page, errors} = await openPage();
  const plot = await page.$('#thresholdPlot');
  await plot.click({button: 'right'});
  const shown = () => page.evaluate(() => {
    const items = document.getElementById('plotMenuItems');
    return {
      hidden: items.hidden,
      items: Array.from(items.children, (el) => ({
        text: el.querySelector('.label').textContent,
        letter: el.querySelector('.label u')?.textContent ?? '',
        shortcuts: el.dataset.keys ? el.dataset.keys.split(' ') : [],
      })),
    };
  });
  assert.deepEqual(await shown(), {
    hidden: false,
    items: window.map((it) => ({text: it.text, letter: it.letter, shortcuts: it.shortcuts})),
  });
  await page.click('#client', {offset: {x: 5, y: 700}});
  assert.equal((await shown()).hidden, true, 'a click elsewhere closes it');
  assert.deepEqual(errors, []);
  await page.close();
});

// Alt and a title's letter opens its menu at its first item, a letter then chooses an item and
// gives the keyboard back to the field it came from, and a key of the table runs its command from
// anywhere on the page, the focus in a field included;
// the letters are those of the ЙЦУКЕН layout whatever layout the keys come from.
test('access letters and keys run the table\'s commands', async (t) => {
  const {page, errors} = await openPage(() => {
    window.copied = [];
    Object.defineProperty(navigator, 'clipboard', {
      value: {writeText: async (text) => window.copied.push(text)},
    });
  });
  const state = () => page.evaluate(() => ({
    open: Array.from(document.querySelectorAll('#menubar .menuItems'))
              .filter((el) => !el.hidden).map((el) => el.id),
    focus: document.activeElement.id,
    panel: !document.getElementById('panel').hidden,
    copied: window.copied.length,
    box: document.getElementById('box').open
        ? document.querySelector('#box .text').textContent : null,
  }));
  const cases = [
    {name: 'Alt+Ф opens Файл at its first item that can be chosen', keys: [['Alt', 'KeyA']],
     want: {open: ['fileItems'], focus: 'newConfig', panel: false, copied: 0, box: null}},
    {name: 'Alt+П opens Правка', keys: [['Alt', 'KeyG']],
     want: {open: ['editItems'], focus: 'copyHex', panel: false, copied: 0, box: null}},
    {name: 'Alt+В then Д shows the panel and closes the menu', keys: [['Alt', 'KeyD'], ['KeyL']],
     want: {open: [], focus: 'uinField1', panel: true, copied: 0, box: null}},
    {name: 'Alt+П then К copies the HEX lines', keys: [['Alt', 'KeyG'], ['KeyR']],
     want: {open: [], focus: 'uinField1', panel: false, copied: 1, box: null}},
    {name: 'a letter no item has leaves the menu open', keys: [['Alt', 'KeyG'], ['KeyM']],
     want: {open: ['editItems'], focus: 'copyHex', panel: false, copied: 0, box: null}},
    {name: 'Ctrl+Shift+C copies the HEX lines from a field', field: 'vrefField',
     keys: [['Control', 'Shift', 'KeyC']],
     want: {open: [], focus: 'vrefField', panel: false, copied: 1, box: null}},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      await page.evaluate((field) => {
        window.copied = [];
        document.getElementById('panel').hidden = true;
        for (const el of document.querySelectorAll('#menubar .menuItems')) el.hidden = true;
        document.getElementById(field).focus();
      }, c.field ?? 'uinField1');
      for (const chord of c.keys) {
        for (const key of chord) await page.keyboard.down(key);
        for (const key of [...chord].reverse()) await page.keyboard.up(key);
      }
      assert.deepEqual(await state(), c.want);
    });
  }
  await t.test('Alt+С then О shows the version box', async () => {
    await page.evaluate(() => document.getElementById('uinField1').focus());
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Alt');
    await page.keyboard.press('KeyJ');
    const got = await state();
    assert.match(got.box ?? '', /^ledcalc \S+\n\n/);
    assert.deepEqual(got.open, []);
  });
  assert.deepEqual(errors, []);
  await page.close();
});

// The companion's frames after the given actions, as "vrefFrame 0" lines.
function cliFrames(args) {
  const run = spawnSync(cliPath, [...args, '--print', 'frames'], {encoding: 'utf8'});
  assert.ok(run.status === 0 || run.status === 1, `ledcalc-cli ${args.join(' ')}: ${run.stderr}`);
  return Object.fromEntries(run.stdout.trim().split('\n').map((l) => l.split(' ')));
}

test('the guide opens from Справка and by F1 at the focused control\'s section', async (t) => {
  const {page, errors} = await openPage();
  const shown = () => page.evaluate(() => {
    const d = document.getElementById('guideDialog');
    return {open: d.open, section: d.dataset.section ?? null,
            title: document.querySelector('#guideText h2')?.textContent ?? null,
            chosen: document.querySelector('#guideContents .chosen')?.textContent ?? null};
  });
  const close = () => page.keyboard.press('Escape');
  const contents = await page.evaluate(() => Module.Page.guideContents());
  const titleOf = (id) => contents.find((c) => c.id === id).title;

  await t.test('from the menu at the start, and the list chooses the text', async () => {
    await menuClick(page, 'guide');
    assert.deepEqual(await shown(), {open: true, section: contents[0].id,
                                     title: contents[0].title, chosen: contents[0].title});
    const listed = await page.$$eval('#guideContents button', (bs) => bs.map((b) => b.textContent));
    assert.deepEqual(listed, contents.map((c) => c.title));
    await page.click(`#guideContents button[data-section="${contents[9].id}"]`);
    assert.deepEqual(await shown(), {open: true, section: contents[9].id,
                                     title: contents[9].title, chosen: contents[9].title});
    await close();
    assert.equal((await shown()).open, false);
  });
  const cases = [
    ['vrefField', 'vref'], ['uinField3', 'thresholds'], ['peakTimeField', 'peak'],
    ['filterCombo', 'filter'], ['sourceMemo', 'source'], ['codeField12', 'code'],
    ['rUpperField', 'divider'], ['dumpLineField', 'eeprom'],
  ];
  for (const [control, section] of cases) {
    await t.test(`F1 on ${control}`, async () => {
      await page.focus(`#${control}`);
      await page.keyboard.press('F1');
      assert.deepEqual(await shown(), {open: true, section, title: titleOf(section),
                                       chosen: titleOf(section)});
      await close();
    });
  }
  await t.test('F1 in the tolerance panel', async () => {
    await menuClick(page, 'showPanel');
    await page.focus('#adcErrorField');
    await page.keyboard.press('F1');
    assert.equal((await shown()).section, 'tolerances');
    await close();
    await menuClick(page, 'showPanel');
  });
  // Over the "Правка" dialogs the guide opens above them at their section; Escape closes the
  // guide alone, and F1 in the guide itself changes nothing.
  for (const [item, dialog, field] of [['fillThresholds', 'fillDialog', 'fillFirst'],
                                       ['suggestDivider', 'dividerDialog', 'dividerUTop']]) {
    await t.test(`F1 in ${dialog}`, async () => {
      await menuClick(page, item);
      await page.focus(`#${field}`);
      await page.keyboard.press('F1');
      assert.deepEqual(await shown(), {open: true, section: 'design', title: titleOf('design'),
                                       chosen: titleOf('design')});
      await page.keyboard.press('F1');
      assert.equal((await shown()).section, 'design');
      await close();
      assert.equal((await shown()).open, false);
      assert.equal(await page.$eval(`#${dialog}`, (d) => d.open), true);
      await close();
      assert.equal(await page.$eval(`#${dialog}`, (d) => d.open), false);
    });
  }
  // The ranges the guide states are where the companion's frames change.
  await t.test('the stated ranges are the calculator\'s', async () => {
    const sectionText = (id) => page.evaluate((i) => {
      const div = document.createElement('div');
      div.innerHTML = Module.Page.guideSection(i);
      return div.textContent;
    }, id);
    const [, vMin, vMax] = (await sectionText('vref')).match(/от (\S+) до (\S+) В/);
    const [, pMax] = (await sectionText('peak')).match(/от 0 до (\d+) мсек/);
    const [, pLow] = (await sectionText('peak')).match(/от (-\d+) до -1 мсек/);
    for (const [args, frame, shownWant] of [
      [['--vref', vMin], 'vrefFrame', '0'],
      [['--vref', vMax], 'vrefFrame', '0'],
      [['--vref', String(Number(vMax) + 0.001)], 'vrefFrame', '1'],
      [['--peak-ms', pMax], 'peakTimeFrame', '0'],
      [['--peak-ms', String(Number(pMax) + 1)], 'peakTimeFrame', '1'],
      [['--peak-ms', pLow], 'peakTimeFrame', '0'],
      [['--peak-ms', String(Number(pLow) - 1)], 'peakTimeFrame', '1'],
    ]) {
      assert.equal(cliFrames(args)[frame], shownWant, args.join(' '));
    }
  });
  assert.deepEqual(errors, []);
  await page.close();
});

test('the bar\'s menus open, walk and close from the keyboard', async (t) => {
  const {page, errors} = await openPage(() => {
    window.copied = [];
    Object.defineProperty(navigator, 'clipboard', {
      value: {writeText: async (text) => window.copied.push(text)},
    });
  });
  const cases = [
    {name: 'Enter opens Файл at its first item', title: 'file', keys: ['Enter'],
     open: 'fileItems', focus: 'newConfig'},
    {name: 'ArrowDown opens Файл at its first item', title: 'file', keys: ['ArrowDown'],
     open: 'fileItems', focus: 'newConfig'},
    {name: 'ArrowDown walks to the next item', title: 'file', keys: ['Enter', 'ArrowDown'],
     open: 'fileItems', focus: 'openConfig'},
    {name: 'ArrowUp from the first item wraps to the last one enabled', title: 'file',
     keys: ['Enter', 'ArrowUp'], open: 'fileItems', focus: 'printReport'},
    {name: 'Правка opens at its first item enabled', title: 'edit', keys: ['Enter'],
     open: 'editItems', focus: 'copyHex'},
    {name: 'ArrowDown from the last item wraps to the first', title: 'view',
     keys: ['Enter', 'ArrowUp', 'ArrowDown'], open: 'viewItems', focus: 'showPanel'},
    {name: 'Escape closes Файл back onto its title', title: 'file',
     keys: ['ArrowDown', 'ArrowDown', 'Escape'], open: null, focus: 'file'},
    {name: 'Escape closes Правка back onto its title', title: 'edit', keys: ['Enter', 'Escape'],
     open: null, focus: 'edit'},
    {name: 'Enter on an item runs it and closes the menu onto its title', title: 'edit',
     keys: ['Enter', 'Enter'], open: null, focus: 'edit', copied: 1},
    {name: 'a dialog opened from the keyboard closes back onto the title', title: 'edit',
     keys: ['Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'Escape'],
     open: null, focus: 'edit'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      await page.evaluate((title) => {
        window.copied = [];
        for (const el of document.querySelectorAll('#menubar .menuItems')) el.hidden = true;
        document.getElementById(title).focus();
      }, c.title);
      for (const key of c.keys) await page.keyboard.press(key);
      const state = await page.evaluate(() => ({
        open: Array.from(document.querySelectorAll('#menubar .menuItems'))
                  .filter((el) => !el.hidden).map((el) => el.id),
        focus: document.activeElement.id,
        copied: window.copied.length,
      }));
      assert.deepEqual(state.open, c.open ? [c.open] : []);
      if (c.focus) assert.equal(state.focus, c.focus);
      assert.equal(state.copied, c.copied ?? 0);
    });
  }
  assert.deepEqual(errors, []);
  await page.close();
});

// Firmware fixtures made by srec_cat: flash only, or flash with an EEPROM image to replace.
function firmwareFixtures(dir) {
  const make = (name, ranges) => {
    const run = spawnSync('srec_cat', [...ranges, '-o', join(dir, name), '-intel',
                                       '-output_block_size=16'], {encoding: 'utf8'});
    assert.equal(run.status, 0, `srec_cat: ${run.stderr}`);
    return join(dir, name);
  };
  const flash = ['-generate', '0x0000', '0x0200', '-repeat-string', 'ledcalc'];
  return {
    flash: make('flash.hex', flash),
    eeprom: make('eeprom.hex', [...flash, '-generate', '0x4200', '0x4240', '-constant', '0xFF']),
  };
}

// A HEX file as srec_cat reads it: its memory image in canonical records.
function srecImage(path) {
  const run = spawnSync('srec_cat', [path, '-intel', '-o', '-', '-intel', '-output_block_size=16'],
                        {encoding: 'utf8'});
  assert.equal(run.status, 0, `srec_cat ${path}: ${run.stderr}`);
  return run.stdout;
}

// The browser's file picker stood in for: the picked file is window.fixture, the bytes written
// in place land in window.written.
function inPlacePicker() {
  window.showOpenFilePicker = async () => [{
    getFile: async () => new File([window.fixture.bytes], window.fixture.name),
    createWritable: async () => ({
      write: async (bytes) => { window.written = Array.from(new Uint8Array(bytes)); },
      close: async () => {},
    }),
  }];
}

// A browser without the File System Access API, as Firefox is: the page can only download.
function noPicker() {
  window.showOpenFilePicker = undefined;
  window.showSaveFilePicker = undefined;
}

// Picks path in whichever picker the page uses; gives the bytes written in place, or null.
async function pickFirmware(page, inPlace, path) {
  if (inPlace) {
    await page.evaluate((name, bytes) => {
      window.fixture = {name, bytes: new Uint8Array(bytes)};
    }, path.split('/').pop(), Array.from(readFileSync(path)));
    await menuClick(page, 'writeFirmware');
  } else {
    await pickWith(page, 'writeFirmware', path);
  }
}

// The open table of a firmware file: its texts, the rows' cells as shown (the screen reader's
// mark left out) and whether each is marked, the focused element, or null when it is closed.
function shownTable(page) {
  return page.evaluate(() => {
    const d = document.getElementById('compareDialog');
    if (!d.open) return null;
    const t = document.getElementById('compareTable');
    const text = (id) => document.getElementById(id).textContent;
    return {
      caption: text('compareCaption'), about: text('compareAbout'),
      note: text('compareNote'),
      warning: text('compareWarning'), buttons: [text('compareOk'), text('compareCancel')],
      designWarnings: Array.from(document.querySelectorAll('#compareWarnings li'),
                                 (li) => li.textContent),
      columns: Array.from(t.tHead.rows[0].cells, (th) => th.textContent),
      scopes: Array.from(t.querySelectorAll('th'), (th) => th.scope).join(''),
      hasCaption: t.caption.textContent !== '',
      rows: Array.from(t.tBodies[0].rows, (tr) => ({
        cells: Array.from(tr.cells, (cell) => cell.firstChild?.textContent ?? ''),
        differs: tr.classList.contains('differs'),
      })),
      focused: document.activeElement.id,
      modal: d.matches(':modal'),
    };
  });
}

test('writing into a firmware file gives what ledcalc-cli writes', async (t) => {
  const cases = [
    {name: 'in place, EEPROM records replaced', inPlace: true, fixture: 'eeprom', edits: [],
     args: []},
    {name: 'downloaded, records added', inPlace: false, fixture: 'flash',
     edits: [['uinField7', '3.3']], args: ['--threshold', '7=3.3']},
    {name: 'a warning asked and accepted', inPlace: true, fixture: 'eeprom',
     edits: [['vrefField', '2']], warns: true, args: ['--vref', '2', '--force']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors, dir} = await openDownloading(c.inPlace ? inPlacePicker : noPicker);
      // Apart from the downloads, which come under the picked file's name.
      const fixtures = mkdtempSync(join(tmpdir(), 'ledcalc-firmware-'));
      const fixture = firmwareFixtures(fixtures)[c.fixture];
      for (const [field, keys] of c.edits) await typeInto(page, field, keys);
      await pickFirmware(page, c.inPlace, fixture);
      // Every write is confirmed over the file's table; a warning stands in it, Отмена focused.
      await page.waitForSelector('#compareDialog[open]');
      const shown = await shownTable(page);
      if (c.warns) {
        assert.match(shown.warning,
                     /^Конфигурация с предупреждением: код выше 1023 или ограничен\.\n/);
      }
      assert.equal(shown.focused, 'compareCancel');
      await page.click('#compareOk');
      await page.waitForSelector('#box[open]');
      const cliOut = join(dir, 'cli.hex');
      const said = cliRun([...c.args, '--patch-firmware', fixture, '--firmware-out', cliOut]).stderr;
      const [, replaced, split, added, changed] =
          said.match(/(\d+) records replaced, (\d+) split, (\d+) added, (\d+) of 64/);
      // A download never says the file was written: the picked file is as it was.
      const name = fixture.split('/').pop();
      const where = c.inPlace
          ? `Конфигурация записана в файл прошивки ${name}.`
          : 'Браузер не даёт странице записать выбранный файл, поэтому исправленная прошивка ' +
                `загружена как новый файл под именем ${name}. Выбранный файл ${name} не изменён: ` +
                'замените его загруженным, прежде чем прошивать устройство.';
      assert.deepEqual(await openBox(page), [
        'Запись в файл прошивки',
        `${where}\nЗаписей заменено: ${replaced}, разделено: ${split}, добавлено: ${added}.\n` +
            `Изменено байт: ${changed} из 64.`,
        true,
      ]);
      const pageOut = join(dir, 'page.hex');
      if (c.inPlace) {
        writeFileSync(pageOut, Buffer.from(await page.evaluate(() => window.written)));
      } else {
        writeFileSync(pageOut, await waitForFile(join(dir, fixture.split('/').pop())));
      }
      assert.ok(readFileSync(pageOut).equals(readFileSync(cliOut)), 'patched bytes differ');
      assert.equal(srecImage(pageOut), srecImage(cliOut));
      assert.deepEqual(errors, []);
      rmSync(dir, {recursive: true, force: true});
      rmSync(fixtures, {recursive: true, force: true});
      await page.close();
    });
  }
});

test('a firmware file that is not written says why, or nothing when declined', async (t) => {
  const cases = [
    {name: 'not Intel HEX', make: (dir) => {
      writeFileSync(join(dir, 'bad.hex'), 'garbage\n');
      return join(dir, 'bad.hex');
    }, box: /^Файл bad\.hex не является правильным файлом Intel HEX\. Ничего не записано\.\n.*1/},
    {name: 'already holds the configuration', make: (dir) => {
      const {eeprom} = firmwareFixtures(dir);
      cliRun(['--patch-firmware', eeprom]);
      return eeprom;
    }, box: /^Файл прошивки eeprom\.hex уже содержит эту конфигурацию\. Ничего не записано\.$/},
    {name: 'a warning declined', edits: [['vrefField', '2']], answer: 'no',
     make: (dir) => firmwareFixtures(dir).eeprom, box: null},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage(inPlacePicker);
      const fixtures = mkdtempSync(join(tmpdir(), 'ledcalc-firmware-'));
      const path = c.make(fixtures);
      for (const [field, keys] of c.edits ?? []) await typeInto(page, field, keys);
      await pickFirmware(page, true, path);
      if (c.answer) {
        await page.waitForSelector('#compareDialog[open]');
        await page.click('#compareCancel');
        await new Promise((r) => setTimeout(r, 200));
        assert.equal(await openBox(page), null);
      } else {
        await page.waitForSelector('#box[open]');
        const [caption, text] = await openBox(page);
        assert.equal(caption, 'Запись в файл прошивки');
        assert.match(text, c.box);
      }
      assert.equal(await page.evaluate(() => window.written), undefined, 'a file was written');
      assert.deepEqual(errors, []);
      rmSync(fixtures, {recursive: true, force: true});
      await page.close();
    });
  }
});

// An Intel HEX file of 64 HEX bytes at 0x4200: the EEPROM bytes with 00 high bytes, sixteen to a
// record, only the records named (all four by default), then the end record.
function eepromHex(eeprom, records = [0, 1, 2, 3]) {
  const lines = records.map((r) => {
    const data = [];
    for (let i = 0; i < 8; ++i) data.push(eeprom[r * 8 + i], 0);
    const address = 0x4200 + r * 16;
    const bytes = [16, address >> 8, address & 0xff, 0, ...data];
    const sum = (0x100 - bytes.reduce((a, b) => a + b, 0) % 0x100) % 0x100;
    return ':' + [...bytes, sum].map((b) => b.toString(16).toUpperCase().padStart(2, '0')).join('');
  });
  return [...lines, ':00000001FF', ''].join('\n');
}

// The EEPROM bytes the companion writes for args, from its HEX lines.
function cliEeprom(args = []) {
  const records = cliRun([...args, '--print', 'hex']).stdout.split('\n').slice(1, 5);
  const bytes = records.flatMap((r) => r.slice(9, -2).match(/../g).map((h) => parseInt(h, 16)));
  return bytes.filter((_, i) => i % 2 === 0);
}

// The page's HEX lines, codes, ADC voltages and dump line: the first through the bar's copy.
async function copiedOutputs(page) {
  await page.evaluate(() => { window.copied = []; });
  await menuClick(page, 'copyHex');
  await page.waitForFunction(() => window.copied.length === 1);
  return [await page.evaluate(() => window.copied[0]), ...await values(page, range('codeField')),
          ...await values(page, range('uadcField')), ...await values(page, ['dumpLineField'])];
}

function cliCopied(args) {
  return [cliRun([...args, '--print', 'hex']).stdout.replace(/\n$/, ''), ...cli(args)];
}

function stubClipboard() {
  window.copied = [];
  Object.defineProperty(navigator, 'clipboard', {
    value: {writeText: async (text) => window.copied.push(text)},
  });
}

const divider = ['--r-upper', '33', '--r-lower', '10', '--vref', '2.56'];
const dividerEdits = [['rUpperField', '33'], ['rLowerField', '10'], ['vrefField', '2.56']];

test('a configuration read back from firmware gives the original outputs', async (t) => {
  const original = [...divider, '--threshold', '3=6.6', '--threshold', '7=9.9', '--filter', '2',
                    '--peak-ms', '120'];
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-import-'));
  const {eeprom} = firmwareFixtures(dir);
  cliRun([...original, '--patch-firmware', eeprom, '--firmware-out', join(dir, 'board.hex')]);
  cliRun([...original, '--hex-file', join(dir, 'board.txt')]);
  const cases = [
    {name: 'firmware written by the companion', file: 'board.hex', press: 'click'},
    {name: 'the six-line text, applied with Enter', file: 'board.txt', press: 'Enter'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage(stubClipboard);
      for (const [field, keys] of dividerEdits) await typeInto(page, field, keys);
      await closeBoxes(page);
      const shownOutputs = () => values(page, [...range('codeField'), 'dumpLineField']);
      const before = await shownOutputs();
      await pickWith(page, 'importFirmware', join(dir, c.file));
      await page.waitForSelector('#compareDialog[open]');
      const shown = await shownTable(page);
      assert.deepEqual([shown.caption, shown.buttons, shown.focused, shown.modal],
                       ['Открытие из файла прошивки', ['Применить', 'Отмена'], 'compareOk', true]);
      assert.deepEqual(shown.columns, ['Светодиод', 'Код в файле', 'Код сейчас',
                                       'Порог сейчас, В', 'Порог из файла, В']);
      assert.equal(shown.scopes, 'col'.repeat(5) + 'row'.repeat(shown.rows.length));
      assert.ok(shown.hasCaption);
      // The window's words: the file as what it is, the read-back's divider and Vref, the question.
      const kind = c.file.endsWith('.txt') ? 'Текст HEX кода EEPROM' : 'Файл прошивки';
      assert.equal(shown.about, `${kind}: ${c.file}\n` +
          'Пороги из файла найдены для делителя и Vref, заданных сейчас: ' +
          'верхний резистор 33 кОм, нижний 10 кОм, Vref 2.56 В. Прошивка хранит только коды, ' +
          'делителя и Vref в ней нет.\nПрименить конфигурацию из файла к окну?');
      // The marked rows are the differences ledcalc-cli finds between the file and the page.
      const diffs = spawnSync(cliPath, [...divider, '--compare-firmware', join(dir, c.file)],
                              {encoding: 'utf8'}).stdout.trim().split('\n');
      const label = {filter: 'Фильтр', peak: 'Время пика'};
      assert.deepEqual(shown.rows.filter((r) => r.differs).map((r) => r.cells[0]),
                       diffs.map((l) => label[l.split(':')[0]] ?? l.match(/^LED (\d+)/)[1]));
      for (const row of shown.rows.slice(0, 12)) {
        const line = diffs.find((l) => l.startsWith(`LED ${row.cells[0]}:`));
        if (line) assert.deepEqual(row.cells.slice(1, 3), line.match(/file (\w+), now (\w+)/).slice(1));
      }
      assert.equal(shown.note, '');
      // Nothing changes while the table is shown.
      assert.deepEqual(await shownOutputs(), before);
      if (c.press === 'Enter') await page.keyboard.press('Enter');
      else await page.click('#compareOk');
      await page.waitForSelector('#compareDialog:not([open])');
      assert.deepEqual(await copiedOutputs(page), cliCopied(original));
      assert.equal(await openBox(page), null);
      // Read back once more: the file holds what the page has now.
      await pickWith(page, 'importFirmware', join(dir, c.file));
      await page.waitForSelector('#compareDialog[open]');
      const again = await shownTable(page);
      assert.equal(again.note, 'Изменений нет: файл уже содержит эту конфигурацию.');
      assert.ok(again.rows.every((r) => !r.differs));
      await page.keyboard.press('Escape');
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  rmSync(dir, {recursive: true, force: true});
});

test('a firmware file that gives no configuration is named in a box and changes nothing',
     async (t) => {
  const good = cliEeprom();
  const changed = (edit) => {
    const e = [...good];
    edit(e);
    return eepromHex(e);
  };
  const refused = 'Файл %s не даёт конфигурации калькулятора. Ничего не изменено.\n';
  const cases = [
    {name: 'no EEPROM records', text: ':0100000000FF\n:00000001FF\n',
     reason: 'в файле нет байтов EEPROM по адресам 4200..423F'},
    {name: 'part missing', text: eepromHex(good, [0, 1]),
     reason: 'Байты HEX 4220..423F: отсутствуют в области EEPROM'},
    // With both resistors 0 (Rupper is 0 from the start) no threshold gives any code.
    {name: 'unreachable code', text: eepromHex(good),
     edits: [['rLowerField', '0']], args: ['--r-lower', '0'],
     reason: 'Байты EEPROM 0..23: никакой порог не даёт этот код при этом делителе и Vref'},
    {name: 'foreign filter byte', text: changed((e) => { e[28] = 0x03; }),
     reason: 'Байты EEPROM 28: ни один пункт списка фильтра не даёт такой байт'},
    {name: 'other fixed bytes', text: changed((e) => { e[26] = 0x05; e[31] = 0; }),
     reason: 'Байты EEPROM 26, 31: калькулятор никогда не записывает туда такие значения'},
    {name: 'not HEX', text: 'garbage',
     reason: 'Строка 1: запись должна начинаться с «:», а строка начинается с «g».'},
  ];
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-import-'));
  for (const c of cases) {
    await t.test(c.name, async () => {
      const name = `${c.name.replaceAll(' ', '_')}.hex`;
      writeFileSync(join(dir, name), c.text);
      // The edit that opens a box comes last: keys typed under a box reach no field.
      const args = ['--threshold', '1=0.7', ...c.args ?? []];
      assert.equal(spawnSync(cliPath, [...args, '--import-firmware', join(dir, name)]).status, 2);
      const {page, errors} = await openPage();
      for (const [field, keys] of [['uinField1', '0.7'], ...c.edits ?? []]) {
        await typeInto(page, field, keys);
      }
      await closeBoxes(page);
      await pickWith(page, 'importFirmware', join(dir, name));
      await page.waitForSelector('#box[open]');
      assert.deepEqual(await openBox(page),
                       ['Открытие из файла прошивки', refused.replace('%s', name) + c.reason, true]);
      await closeBoxes(page);
      assert.equal(await shownTable(page), null);
      assert.deepEqual(await outputs(page), cliOutputs(args));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  rmSync(dir, {recursive: true, force: true});
});

test('Отмена and Escape leave the page as it was', async (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-import-'));
  cliRun(['--threshold', '5=2.7', '--filter', '4', '--hex-file', join(dir, 'other.txt')]);
  const cases = [
    {name: 'Отмена clicked', close: (page) => page.click('#compareCancel')},
    {name: 'Escape pressed', close: (page) => page.keyboard.press('Escape')},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await typeInto(page, 'uinField1', '0.7');
      await pickWith(page, 'importFirmware', join(dir, 'other.txt'));
      await page.waitForSelector('#compareDialog[open]');
      // A fresh page reads back with the default divider and 5 V, and says so.
      assert.match((await shownTable(page)).about,
                   /: верхний резистор 0 кОм, нижний 10 кОм, Vref 5 В\. /);
      await c.close(page);
      assert.equal(await shownTable(page), null);
      assert.deepEqual(await outputs(page), cliOutputs(['--threshold', '1=0.7']));
      assert.equal(await openBox(page), null);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  rmSync(dir, {recursive: true, force: true});
});

test('the write confirmation shows the file beside what is written, and Отмена writes nothing',
     async (t) => {
  const cases = [
    {name: 'another configuration in the file', args: ['--threshold', '7=3.3'],
     about: /^Файл прошивки: eeprom\.hex\nЗаписать конфигурацию из окна в этот файл\?$/},
    {name: 'no EEPROM bytes yet', fixture: 'flash',
     about: new RegExp('^Файл прошивки: flash\\.hex\nБайты EEPROM из файла не прочитать \\(в файле ' +
                       'нет байтов EEPROM по адресам 4200\\.\\.423F\\); запись впишет все 32 байта\\.\n' +
                       'Записать конфигурацию из окна в этот файл\\?$')},
    // The design's warnings above the table; they ask nothing of their own.
    {name: 'two thresholds the wrong way round', args: ['--threshold', '7=3.3'],
     edits: [['uinField4', '2.6']],
     about: /^Файл прошивки: eeprom\.hex\nЗаписать конфигурацию из окна в этот файл\?$/,
     designWarnings: ['Светодиод 5 загорается раньше светодиода 4: его код меньше']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const dir = mkdtempSync(join(tmpdir(), 'ledcalc-firmware-'));
      const fixtures = firmwareFixtures(dir);
      let path = fixtures[c.fixture ?? 'eeprom'];
      if (c.args) cliRun([...c.args, '--patch-firmware', path]);
      const {page, errors} = await openPage(inPlacePicker);
      for (const [field, keys] of c.edits ?? []) await typeInto(page, field, keys);
      await pickFirmware(page, true, path);
      await page.waitForSelector('#compareDialog[open]');
      const shown = await shownTable(page);
      assert.deepEqual([shown.caption, shown.buttons, shown.warning],
                       ['Запись в файл прошивки', ['Записать', 'Отмена'], '']);
      assert.deepEqual(shown.designWarnings, c.designWarnings ?? []);
      const above = await page.evaluate(() =>
          document.getElementById('compareWarnings').compareDocumentPosition(
              document.getElementById('compareTable')) & Node.DOCUMENT_POSITION_FOLLOWING);
      assert.ok(above, 'the warnings stand above the table');
      assert.deepEqual(shown.columns,
                       ['Светодиод', 'Код в файле', 'Будет записан', 'Порог, В', 'Порог из файла, В']);
      assert.match(shown.about, c.about);
      const codes = await values(page, range('codeField'));
      assert.deepEqual(shown.rows.slice(0, 12).map((r) => r.cells[2]), codes);
      if (c.edits) {
        assert.ok(shown.rows.some((r) => r.differs));
      } else if (c.args) {
        const diffs = spawnSync(cliPath, ['--compare-firmware', path], {encoding: 'utf8'})
                          .stdout.trim().split('\n');
        assert.deepEqual(diffs.length, 1);
        const [, led, inFile, now] = diffs[0].match(/^LED (\d+): file (\w+), now (\w+)$/);
        assert.deepEqual(shown.rows.filter((r) => r.differs).map((r) => r.cells.slice(0, 3)),
                         [[led, inFile, now]]);
      } else {
        assert.ok(shown.rows.every((r) => r.differs && r.cells[1] === '—'), 'file side not "—"');
        assert.deepEqual(shown.rows.map((r) => r.cells[0]).slice(12), ['Фильтр', 'Время пика']);
      }
      await page.click('#compareCancel');
      await new Promise((r) => setTimeout(r, 200));
      assert.equal(await openBox(page), null);
      assert.equal(await page.evaluate(() => window.written), undefined, 'a file was written');
      assert.deepEqual(errors, []);
      rmSync(dir, {recursive: true, force: true});
      await page.close();
    });
  }
});

// The sixteen input fields and the filter item as the page shows them, in ledcalc-cli's
// "--print inputs" form.
function shownInputs(page) {
  return page.evaluate(() => {
    const names = [...Array.from({length: 12}, (_, i) => `uinField${i + 1}`), 'rUpperField',
                   'rLowerField', 'vrefField', 'peakTimeField'];
    return [...names.map((n) => `${n} ${document.getElementById(n).value}`),
            `filterCombo ${document.getElementById('filterCombo').selectedIndex}`];
  });
}

function cliInputs(args) {
  return cliRun([...args, '--print', 'inputs']).stdout.trim().split('\n');
}

test('the state is kept as the user edits and comes back on the next visit', async () => {
  const first = await openPage();
  await typeInto(first.page, 'uinField9', '4.4');
  await chooseFilter(first.page, 2);
  await first.page.waitForFunction(() => localStorage.getItem('ledcalc.state.v1') !== null);
  const next = await openPage(undefined, {keepState: true});
  assert.deepEqual(await shownInputs(next.page),
                   cliInputs(['--threshold', '9=4.4', '--filter', '2']));
  assert.equal(await openBox(next.page), null);
  assert.deepEqual([...first.errors, ...next.errors], []);
  await first.page.close();
  await next.page.close();
});

test('a kept state that fails gives the defaults and a box naming why', async (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
  cliRun(['--threshold', '1=0.7', '--save-config', join(dir, 'good.ledcalc')]);
  const good = JSON.parse(readFileSync(join(dir, 'good.ledcalc'), 'utf8'));
  const cases = [
    {name: 'not JSON', state: '{"format"'},
    {name: 'refused value', state: JSON.stringify({...good, vrefField: 'x'})},
    {name: 'newer version', state: JSON.stringify({...good, version: good.version + 1})},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      writeFileSync(join(dir, 'state.ledcalc'), c.state);
      const said = spawnSync(cliPath, ['--load-config', join(dir, 'state.ledcalc')],
                             {encoding: 'utf8'}).stderr.trim();
      const why = said.slice(said.indexOf('»: ') + 3);
      const {page, errors} = await openPage(undefined, {keepState: true});
      await closeBoxes(page);
      await page.evaluate((state) => localStorage.setItem('ledcalc.state.v1', state), c.state);
      await page.reload();
      await page.waitForSelector('html[data-ready="1"]');
      assert.deepEqual(await openBox(page), [
        'Конфигурация',
        `Сохранённое состояние страницы не принято, остались значения по умолчанию: ${why}`,
        true,
      ]);
      assert.deepEqual(await shownInputs(page), cliInputs([]));
      // The failed state is still there until the user changes something.
      assert.equal(await page.evaluate(() => localStorage.getItem('ledcalc.state.v1')), c.state);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
  rmSync(dir, {recursive: true, force: true});
});

test('an address fragment is applied over the defaults as edits', async (t) => {
  const cases = [
    {name: 'threshold and filter', hash: '#uinField1=0.7&filterCombo=3',
     args: ['--threshold', '1=0.7', '--filter', '3']},
    {name: 'percent-encoded value', hash: '#vrefField=4%2E5', args: ['--vref', '4.5']},
    {name: 'a plus stays a plus', hash: '#uinField2=+1', args: ['--threshold', '2=+1']},
    {name: 'unknown keys ignored', hash: '#foo=1&rUpperField=2.2&bar', args: ['--r-upper', '2.2']},
    {name: 'the last of a repeated key', hash: '#peakTimeField=100&peakTimeField=250',
     args: ['--peak-ms', '250']},
    {name: 'no known key leaves the defaults', hash: '#top', args: []},
    {name: 'decimal commas', hash: '#uinField1=0,7&vrefField=4%2C5&adcError=0,5',
     args: ['--threshold', '1=0.7', '--vref', '4.5']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage(undefined, {hash: c.hash});
      assert.equal(await openBox(page), null);
      assert.deepEqual(await shownInputs(page), cliInputs(c.args));
      assert.deepEqual(await values(page, range('codeField')), cli(c.args).slice(0, 12));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// The box names fields by the window's labels and LED numbers, the values taken and those refused.
test('refused fragment values are named in one box and keep their defaults', async (t) => {
  const cases = [
    {name: 'not a number and no such item',
     hash: '#uinField3=abc&uinField4=1.1&filterCombo=9', args: ['--threshold', '4=1.1'],
     taken: 'Приняты: поле «Uвх, Вольт» светодиода 4 = «1.1».',
     named: ['поле «Uвх, Вольт» светодиода 3 = «abc»: ', 'список «RC-фильтр» = «9»: ']},
    {name: 'outside Windows-1251', hash: '#uinField5=%E2%98%83&vrefField=4',
     args: ['--vref', '4'], taken: 'Приняты: поле «Vref,В» = «4».',
     named: ['поле «Uвх, Вольт» светодиода 5 = «\u2603»: ']},
    {name: 'bytes that are no UTF-8', hash: '#rLowerField=%FF', args: [],
     taken: 'Не принято ни одно.', named: ['поле нижнего резистора делителя (кОм) = «%FF»: ']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage(undefined, {hash: c.hash});
      const [caption, text] = await openBox(page);
      assert.equal(caption, 'Конфигурация');
      const lines = text.split('\n');
      assert.deepEqual(lines.slice(0, 3), ['Значения из адреса страницы приняты не все.', c.taken,
                                           'Не приняты, остались значения по умолчанию:']);
      assert.equal(lines.length, 3 + c.named.length);
      c.named.forEach((n, i) => assert.ok(lines[3 + i].startsWith(n), lines[3 + i]));
      await closeBoxes(page);
      assert.deepEqual(await shownInputs(page), cliInputs(c.args));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// The open question about unsaved changes: its caption, text and buttons, or null.
function openSaveChanges(page) {
  return page.evaluate(() => {
    const d = document.getElementById('saveChanges');
    return d.open ? [d.querySelector('.caption').textContent, d.querySelector('.text').textContent,
                     Array.from(d.querySelectorAll('button'), (b) => b.textContent),
                     document.activeElement.value]
                  : null;
  });
}

// Waits for the question about unsaved changes and answers it; gives what it showed.
async function answerSaveChanges(page, answer) {
  await page.waitForSelector('#saveChanges[open]');
  const shown = await openSaveChanges(page);
  await page.click(`#saveChanges button[value="${answer}"]`);
  await page.waitForSelector('#saveChanges:not([open])');
  return shown;
}

// A link that would replace unsaved edits asks first, as the window asks before opening a file:
// Сохранить saves the page's configuration as "Сохранить конфигурацию" does (here, with a file
// opened through the file input, downloaded under its name), then opens the link; Не сохранять
// opens it; Отмена keeps the page and its address. A page holding what its file holds asks
// nothing; edits with no file open are asked about too, though the title does not mark them.
test('a link over the page\'s edits asks first', async (t) => {
  const edited = ['--threshold', '2=1.1'];
  const linked = ['--vref', '4.5'];
  const source = mkdtempSync(join(tmpdir(), 'ledcalc-link-'));
  assert.equal(cliRun(['--save-config', join(source, 'board.ledcalc')]).status, 0);
  const cases = [
    {name: 'Отмена', edits: true, answer: 'cancel', shows: edited},
    {name: 'Не сохранять', edits: true, answer: 'discard', shows: linked},
    {name: 'Сохранить', edits: true, answer: 'save', shows: linked, saved: edited},
    {name: 'no edits', edits: false, answer: null, shows: linked},
    {name: 'edits with no file open', edits: true, noFile: true, answer: 'discard', shows: linked},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors, dir} = await openDownloading(() => {
        window.showSaveFilePicker = undefined;
        window.showOpenFilePicker = undefined;
      });
      if (!c.noFile) {
        await pickWith(page, 'openConfig', join(source, 'board.ledcalc'));
        await page.waitForFunction(() => document.title.startsWith('board.ledcalc'));
      }
      if (c.edits) {
        await typeInto(page, 'uinField2', '1.1');
        await page.waitForFunction(() => location.hash.includes('uinField2=1.1'));
      }
      const before = await page.evaluate(() => location.hash);
      await page.evaluate(() => { location.hash = 'vrefField=4.5'; });
      if (c.answer) {
        assert.deepEqual(await answerSaveChanges(page, c.answer), [
          'Конфигурация',
          'Конфигурация на странице изменена, а ссылка заменит её.\nСохранить изменения?',
          ['Сохранить', 'Не сохранять', 'Отмена'], 'save']);
      }
      if (c.shows === linked) {
        await page.waitForFunction(() => document.getElementById('vrefField').value === '4.5');
      } else {
        await page.waitForFunction((h) => location.hash === h, {}, before);
      }
      assert.equal(await page.$eval('#saveChanges', (d) => d.open), false);
      assert.deepEqual(await shownInputs(page), cliInputs(c.shows));
      if (c.saved) {
        const file = await waitForFile(join(dir, 'board.ledcalc'));
        const want = cliRun([...c.saved, '--save-config', join(dir, 'cli.ledcalc')]);
        assert.equal(want.status, 0);
        assert.ok(file.equals(readFileSync(join(dir, 'cli.ledcalc'))), 'saved configuration differs');
      }
      assert.equal(await openBox(page), null);
      assert.deepEqual(errors, []);
      rmSync(dir, {recursive: true, force: true});
      await page.close();
    });
  }
  rmSync(source, {recursive: true, force: true});
});

// A second link while the question about the first is open waits its turn: the answer is for the
// link it was asked about, and the second link is then asked about (or opened) in its own right.
test('an answer applies to the link it was asked about', async (t) => {
  const cases = [
    // Отмена keeps the edits, so the second link asks again; Не сохранять then opens it.
    {name: 'Отмена, then Не сохранять', answers: ['cancel', 'discard'], shows: ['--vref', '3.3']},
    // The first link opened, with no file open, is what the page holds: the second asks nothing.
    {name: 'Не сохранять', answers: ['discard'], shows: ['--vref', '3.3']},
    {name: 'Отмена twice', answers: ['cancel', 'cancel'], shows: ['--threshold', '2=1.1']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await typeInto(page, 'uinField2', '1.1');
      await page.waitForFunction(() => location.hash.includes('uinField2=1.1'));
      await page.evaluate(() => { location.hash = 'vrefField=4.5'; });
      await page.waitForSelector('#saveChanges[open]');
      await page.evaluate(() => { location.hash = 'vrefField=3.3'; });
      await page.evaluate(() => new Promise(requestAnimationFrame));
      // The second question may open as soon as the first closes: answers counted by the closes.
      await page.evaluate(() => {
        window.questionsClosed = 0;
        document.getElementById('saveChanges')
            .addEventListener('close', () => { window.questionsClosed += 1; });
      });
      for (const [i, answer] of c.answers.entries()) {
        await page.waitForSelector('#saveChanges[open]');
        await page.click(`#saveChanges button[value="${answer}"]`);
        await page.waitForFunction((n) => window.questionsClosed === n, {}, i + 1);
        await page.evaluate(() => new Promise(requestAnimationFrame));
      }
      assert.equal(await page.$eval('#saveChanges', (d) => d.open), false);
      assert.deepEqual(await shownInputs(page), cliInputs(c.shows));
      assert.equal(await openBox(page), null);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// One notion of changed: after each sequence the title's mark and the question before
// "Новая конфигурация" agree on a file's unsaved edits, and a link asks whenever it would replace
// edits, file or not (each question asked in a tab of its own, since one that is not asked lets
// the link or the new configuration through).
test('the title, a link and Новая конфигурация agree on unsaved edits', async (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-unsaved-'));
  const file = cliRun(['--threshold', '3=1.6', '--save-config', join(dir, 'board.ledcalc')]);
  assert.equal(file.status, 0);
  const open = async (page) => {
    await pickWith(page, 'openConfig', join(dir, 'board.ledcalc'));
    await page.waitForFunction(() => document.title.startsWith('board.ledcalc'));
  };
  const edit = (page) => typeInto(page, 'uinField2', '1.2');
  const undo = async (page) => {
    await blur(page);
    await chord(page, 'KeyZ');
  };
  const link = async (page) => {
    await page.evaluate(() => { location.hash = 'uinField4=1.9'; });
    await page.waitForFunction(() => document.getElementById('uinField4').value === '1.9');
  };
  const reload = async (page) => {
    await page.waitForFunction(() => localStorage.getItem('ledcalc.state.v1')?.includes('1.2'));
    await page.reload();
    await page.waitForSelector('html[data-ready="1"]');
  };
  const rows = [
    {name: 'a file opened, then edited', steps: [open, edit], unsaved: true},
    {name: 'edited and undone back to the file', steps: [open, edit, undo], unsaved: false},
    {name: 'a link over the open file', steps: [open, link], unsaved: true},
    {name: 'edited with no file open', steps: [edit], unsaved: false, linkAsks: true},
    // The page reloads with the address its edits wrote: a link, so what it holds is what the
    // page opened last.
    {name: 'the kept state after a reload', steps: [open, edit, reload], unsaved: false},
  ];
  const asks = {
    link: (page) => page.evaluate(() => { location.hash = 'vrefField=4.2'; }),
    new: (page) => menuClick(page, 'newConfig'),
  };
  for (const row of rows) {
    for (const [question, ask] of Object.entries(asks)) {
      await t.test(`${row.name}: ${question}`, async () => {
        const {page, errors} = await openPage();
        for (const step of row.steps) await step(page);
        assert.equal(await page.evaluate(() => document.title.includes('*')), row.unsaved,
                     'the title\'s mark');
        await ask(page);
        await page.evaluate(() => new Promise(requestAnimationFrame));
        const asked = question === 'link' ? (row.linkAsks ?? row.unsaved) : row.unsaved;
        assert.equal(await page.$eval('#saveChanges', (d) => d.open), asked, question);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }
  }
  rmSync(dir, {recursive: true, force: true});
});

test('a fragment wins over the kept state, hashchange applies one, edits rewrite the address',
     async () => {
  const first = await openPage();
  await typeInto(first.page, 'uinField9', '4.4');
  await first.page.waitForFunction(() => localStorage.getItem('ledcalc.state.v1') !== null);
  // Every key of a configuration file, in the order they are applied, the edit among them.
  const address = await first.page.evaluate(() => location.hash);
  const keys = address.slice(1).split('&').map((p) => p.split('=')[0]);
  assert.deepEqual(keys, [...range('uinField'), 'rUpperField', 'rLowerField', 'vrefField',
                          'filterCombo', 'peakTimeField', 'resistorTolerance', 'vrefTolerance',
                          'adcError', 'maxSourceKohm']);
  assert.ok(address.includes('&uinField9=4.4&'), address);

  // The kept state holds the user's edit, which the link would replace: asked first.
  const next = await openPage(undefined, {keepState: true, hash: '#uinField1=0.9'});
  await answerSaveChanges(next.page, 'discard');
  await next.page.waitForFunction(() => document.getElementById('uinField1').value === '0.9');
  assert.deepEqual(await shownInputs(next.page), cliInputs(['--threshold', '1=0.9']));
  await next.page.evaluate(() => { location.hash = 'vrefField=4.5'; });
  await next.page.waitForFunction(() => document.getElementById('vrefField').value === '4.5');
  assert.deepEqual(await shownInputs(next.page), cliInputs(['--vref', '4.5']));

  // The address an edit leaves opens the same configuration elsewhere.
  await typeInto(next.page, 'rLowerField', '12');
  await next.page.waitForFunction(() => location.hash.includes('rLowerField=12'));
  const shared = await next.page.evaluate(() => location.hash);
  const other = await openPage(undefined, {hash: shared});
  assert.deepEqual(await shownInputs(other.page), await shownInputs(next.page));
  assert.deepEqual([...first.errors, ...next.errors, ...other.errors], []);
  for (const p of [first, next, other]) await p.page.close();
});

test('keys typed before the start-up calculation reach no control', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await pinRussian(page);
  // The start-up calculation waits on a browser timer: held back until released.
  await page.evaluateOnNewDocument(() => {
    const real = window.setTimeout;
    const held = [];
    window.setTimeout = (f, ms, ...rest) => held.push(() => real(f, ms, ...rest));
    window.releaseTimers = () => {
      window.setTimeout = real;
      for (const run of held) run();
    };
  });
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('#uinField1');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
  const before = await page.$eval('#uinField1', (el) => el.value);
  await page.$eval('#uinField1', (el) => el.focus());
  await page.keyboard.type('9', {delay: 5});
  await menuClick(page, 'saveConfig');
  assert.equal(await page.$eval('#uinField1', (el) => el.value), before);
  await page.evaluate(() => window.releaseTimers());
  await page.waitForSelector('html[data-ready="1"]');
  assert.deepEqual(await shownInputs(page), cliInputs([]));
  assert.deepEqual(errors, []);
  await page.close();
});

// Shows the tolerance panel through the bar's "Вид" menu, as a user does.
async function togglePanel(page) {
  await menuClick(page, 'showPanel');
}

// The panel's table in ledcalc-cli's "--print bands" form, its warnings in "--print warnings"
// form, the rows marked and the warnings' words.
function shownBands(page) {
  return page.evaluate(() => {
    const rows = Array.from(document.querySelectorAll('#bandsTable tbody tr'));
    const items = Array.from(document.querySelectorAll('#warningsList li'));
    return {
      bands: rows.map((tr) => Array.from(tr.cells, (td) => td.textContent).join(' ')),
      warnings: items.filter((li) => li.dataset.line).map((li) => li.dataset.line),
      marked: rows.map((tr) => tr.classList.contains('marked')),
      words: items.map((li) => li.textContent),
    };
  });
}

function cliBands(args) {
  const lines = cliRun([...args, '--print', 'bands', '--print', 'warnings']).stdout.trim().split('\n');
  return {bands: lines.slice(0, 12), warnings: lines.slice(12)};
}

test('the panel sits beside the client area, shown from the Вид menu and remembered',
     async () => {
  const first = await openPage();
  const geometry = (page) => page.evaluate(() => {
    const client = document.getElementById('client');
    const panel = document.getElementById('panel');
    return [client.offsetLeft, client.offsetTop, client.offsetWidth, client.offsetHeight,
            panel.hidden, panel.offsetLeft];
  });
  assert.deepEqual(await geometry(first.page), [0, 0, 589, 711, true, 0]);
  await togglePanel(first.page);
  assert.deepEqual(await geometry(first.page), [0, 0, 589, 711, false, 589]);
  assert.equal(await first.page.$eval('#showPanel', (el) => el.getAttribute('aria-checked')), 'true');
  assert.equal(await first.page.$eval('#viewItems', (el) => el.hidden), true);

  const next = await openPage(undefined, {keepState: true});
  assert.deepEqual(await geometry(next.page), [0, 0, 589, 711, false, 589]);
  await togglePanel(next.page);
  const third = await openPage(undefined, {keepState: true});
  assert.equal(await third.page.$eval('#panel', (el) => el.hidden), true);
  assert.deepEqual([...first.errors, ...next.errors, ...third.errors], []);
  for (const p of [first, next, third]) await p.page.close();
});

test('tolerances typed key by key give ledcalc-cli\'s bands and warnings', async (t) => {
  const cases = [
    {name: 'defaults', edits: [], args: []},
    {name: 'zero tolerances',
     edits: [['resistorToleranceField', '0'], ['vrefToleranceField', '0'], ['adcErrorField', '0']],
     args: ['--resistor-tolerance', '0', '--vref-tolerance', '0', '--adc-error', '0']},
    {name: 'equal codes', edits: [['uinField2', '0.5']], args: ['--threshold', '2=0.5'],
     warns: 'same-code'},
    {name: 'close codes', edits: [['adcErrorField', '0.5'], ['uinField6', '2.505']],
     args: ['--adc-error', '0.5', '--threshold', '6=2.505'], warns: 'close'},
    {name: 'close codes typed with commas', edits: [['adcErrorField', '0,5'], ['uinField6', '2,505']],
     args: ['--adc-error', '0.5', '--threshold', '6=2.505'], warns: 'close',
     shown: {adcErrorField: '0.5', uinField6: '2.505'}},
    {name: 'a high impedance divider',
     edits: [['rUpperField', '2000'], ['rLowerField', '1000'], ['maxSourceKohmField', '100']],
     args: ['--r-upper', '2000', '--r-lower', '1000', '--max-source-kohm', '100'],
     warns: 'source-impedance'},
    // From the codes alone: no band without a lower resistor, yet every LED is lit at any input.
    {name: 'no lower resistor', edits: [['rUpperField', '10'], ['rLowerField', '0']],
     args: ['--r-upper', '10', '--r-lower', '0'], warns: 'zero-code'},
    {name: 'two thresholds the wrong way round', edits: [['uinField4', '2.6']],
     args: ['--threshold', '4=2.6'], warns: 'order'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await togglePanel(page);
      for (const [field, keys] of c.edits) await typeInto(page, field, keys);
      const want = cliBands(c.args);
      if (c.warns) assert.ok(want.warnings.some((w) => w.startsWith(c.warns)), want.warnings);
      const got = await shownBands(page);
      assert.deepEqual(got.bands, want.bands);
      assert.deepEqual(got.warnings, want.warnings);
      // Every LED a pair names is marked, and no other.
      const named = new Set(want.warnings.filter((w) => !w.startsWith('source'))
                                .flatMap((w) => w.split(' ').slice(1).map(Number)));
      assert.deepEqual(got.marked, range('').map((_, i) => named.has(i + 1)));
      assert.equal(got.words.length, Math.max(1, want.warnings.length));
      if (want.warnings.length === 0) assert.deepEqual(got.words, ['Предупреждений нет']);
      assert.ok(got.words.every((w) => /[а-я]/.test(w)), got.words.join('; '));
      for (const [field, keys] of c.edits) {
        assert.equal(await page.$eval(`#${field}`, (el) => el.className.includes('refused')),
                     false, field);
        assert.equal(await page.$eval(`#${field}`, (el) => el.value), c.shown?.[field] ?? keys);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('a refused setting keeps its text in a red frame and changes nothing', async (t) => {
  const cases = [
    {name: 'negative', field: 'adcErrorField', keys: '-1', why: 'меньше 0', inForce: '1'},
    {name: 'zero impedance', field: 'maxSourceKohmField', keys: '0',
     why: 'должно быть больше 0', inForce: '10'},
    {name: 'text', field: 'vrefToleranceField', keys: 'abc', why: 'не число', inForce: '1'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await togglePanel(page);
      await typeInto(page, c.field, c.keys);
      const [value, refused, title, border] = await page.$eval(`#${c.field}`, (el) =>
          [el.value, el.classList.contains('refused'), el.title, getComputedStyle(el).borderColor]);
      assert.equal(value, c.keys);
      assert.equal(refused, true);
      assert.equal(border, 'rgb(255, 0, 0)');
      assert.equal(title, `Не принято: ${c.why}; действует ${c.inForce}`);
      const want = cliBands([]);
      assert.deepEqual((await shownBands(page)).bands, want.bands);
      assert.equal(await page.evaluate(() => localStorage.getItem('ledcalc.state.v1')), null);
      assert.equal(await openBox(page), null);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// The panel's every text, mark and refusal against the window's real widgets in the same state
// (ledcalc_panel applies the same edits; here each is typed key by key).
test('the panel shows the window\'s texts for the same state', async () => {
  assert.ok(existsSync(panelPath), `ledcalc_panel not found at ${panelPath}`);
  // Equal codes and a divider too high-impedance; one setting taken, one refused.
  const edits = [['uinField2', '0.5'], ['rUpperField', '100'], ['rLowerField', '100'],
                 ['resistorTolerance', '5'], ['adcError', '-1']];
  const run = spawnSync(panelPath, edits.map(([f, v]) => `${f}=${v}`), {encoding: 'utf8'});
  assert.equal(run.status, 0, `ledcalc_panel: ${run.stderr}`);
  const window = JSON.parse(run.stdout);
  assert.ok(window.lines.length > 1 && window.settings.some((s) => s.refused), run.stdout);
  const {page, errors} = await openPage();
  await togglePanel(page);
  for (const [name, keys] of edits) {
    await typeInto(page, (await page.$(`#${name}Field`)) ? `${name}Field` : name, keys);
  }
  const onPage = await page.evaluate(() => ({
    settings: Array.from(document.querySelectorAll('#settings label'), (label) => {
      const input = label.querySelector('input');
      return {label: label.firstChild.textContent, text: input.value, tip: input.title,
              refused: input.classList.contains('refused')};
    }),
    headings: Array.from(document.querySelectorAll('#bandsTable thead th'), (th) => th.textContent),
    rows: Array.from(document.querySelectorAll('#bandsTable tbody tr'), (tr) => ({
      cells: Array.from(tr.cells, (td) => td.textContent),
      marked: tr.classList.contains('marked'),
    })),
    lines: Array.from(document.querySelectorAll('#warningsList li'), (li) => li.textContent),
  }));
  assert.deepEqual(onPage, window);
  assert.deepEqual(errors, []);
  await page.close();
});

test('settings come in the address, go out in it and are kept', async () => {
  const args = ['--resistor-tolerance', '5', '--adc-error', '0.5', '--max-source-kohm', '2'];
  const first = await openPage(undefined, {hash: '#resistorTolerance=5&adcError=0.5&maxSourceKohm=2'});
  await togglePanel(first.page);
  assert.deepEqual(await values(first.page, ['resistorToleranceField', 'vrefToleranceField',
                                             'adcErrorField', 'maxSourceKohmField']),
                   ['5', '1', '0.5', '2']);
  const want = cliBands(args);
  const got = await shownBands(first.page);
  assert.deepEqual([got.bands, got.warnings], [want.bands, want.warnings]);

  // A typed setting rewrites the address and the kept state.
  await typeInto(first.page, 'vrefToleranceField', '3');
  await first.page.waitForFunction(() => location.hash.includes('&vrefTolerance=3&'));
  const shared = await first.page.evaluate(() => location.hash);
  const kept = await openPage(undefined, {keepState: true});
  const linked = await openPage(undefined, {hash: shared});
  for (const p of [kept, linked]) {
    assert.deepEqual(await values(p.page, ['resistorToleranceField', 'vrefToleranceField']),
                     ['5', '3']);
  }

  // A refused one is named in the box with the others; the rest of the address is taken.
  const refused = await openPage(undefined, {hash: '#adcError=-1&vrefTolerance=2'});
  const [caption, text] = await openBox(refused.page);
  assert.equal(caption, 'Конфигурация');
  assert.deepEqual(text.split('\n').slice(1), [
    'Приняты: поле «Допуск Vref, %» = «2».', 'Не приняты, остались значения по умолчанию:',
    'поле «Ошибка АЦП, ед. мл. разряда» = «-1»: меньше 0']);
  assert.deepEqual(await values(refused.page, ['adcErrorField', 'vrefToleranceField']), ['1', '2']);
  assert.deepEqual([...first.errors, ...kept.errors, ...linked.errors, ...refused.errors], []);
  for (const p of [first, kept, linked, refused]) await p.page.close();
});


function choose(page, select, index) {
  return page.$eval(`#${select}`, (el, i) => {
    el.selectedIndex = i;
    el.dispatchEvent(new Event('change'));
  }, index);
}

// The fill dialog's preview: its twelve values, its warnings in "--print warnings" form, its
// problem and whether OK may be pressed.
function shownFill(page) {
  return page.evaluate(() => ({
    values: Array.from(document.querySelectorAll('#fillPreview tbody tr'),
                       (tr) => tr.cells[1].textContent),
    warnings: Array.from(document.querySelectorAll('#fillWarnings li'), (li) => li.dataset.line),
    problem: document.getElementById('fillProblem').textContent,
    ok: !document.getElementById('fillOk').disabled,
  }));
}

async function outputs(page) {
  return [...await shownInputs(page), ...await values(page, range('codeField')),
          ...await values(page, range('uadcField')), ...await values(page, ['dumpLineField'])];
}

function cliOutputs(args) {
  return [...cliInputs(args), ...cli(args)];
}

function cliWarnings(args) {
  return cliRun([...args, '--print', 'warnings']).stdout.split('\n').filter((l) => l);
}

const rules = {linear: 0, log: 1, db: 2};

test('Заполнить пороги previews and applies what ledcalc-cli --fill-thresholds gives',
     async (t) => {
  const cases = [
    {name: 'equal steps', spec: 'linear:1:12'},
    {name: 'equal ratios', spec: 'log:0.5:20'},
    {name: 'decibels', spec: 'db:12:3'},
    {name: 'steps too small for a code each', spec: 'linear:1:1.002', warns: true},
    {name: 'decimal commas', spec: 'linear:0,5:5,5', shown: ['0.5', '5.5']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await menuClick(page, 'fillThresholds');
      const [rule, first, second] = c.spec.split(':');
      await choose(page, 'fillRule', rules[rule]);
      await typeInto(page, 'fillFirst', first);
      await typeInto(page, 'fillSecond', second);
      assert.deepEqual([await page.$eval('#fillFirst', (el) => el.value),
                        await page.$eval('#fillSecond', (el) => el.value)], c.shown ?? [first, second]);
      const args = ['--fill-thresholds', c.spec];
      const preview = await shownFill(page);
      assert.deepEqual(preview.warnings, cliWarnings(args));
      assert.equal(preview.warnings.length > 0, Boolean(c.warns));
      assert.deepEqual([preview.problem, preview.ok], ['', true]);
      // The preview is no edit: the form changes on OK only.
      assert.deepEqual(await outputs(page), cliOutputs([]));
      await page.click('#fillOk');
      assert.equal(await page.$eval('#fillDialog', (el) => el.open), false);
      assert.deepEqual(await outputs(page), cliOutputs(args));
      assert.deepEqual(await values(page, range('uinField')), preview.values);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('a refused rule says why, keeps OK off and changes nothing', async (t) => {
  const cases = [
    {name: 'log from zero', rule: 'log', first: '0', second: '12',
     problem: 'для логарифмической шкалы оба значения должны быть больше 0'},
    {name: 'db step zero', rule: 'db', first: '12', second: '0', problem: 'шаг должен быть больше 0'},
    {name: 'two decimal commas', rule: 'linear', first: '1,5,2', second: '12',
     problem: 'первое значение не число'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const spec = `${c.rule}:${c.first}:${c.second}`;
      assert.equal(spawnSync(cliPath, ['--fill-thresholds', spec]).status, 2, spec);
      const {page, errors} = await openPage();
      await menuClick(page, 'fillThresholds');
      await choose(page, 'fillRule', rules[c.rule]);
      await typeInto(page, 'fillFirst', c.first);
      await typeInto(page, 'fillSecond', c.second);
      const shown = await shownFill(page);
      assert.deepEqual([shown.problem, shown.ok, shown.warnings], [c.problem, false, []]);
      assert.ok(shown.values.every((v) => v === ''), shown.values.join(' '));
      // Enter presses no disabled OK; Отмена closes with the form as it was.
      await page.keyboard.press('Enter');
      await page.click('#fillCancel');
      assert.equal(await page.$eval('#fillDialog', (el) => el.open), false);
      assert.deepEqual(await outputs(page), cliOutputs([]));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// The dialog's table: each row as ledcalc-cli --suggest-divider prints it, and Rupper∥Rlower.
function shownPairs(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#dividerPairs tbody tr'),
                                        (tr) => Array.from(tr.cells, (td) => td.textContent)));
}

test('Подобрать делитель shows ledcalc-cli\'s pairs and applies the chosen one', async (t) => {
  const cases = [
    {name: 'E24 as the dialog opens', series: 2, edits: [], args: [], row: 0},
    {name: 'E12 at 12 V', series: 1, edits: [['dividerUTop', '12']], args: ['--u-top', '12'],
     row: 2},
    {name: 'E96 within 10 to 100 kOhm, 10 % headroom', series: 4,
     edits: [['dividerHeadroom', '10'], ['dividerRMin', '10'], ['dividerRMax', '100']],
     args: ['--headroom', '10', '--r-min-kohm', '10', '--r-max-kohm', '100'], row: 4},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await menuClick(page, 'suggestDivider');
      await choose(page, 'dividerSeries', c.series);
      for (const [field, keys] of c.edits) await typeInto(page, field, keys);
      const series = ['E6', 'E12', 'E24', 'E48', 'E96'][c.series];
      const want = cliRun(['--suggest-divider', series, ...c.args]).stdout.trim().split('\n');
      const pairs = await shownPairs(page);
      assert.deepEqual(pairs.map((cells) => cells.slice(0, 6).join(' ')), want);
      for (const cells of pairs) {
        const [ru, rl] = cells.map(Number);
        assert.equal(cells[6], (ru * rl / (ru + rl)).toFixed(3));
      }
      assert.equal(await page.$eval('#dividerProblem', (el) => el.textContent), '');
      await page.click(`#dividerPairs tbody tr:nth-child(${c.row + 1}) td`);
      await page.click('#dividerApply');
      assert.equal(await page.$eval('#dividerDialog', (el) => el.open), false);
      const [ru, rl] = want[c.row].split(' ');
      assert.deepEqual(await outputs(page), cliOutputs(['--r-upper', ru, '--r-lower', rl]));
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('the design dialogs\' words come from the core\'s catalogue', async () => {
  const {page, errors} = await openPage();
  assert.deepEqual(await page.$$eval('[data-text]', (els) => els.filter((el) => el.textContent === '')
    .map((el) => el.dataset.text)), []);
  const words = (selector) => page.$$eval(selector, (els) => els.map((el) => el.textContent));
  assert.deepEqual(await words('#fillDialog .caption, #fillDialog label, #fillPreview th'),
                   ['Заполнить пороги', 'Правило', '', '', 'LED', 'Порог, В']);
  assert.deepEqual(await words('#dividerDialog .caption, #dividerDialog label, #dividerPairs th'),
                   ['Подобрать делитель', 'Ряд', 'Верхнее напряжение, В', 'Запас до Vref, %',
                    'Мин. резистор, кОм', 'Макс. резистор, кОм', 'Rв, кОм', 'Rн, кОм',
                    'Rн/(Rв+Rн)', 'Uацп, В', 'мВ на ед.', 'Ток, мкА', 'Rв∥Rн, кОм']);
  assert.equal(await page.$eval('#dividerApply', (el) => el.textContent), 'Применить');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a refused divider search says why and applies nothing', async () => {
  const {page, errors} = await openPage();
  await menuClick(page, 'suggestDivider');
  await typeInto(page, 'dividerRMin', '2000');
  assert.equal(spawnSync(cliPath, ['--suggest-divider', 'E24', '--r-min-kohm', '2000']).status, 2);
  assert.deepEqual(await shownPairs(page), []);
  assert.equal(await page.$eval('#dividerProblem', (el) => el.textContent),
               'нижний предел резисторов больше верхнего');
  assert.equal(await page.$eval('#dividerApply', (el) => el.disabled), true);
  await page.click('#dividerClose');
  assert.deepEqual(await outputs(page), cliOutputs([]));
  // The client area is the window's with a dialog open and after it.
  assert.deepEqual(await page.$eval('#client', (el) => [el.offsetWidth, el.offsetHeight]),
                   [589, 711]);
  assert.deepEqual(errors, []);
  await page.close();
});

// A decimal comma is the point wherever a number is typed: the input shows the point where the comma
// went, the caret after it, in the client area, the tolerance panel and both dialogs; the peak
// time takes whole numbers only, as before.
test('a decimal comma typed or pasted is the point, the caret where it was', async (t) => {
  const {page, errors} = await openPage();
  const field = (id) => page.$eval(`#${id}`, (el) => [el.value, el.selectionStart]);
  await t.test('typed in the middle of a number', async () => {
    await typeInto(page, 'vrefField', '33');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type(',');
    assert.deepEqual(await field('vrefField'), ['3.3', 2]);
    assert.deepEqual(await values(page, range('codeField')), cli(['--vref', '3.3']).slice(0, 12));
  });
  // A paste arrives as one input of the whole text.
  await t.test('pasted', async () => {
    await page.$eval('#uinField3', (el) => {
      el.focus();
      el.select();
    });
    await page.keyboard.sendCharacter('1,6');
    assert.deepEqual(await field('uinField3'), ['1.6', 3]);
  });
  await t.test('the peak time takes no comma', async () => {
    await typeInto(page, 'peakTimeField', '5,');
    assert.deepEqual(await field('peakTimeField'), ['5', 1]);
  });
  await t.test('in the tolerance panel', async () => {
    await togglePanel(page);
    await typeInto(page, 'adcErrorField', '05');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type(',');
    assert.deepEqual(await field('adcErrorField'), ['0.5', 2]);
    assert.equal(await page.$eval('#adcErrorField', (el) => el.classList.contains('refused')),
                 false);
  });
  await t.test('in the dialogs', async () => {
    await menuClick(page, 'fillThresholds');
    await typeInto(page, 'fillSecond', '55');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type(',');
    assert.deepEqual(await field('fillSecond'), ['5.5', 2]);
    assert.equal((await shownFill(page)).values[11], '5.5');
    await page.click('#fillCancel');
    await menuClick(page, 'suggestDivider');
    await typeInto(page, 'dividerUTop', '12,5');
    assert.deepEqual(await field('dividerUTop'), ['12.5', 4]);
    assert.deepEqual((await shownPairs(page)).map((cells) => cells.slice(0, 6).join(' ')),
                     cliRun(['--vref', '3.3', '--threshold', '3=1.6', '--adc-error', '0.5',
                             '--suggest-divider', 'E24', '--u-top', '12.5']).stdout.trim()
                         .split('\n'));
    await page.click('#dividerClose');
  });
  // What the page keeps and its address hold the points.
  const address = await page.evaluate(() => location.hash);
  for (const part of ['vrefField=3.3', 'uinField3=1.6', 'adcError=0.5']) {
    assert.ok(address.includes(part), address);
  }
  assert.ok(!address.includes(',') && !address.includes('%2C'), address);
  assert.deepEqual(errors, []);
  await page.close();
});

// Every control's tooltip against the window's real widgets in the same state (ledcalc_tooltips
// applies the same edits, each typed here key by key): the text on the mouse's title and, for a
// screen reader, as the element's description; no control has a tooltip the window lacks.
test('every tooltip is the window\'s text for the same state', async (t) => {
  assert.ok(existsSync(tooltipsPath), `ledcalc_tooltips not found at ${tooltipsPath}`);
  const states = [
    {name: 'start-up', edits: []},
    {name: 'start-up, panel shown', edits: [], panel: true},
    {name: 'another divider and reference', edits: [['vrefField', '4.096'], ['rUpperField', '33'],
                                                    ['rLowerField', '15']]},
    {name: 'a threshold moved, panel shown', edits: [['uinField4', '2.05']], panel: true},
    {name: 'no lower resistor, panel shown', edits: [['rLowerField', '0']], panel: true},
    {name: 'a reference out of range', edits: [['vrefField', '6']]},
  ];
  for (const state of states) {
    await t.test(state.name, async () => {
      const args = [...(state.panel ? ['--panel'] : []), ...state.edits.map(([f, v]) => `${f}=${v}`)];
      const run = spawnSync(tooltipsPath, args, {encoding: 'utf8'});
      assert.equal(run.status, 0, `ledcalc_tooltips: ${run.stderr}`);
      const window = JSON.parse(run.stdout);
      assert.ok(Object.keys(window).length > 0, 'ledcalc_tooltips printed no tooltips');
      const {page, errors} = await openPage();
      if (state.panel) await menuClick(page, 'showPanel');
      for (const [f, v] of state.edits) await typeInto(page, f, v);
      const onPage = await page.evaluate(() => Object.fromEntries(
          Array.from(document.querySelectorAll('#client .control[title]'), (el) => {
            const said = document.getElementById(el.getAttribute('aria-describedby'));
            return [el.id, {title: el.title, said: said && said.textContent}];
          })));
      assert.deepEqual(Object.keys(onPage).sort(), Object.keys(window).sort());
      for (const name of Object.keys(window)) {
        assert.deepEqual(onPage[name], {title: window[name], said: window[name]}, name);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// ---- the window's other commands -----------------------------------------------------------

// A key with Ctrl (and Shift) held, as the user presses it wherever the focus is.
async function chord(page, code, {shift = false} = {}) {
  await page.keyboard.down('Control');
  if (shift) await page.keyboard.down('Shift');
  await page.keyboard.press(code);
  if (shift) await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
}

// Moves the focus out of every field, as a click on the page's empty part does.
function blur(page) {
  return page.evaluate(() => document.activeElement?.blur());
}

function itemsEnabled(page, ids) {
  return page.evaluate((list) => list.map((id) => !document.getElementById(id).disabled), ids);
}

test('undo and redo leave ledcalc-cli\'s outputs of the edits still standing', async (t) => {
  const fill = async (page) => {
    await menuClick(page, 'fillThresholds');
    await typeInto(page, 'fillFirst', '1');
    await typeInto(page, 'fillSecond', '4.4');
    await page.click('#fillOk');
  };
  const cases = [
    {name: 'a threshold rule is one edit, undone by the key',
     acts: [['type', 'vrefField', '4.5'], ['do', fill], ['blur'], ['key', 'KeyZ']],
     args: ['--vref', '4.5']},
    {name: 'and redone by Ctrl+Y',
     acts: [['type', 'vrefField', '4.5'], ['do', fill], ['blur'], ['key', 'KeyZ'],
            ['key', 'KeyY']],
     args: ['--vref', '4.5', '--fill-thresholds', 'linear:1:4.4']},
    {name: 'the menu\'s items do the same',
     acts: [['type', 'uinField2', '1.2'], ['type', 'peakTimeField', '250'], ['menu', 'undo'],
            ['menu', 'undo'], ['menu', 'redo']],
     args: ['--threshold', '2=1.2']},
    {name: 'a filter choice is an edit too',
     acts: [['filter', 3], ['type', 'uinField1', '0.6'], ['blur'], ['key', 'KeyZ'],
            ['key', 'KeyZ']],
     args: []},
    // Its typing from before another field's is no longer the last change the user sees.
    {name: 'a focused field\'s earlier typing waits: the key takes back the last change',
     acts: [['type', 'uinField4', '2.2'], ['type', 'uinField3', '1.6'], ['focus', 'uinField4'],
            ['key', 'KeyZ']],
     args: ['--threshold', '4=2.2']},
    {name: 'a second Ctrl+Z in that field then undoes its own typing',
     acts: [['type', 'uinField4', '2.2'], ['type', 'uinField3', '1.6'], ['focus', 'uinField4'],
            ['key', 'KeyZ'], ['key', 'KeyZ']],
     args: []},
    {name: 'Ctrl+Shift+Z in the field redoes its own typing',
     acts: [['type', 'uinField4', '2.2'], ['type', 'uinField3', '1.6'], ['focus', 'uinField4'],
            ['key', 'KeyZ'], ['shiftKey', 'KeyZ']],
     args: ['--threshold', '3=1.6', '--threshold', '4=2.2']},
    {name: 'a field with nothing of its own to undo leaves the key to the whole edits',
     acts: [['type', 'uinField3', '1.6'], ['type', 'uinField4', '2.2'], ['key', 'KeyZ'],
            ['check', ['--threshold', '3=1.6']], ['key', 'KeyZ']],
     args: []},
    {name: 'an opened configuration is one edit',
     acts: [['type', 'uinField1', '0.6'], ['open', ['--vref', '4.8', '--threshold', '5=2.7']],
            ['blur'], ['key', 'KeyZ']],
     args: ['--threshold', '1=0.6']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
      for (const [act, what, more] of c.acts) {
        if (act === 'type') await typeInto(page, what, more);
        else if (act === 'do') await what(page);
        else if (act === 'blur') await blur(page);
        else if (act === 'focus') await page.$eval(`#${what}`, (el) => el.focus());
        else if (act === 'key') await chord(page, what);
        else if (act === 'shiftKey') await chord(page, what, {shift: true});
        else if (act === 'menu') await menuClick(page, what);
        else if (act === 'filter') await chooseFilter(page, what);
        else if (act === 'check') assert.deepEqual(await outputs(page), cliOutputs(what));
        else if (act === 'open') {
          cliRun([...what, '--save-config', join(dir, 'open.ledcalc')]);
          await pickWith(page, 'openConfig', join(dir, 'open.ledcalc'));
          await page.waitForFunction(() => document.title.startsWith('open.ledcalc'));
        }
      }
      assert.deepEqual(await outputs(page), cliOutputs(c.args));
      assert.deepEqual(errors, []);
      rmSync(dir, {recursive: true, force: true});
      await page.close();
    });
  }
});

test('the undo and redo items follow what there is to undo', async () => {
  const {page, errors} = await openPage();
  assert.deepEqual(await itemsEnabled(page, ['undo', 'redo']), [false, false]);
  await typeInto(page, 'uinField1', '0.6');
  assert.deepEqual(await itemsEnabled(page, ['undo', 'redo']), [true, false]);
  await menuClick(page, 'undo');
  assert.deepEqual(await itemsEnabled(page, ['undo', 'redo']), [false, true]);
  // Ctrl+Z in the source text is the text's own.
  await page.$eval('#sourceMemo', (el) => el.focus());
  await chord(page, 'KeyZ');
  assert.deepEqual(await itemsEnabled(page, ['undo', 'redo']), [false, true]);
  assert.deepEqual(errors, []);
  await page.close();
});

const pageCaption = 'Калькулятор для универсального индикатора';

test('"как…" asks for a name, "Сохранить" saves under it again, the title names it',
     async (t) => {
  await t.test('the page\'s name dialog, then downloads', async () => {
    const {page, errors, dir} = await openDownloading(noSavePicker);
    assert.equal(await page.title(), pageCaption);
    await typeInto(page, 'uinField2', '1.1');
    await saveAsNamed(page, 'плата');
    const saved = await waitForFile(join(dir, 'плата.ledcalc'));
    cliRun(['--threshold', '2=1.1', '--save-config', join(dir, 'cli.ledcalc')]);
    assert.ok(saved.equals(readFileSync(join(dir, 'cli.ledcalc'))), 'configuration bytes differ');
    assert.equal(await page.title(), `плата.ledcalc — ${pageCaption}`);
    await typeInto(page, 'peakTimeField', '250');
    assert.equal(await page.title(), `плата.ledcalc* — ${pageCaption}`);
    rmSync(join(dir, 'плата.ledcalc'));
    // No question: the current name is the file's.
    await menuClick(page, 'saveConfigCurrent');
    const again = await waitForFile(join(dir, 'плата.ledcalc'));
    cliRun(['--threshold', '2=1.1', '--peak-ms', '250', '--save-config', join(dir, 'cli.ledcalc')]);
    assert.ok(again.equals(readFileSync(join(dir, 'cli.ledcalc'))), 'second save differs');
    assert.equal(await page.$eval('#nameDialog', (el) => el.open), false);
    assert.equal(await page.title(), `плата.ledcalc — ${pageCaption}`);
    assert.deepEqual(errors, []);
    rmSync(dir, {recursive: true, force: true});
    await page.close();
  });

  await t.test('Escape in the name dialog saves nothing', async () => {
    const {page, errors, dir} = await openDownloading(noSavePicker);
    await menuClick(page, 'saveConfig');
    await page.waitForSelector('#nameDialog[open]');
    await page.keyboard.press('Escape');
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(readdirSync(dir), []);
    assert.equal(await page.title(), pageCaption);
    assert.deepEqual(errors, []);
    rmSync(dir, {recursive: true, force: true});
    await page.close();
  });

  await t.test('the browser\'s save picker, then the same file written again', async () => {
    const {page, errors} = await openPage(() => {
      window.saves = [];
      window.showSaveFilePicker = async (options) => ({
        name: 'picked.ledcalc',
        createWritable: async () => ({
          write: async (bytes) => {
            window.saves.push([options.suggestedName, new TextDecoder().decode(bytes)]);
          },
          close: async () => {},
        }),
      });
    });
    // The first "Сохранить" has no name yet: it asks as "как…" does.
    await menuClick(page, 'saveConfigCurrent');
    await page.waitForFunction(() => window.saves.length === 1);
    await typeInto(page, 'vrefField', '4.5');
    await chord(page, 'KeyS');
    await page.waitForFunction(() => window.saves.length === 2);
    const saves = await page.evaluate(() => window.saves);
    const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
    cliRun(['--save-config', join(dir, 'first.ledcalc')]);
    cliRun(['--vref', '4.5', '--save-config', join(dir, 'second.ledcalc')]);
    assert.deepEqual(saves, [
      ['board.ledcalc', readFileSync(join(dir, 'first.ledcalc'), 'utf8')],
      ['board.ledcalc', readFileSync(join(dir, 'second.ledcalc'), 'utf8')],
    ]);
    assert.equal(await page.title(), `picked.ledcalc — ${pageCaption}`);
    assert.deepEqual(errors, []);
    rmSync(dir, {recursive: true, force: true});
    await page.close();
  });
});

// The question about unsaved changes, or null when none is shown.
function saveChangesShown(page) {
  return page.evaluate(() => {
    const d = document.getElementById('saveChanges');
    return d.open ? d.querySelector('.text').textContent : null;
  });
}

test('Новая конфигурация gives the start-up values, asking first while a file has changes',
     async (t) => {
  const cases = [
    {name: 'no file: no question', file: false, answer: null, args: []},
    {name: 'Не сохранять', file: true, answer: 'discard', args: []},
    {name: 'Отмена keeps everything', file: true, answer: 'cancel',
     args: ['--vref', '4.8', '--threshold', '1=0.6'], title: 'open.ledcalc*'},
    {name: 'Сохранить saves first', file: true, answer: 'save', args: [], saved: true},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors, dir} = await openDownloading(noSavePicker);
      if (c.file) {
        cliRun(['--vref', '4.8', '--save-config', join(dir, 'open.ledcalc')]);
        await pickWith(page, 'openConfig', join(dir, 'open.ledcalc'));
        await page.waitForFunction(() => document.title.startsWith('open.ledcalc'));
        rmSync(join(dir, 'open.ledcalc'));
      }
      await typeInto(page, 'uinField1', '0.6');
      await menuClick(page, 'newConfig');
      if (c.answer) {
        await page.waitForSelector('#saveChanges[open]');
        assert.equal(await saveChangesShown(page),
                     'Конфигурация open.ledcalc изменена.\nСохранить изменения?');
        await page.click(`#saveChanges button[value="${c.answer}"]`);
      }
      await page.waitForFunction(() => !document.getElementById('saveChanges').open);
      // The start-up values come only once the save has finished, so the file is read after
      // them: reading it while the page writes it could make the write fail.
      await page.waitForFunction((want) => document.getElementById('vrefField').value === want,
                                 {}, c.answer === 'cancel' ? '4.8' : '5');
      if (c.saved) {
        // Into the file it was opened from, which the browser's picker handed over.
        cliRun(['--vref', '4.8', '--threshold', '1=0.6', '--save-config', join(dir, 'cli.ledcalc')]);
        assert.equal(await page.evaluate(async () => {
          const root = await navigator.storage.getDirectory();
          return (await (await root.getFileHandle('open.ledcalc')).getFile()).text();
        }), readFileSync(join(dir, 'cli.ledcalc'), 'utf8'));
      }
      assert.deepEqual(await outputs(page), cliOutputs(c.args));
      assert.equal(await page.title(), c.title ? `${c.title} — ${pageCaption}` : pageCaption);
      assert.deepEqual(errors, []);
      rmSync(dir, {recursive: true, force: true});
      await page.close();
    });
  }
});

test('"снова" stays off where the page could only download the patched file', async () => {
  const {page, errors, dir} = await openDownloading(noPicker);
  const fixtures = mkdtempSync(join(tmpdir(), 'ledcalc-firmware-'));
  await pickFirmware(page, false, firmwareFixtures(fixtures).eeprom);
  await page.waitForSelector('#compareDialog[open]');
  await page.click('#compareOk');
  await page.waitForSelector('#box[open]');
  await closeBoxes(page);
  await waitForFile(join(dir, 'eeprom.hex'));
  assert.deepEqual(await itemsEnabled(page, ['writeFirmwareAgain']), [false]);
  assert.deepEqual(errors, []);
  rmSync(dir, {recursive: true, force: true});
  rmSync(fixtures, {recursive: true, force: true});
  await page.close();
});

test('"снова" writes the last firmware file again, with the same table first', async () => {
  const {page, errors} = await openPage(inPlacePicker);
  const fixtures = mkdtempSync(join(tmpdir(), 'ledcalc-firmware-'));
  const fixture = firmwareFixtures(fixtures).eeprom;
  assert.deepEqual(await itemsEnabled(page, ['writeFirmwareAgain']), [false]);
  await pickFirmware(page, true, fixture);
  await page.waitForSelector('#compareDialog[open]');
  await page.click('#compareOk');
  await page.waitForSelector('#box[open]');
  await closeBoxes(page);
  assert.deepEqual(await itemsEnabled(page, ['writeFirmwareAgain']), [true]);

  // The stand-in picker's file is what was written first.
  await page.evaluate(() => { window.fixture.bytes = new Uint8Array(window.written); });
  await typeInto(page, 'uinField7', '3.3');
  await blur(page);
  await chord(page, 'KeyW', {shift: true});
  await page.waitForSelector('#compareDialog[open]');
  const shown = await shownTable(page);
  assert.ok(shown.rows.some((r) => r.differs), 'the table marks the LED that changes');
  await page.click('#compareOk');
  await page.waitForSelector('#box[open]');
  const cliOut = join(fixtures, 'cli.hex');
  cliRun(['--threshold', '7=3.3', '--patch-firmware', fixture, '--firmware-out', cliOut]);
  const pageOut = join(fixtures, 'page.hex');
  writeFileSync(pageOut, Buffer.from(await page.evaluate(() => window.written)));
  assert.ok(readFileSync(pageOut).equals(readFileSync(cliOut)), 'patched bytes differ');
  assert.deepEqual(errors, []);
  rmSync(fixtures, {recursive: true, force: true});
  await page.close();
});

// A PNG's width and height from its header.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(1, 4)], [0x50, 0x4e, 0x47], 'no PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the plot is copied and saved as the PNG the page paints', async () => {
  const {page, errors, dir} = await openDownloading(() => {
    window.showSaveFilePicker = undefined;
    window.copiedPictures = [];
    Object.defineProperty(navigator, 'clipboard', {
      value: {
        write: async (items) => {
          for (const item of items) {
            const blob = await item.getType('image/png');
            window.copiedPictures.push(Array.from(new Uint8Array(await blob.arrayBuffer())));
          }
        },
      },
    });
  });
  await typeInto(page, 'uinField6', '1');
  await new Promise((r) => setTimeout(r, 50));
  const painted = await page.$eval('#thresholdPlot', (c) => c.toDataURL('image/png'));
  await menuClick(page, 'copyPlot');
  await page.waitForFunction(() => window.copiedPictures.length === 1);
  const copied = Buffer.from(await page.evaluate(() => window.copiedPictures[0]));
  assert.equal(copied.toString('base64'), painted.split(',')[1]);
  assert.deepEqual(pngSize(copied), [305, 255]);
  await menuClick(page, 'savePlot');
  const saved = await waitForFile(join(dir, 'plot.png'));
  assert.ok(saved.equals(copied), 'the saved picture is not the copied one');
  assert.deepEqual(errors, []);
  rmSync(dir, {recursive: true, force: true});
  await page.close();
});

test('О программе names the version in the page\'s message box', async () => {
  const {page, errors} = await openPage();
  await menuClick(page, 'about');
  const [caption, text, modal] = await openBox(page);
  const version = cliRun(['--version']).stdout.trim().split(' ').pop();
  assert.equal(caption, 'О программе');
  assert.equal(text.split('\n')[0], `ledcalc ${version}`);
  assert.equal(text.split('\n')[1], '', 'a page names no toolkit');
  assert.equal(modal, true);
  assert.deepEqual(errors, []);
  await page.close();
});

function recentItems(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#fileItems .recent'),
                                        (el) => el.textContent));
}

test('the recent list reopens a file the browser opened, in Chromium', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
  cliRun(['--vref', '4.8', '--save-config', join(dir, 'a.ledcalc')]);
  cliRun(['--threshold', '5=2.7', '--save-config', join(dir, 'b.ledcalc')]);
  const first = await openPage();
  for (const name of ['a.ledcalc', 'b.ledcalc']) {
    await pickWith(first.page, 'openConfig', join(dir, name));
    await first.page.waitForFunction((n) => document.title.startsWith(n), {}, name);
  }
  await first.page.waitForFunction(() => document.querySelectorAll('#fileItems .recent').length);
  assert.deepEqual(await recentItems(first.page), ['1 b.ledcalc', '2 a.ledcalc']);

  // The next visit lists them too, and reopens one: it moves to the top, once.
  const next = await openPage(undefined, {keepState: true});
  await next.page.waitForFunction(() => document.querySelectorAll('#fileItems .recent').length);
  assert.deepEqual(await recentItems(next.page), ['1 b.ledcalc', '2 a.ledcalc']);
  await menuClick(next.page, 'recent2');
  await next.page.waitForFunction(() => document.title.startsWith('a.ledcalc'));
  assert.deepEqual(await shownInputs(next.page), cliInputs(['--load-config', join(dir, 'a.ledcalc')]));
  await next.page.waitForFunction(
      () => document.querySelector('#fileItems .recent').textContent === '1 a.ledcalc');
  assert.deepEqual(await recentItems(next.page), ['1 a.ledcalc', '2 b.ledcalc']);

  // A file that is gone is named in a box and leaves the list.
  await next.page.evaluate(async () => {
    await (await navigator.storage.getDirectory()).removeEntry('b.ledcalc');
  });
  await menuClick(next.page, 'recent2');
  await next.page.waitForSelector('#box[open]');
  assert.deepEqual(await closeBoxes(next.page),
                   ['Конфигурация: Файл конфигурации «b.ledcalc»: файл не найден']);
  await next.page.waitForFunction(() => document.querySelectorAll('#fileItems .recent').length === 1);
  assert.deepEqual(await recentItems(next.page), ['1 a.ledcalc']);
  assert.deepEqual(await shownInputs(next.page), cliInputs(['--load-config', join(dir, 'a.ledcalc')]));

  // One the browser cannot read is named in the page's language, not the browser's, and stays.
  await next.page.evaluate(() => {
    FileSystemFileHandle.prototype.getFile = async () => {
      throw new DOMException('The requested file could not be read', 'NotReadableError');
    };
  });
  await menuClick(next.page, 'recent1');
  await next.page.waitForSelector('#box[open]');
  assert.deepEqual(await closeBoxes(next.page), [
    'Конфигурация: Файл конфигурации «a.ledcalc»: не удалось прочитать: ошибка ввода-вывода']);
  assert.deepEqual(await recentItems(next.page), ['1 a.ledcalc']);
  assert.deepEqual([...first.errors, ...next.errors], []);
  rmSync(dir, {recursive: true, force: true});
  for (const p of [first, next]) await p.page.close();
});

test('without the browser\'s open picker a configuration opens through the file input, unlisted',
     async () => {
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-page-'));
  cliRun(['--vref', '4.8', '--save-config', join(dir, 'a.ledcalc')]);
  const {page, errors} = await openPage(() => { window.showOpenFilePicker = undefined; });
  await pickWith(page, 'openConfig', join(dir, 'a.ledcalc'));
  await page.waitForFunction(() => document.title.startsWith('a.ledcalc'));
  assert.deepEqual(await shownInputs(page), cliInputs(['--load-config', join(dir, 'a.ledcalc')]));
  assert.deepEqual(await recentItems(page), []);
  assert.deepEqual(errors, []);
  rmSync(dir, {recursive: true, force: true});
  await page.close();
});

// The design report: for each configuration the page's download is the very bytes ledcalc-cli
// writes for the same file, and printing puts that report, not the page, into a frame to print,
// from the menu and from Ctrl+P.
test('the design report downloads and prints the bytes ledcalc-cli writes', async (t) => {
  const cases = [
    {name: 'defaults', file: 'defaults.ledcalc', args: []},
    {name: 'battery with warnings', file: 'battery.ledcalc',
     args: ['--r-upper', '330', '--r-lower', '47', '--vref', '2.56', '--fill-thresholds',
            'linear:10.5:12.6', '--threshold', '2=10.52', '--peak-ms', '250', '--filter', '3']},
    {name: 'red frame', file: 'red.ledcalc', args: ['--vref', '6']},
    {name: 'calculation error', file: 'error.ledcalc', args: ['--r-lower', '0']},
    {name: 'limited code', file: 'limited.ledcalc', args: ['--vref', '2']},
    {name: 'markup in the name', file: '<b>&amp;"x\'.ledcalc', args: ['--threshold', '1=0.7']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors, dir} = await openDownloading(noSavePicker);
      const config = join(dir, c.file);
      cliRun([...c.args, '--save-config', config]);
      // The page reads Russian here, so the companion's report is asked for in Russian too.
      cliRun(['--load-config', config, '--report', join(dir, 'cli.html'), '--language', 'ru']);
      const want = readFileSync(join(dir, 'cli.html'));
      await pickWith(page, 'openConfig', config);
      await page.waitForFunction((name) => document.title.includes(name), {}, c.file);
      await closeBoxes(page);
      await menuClick(page, 'saveReport');
      assert.ok((await waitForFile(join(dir, 'ledcalc-report.html'))).equals(want),
                'report bytes differ');

      const printed = () => page.waitForFunction(
          (text) => document.getElementById('reportFrame')?.srcdoc === text, {timeout: 5000},
          want.toString('utf8'));
      await menuClick(page, 'printReport');
      await printed();
      await page.evaluate(() => document.getElementById('reportFrame').remove());
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyP');
      await page.keyboard.up('Control');
      await printed();
      assert.equal(await page.$$eval('#reportFrame', (frames) => frames.length), 1);
      assert.deepEqual(errors, []);
      rmSync(dir, {recursive: true, force: true});
      await page.close();
    });
  }
});
