// The browser page in Debian's Chromium, headless: controls where the window has them, and edits
// typed key by key ending with the codes, ADC voltages and dump line that ledcalc-cli gives for
// the same edit. LEDCALC_PAGE and LEDCALC_CLI name the page and the companion; by default the
// web and default builds of this checkout.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.env.LEDCALC_PAGE ?? `${root}build/web/ledcalc.html`;
const cliPath = process.env.LEDCALC_CLI ?? `${root}build/default/src/cli/ledcalc-cli`;
const chromium = process.env.LEDCALC_CHROMIUM ?? '/usr/bin/chromium';

let browser;

before(async () => {
  for (const [what, path] of [['page', pagePath], ['ledcalc-cli', cliPath], ['chromium', chromium]]) {
    assert.ok(existsSync(path), `${what} not found at ${path}`);
  }
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
});

after(async () => {
  await browser?.close();
});

async function openPage() {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
  return {page, errors};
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

test('an edit typed key by key gives what ledcalc-cli gives', async (t) => {
  const cases = [
    {name: 'threshold', field: 'uinField1', keys: '0.7', args: ['--threshold', '1=0.7']},
    {name: 'reference voltage', field: 'vrefField', keys: '4.5', args: ['--vref', '4.5']},
    {name: 'upper resistor', field: 'rUpperField', keys: '2.2', args: ['--r-upper', '2.2']},
    {name: 'exponent', field: 'rLowerField', keys: '1e1', args: ['--r-lower', '1e1']},
    {name: 'reference voltage zero', field: 'vrefField', keys: '0', args: ['--vref', '0']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await page.$eval(`#${c.field}`, (el) => {
        el.focus();
        el.select();
      });
      await page.keyboard.type(c.keys, {delay: 5});
      assert.equal(await page.$eval(`#${c.field}`, (el) => el.value), c.keys);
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
