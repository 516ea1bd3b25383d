// Plays the browser page in Chromium: every word found by dragging, a
// wrong drag, a word by keyboard alone, "Show answers", the chooser of a
// set, the printed page, the page without scripts.  The pages and where
// their words lie come from browser_pages.
//   node play.mjs BROWSER_PAGES FOLDER
// Exit 77 (skipped) when Chromium or playwright-core is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const SKIPPED = 77;
const [generator, folder] = process.argv.slice(2);
function skip(why) {
  console.log('skipped: ' + why);
  process.exit(SKIPPED);
}

const browserPath = ['/usr/bin/chromium', ...(process.env.PATH || '').split(':').map(d => path.join(d, 'chromium'))]
  .find(p => fs.existsSync(p));
if (!browserPath) skip('chromium is not installed (scripts/install-deps test)');
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed (scripts/install-deps test runs npm ci in tests/browser)');
}

fs.mkdirSync(folder, { recursive: true });
execFileSync(generator, [folder], { stdio: 'inherit' });
const pages = JSON.parse(fs.readFileSync(path.join(folder, 'pages.json'), 'utf8'));
const pageInfo = file => pages.find(p => p.file === file);

// ------------------------------------------------------------ checking
let passed = 0, failed = 0;
const problems = [];
function check(ok, what) {
  if (!ok) problems.push(what);
}
async function test(name, body) {
  problems.length = 0;
  try {
    await body();
  } catch (e) {
    problems.push(String(e && e.stack || e));
  }
  if (problems.length) {
    failed += 1;
    console.log('FAIL ' + name + '\n  ' + problems.join('\n  '));
  } else {
    passed += 1;
    console.log('ok   ' + name);
  }
}

// ------------------------------------------------------------ the browser
const browser = await chromium.launch({ executablePath: browserPath });

// A page from its file, with every other request refused and noted; the
// page's own errors are problems too.
async function open(file, { javaScript = true, viewport = { width: 1280, height: 900 } } = {}) {
  const context = await browser.newContext({ javaScriptEnabled: javaScript, viewport });
  const url = pathToFileURL(path.join(folder, file)).href;
  const refused = [];
  await context.route('**/*', route => (route.request().url() === url ? route.continue() : (refused.push(route.request().url()), route.abort())));
  const page = await context.newPage();
  const requested = [];
  page.on('request', r => requested.push(r.url()));
  page.on('pageerror', e => problems.push(file + ': script error ' + e.message));
  page.on('console', m => m.type() === 'error' && problems.push(file + ': console ' + m.text()));
  await page.goto(url);
  return {
    page,
    async close() {
      check(refused.length === 0, file + ': requests beyond the file: ' + refused.join(' '));
      check(requested.every(u => u === url), file + ': requested ' + requested.join(' '));
      await context.close();
    },
  };
}

const sameCell = (a, b) => a[0] === b[0] && a[1] === b[1];
const OPPOSITE = { 1: 4, 2: 8, 4: 1, 8: 2, 16: 128, 32: 64, 64: 32, 128: 16 };
const BITS = { '0,1': 1, '1,0': 2, '0,-1': 4, '-1,0': 8, '-1,1': 16, '1,1': 32, '-1,-1': 64, '1,-1': 128 };
function bitOf([from, to]) {
  const n = Math.max(Math.abs(to[0] - from[0]), Math.abs(to[1] - from[1]));
  return BITS[(to[0] - from[0]) / n + ',' + (to[1] - from[1]) / n];
}
const mayRunBack = w => (w.dirs & OPPOSITE[bitOf(w.at)]) !== 0;

async function centre(page, id, [r, c]) {
  const box = await page.locator(`#${id} .grid tr:nth-child(${r + 1}) > td:nth-child(${c + 1})`).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}
