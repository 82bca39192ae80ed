// What the browser tests share: the system's headless Chromium, and axe-core's rules run over a
// page. In: the page under test; out: the browser, and the rules the page breaks.
import {createRequire} from 'node:module';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.LEDCALC_CHROMIUM ?? '/usr/bin/chromium';
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

export function launchChromium() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
}

// Every rule of the tags that the page breaks, as "id: targets"; no rule passed would mean that
// nothing was checked, which is said as a violation too.
export async function axeViolations(page, tags) {
  if (!await page.evaluate(() => typeof axe !== 'undefined')) {
    await page.addScriptTag({path: axePath});
  }
  return page.evaluate(async (tags) => {
    const result = await axe.run(document, {runOnly: {type: 'tag', values: tags}});
    if (result.passes.length === 0) return ['no rule was run'];
    return result.violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, tags);
}
