// Pictures of a page to play as a pupil and a teacher see it: on a phone,
// on a desktop, and printed (print media on a sheet of A4 at 96 dpi).
//   node gallery.mjs PAGE.html FOLDER
// Writes FOLDER/phone.png, desktop.png and print.png, each the whole page.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const VIEWS = [
  { name: 'phone', viewport: { width: 390, height: 844 }, media: 'screen', touch: true },
  { name: 'desktop', viewport: { width: 1280, height: 900 }, media: 'screen', touch: false },
  { name: 'print', viewport: { width: 794, height: 1123 }, media: 'print', touch: false },
];

const [file, folder] = process.argv.slice(2);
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
  await page.emulateMedia({ media: v.media });
  const out = path.join(folder, v.name + '.png');
  await page.screenshot({ path: out, fullPage: true });
  console.log(out);
  await context.close();
}
await browser.close();