async function drag(page, id, from, to) {
  await page.locator(`#${id} .frame`).scrollIntoViewIfNeeded();
  const a = await centre(page, id, from), b = await centre(page, id, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 3 });
  await page.mouse.move(b.x, b.y, { steps: 3 });
  await page.mouse.up();
}
async function click(page, id, at) {
  await page.locator(`#${id} .frame`).scrollIntoViewIfNeeded();
  const a = await centre(page, id, at);
  await page.mouse.click(a.x, a.y);
}
// What the page shows of one puzzle: the list's marks, the progress, the
// grid's marks (cell ends, from the drawing's coordinates).
const state = (page, id) => page.evaluate(id => {
  const s = document.getElementById(id);
  const ends = g => { const l = g.querySelector('line'); return [[+l.getAttribute('y1') - 0.5, +l.getAttribute('x1') - 0.5], [+l.getAttribute('y2') - 0.5, +l.getAttribute('x2') - 0.5]]; };
  const marks = kind => Array.from(s.querySelectorAll('.marks .mark.' + kind), ends);
  return {
    found: Array.from(s.querySelectorAll('.words li'), li => li.classList.contains('found')),
    shown: Array.from(s.querySelectorAll('.words li'), li => li.classList.contains('shown')),
    progress: s.querySelector('.progress').textContent,
    status: s.querySelector('.status').textContent,
    foundMarks: marks('found'), shownMarks: marks('shown'), wrongMarks: marks('wrong'),
  };
}, id);
const sameEnds = (m, at) => (sameCell(m[0], at[0]) && sameCell(m[1], at[1])) || (sameCell(m[0], at[1]) && sameCell(m[1], at[0]));

function pdfText(file) {
  return { pages: Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]),
           text: execFileSync('pdftotext', ['-enc', 'UTF-8', file, '-'], { encoding: 'utf8' }) };
}
async function checkPrint(page, file, words, howManyPages = 1) {
  const out = path.join(folder, file.replace(/\.html$/, '') + '.pdf');
  await page.pdf({ path: out });
  const { pages: n, text } = pdfText(out);
  check(n === howManyPages, `${out}: ${n} pages, not ${howManyPages}`);
  for (const w of words) check(text.includes(w), `${out}: no word ${w}`);
  check(!text.includes('Show answers') && !text.includes('Timer'), `${out}: controls printed`);
  check(text.includes('Café puzzles'), `${out}: no title`);
}

// ------------------------------------------------------------ the tests
await test('every word found by dragging, backwards where the word may run both ways', async () => {
  for (const file of ['eight.html', 'field.html', 'accents.html']) {
    const { page, close } = await open(file);
    const { id, words } = pageInfo(file).puzzles[0];
    let backwards = 0;
    for (const [k, w] of words.entries()) {
      const back = mayRunBack(w) && k % 2 === 1;
      backwards += back;
      await drag(page, id, back ? w.at[1] : w.at[0], back ? w.at[0] : w.at[1]);
      const s = await state(page, id);
      check(s.found[k], `${file}: ${w.text} not marked found`);
      check(s.found.filter(Boolean).length === k + 1, `${file}: after ${w.text}: ${s.found.filter(Boolean).length} found`);
      check(s.status.startsWith('Found ' + w.text), `${file}: status "${s.status}"`);
    }
    const s = await state(page, id);
    check(s.progress === `All ${words.length} words found!`, `${file}: progress "${s.progress}"`);
    check(words.every(w => s.foundMarks.some(m => sameEnds(m, w.at))), `${file}: a word's mark is not where it lies`);
    check(backwards > 0 || file === 'accents.html', `${file}: no word was dragged backwards`);
    const label = await page.locator(`#${id} .grid tr:nth-child(${words[0].at[0][0] + 1}) > td:nth-child(${words[0].at[0][1] + 1})`).getAttribute('aria-label');
    check(/^row \d+, column \d+, letter .+, in a marked word$/.test(label), `${file}: cell label "${label}"`);
    await close();
  }
});

