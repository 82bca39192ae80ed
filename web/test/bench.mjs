// The page's figures in headless Chromium: load from disk to first paint and to the finished
// start-up calculation, and one threshold edit (input event to the updated dump line), right
// after the load and in the steady state, as the median of several rounds.
// Usage: node web/test/bench.mjs PAGE.html [ROUNDS [BASE.html]]; a base page (say main's build)
// is measured in the same rounds, each right after PAGE, as its yardstick.
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [pagePath, roundsText = '5', basePath] = process.argv.slice(2);
const rounds = Number(roundsText);
const editsPerRound = 200;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await puppeteer.launch({
  executablePath: process.env.LEDCALC_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--allow-file-access-from-files'],
});
async function measure(path, figures) {
  const page = await browser.newPage();
  // A fresh profile per round would also time the disk cache; a cleared state keeps the defaults.
  await page.evaluateOnNewDocument(() => {
    localStorage.clear();
    new MutationObserver((_, observer) => {
      if (document.documentElement?.dataset.ready === '1') {
        window.__readyAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, {attributes: true, subtree: true});
  });
  await page.goto(pathToFileURL(path).href);
  await page.waitForSelector('html[data-ready="1"]');
  const load = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ??
           performance.getEntriesByName('first-paint')[0]?.startTime,
    ready: window.__readyAt,
  }));
  figures.firstPaint.push(load.paint);
  figures.ready.push(load.ready);
  // The first round of edits runs while the browser still compiles the hot code with its
  // optimizing tier; the second is the steady state, as the window's benchmark measures it.
  const edits = () => page.evaluate((n) => {
    const field = document.getElementById('uinField3');
    const dump = document.getElementById('dumpLineField');
    const texts = ['1.6', '1.5'];
    const before = dump.value;
    const start = performance.now();
    for (let i = 0; i < n; ++i) {
      field.value = texts[i & 1];
      field.dispatchEvent(new Event('input', {bubbles: true}));
    }
    const perEdit = (performance.now() - start) / n;
    if (dump.value === before && n % 2 === 0) return perEdit;  // back at 1.5: the dump moved twice
    throw new Error('the dump line did not follow the edits');
  }, editsPerRound);
  figures.coldEdit.push(await edits() * 1000);
  figures.edit.push(await edits() * 1000);
  await page.close();
}

const figures = (path) => ({path, firstPaint: [], ready: [], coldEdit: [], edit: []});
const pages = [figures(pagePath), ...(basePath ? [figures(basePath)] : [])];
for (let r = 0; r < rounds; ++r) {
  for (const p of pages) await measure(p.path, p);
}
await browser.close();
for (const [i, p] of pages.entries()) {
  const who = i === 0 ? 'page' : `base page (${p.path})`;
  console.log(`${who} first paint from disk: ${median(p.firstPaint).toFixed(1)} ms (median of ${rounds})`);
  console.log(`${who} start-up calculation done: ${median(p.ready).toFixed(1)} ms`);
  console.log(`${who} threshold edit, input event to dump line: ${median(p.edit).toFixed(1)} us ` +
              `(median of ${rounds} rounds of ${editsPerRound} edits, after as many)`);
  console.log(`${who} the first ${editsPerRound} edits after the load: ` +
              `${median(p.coldEdit).toFixed(1)} us`);
}
