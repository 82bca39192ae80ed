// The browser page by keyboard and screen reader, in Debian's Chromium, headless: axe-core's WCAG
// 2.1 A and AA rules over the page, each menu opened, each dialog and the panel shown; every
// control's name in the accessibility tree against the window's real widgets (printed by
// ledcalc_accessible); the Tab key's order against the window's; every menu item reached by keys
// alone and some triggered; a divider pair chosen by keys, the comparison's rows walked; a focus
// mark on every stop. The states axe-core sees are reached by keys, the comparison through a file
// of the page's own HEX lines.
// LEDCALC_PAGE and LEDCALC_ACCESSIBLE name the page and that tool; by default the web and
// default builds of this checkout.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {axeViolations, chromium, launchChromium} from './chromium.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.env.LEDCALC_PAGE ?? `${root}build/web/ledcalc.html`;
const accessiblePath =
    process.env.LEDCALC_ACCESSIBLE ?? `${root}build/default/tests/gui/ledcalc_accessible`;

let browser;
// The window's names and order by language, from the real widgets.
const windows = {};
let window;
before(async () => {
  for (const [what, path] of [['page', pagePath], ['ledcalc_accessible', accessiblePath],
                              ['chromium', chromium]]) {
    assert.ok(existsSync(path), `${what} not found at ${path}`);
  }
  for (const language of ['ru', 'en']) {
    const run = spawnSync(accessiblePath, [], {
      encoding: 'utf8', env: {...process.env, LEDCALC_LANGUAGE: language}});
    assert.equal(run.status, 0, run.stderr);
    windows[language] = JSON.parse(run.stdout);
  }
  window = windows.ru;
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

// A fresh tab with no kept state; the clipboard recorded, and no save picker (as in Firefox), so
// that "как…" asks for the name in the page's own dialog.
// language: the one the page starts in, as the browser's preferred languages name it.
async function openPage(language = 'ru') {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.evaluateOnNewDocument((tags) => {
    Object.defineProperty(navigator, 'languages', {get: () => tags, configurable: true});
  }, language === 'ru' ? ['ru-RU', 'ru'] : ['en-US', 'en']);
  await page.evaluateOnNewDocument(() => {
    localStorage.clear();
    window.showSaveFilePicker = undefined;
    window.copied = [];
    Object.defineProperty(navigator, 'clipboard', {
      value: {writeText: async (text) => window.copied.push(text)},
    });
  });
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
  await page.evaluate(() => document.activeElement?.blur());
  return {page, errors};
}

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const openMenus = (page) => page.evaluate(() =>
  Array.from(document.querySelectorAll('.menuItems'), (el) => (el.hidden ? '' : el.id))
      .filter((id) => id));

const wcag = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const violations = (page) => axeViolations(page, wcag);

// Each state the page can be seen in, reached by keys alone; "Alt" and a code press Alt with it.
const states = [
  {name: 'the page as it opens', keys: []},
  {name: 'Файл opened', keys: [['Alt', 'KeyA']], en: [['Alt', 'KeyF']]},
  {name: 'Правка opened', keys: [['Alt', 'KeyG']], en: [['Alt', 'KeyE']]},
  {name: 'Вид opened', keys: [['Alt', 'KeyD']], en: [['Alt', 'KeyV']]},
  {name: 'Справка opened', keys: [['Alt', 'KeyC']], en: [['Alt', 'KeyH']]},
  {name: 'the tolerance panel shown', keys: [['Alt', 'KeyD'], ['KeyL']],
   en: [['Alt', 'KeyV'], ['KeyT']]},
  {name: 'О программе', keys: [['Alt', 'KeyC'], ['KeyJ']], en: [['Alt', 'KeyH'], ['KeyA']],
   open: '#box'},
  {name: 'Заполнить пороги', keys: [['Alt', 'KeyG'], ['KeyP']], en: [['Alt', 'KeyE'], ['KeyF']],
   open: '#fillDialog'},
  {name: 'Подобрать делитель', keys: [['Alt', 'KeyG'], ['KeyL']],
   en: [['Alt', 'KeyE'], ['KeyD']], open: '#dividerDialog'},
  {name: 'Руководство', keys: [['F1']], open: '#guideDialog'},
  {name: 'the name to save under', keys: [['Alt', 'KeyA'], ['KeyR']],
   en: [['Alt', 'KeyF'], ['KeyA']], open: '#nameDialog'},
  // A threshold above what the ADC reaches: a save button asks first.
  {name: 'the question before saving with a warning',
   keys: [['Tab'], ['Digit9'], ['Digit9'], ...Array(19).fill(['Tab']), ['Enter']], open: '#ask'},
  // The six HEX lines the page copies, read back through "Открыть из файла прошивки…".
  {name: 'the comparison before an import', keys: [['Control', 'Shift', 'KeyC']],
   then: async (page, language) => {
     const importKeys = {ru: [['Alt', 'KeyA'], ['KeyA']], en: [['Alt', 'KeyF'], ['KeyI']]};
     const dir = mkdtempSync(join(tmpdir(), 'ledcalc-access-'));
     const file = join(dir, 'eeprom.txt');
     writeFileSync(file, await page.evaluate(() => window.copied[0]));
     const [chooser] = await Promise.all([page.waitForFileChooser(),
                                          press(page, importKeys[language])]);
     await chooser.accept([file]);
     await page.waitForSelector('#compareDialog[open]');
     rmSync(dir, {recursive: true, force: true});
   },
   open: '#compareDialog'},
];

async function press(page, keys) {
  for (const combo of keys) {
    for (const k of combo.slice(0, -1)) await page.keyboard.down(k);
    await page.keyboard.press(combo.at(-1));
    for (const k of combo.slice(0, -1).reverse()) await page.keyboard.up(k);
  }
}

test('no WCAG 2.1 A or AA rule of axe-core is broken, in Russian and English', async (t) => {
  for (const language of ['ru', 'en']) for (const s of states) {
    await t.test(`${language}: ${s.name}`, async () => {
      const {page, errors} = await openPage(language);
      await press(page, language === 'en' && s.en ? s.en : s.keys);
      if (s.then) await s.then(page, language);
      if (s.open) await page.waitForSelector(`${s.open}[open]`);
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// What the accessibility tree gives each control: the window's name, and a result read but
// never a stop of Tab.
test('every control is named as the window names it, in Russian and English', async (t) => {
  for (const language of ['ru', 'en']) await t.test(language, async () => {
  const window = windows[language];
  const {page, errors} = await openPage(language);
  assert.ok(window.controls.length >= 40);
  for (const c of window.controls) {
    const el = await page.$(`#${c.name}`);
    assert.ok(el, c.name);
    const node = await page.accessibility.snapshot({root: el, interestingOnly: false});
    assert.ok(node, c.name);
    assert.notEqual(c.accessibleName, '', c.name);
    assert.equal(node.name, c.accessibleName, c.name);
    assert.equal(Boolean(node.readonly), c.readOnly, c.name);
    const stop = await el.evaluate((e) => e.tabIndex >= 0);
    assert.equal(stop, window.tabOrder.includes(c.name), c.name);
  }
  assert.deepEqual(errors, []);
  await page.close();
  });
});

test('Tab walks the window\'s stops in the window\'s order, each with a focus mark', async () => {
  const {page, errors} = await openPage();
  assert.equal(window.tabOrder.length, 20);
  const walked = [];
  for (let i = 0; i < window.tabOrder.length; ++i) {
    await page.keyboard.press('Tab');
    walked.push(await page.evaluate(() => {
      const el = document.activeElement;
      const style = getComputedStyle(el);
      const marked = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
      return marked ? el.id : `${el.id} (no focus mark)`;
    }));
  }
  assert.deepEqual(walked, window.tabOrder);
  await press(page, [['Shift', 'Tab']]);
  assert.equal(await focused(page), window.tabOrder.at(-2));
  assert.deepEqual(errors, []);
  await page.close();
});

// F10 and Alt with a letter open a menu, ← and → go round the menus, ↑ and ↓ round the items,
// Escape closes back onto the title, Tab closes and gives the keyboard back where it was.
test('the menus are walked by keys alone', async (t) => {
  const {page, errors} = await openPage();
  const titles = await page.evaluate(() =>
    Array.from(document.querySelectorAll('#menubar [aria-haspopup]'), (el) => el.id));
  const itemsOf = (title) => page.evaluate((id) => Array.from(
      document.querySelectorAll(`#${id}Items button:enabled`), (el) => el.id), title);

  await t.test('F10 opens the first menu at its first item; → and ← go round', async () => {
    await page.keyboard.press('F10');
    assert.deepEqual(await openMenus(page), [`${titles[0]}Items`]);
    assert.equal(await page.$eval(`#${titles[0]}`, (el) => el.getAttribute('aria-expanded')),
                 'true');
    for (const title of [...titles.slice(1), titles[0]]) {
      await page.keyboard.press('ArrowRight');
      assert.deepEqual(await openMenus(page), [`${title}Items`]);
      assert.equal(await focused(page), (await itemsOf(title))[0]);
    }
    await page.keyboard.press('ArrowLeft');
    assert.deepEqual(await openMenus(page), [`${titles.at(-1)}Items`]);
    await page.keyboard.press('Escape');
    assert.deepEqual(await openMenus(page), []);
    assert.equal(await focused(page), titles.at(-1));
    assert.equal(await page.$eval(`#${titles.at(-1)}`, (el) => el.getAttribute('aria-expanded')),
                 'false');
  });

  await t.test('↓ reaches every item that can be chosen, in order, and comes round', async () => {
    for (const title of titles) {
      await page.focus(`#${title}`);
      await page.keyboard.press('ArrowDown');
      const items = await itemsOf(title);
      const reached = [];
      for (let i = 0; i <= items.length; ++i) {
        reached.push(await focused(page));
        await page.keyboard.press('ArrowDown');
      }
      assert.deepEqual(reached, [...items, items[0]], title);
      await page.keyboard.press('ArrowUp');
      assert.equal(await focused(page), items[0], title);
      await page.keyboard.press('Escape');
    }
  });

  await t.test('Tab closes the menu and gives the keyboard back to the field', async () => {
    await page.focus('#vrefField');
    await press(page, [['Alt', 'KeyG']]);
    assert.deepEqual(await openMenus(page), ['editItems']);
    await page.keyboard.press('Tab');
    assert.deepEqual(await openMenus(page), []);
    assert.equal(await focused(page), 'vrefField');
  });
  assert.deepEqual(errors, []);
  await page.close();
});

// Items triggered by Enter on the item the arrows reached, one that shows something per menu.
test('menu items are triggered by keys alone', async (t) => {
  const cases = [
    {name: 'Файл → Сохранить конфигурацию как… asks for the name', menu: 0, item: 'saveConfig',
     shows: (d) => d.dialog === 'nameDialog'},
    {name: 'Правка → Копировать HEX код copies the six lines', menu: 1, item: 'copyHex',
     shows: (d) => d.copied === 1},
    {name: 'Вид → Допуски и предупреждения shows the panel', menu: 2, item: 'showPanel',
     shows: (d) => d.panel},
    {name: 'Справка → О программе shows the box', menu: 3, item: 'about',
     shows: (d) => d.dialog === 'box'},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await page.keyboard.press('F10');
      for (let i = 0; i < c.menu; ++i) await page.keyboard.press('ArrowRight');
      for (let i = 0; i < 30 && await focused(page) !== c.item; ++i) {
        await page.keyboard.press('ArrowDown');
      }
      assert.equal(await focused(page), c.item);
      await page.keyboard.press('Enter');
      const done = await page.evaluate(() => ({
        dialog: document.querySelector('dialog[open]')?.id ?? '',
        copied: window.copied.length,
        panel: !document.getElementById('panel').hidden,
        open: Array.from(document.querySelectorAll('.menuItems')).some((el) => !el.hidden),
      }));
      assert.ok(c.shows(done), JSON.stringify(done));
      assert.equal(done.open, false);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// In "Подобрать делитель" the pairs are walked with the arrows and the one chosen applied with
// Enter; Tab stays inside the dialog; it closes and the keyboard goes back where it was.
test('a divider pair is chosen by keys', async () => {
  const {page, errors} = await openPage();
  await page.focus('#uinField3');
  await press(page, [['Alt', 'KeyG'], ['KeyL']]);
  await page.waitForSelector('#dividerDialog[open]');
  for (let i = 0; i < 12 && await focused(page) !== 'dividerPairs'; ++i) {
    await page.keyboard.press('Tab');
  }
  assert.equal(await focused(page), 'dividerPairs');
  const pairs = await page.evaluate(() => Array.from(
      document.querySelectorAll('#dividerPairs tbody tr'), (tr) => tr.cells[0].textContent + ' ' +
      tr.cells[1].textContent));
  assert.ok(pairs.length >= 3);
  const chosen = () => page.evaluate(() => {
    const t = document.getElementById('dividerPairs');
    return [t.getAttribute('aria-activedescendant'),
            t.querySelector('tr[aria-selected="true"]')?.id];
  });
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.deepEqual(await chosen(), ['dividerPair3', 'dividerPair3']);
  // Tab goes round inside the dialog, both ways, back to the pairs.
  const inside = () => page.evaluate(() =>
    document.getElementById('dividerDialog').contains(document.activeElement));
  const ring = [];
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Tab');
    assert.ok(await inside());
    ring.push(await focused(page));
    if (ring.at(-1) === 'dividerPairs') break;
  }
  assert.equal(ring.at(-1), 'dividerPairs', ring.join(' '));
  for (let i = 0; i < ring.length; ++i) await press(page, [['Shift', 'Tab']]);
  assert.equal(await focused(page), 'dividerPairs');
  assert.ok(await inside());
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#dividerDialog', (el) => el.open), false);
  const [ru, rl] = pairs[2].split(' ').map(Number);
  const fields = await page.evaluate(() => ['rUpperField', 'rLowerField'].map(
      (id) => Number(document.getElementById(id).value)));
  assert.deepEqual(fields, [ru, rl]);
  assert.equal(await focused(page), 'uinField3');
  assert.deepEqual(errors, []);
  await page.close();
});

// The comparison before an import: its rows walked with the arrows, each the one a screen reader
// is on; Enter alone applies nothing (as in the window), the button does.
test('the comparison\'s rows are walked by keys', async () => {
  const {page, errors} = await openPage();
  const comparison = states.find((s) => s.open === '#compareDialog');
  await press(page, comparison.keys);
  await comparison.then(page, 'ru');
  for (let i = 0; i < 6 && await focused(page) !== 'compareTable'; ++i) {
    await press(page, [['Shift', 'Tab']]);
  }
  assert.equal(await focused(page), 'compareTable');
  const current = () => page.evaluate(() => {
    const t = document.getElementById('compareTable');
    return [t.getAttribute('aria-activedescendant'),
            t.querySelector('tr[aria-selected="true"]')?.id, t.tBodies[0].rows.length];
  });
  assert.equal((await current())[0], 'compareRow1');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.deepEqual((await current()).slice(0, 2), ['compareRow3', 'compareRow3']);
  await page.keyboard.press('End');
  const rows = (await current())[2];
  assert.deepEqual((await current()).slice(0, 2), [`compareRow${rows}`, `compareRow${rows}`]);
  await page.keyboard.press('ArrowDown');
  assert.equal((await current())[0], `compareRow${rows}`, 'the last row stays');
  await page.keyboard.press('Home');
  assert.equal((await current())[0], 'compareRow1');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#compareDialog', (d) => d.open), true);
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'compareOk');
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.$eval('#compareDialog', (d) => [d.open, d.returnValue]),
                   [false, 'ok']);
  assert.deepEqual(errors, []);
  await page.close();
});
