// The page in Debian's Firefox ESR, headless, driven over WebDriver BiDi: the paths a user takes
// that do not need Chromium's own protocol (downloads and clipboard stay in page.test.mjs). The
// same edits typed key by key, the start-up, a box, an address fragment and the kept state give
// what ledcalc-cli gives. LEDCALC_PAGE, LEDCALC_CLI and LEDCALC_FIREFOX name the three programs.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.env.LEDCALC_PAGE ?? `${root}build/web/ledcalc.html`;
const cliPath = process.env.LEDCALC_CLI ?? `${root}build/default/src/cli/ledcalc-cli`;
const firefox = process.env.LEDCALC_FIREFOX ?? '/usr/bin/firefox-esr';

let browser;

before(async () => {
  for (const [what, path] of [['page', pagePath], ['ledcalc-cli', cliPath], ['firefox', firefox]]) {
    assert.ok(existsSync(path), `${what} not found at ${path}`);
  }
  // The page reads Russian, as the companion does in the tests' locale, whatever Firefox would ask.
  browser = await puppeteer.launch({browser: 'firefox', executablePath: firefox, headless: true,
                                    extraPrefsFirefox: {'intl.accept_languages': 'ru-RU, ru'}});
});

after(async () => {
  await browser?.close();
});

// Every page of the profile shares one kept state: a test starts from none unless it keeps it. The
// page is reloaded once the state is gone, so that it holds no edits of an earlier test that a
// link would replace (it would ask first).
async function openPage(hash = '', {keepState = false} = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const ready = () => page.waitForSelector('html[data-ready="1"]', {timeout: 60000});
  await page.goto(pathToFileURL(pagePath).href + (keepState ? hash : ''));
  await ready();
  if (!keepState) {
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await ready();
    await page.goto(pathToFileURL(pagePath).href + hash);
    await page.reload();
    await ready();
  }
  return {page, errors};
}

const range = (prefix) => Array.from({length: 12}, (_, i) => `${prefix}${i + 1}`);
const outputs = (page) => page.evaluate((names) => names.map((n) => document.getElementById(n).value),
                                        [...range('codeField'), ...range('uadcField'), 'dumpLineField']);

function cli(args) {
  const run = spawnSync(cliPath, [...args, '--print', 'codes', '--print', 'uadc', '--print', 'dump'],
                        {encoding: 'utf8'});
  assert.ok(run.status === 0 || run.status === 1, `ledcalc-cli ${args.join(' ')}: ${run.stderr}`);
  return {lines: run.stdout.split('\n').slice(0, 25),
          boxes: run.stderr.split('\n').filter((l) => l.startsWith('String-Debug: '))};
}

async function typeInto(page, field, keys) {
  await page.$eval(`#${field}`, (el) => {
    el.focus();
    el.select();
  });
  await page.keyboard.type(keys, {delay: 5});
}

// Every box in turn, closed with its button, as the companion writes them.
async function closeBoxes(page) {
  const seen = [];
  for (;;) {
    const box = await page.evaluate(() => {
      const d = document.getElementById('box');
      return d.open ? [d.querySelector('.caption').textContent, d.querySelector('.text').textContent]
                    : null;
    });
    if (!box) return seen;
    seen.push(`${box[0]}: ${box[1].replace(/\r?\n/g, ' ')}`);
    await page.click('#box button');
    await page.evaluate(() => new Promise((r) => setTimeout(r, 10)));
  }
}

test('the start-up calculation matches ledcalc-cli', async () => {
  const {page, errors} = await openPage();
  assert.deepEqual(await outputs(page), cli([]).lines);
  assert.deepEqual(errors, []);
  await page.close();
});

test('edits typed key by key give what ledcalc-cli gives, boxes included', async (t) => {
  const cases = [
    {name: 'threshold', field: 'uinField1', keys: '0.7', args: ['--threshold', '1=0.7']},
    {name: 'reference voltage', field: 'vrefField', keys: '4.5', args: ['--vref', '4.5']},
    {name: 'exponent', field: 'rLowerField', keys: '1e1', args: ['--r-lower', '1e1']},
    {name: 'lower resistor zero', field: 'rLowerField', keys: '0', args: ['--r-lower', '0']},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const {page, errors} = await openPage();
      await typeInto(page, c.field, c.keys);
      const want = cli(c.args);
      assert.deepEqual(await closeBoxes(page), want.boxes);
      assert.equal(await page.$eval(`#${c.field}`, (el) => el.value), c.keys);
      assert.deepEqual(await outputs(page), want.lines);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

test('a link applies its configuration, and the state comes back on the next visit', async () => {
  const args = ['--threshold', '1=0.7', '--filter', '3'];
  const {page, errors} = await openPage('#uinField1=0.7&filterCombo=3');
  assert.deepEqual(await outputs(page), cli(args).lines);
  assert.equal(await page.$eval('#filterCombo', (el) => el.selectedIndex), 3);
  await page.waitForFunction(() => localStorage.getItem('ledcalc.state.v1') !== null);
  const next = await openPage('', {keepState: true});
  assert.deepEqual(await outputs(next.page), cli(args).lines);
  assert.deepEqual([...errors, ...next.errors], []);
  await page.close();
  await next.page.close();
});
