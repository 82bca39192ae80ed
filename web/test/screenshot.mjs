// Not a test: opens the page in headless Chromium and writes its client area to a PNG, and the
// client area with the tolerance panel beside it to a second PNG (OUT-panel.png), for a developer
// to look at.   node web/test/screenshot.mjs [PAGE] [OUT.png]
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.argv[2] ?? `${root}build/web/ledcalc.html`;
const out = process.argv[3] ?? `${root}build/web/ledcalc.png`;
const panelOut = out.replace(/(\.png)?$/, '-panel.png');

const browser = await puppeteer.launch({
  executablePath: process.env.LEDCALC_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 760});
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
  await (await page.$('#client')).screenshot({path: out});
  console.log(out);
  // Through the menu, as a user shows it; two LEDs on one code show a warning and marked rows.
  await page.click('#view');
  await page.click('#showPanel');
  await page.$eval('#uinField2', (el) => {
    el.value = '0.5';
    el.dispatchEvent(new Event('input'));
  });
  await page.waitForFunction(() => document.querySelector('#bandsTable tr.marked'));
  await (await page.$('#frame')).screenshot({path: panelOut});
  console.log(panelOut);
  await page.evaluate(() => localStorage.removeItem('ledcalc.panel.v1'));
} finally {
  await browser.close();
}
