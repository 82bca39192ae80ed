// Not a test: opens the page in headless Chromium and writes its client area to a PNG, and the
// client area with the tolerance panel beside it to a second PNG (OUT-panel.png), for a developer
// to look at; the table shown before a firmware file is read back goes to OUT-import.png, and
// again on a phone's screen to OUT-import-narrow.png, the bar with "Файл" open to OUT-menu.png,
// and the whole page in the phone's layout, top to bottom, to OUT-400.png and OUT-360.png (with
// the panel: OUT-400-panel.png, OUT-360-panel.png), the guide opened by F1 on the Vref field to
// OUT-guide.png.
// When the default build has ledcalc_screenshot (or LEDCALC_SCREENSHOT names it), a third PNG
// (OUT-side.png) shows the page's client area beside the window's.
//   [LEDCALC_LANGUAGE=en] node web/test/screenshot.mjs [PAGE] [OUT.png]
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pagePath = process.argv[2] ?? `${root}build/web/ledcalc.html`;
const out = process.argv[3] ?? `${root}build/web/ledcalc.png`;
const panelOut = out.replace(/(\.png)?$/, '-panel.png');
const windowOut = out.replace(/(\.png)?$/, '-window.png');
const sideOut = out.replace(/(\.png)?$/, '-side.png');
const importOut = out.replace(/(\.png)?$/, '-import.png');
const narrowOut = out.replace(/(\.png)?$/, '-import-narrow.png');
const menuOut = out.replace(/(\.png)?$/, '-menu.png');
const guideOut = out.replace(/(\.png)?$/, '-guide.png');
// A saved EEPROM text with two thresholds, the filter and the peak time changed.
const importText = [
  'Замените эти строки в файле прошивки Kestrano',
  ':1042000000002E0000005D00020065000000BA0002',
  ':104210000000E8000100170003009800010074008E',
  ':1042200001008B000100A2000100B9000100D100D3',
  ':10423000000000000000000004000A00FF00FF0072',
  ':00000001FF',
  '',
].join('\r\n');
const windowTool =
    process.env.LEDCALC_SCREENSHOT ?? `${root}build/default/tests/gui/ledcalc_screenshot`;

const browser = await puppeteer.launch({
  executablePath: process.env.LEDCALC_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  // Russian, as a first visit from a Russian browser, or English with LEDCALC_LANGUAGE=en (the
  // window's tool reads the same variable).
  const languages = process.env.LEDCALC_LANGUAGE === 'en' ? ['en'] : ['ru'];
  await page.evaluateOnNewDocument((tags) => {
    Object.defineProperty(navigator, 'languages', {get: () => tags});
  }, languages);
  await page.setViewport({width: 1000, height: 760});
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
  await (await page.$('#client')).screenshot({path: out});
  console.log(out);
  if (existsSync(windowTool) && spawnSync(windowTool, [windowOut]).status === 0) {
    const side = await browser.newPage();
    await side.setViewport({width: 1200, height: 760});
    const img = (file) => `data:image/png;base64,${readFileSync(file).toString('base64')}`;
    await side.setContent(`<body style="margin:0;display:flex;gap:10px;background:#888">
      <img id="page" src="${img(out)}"><img id="window" src="${img(windowOut)}"></body>`);
    await side.screenshot({path: sideOut, clip: {x: 0, y: 0, width: 1188, height: 711}});
    await side.close();
    console.log(sideOut);
  }
  // The bar with "Файл" open over the top of the client area.
  await page.click('#file');
  await page.screenshot({path: menuOut, clip: {x: 0, y: 0, width: 589, height: 160}});
  console.log(menuOut);
  await page.click('#file');
  // The guide, opened by F1 on the Vref field.
  await page.focus('#vrefField');
  await page.keyboard.press('F1');
  await page.waitForSelector('#guideDialog[open]');
  await page.screenshot({path: guideOut});
  console.log(guideOut);
  await page.keyboard.press('Escape');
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

  // A menu's item as a user reaches it; on a phone's screen through the menu button.
  const menuItem = async (title, item) => {
    if (await page.$eval(`#${title}`, (el) => !el.checkVisibility())) {
      await page.click('#menuButton');
    }
    await page.click(`#${title}`);
    await page.click(`#${item}`);
  };
  const openFromFile = () => menuItem('file', 'importFirmware');
  const dir = mkdtempSync(join(tmpdir(), 'ledcalc-shot-'));
  writeFileSync(join(dir, 'Config_EEPROM_Kestrano.txt'), importText);
  for (const [width, file] of [[1000, importOut], [420, narrowOut]]) {
    await page.setViewport({width, height: 760});
    const [chooser] = await Promise.all([page.waitForFileChooser(), openFromFile()]);
    await chooser.accept([join(dir, 'Config_EEPROM_Kestrano.txt')]);
    await page.waitForSelector('#compareDialog[open]');
    await page.screenshot({path: file});
    console.log(file);
    await page.keyboard.press('Escape');
  }
  rmSync(dir, {recursive: true, force: true});

  for (const [width, height] of [[400, 800], [360, 740]]) {
    // A phone's screen with touch, which reloads the page.
    await page.setViewport({width, height, isMobile: true, hasTouch: true});
    await page.waitForSelector('html[data-ready="1"]', {timeout: 30000});
    for (const shown of [false, true]) {
      if (shown !== await page.evaluate(() => !document.getElementById('panel').hidden)) {
        await menuItem('view', 'showPanel');
      }
      const file = out.replace(/(\.png)?$/, `-${width}${shown ? '-panel' : ''}.png`);
      await page.screenshot({path: file, fullPage: true});
      console.log(file);
    }
  }
  await page.evaluate(() => localStorage.removeItem('ledcalc.panel.v1'));
} finally {
  await browser.close();
}
