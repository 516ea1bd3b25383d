// Plays pages that lexigrv-make builds in Greek, Russian and Hebrew
// (-F html) in Chromium, as a player would: every word found by dragging
// over its cells, one by two clicks, each counted and marked where it
// lies.  The Hebrew list reads right to left, and its grid is still a grid:
// its columns run left to right as the report gives them.  Where the words
// lie comes from the report built with the page.
//   node alphabets.mjs LEXIGRV_MAKE FOLDER
// Exit 77 (skipped) when Chromium or playwright-core is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { check, chromiumPath, finish, skip, test, watchErrors } from './checking.mjs';

const [maker, folder] = process.argv.slice(2);
const browserPath = chromiumPath(fs, path);
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed (scripts/install-deps test runs npm ci in tests/browser)');
}

// Lists as a teacher would type them, small letters and accents and final
// forms as the language writes them.
const LANGUAGES = [
  { alphabet: 'el', title: 'Ζώα', words: ['γάτα', 'σκύλος', 'άλογο', 'πουλί', 'ψάρι', 'λιοντάρι', 'τίγρης', 'ελέφαντας', 'χελώνα', 'λύκος'], rtl: false },
  { alphabet: 'ru', title: 'Животные', words: ['кошка', 'собака', 'лошадь', 'птица', 'рыба', 'лев', 'тигр', 'слон', 'черепаха', 'волк'], rtl: false },
  { alphabet: 'he', title: 'חיות', words: ['חתול', 'כלב', 'סוס', 'ציפור', 'ארנב', 'אריה', 'נמר', 'פיל', 'קוף', 'זאב', 'תנין'], rtl: true },
];

fs.mkdirSync(folder, { recursive: true });
function build({ alphabet, title, words }) {
  const list = path.join(folder, alphabet + '.txt');
  fs.writeFileSync(list, words.join('\n') + '\n');
  const page = path.join(folder, alphabet + '.html'), report = path.join(folder, alphabet + '.json');
  execFileSync(maker, [list, '--alphabet', alphabet, '-s', '7', '-t', title, '-F', 'html', '-o', page, '-j', report], { stdio: 'inherit' });
  return { page, puzzle: JSON.parse(fs.readFileSync(report, 'utf8')).puzzles[0] };
}

const browser = await chromium.launch({ executablePath: browserPath });

async function open(file) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  watchErrors(page, file);
  await page.goto(pathToFileURL(file).href);
  return { page, close: () => context.close() };
}

const ID = 'puzzle-1';
const cellOf = (page, [r, c]) => page.locator(`#${ID} .grid tr:nth-child(${r + 1}) > td:nth-child(${c + 1})`);
async function centre(page, at) {
  const box = await cellOf(page, at).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}
async function drag(page, from, to) {
  await page.locator(`#${ID} .frame`).scrollIntoViewIfNeeded();
  const a = await centre(page, from), b = await centre(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 3 });
  await page.mouse.move(b.x, b.y, { steps: 3 });
  await page.mouse.up();
}
async function clicks(page, from, to) {
  await page.locator(`#${ID} .frame`).scrollIntoViewIfNeeded();
  for (const at of [from, to]) {
    const p = await centre(page, at);
    await page.mouse.click(p.x, p.y);
  }
}
// A word's first and last cells, from the report.
function ends(w) {
  const last = Array.from(w.word).length - 1;
  return [[w.row, w.column], [w.row + last * w.dy, w.column + last * w.dx]];
}
const state = page => page.evaluate(id => {
  const s = document.getElementById(id);
  return {
    // A word is known by the grid's letters; the list may write it otherwise
    // (a Hebrew final form).
    found: Array.from(s.querySelectorAll('.words li.found'), li => li.dataset.word || li.firstChild.textContent),
    marks: Array.from(s.querySelectorAll('.marks .mark.found'), g => g.dataset.ends.split(' ').map(Number)),
    progress: s.querySelector('.progress').textContent,
  };
}, ID);
const marked = (marks, [a, b]) => marks.some(m => (m[0] === a[0] && m[1] === a[1] && m[2] === b[0] && m[3] === b[1]) ||
                                                  (m[0] === b[0] && m[1] === b[1] && m[2] === a[0] && m[3] === a[1]));

// ------------------------------------------------------------ the tests
for (const language of LANGUAGES) {
  const { page: file, puzzle } = build(language);
  await test(`${language.alphabet}: every word found by dragging or clicking over its cells, counted and marked`, async () => {
    const { page, close } = await open(file);
    const words = puzzle.words.filter(w => !w.secret);
    for (const [k, w] of words.entries()) {
      const [from, to] = ends(w);
      await (k === 0 ? clicks(page, from, to) : drag(page, from, to));
      const s = await state(page);
      check(s.found.length === k + 1, `after ${w.word}: ${s.found.length} found`);
      check(s.found.includes(w.word), `${w.word} not marked in the list (${s.found.join(' ')})`);
      check(marked(s.marks, [from, to]), `${w.word}: no mark from ${from} to ${to}`);
    }
    const s = await state(page);
    check(s.progress === `All ${words.length} words found!`, `progress "${s.progress}"`);
    await close();
  });

  await test(`${language.alphabet}: the list reads ${language.rtl ? 'right to left' : 'left to right'}; the grid is the report's, column 1 at the left`, async () => {
    const { page, close } = await open(file);
    const seen = await page.evaluate(id => {
      const s = document.getElementById(id), list = s.querySelector('.words');
      const rows = Array.from(s.querySelectorAll('.grid tr'), tr => Array.from(tr.children, td => ({ text: td.textContent.trim(), x: td.getBoundingClientRect().x })));
      return { dir: list.getAttribute('dir'), direction: getComputedStyle(list).direction, grid: getComputedStyle(s.querySelector('.grid')).direction, rows,
        listed: Array.from(list.querySelectorAll('li'), li => li.firstChild.textContent) };
    }, ID);
    check(seen.direction === (language.rtl ? 'rtl' : 'ltr'), `the list runs ${seen.direction}`);
    if (language.rtl) {
      check(seen.dir === 'rtl', `the list's dir is "${seen.dir}"`);
      // Hebrew has no case: the list is the words as typed, final forms and all.
      check([...seen.listed].sort().join() === [...language.words].sort().join(), `the list reads ${seen.listed.join(' ')}`);
    }
    check(seen.grid === 'ltr', `the grid runs ${seen.grid}`);
    check(seen.rows.length === puzzle.puzzle.length, `${seen.rows.length} rows, where the report has ${puzzle.puzzle.length}`);
    for (const [r, row] of seen.rows.entries()) {
      check(row.map(c => c.text).join('') === puzzle.puzzle[r], `row ${r + 1} reads "${row.map(c => c.text).join('')}", not "${puzzle.puzzle[r]}"`);
      check(row.every((c, k) => k === 0 || c.x > row[k - 1].x), `row ${r + 1}: its cells do not run left to right`);
    }
    await close();
  });
}

await browser.close();
finish();
