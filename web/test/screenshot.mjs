// Not a test: opens the page in headless Chromium and writes its client area to a PNG for a
// developer to look at.   node web/test/screenshot.mjs [PAGE] [OUT.png]
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.argv[2] ?? `${root}build/web/ledcalc.html`;
const out = process.argv[3] ?? `${root}build/web/ledcalc.png`;

const browser = await puppeteer.launch({
  executablePath: process.env.LEDCALC_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 600, height: 720});
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
  const client = await page.$('#client');
  await client.screenshot({path: out});
  console.log(out);
} finally {
  await browser.close();
}
