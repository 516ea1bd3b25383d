// Plays the browser page in Chromium, on a desktop (1280x900) and on a
// phone (390x844): every word found by dragging and by touch, a wrong
// drag, a word by keyboard alone, secret words and the hidden message,
// "Show answers", the chooser of a set, the printed pages and their keys,
// the page without scripts, and axe-core's accessibility rules.  The pages
// and where their words lie come from browser_pages.
//   node play.mjs BROWSER_PAGES FOLDER
// Exit 77 (skipped) when Chromium or the npm packages are missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { check, chromiumPath, finish, skip, test, watchErrors } from './checking.mjs';

const [generator, folder] = process.argv.slice(2);
const browserPath = chromiumPath(fs, path);
let chromium, AxeBuilder;
try {
  ({ chromium } = await import('playwright-core'));
  ({ default: AxeBuilder } = await import('@axe-core/playwright'));
} catch {
  skip('playwright-core or @axe-core/playwright is not installed (scripts/install-deps test runs npm ci in tests/browser)');
}

fs.mkdirSync(folder, { recursive: true });
execFileSync(generator, [folder], { stdio: 'inherit' });
const pages = JSON.parse(fs.readFileSync(path.join(folder, 'pages.json'), 'utf8'));
const pageInfo = file => pages.find(p => p.file === file);
const listedOf = puzzle => puzzle.words.filter(w => !w.secret);

// ------------------------------------------------------------ the browser
const browser = await chromium.launch({ executablePath: browserPath });
const DESKTOP = { width: 1280, height: 900 };
const PHONE = { width: 390, height: 844 };