await test('wrong drags mark nothing; two clicks and any reading of a two-letter word count', async () => {
  const file = 'eight.html';
  const { page, close } = await open(file);
  const { id, words } = pageInfo(file).puzzles[0];
  const oneWay = words.find(w => !mayRunBack(w));
  const long = words.find(w => w.text.length > 4);
  const knight = [long.at[0], [long.at[0][0] + 1 < 13 ? long.at[0][0] + 1 : long.at[0][0] - 1, long.at[0][1] + 2 < 11 ? long.at[0][1] + 2 : long.at[0][1] - 2]];
  const halfWord = [long.at[0], [(long.at[0][0] + long.at[1][0]) / 2 | 0, (long.at[0][1] + long.at[1][1]) / 2 | 0]];
  for (const [what, [from, to]] of [['backwards over ' + oneWay.text, [oneWay.at[1], oneWay.at[0]]], ['off any line', knight], ['part of ' + long.text, halfWord]]) {
    if (sameCell(from, to)) continue;
    await drag(page, id, from, to);
    const s = await state(page, id);
    check(s.found.every(f => !f) && s.foundMarks.length === 0, `${what}: marked a word`);
    check(s.wrongMarks.length === 1 && /not a word/.test(s.status), `${what}: not shown as wrong ("${s.status}")`);
    await page.waitForTimeout(800);
    check((await state(page, id)).wrongMarks.length === 0, `${what}: the wrong selection stays`);
  }
  const two = words.find(w => w.text.length === 2);
  check(two.others.length > 0, 'the two-letter word reads only once');
  await drag(page, id, two.others[0][0], two.others[0][1]);
  let s = await state(page, id);
  check(s.found[words.indexOf(two)], `a second reading of ${two.text} is not taken`);
  await drag(page, id, two.at[0], two.at[1]);
  s = await state(page, id);
  check(/marked already/.test(s.status) && s.foundMarks.length === 1, `${two.text} taken twice ("${s.status}")`);
  await click(page, id, long.at[0]);
  await click(page, id, long.at[1]);
  s = await state(page, id);
  check(s.found[words.indexOf(long)], `two clicks did not find ${long.text}`);
  check(s.progress === `2 of ${words.length} found`, `progress "${s.progress}"`);
  await close();
});

await test('a word found by keyboard alone', async () => {
  const file = 'eight.html';
  const { page, close } = await open(file);
  const { id, words } = pageInfo(file).puzzles[0];
  let tabs = 0;
  while (tabs < 20 && !(await page.evaluate(() => document.activeElement.getAttribute('role') === 'gridcell'))) {
    await page.keyboard.press('Tab');
    tabs += 1;
  }
  check(tabs < 20, 'Tab never reaches the grid');
  check(await page.locator(`#${id} table[role=grid]`).count() === 1, 'no role=grid');
  const first = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
  check(/^row 1, column 1, letter .$/.test(first), `first cell's label "${first}"`);
  let at = [0, 0];
  const goTo = async to => {
    while (!sameCell(at, to)) {
      const key = to[0] > at[0] ? 'ArrowDown' : to[0] < at[0] ? 'ArrowUp' : to[1] > at[1] ? 'ArrowRight' : 'ArrowLeft';
      await page.keyboard.press(key);
      at = key === 'ArrowDown' ? [at[0] + 1, at[1]] : key === 'ArrowUp' ? [at[0] - 1, at[1]] : key === 'ArrowRight' ? [at[0], at[1] + 1] : [at[0], at[1] - 1];
    }
  };
  const w = words.find(x => bitOf(x.at) >= 16);  // a diagonal one
  await goTo(w.at[0]);
  await page.keyboard.press('Space');
  await goTo(w.at[1]);
  const here = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
  check(here.startsWith(`row ${w.at[1][0] + 1}, column ${w.at[1][1] + 1}, letter `), `the cursor is at "${here}"`);
  await page.keyboard.press('Space');
  const s = await state(page, id);
  check(s.found[words.indexOf(w)] && s.found.filter(Boolean).length === 1, `${w.text} not found by keyboard`);
  check(s.status === `Found ${w.text}. 1 of ${words.length} found`, `status "${s.status}"`);
  await close();
});

