// Pictures of a page to play as a pupil and a teacher see it: on a phone,
// on a desktop, and printed on A4.
//   node gallery.mjs PAGE.html FOLDER [keys]
// Writes FOLDER/phone.png and desktop.png, each the whole page, and
// print-N.png for each printed page (pdftoppm, from poppler-utils); with
// "keys", the answer keys are asked for before printing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const VIEWS = [
  { name: 'phone', viewport: { width: 390, height: 844 }, touch: true },
  { name: 'desktop', viewport: { width: 1280, height: 900 }, touch: false },
];

const [file, folder, keys] = process.argv.slice(2);
if (!file || !folder) {
  console.error('usage: node gallery.mjs PAGE.html FOLDER');
  process.exit(2);
}
fs.mkdirSync(folder, { recursive: true });
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
for (const v of VIEWS) {
  const context = await browser.newContext({ viewport: v.viewport, hasTouch: v.touch, isMobile: v.touch });
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.resolve(file)).href);
  const out = path.join(folder, v.name + '.png');
  await page.screenshot({ path: out, fullPage: true });
  console.log(out);
  await context.close();
}
const page = await browser.newPage();
await page.goto(pathToFileURL(path.resolve(file)).href);
if (keys === 'keys') await page.locator('.keys-on').check();
const pdf = path.join(folder, 'print.pdf');
await page.pdf({ path: pdf, format: 'A4' });
execFileSync('pdftoppm', ['-r', '60', '-png', pdf, path.join(folder, 'print')]);
fs.rmSync(pdf);
console.log(fs.readdirSync(folder).filter(f => f.startsWith('print')).map(f => path.join(folder, f)).join('\n'));
await browser.close();