// A page from its file, with every other request refused and noted; the
// page's own errors are problems too.  A phone has touch.
async function open(file, { javaScript = true, viewport = DESKTOP } = {}) {
  const phone = viewport.width < 500;
  const context = await browser.newContext({ javaScriptEnabled: javaScript, viewport, hasTouch: phone, isMobile: phone });
  const url = pathToFileURL(path.join(folder, file)).href;
  const refused = [];
  await context.route('**/*', route => (route.request().url() === url ? route.continue() : (refused.push(route.request().url()), route.abort())));
  const page = await context.newPage();
  const requested = [];
  page.on('request', r => requested.push(r.url()));
  watchErrors(page, file);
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

const cellOf = (page, id, [r, c]) => page.locator(`#${id} .grid tr:nth-child(${r + 1}) > td:nth-child(${c + 1})`);
async function centre(page, id, at) {
  const box = await cellOf(page, id, at).boundingBox();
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
// Fingers on a touch screen, each moving from its first point to its last
// in a few steps.
async function touchMoves(page, fingers) {
  const cdp = await page.context().newCDPSession(page);
  const at = k => fingers.map(([a, b], id) => ({ id, x: a.x + (b.x - a.x) * k / 8, y: a.y + (b.y - a.y) * k / 8 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let k = 1; k <= 8; ++k) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
async function touchDrag(page, id, from, to) {
  await page.locator(`#${id} .frame`).scrollIntoViewIfNeeded();
  await touchMoves(page, [[await centre(page, id, from), await centre(page, id, to)]]);
}
async function click(page, id, at) {
  await page.locator(`#${id} .frame`).scrollIntoViewIfNeeded();
  const a = await centre(page, id, at);
  await page.mouse.click(a.x, a.y);
}
// What the page shows of one puzzle: the list's marks by word, the
// progress, the live status, the grid's marks (cell ends and colours).
const state = (page, id) => page.evaluate(id => {
  const s = document.getElementById(id);
  const byWord = test => Object.fromEntries(Array.from(s.querySelectorAll('.words li'), li => [li.firstChild.textContent, test(li)]));
  const marks = kind => Array.from(s.querySelectorAll('.marks .mark.' + kind), g => {
    const [r0, c0, r1, c1] = g.dataset.ends.split(' ').map(Number), style = getComputedStyle(g.querySelector('path'));
    return { ends: [[r0, c0], [r1, c1]], fill: style.fill, dashed: style.strokeDasharray !== 'none' };
  });
  return {
    found: byWord(li => li.classList.contains('found')),
    shown: byWord(li => li.classList.contains('shown')),
    listColour: byWord(li => getComputedStyle(li).backgroundColor),
    progress: s.querySelector('.progress').textContent,
    status: s.querySelector('.status').textContent,
    secretNote: (s.querySelector('.secret-note') || { textContent: '' }).textContent,
    foundMarks: marks('found'), shownMarks: marks('shown'), wrongMarks: marks('wrong'),
  };
}, id);
const sameEnds = (m, at) => (sameCell(m.ends[0], at[0]) && sameCell(m.ends[1], at[1])) || (sameCell(m.ends[0], at[1]) && sameCell(m.ends[1], at[0]));
const foundCount = s => Object.values(s.found).filter(Boolean).length;
// Every line a sighted reader sees that gives the count.
const countLines = page => page.evaluate(() => {
  const seen = [];
  const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walk.nextNode(); n; n = walk.nextNode()) {
    const e = n.parentElement, box = e.getBoundingClientRect();
    if (!e.closest('.sr') && box.width > 1 && box.height > 1 && /\d+ of \d+ found|All \d+ words found/.test(n.textContent))
      seen.push(n.textContent);
  }
  return seen;
});
const findAll = async (page, puzzle, move = drag) => {
  for (const w of listedOf(puzzle)) await move(page, puzzle.id, w.at[0], w.at[1]);
};

function pdfText(file) {
  return { pages: Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]),
           text: execFileSync('pdftotext', ['-enc', 'UTF-8', file, '-'], { encoding: 'utf8' }) };
}
// The file printed: its pages, every word of each puzzle, no controls.
async function checkPrint(page, name, puzzles, howManyPages) {
  const out = path.join(folder, name + '.pdf');
  await page.pdf({ path: out });
  const { pages: n, text } = pdfText(out);
  const flat = text.replace(/\s+/g, ' ');
  check(n === howManyPages, `${out}: ${n} pages, not ${howManyPages}`);
  for (const w of puzzles.flatMap(listedOf)) check(flat.includes(w.text), `${out}: no word ${w.text}`);
  check(!/Show answers|Timer|Print the answer|Your answer/.test(text), `${out}: controls printed`);
  check(text.includes('Café puzzles'), `${out}: no title`);
  return text;
}

// ------------------------------------------------------------ the tests
await test('every word found by dragging, backwards where the word may run both ways', async () => {
  for (const file of ['eight.html', 'field.html', 'accents.html', 'ocean.html']) {
    const { page, close } = await open(file);
    const puzzle = pageInfo(file).puzzles[0], { id } = puzzle, words = listedOf(puzzle);
    let backwards = 0;
    for (const [k, w] of words.entries()) {
      const back = mayRunBack(w) && k % 2 === 1;
      backwards += back;
      await drag(page, id, back ? w.at[1] : w.at[0], back ? w.at[0] : w.at[1]);
      const s = await state(page, id);
      check(s.found[w.text], `${file}: ${w.text} not marked found`);
      check(foundCount(s) === k + 1, `${file}: after ${w.text}: ${foundCount(s)} found`);
      check(s.status.startsWith('Found ' + w.text + '.'), `${file}: status "${s.status}"`);
    }
    const s = await state(page, id);
    check(s.progress === `All ${words.length} words found!`, `${file}: progress "${s.progress}"`);
    check(words.every(w => s.foundMarks.some(m => sameEnds(m, w.at))), `${file}: a word's mark is not where it lies`);
    check(backwards > 0 || file === 'accents.html', `${file}: no word was dragged backwards`);
    const label = await cellOf(page, id, words[0].at[0]).getAttribute('aria-label');
    check(/^row \d+, column \d+, letter .+, in a marked word$/.test(label), `${file}: cell label "${label}"`);
    await close();
  }
});

await test('the list in a reader\'s order, each accented capital beside its plain letter', async () => {
  const { page, close } = await open('accents.html');
  const listed = await page.locator('.words li').allTextContents();
  check(JSON.stringify(listed) === JSON.stringify(['CAFÉ', 'ÉCOLE', 'GARÇON', 'NIÑO', 'PIÑATA', 'été', 'ÄRGER']),
    'list order ' + listed.join(' '));
  await close();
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
    check(foundCount(s) === 0 && s.foundMarks.length === 0, `${what}: marked a word`);
    check(s.wrongMarks.length === 1 && /not a word/.test(s.status), `${what}: not shown as wrong ("${s.status}")`);
    await page.waitForTimeout(800);
    check((await state(page, id)).wrongMarks.length === 0, `${what}: the wrong selection stays`);
  }
  const two = words.find(w => w.text.length === 2);
  check(two.others.length > 0, 'the two-letter word reads only once');
  await drag(page, id, two.others[0][0], two.others[0][1]);
  let s = await state(page, id);
  check(s.found[two.text], `a second reading of ${two.text} is not taken`);
  await drag(page, id, two.at[0], two.at[1]);
  s = await state(page, id);
  check(/marked already/.test(s.status) && s.foundMarks.length === 1, `${two.text} taken twice ("${s.status}")`);
  await click(page, id, long.at[0]);
  await click(page, id, long.at[1]);
  s = await state(page, id);
  check(s.found[long.text], `two clicks did not find ${long.text}`);
  check(s.progress === `2 of ${words.length} found`, `progress "${s.progress}"`);
  await close();
});

await test('a word found by keyboard alone, and every find told to a screen reader', async () => {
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
  check(s.found[w.text] && foundCount(s) === 1, `${w.text} not found by keyboard`);
  // The live region says what was found and the count; the count is seen once.
  const live = await page.locator(`#${id} [role=status]`).textContent();
  check(live === `Found ${w.text}. 1 of ${words.length} found`, `live region "${live}"`);
  const seen = await countLines(page);
  check(seen.length === 1, 'the count is seen ' + JSON.stringify(seen));
  await close();
});

await test('found words take colours of their own; answers shown look otherwise', async () => {
  const file = 'eight.html';
  const { page, close } = await open(file);
  const { id, words } = pageInfo(file).puzzles[0];
  const half = words.slice(0, 8);
  for (const w of half) await drag(page, id, w.at[0], w.at[1]);
  await page.locator(`#${id} button.show`).click();
  const s = await state(page, id);
  const fills = s.foundMarks.map(m => m.fill);
  check(new Set(fills).size === half.length, 'found colours ' + fills.join(' '));
  check(s.foundMarks.every(m => !m.dashed), 'a found word is outlined dashed');
  for (const w of half) {
    const mark = s.foundMarks.find(m => sameEnds(m, w.at));
    check(mark && mark.fill === s.listColour[w.text], `${w.text}: list ${s.listColour[w.text]}, grid ${mark && mark.fill}`);
  }
  check(s.shownMarks.length === words.length - half.length, `${s.shownMarks.length} answers shown`);
  check(s.shownMarks.every(m => m.dashed && m.fill === 'none'), 'answers shown look like found words');
  await close();
});

await test('"Show answers" marks every word left where it lies, and the count is seen once', async () => {
  for (const file of ['field.html', 'eight.html']) {
    const { page, close } = await open(file);
    const { id, words } = pageInfo(file).puzzles[0];
    await drag(page, id, words[0].at[0], words[0].at[1]);
    await page.locator(`#${id} button.show`).click();
    const s = await state(page, id);
    check(s.found[words[0].text] && !s.shown[words[0].text] && words.slice(1).every(w => s.shown[w.text]),
      `${file}: list marks ${JSON.stringify(s.shown)}`);
    check(s.shownMarks.length === words.length - 1, `${file}: ${s.shownMarks.length} answers drawn`);
    for (const w of words.slice(1))
      check(s.shownMarks.some(m => [w.at, ...w.others].some(at => sameEnds(m, at))), `${file}: ${w.text} shown in the wrong place`);
    check(s.progress === `1 of ${words.length} found; the rest are shown`, `${file}: progress "${s.progress}"`);
    const seen = await countLines(page);
    check(seen.length === 1, `${file}: the count is seen ` + JSON.stringify(seen));
    await close();
  }
});

await test('secret words count apart; the hidden message opens once every word is found', async () => {
  const file = 'ocean.html';
  const { page, close } = await open(file);
  const puzzle = pageInfo(file).puzzles[0], { id } = puzzle, n = listedOf(puzzle).length;
  const [secret, secretPhrase] = puzzle.words.filter(w => w.secret);
  await drag(page, id, secret.at[0], secret.at[1]);
  let s = await state(page, id);
  check(s.progress === `0 of ${n} found, +1 secret`, `progress "${s.progress}"`);
  check(s.status.startsWith(`Found a secret word: ${secret.text}!`), `status "${s.status}"`);
  check(s.secretNote === `Secret words found: ${secret.text}.`, `note "${s.secretNote}"`);
  check(!Object.keys(s.found).includes(secret.text), 'a secret word is listed');
  const input = page.locator(`#${id} .answer input`);
  check(await input.isDisabled(), 'the message can be typed before the words are found');
  await findAll(page, puzzle);
  await drag(page, id, secretPhrase.at[0], secretPhrase.at[1]);
  s = await state(page, id);
  check(s.progress === `All ${n} words found, +2 secret!`, `progress "${s.progress}"`);
  check(s.secretNote === `Secret words found: ${secret.text}, ${secretPhrase.text}.`, `note "${s.secretNote}"`);
  check(await input.isEnabled(), 'the message cannot be typed once the words are found');
  const blanks = page.locator(`#${id} .blanks`);
  check(await blanks.textContent() === '_ _ _ _   _ _ _ _', `blanks "${await blanks.textContent()}"`);
  await input.fill('wel');
  check(await blanks.textContent() === 'W E L _   _ _ _ _', `blanks as typed "${await blanks.textContent()}"`);
  await input.press('Enter');
  check(/not the hidden message/.test((await state(page, id)).status), 'a wrong message is taken');
  await input.fill(puzzle.message.toLowerCase());
  await page.locator(`#${id} .answer button`).click();
  s = await state(page, id);
  check(s.status === `Right! The hidden message is ${puzzle.message}.`, `status "${s.status}"`);
  check(await blanks.textContent() === puzzle.message, `blanks "${await blanks.textContent()}"`);
  await close();
});

await test('no secret word and no message in the file as it stands', async () => {
  const html = fs.readFileSync(path.join(folder, 'ocean.html'), 'utf8');
  const puzzle = pageInfo('ocean.html').puzzles[0];
  const hidden = [puzzle.message, puzzle.message.replace(/ /g, ''), ...puzzle.words.filter(w => w.secret).flatMap(w => [w.text, w.letters])];
  for (const text of hidden) check(!html.toUpperCase().includes(text), `${text} is in the file`);
  const { page, close } = await open('ocean.html');
  await page.locator(`#${puzzle.id} button.show`).click();
  const note = (await state(page, puzzle.id)).secretNote;
  check(note === 'Secret words shown: ' + puzzle.words.filter(w => w.secret).map(w => w.text).join(', ') + '.', `note "${note}"`);
  check(await page.locator('.blanks').textContent() === puzzle.message, 'the message is not shown with the answers');
  await close();
});

await test('a clue sheet: the clues in place of the words, no answer shown until found, a found one struck out', async () => {
  const file = 'clues.html';
  const { page, close } = await open(file);
  const puzzle = pageInfo(file).puzzles[0], { id } = puzzle, words = listedOf(puzzle);
  const seen = () => page.locator('#' + id).innerText();
  const shows = (text, w) => new RegExp('\\b' + w.text + '\\b', 'i').test(text) || text.toUpperCase().includes(w.letters);
  const before = await seen();
  for (const w of words) check(before.includes(w.clue), `clue "${w.clue}" not shown`);
  for (const w of words) check(!shows(before, w), `${w.text} shows before it is found`);
  const [first, ...rest] = words;
  await drag(page, id, first.at[0], first.at[1]);
  const clueOf = w => page.locator(`#${id} .words li`, { hasText: w.clue });
  const look = w => clueOf(w).evaluate(li => ({
    found: li.classList.contains('found'), shown: li.classList.contains('shown'),
    line: getComputedStyle(li).textDecorationLine, text: li.innerText
  }));
  const struck = await look(first);
  check(struck.found && struck.line.includes('line-through'), `${first.text}: its clue is not struck out (${JSON.stringify(struck)})`);
  check(struck.text.includes(first.text), `${first.text}: the found word is not shown by its clue`);
  const after = await seen();
  for (const w of rest) check(!shows(after, w), `${w.text} shows once ${first.text} is found`);
  check((await state(page, id)).progress === `1 of ${words.length} found`, 'the count of a clue sheet');
  await page.locator(`#${id} button.show`).click();
  for (const w of rest) {
    const l = await look(w);
    check(l.shown && l.line.includes('line-through') && l.text.includes(w.text), `${w.text}: its clue not struck out when shown`);
  }
  await close();
});

await test('a set: the chooser shows one puzzle at a time; printed, every puzzle and the keys', async () => {
  const file = 'set.html';
  const { page, close } = await open(file);
  const { puzzles } = pageInfo(file);
  const shown = () => page.evaluate(() => Array.from(document.querySelectorAll('section'), s => getComputedStyle(s).display !== 'none').join());
  check(await shown() === 'true,false,false', 'not only the first puzzle shown at first: ' + await shown());
  await page.getByRole('link', { name: 'Puzzle 2' }).click();
  // The page answers the link's hash change after the click has returned;
  // on a loaded machine that comes a moment later.
  const chosen = await page
    .waitForFunction(() => Array.from(document.querySelectorAll('section'), s => getComputedStyle(s).display !== 'none').join() === 'false,true,false',
      null, { timeout: 5000 })
    .then(() => true, () => false);
  check(chosen, 'the chooser did not show puzzle 2: ' + await shown());
  const w = puzzles[1].words[0];
  await drag(page, puzzles[1].id, w.at[0], w.at[1]);
  check((await state(page, puzzles[1].id)).found[w.text], `${w.text} not found in puzzle 2`);
  // On paper: every puzzle, each from a new page.
  await page.emulateMedia({ media: 'print' });
  const printed = () => page.evaluate(() => Array.from(document.querySelectorAll('main > section'), s => {
    const style = getComputedStyle(s);
    return { shown: style.display !== 'none' && s.getBoundingClientRect().height > 0, breaks: style.breakBefore === 'page' };
  }));
  let sections = await printed();
  check(sections.length === 3 && sections.every(s => s.shown), 'printed sections ' + JSON.stringify(sections));
  check(sections.every((s, k) => s.breaks === (k > 0)), 'page breaks ' + JSON.stringify(sections));
  await page.emulateMedia({ media: null });
  await checkPrint(page, 'set', puzzles, 3);
  await page.getByLabel('Print the answer keys after the puzzles').check();
  await page.emulateMedia({ media: 'print' });
  sections = await printed();
  check(sections.length === 6 && sections.every((s, k) => s.shown && s.breaks === (k > 0)), 'with keys ' + JSON.stringify(sections));
  await page.emulateMedia({ media: null });
  check(await shown() === 'false,true,false,false,false,false', 'keys shown on the screen: ' + await shown());
  const text = await checkPrint(page, 'set-keys', puzzles, 6);
  for (const k of [1, 2, 3]) check(text.includes('Answers ' + k), `no key ${k}`);
  await close();
});

await test('a key marks every word where it lies, the secret ones and the message too', async () => {
  const { page, close } = await open('ocean.html');
  const puzzle = pageInfo('ocean.html').puzzles[0];
  await page.getByLabel('Print the answer key after the puzzle').check();
  const key = await page.evaluate(() => {
    const k = document.querySelector('section.key');
    return { name: k.getAttribute('aria-label'), message: k.querySelector('.message').textContent,
      marks: Array.from(k.querySelectorAll('.mark'), g => ({ ends: g.dataset.ends.split(' ').map(Number), secret: g.classList.contains('secret') })) };
  });
  check(key.name === 'Answers', 'key named ' + key.name);
  check(key.message === 'Hidden message: ' + puzzle.message, 'key message ' + key.message);
  for (const w of puzzle.words) {
    const m = key.marks.find(m => sameEnds({ ends: [m.ends.slice(0, 2), m.ends.slice(2)] }, w.at));
    check(m && m.secret === w.secret, `${w.text} not marked on the key`);
  }
  check(key.marks.length === puzzle.words.length, `${key.marks.length} marks on the key`);
  await close();
});

await test('the printed page: one page, the grid across its width, its letters readable', async () => {
  // Letter, as page.pdf prints it, less the page's margins.
  const PAPER = { width: Math.floor((215.9 - 24) / 25.4 * 96), height: Math.floor((279.4 - 24) / 25.4 * 96) };
  for (const [file, across] of [['eight.html', false], ['field.html', true], ['accents.html', false], ['ocean.html', true], ['largest.html', true],
                                ['crowded.html', false]]) {
    const { page, close } = await open(file);
    await checkPrint(page, file.replace(/\.html$/, ''), pageInfo(file).puzzles, 1);
    await page.setViewportSize(PAPER);
    await page.emulateMedia({ media: 'print' });
    const m = await page.evaluate(() => ({ grid: document.querySelector('.board').getBoundingClientRect(),
      section: document.querySelector('section').getBoundingClientRect(), header: document.querySelector('header').getBoundingClientRect(),
      title: document.querySelector('h1').getBoundingClientRect(),
      letter: parseFloat(getComputedStyle(document.querySelector('.grid td')).fontSize) }));
    check(m.section.bottom <= PAPER.height + 1, `${file}: the puzzle is ${m.section.bottom}px tall on a page of ${PAPER.height}px`);
    // Six points, however many words and columns.
    check(m.letter >= 8, `${file}: letters of ${m.letter}px`);
    check(!across || m.grid.width >= PAPER.width * 0.97, `${file}: the grid ${m.grid.width}px wide on a page of ${PAPER.width}px`);
    check(Math.abs((m.grid.left + m.grid.right) / 2 - PAPER.width / 2) < 2, `${file}: the grid is not centred`);
    check(Math.abs((m.title.left + m.title.right) / 2 - PAPER.width / 2) < 2, `${file}: the title is not centred`);
    await close();
  }
});

await test('a long list on a large grid: its puzzle and its key on a page each, every word whole on both', async () => {
  const file = 'crowded.html';
  const { page, close } = await open(file);
  await page.locator('.keys-on').check();
  const { words } = pageInfo(file).puzzles[0];
  const text = await checkPrint(page, 'crowded-keys', pageInfo(file).puzzles, 2);
  const tokens = text.split(/\s+/);
  for (const w of words) check(tokens.filter(t => t === w.text).length === 2, `${w.text} not whole on the puzzle and the key`);
  await close();
});

await test('without scripts the page shows the whole puzzle and prints it', async () => {
  for (const file of ['field.html', 'ocean.html', 'set.html']) {
    const { page, close } = await open(file, { javaScript: false });
    const { puzzles } = pageInfo(file);
    for (const p of puzzles) {
      const cells = await page.locator(`#${p.id} .grid td`).count();
      check(cells === p.rows * p.cols, `${file} ${p.id}: ${cells} cells`);
    }
    for (const control of ['button.show', '.answer', '.printing'])
      check(!(await page.locator(control).first().isVisible()), `${file}: ${control}, which cannot work, is shown`);
    const text = await checkPrint(page, 'nojs-' + file.replace(/\.html$/, ''), puzzles, puzzles.length);
    if (!puzzles[0].message) continue;
    const blanks = await page.locator('.blanks').textContent();
    check(blanks === '_ _ _ _   _ _ _ _', `${file}: blanks "${blanks}"`);
    check(text.replace(/\s+/g, ' ').includes('Hidden message: _ _ _ _ _ _ _ _'), `${file}: no blanks printed`);
    await close();
  }
});

await test('the grid fits a phone and fills a desktop and a projector', async () => {
  for (const [file, viewport, least] of [['eight.html', PHONE, 25], ['ocean.html', PHONE, 16], ['largest.html', PHONE, 8],
                                         ['field.html', PHONE, 8], ['ocean.html', DESKTOP, 36],
                                         ['field.html', { width: 1920, height: 1080 }, 30]]) {
    const { page, close } = await open(file, { viewport });
    const m = await page.evaluate(() => {
      const cells = Array.from(document.querySelectorAll('.grid td'), td => td.getBoundingClientRect());
      const board = document.querySelector('.board').getBoundingClientRect();
      return { wide: document.documentElement.scrollWidth > innerWidth, board: { left: board.left, right: board.right },
        right: Math.max(...cells.map(b => b.right)), w: cells[0].width, h: cells[0].height, square: cells.every(b => Math.abs(b.width - b.height) < 0.5) };
    });
    const what = `${file} at ${viewport.width}x${viewport.height}`;
    check(!m.wide, `${what}: the page is wider than the screen`);
    check(m.board.left >= 0 && m.board.right <= viewport.width && m.right <= m.board.right, `${what}: the grid runs ${JSON.stringify(m.board)}, cells to ${m.right}`);
    check(m.w >= least && m.square, `${what}: cells ${m.w} by ${m.h}`);
    await close();
  }
});

await test('on a phone: a word found by touch; pinching and scrolling are the browser\'s', async () => {
  const file = 'largest.html';
  const { page, close } = await open(file, { viewport: PHONE });
  const puzzle = pageInfo(file).puzzles[0], w = puzzle.words[3];
  // Whatever the status says, the grid stays under the finger: after a
  // wrong drag, a find, and the first letter of a selection on a marked
  // cell (the longest thing it says).
  const top = () => page.locator('.board').evaluate(e => e.getBoundingClientRect().top + scrollY);
  const before = await top(), tops = [];
  await touchDrag(page, puzzle.id, [0, 0], [0, puzzle.cols - 1]);
  check(/not a word/.test((await state(page, puzzle.id)).status), 'a whole row taken for a word');
  tops.push(await top());
  await touchDrag(page, puzzle.id, w.at[0], w.at[1]);
  check((await state(page, puzzle.id)).found[w.text], `${w.text} not found by touch`);
  tops.push(await top());
  await touchDrag(page, puzzle.id, w.at[1], w.at[1]);
  check(/^First letter: .*in a marked word/.test((await state(page, puzzle.id)).status), 'no selection begun on a marked cell');
  tops.push(await top());
  await touchDrag(page, puzzle.id, w.at[1], w.at[1]);
  check(tops.every(t => t === before), `the grid moved from ${before} to ${tops.join(', ')}`);
  const touchAction = await page.locator('.grid').evaluate(e => getComputedStyle(e).touchAction);
  check(touchAction === 'pinch-zoom', 'touch-action ' + touchAction);
  // A swipe beside the grid scrolls the page, and so does a wheel over it.
  const list = await page.locator('.words').boundingBox();
  const x = list.x + 20, y = Math.min(list.y + 40, PHONE.height - 50);
  await touchMoves(page, [[{ x, y }, { x, y: y - 250 }]]);
  const swiped = await page.evaluate(() => scrollY);
  check(swiped > 50, `a swipe scrolled the page ${swiped}px`);
  await page.evaluate(() => scrollTo(0, 0));
  const grid = await page.locator('.board').boundingBox();
  const middle = { x: grid.x + grid.width / 2, y: grid.y + grid.height / 2 };
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.wheel(0, 200);
  await page.waitForFunction(() => scrollY > 0, null, { timeout: 5000 }).catch(() => {});
  check(await page.evaluate(() => scrollY) > 0, 'a wheel over the grid did not scroll the page');
  // Two fingers spreading over the grid zoom in, and select nothing.
  await page.evaluate(() => scrollTo(0, 0));
  const spread = dx => ({ x: middle.x + dx, y: middle.y });
  await touchMoves(page, [[spread(-20), spread(-90)], [spread(20), spread(90)]]);
  const scale = await page.evaluate(() => visualViewport.scale);
  check(scale > 1.2, `pinching the grid zoomed to ${scale}`);
  const s = await state(page, puzzle.id);
  const left = await page.locator('.grid td.start, .mark.pending').count();
  check(left === 0 && s.wrongMarks.length === 0 && foundCount(s) === 1, `a pinch was taken for a selection ("${s.status}")`);
  await close();
});

await test('axe-core finds no violation', async () => {
  for (const [file, viewport, play] of [['eight.html', DESKTOP, false], ['ocean.html', PHONE, true], ['set.html', DESKTOP, false],
                                        ['accents.html', PHONE, false], ['clues.html', DESKTOP, false]]) {
    const { page, close } = await open(file, { viewport });
    if (play) {
      const puzzle = pageInfo(file).puzzles[0];
      await findAll(page, puzzle, touchDrag);
      const input = page.locator(`#${puzzle.id} .answer input`);
      check(await input.isEnabled(), `${file}: the words were not all found by touch`);
      if (await input.isEnabled()) await input.fill('WE');
    }
    const { violations } = await new AxeBuilder({ page }).analyze();
    for (const v of violations)
      check(false, `${file} at ${viewport.width}: ${v.id} (${v.help}): ${v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')}`);
    await close();
  }
});

await browser.close();
finish();