await test('"Show answers" marks every word left where it lies', async () => {
  for (const file of ['field.html', 'eight.html']) {
    const { page, close } = await open(file);
    const { id, words } = pageInfo(file).puzzles[0];
    await drag(page, id, words[0].at[0], words[0].at[1]);
    await page.locator(`#${id} button.show`).click();
    const s = await state(page, id);
    check(s.found[0] && s.shown.slice(1).every(Boolean) && !s.shown[0], `${file}: list marks ${JSON.stringify(s.shown)}`);
    check(s.shownMarks.length === words.length - 1, `${file}: ${s.shownMarks.length} answers drawn`);
    for (const w of words.slice(1))
      check(s.shownMarks.some(m => [w.at, ...w.others].some(at => sameEnds(m, at))), `${file}: ${w.text} shown in the wrong place`);
    check(s.progress === `1 of ${words.length} found; the rest are shown`, `${file}: progress "${s.progress}"`);
    await close();
  }
});

await test('a set: the chooser shows one puzzle at a time', async () => {
  const file = 'set.html';
  const { page, close } = await open(file);
  const { puzzles } = pageInfo(file);
  const visible = () => page.evaluate(() => Array.from(document.querySelectorAll('section.puzzle'), s => !s.hidden));
  check(JSON.stringify(await visible()) === '[true,false,false]', 'not only the first puzzle shown at first');
  await page.getByRole('link', { name: 'Puzzle 2' }).click();
  // The page answers the link's hash change after the click has returned;
  // on a loaded machine that comes a moment later.
  const shown = await page
    .waitForFunction(() => Array.from(document.querySelectorAll('section.puzzle'), s => !s.hidden).join() === 'false,true,false',
      null, { timeout: 5000 })
    .then(() => true, () => false);
  check(shown, 'the chooser did not show puzzle 2: ' + JSON.stringify(await visible()));
  const w = puzzles[1].words[0];
  await drag(page, puzzles[1].id, w.at[0], w.at[1]);
  check((await state(page, puzzles[1].id)).found[0], `${w.text} not found in puzzle 2`);
  await checkPrint(page, file, puzzles[1].words.map(x => x.text));
  await close();
});

await test('the printed page: one page holding every word', async () => {
  for (const file of ['eight.html', 'field.html', 'accents.html']) {
    const { page, close } = await open(file);
    await checkPrint(page, file, pageInfo(file).puzzles[0].words.map(w => w.text));
    await close();
  }
});

await test('without scripts the page shows the whole puzzle and prints it', async () => {
  for (const file of ['field.html', 'set.html']) {
    const { page, close } = await open(file, { javaScript: false });
    const { puzzles } = pageInfo(file);
    for (const p of puzzles) {
      const cells = await page.locator(`#${p.id} .grid td`).count();
      check(cells === p.rows * p.cols, `${file} ${p.id}: ${cells} cells`);
    }
    check(!(await page.locator('button.show').first().isVisible()), `${file}: a button that cannot work is shown`);
    const out = path.join(folder, 'nojs-' + file.replace(/\.html$/, '') + '.pdf');
    await page.pdf({ path: out });
    const { pages: n, text } = pdfText(out);
    check(n === puzzles.length, `${out}: ${n} pages for ${puzzles.length} puzzles`);
    for (const p of puzzles) for (const w of p.words) check(text.includes(w.text), `${out}: no word ${w.text}`);
    await close();
  }
});

await test('the grid fits a phone and fills a projector', async () => {
  for (const [file, viewport, fits, least] of [['eight.html', { width: 375, height: 740 }, true, 19],
                                               ['field.html', { width: 1920, height: 1080 }, true, 30],
                                               ['field.html', { width: 375, height: 740 }, false, 19]]) {
    const { page, close } = await open(file, { viewport });
    const m = await page.evaluate(() => {
      const f = document.querySelector('.frame'), td = document.querySelector('.grid td').getBoundingClientRect();
      return { scrolls: f.scrollWidth > f.clientWidth + 1, wide: document.documentElement.scrollWidth > innerWidth + 1, w: td.width, h: td.height };
    });
    const what = `${file} at ${viewport.width}x${viewport.height}`;
    check(!m.wide, `${what}: the page is wider than the screen`);
    check(m.scrolls === !fits, `${what}: the grid ${m.scrolls ? 'scrolls' : 'fits'}`);
    check(m.w >= least && Math.abs(m.w - m.h) < 1, `${what}: cells ${m.w} by ${m.h}`);
    await close();
  }
});

await browser.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
