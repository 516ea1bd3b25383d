// The browser page's style sheet and script.
//
// Every colour pair keeps at least 4.5:1 contrast, and no state is told by
// colour alone: a found word is filled in on the grid, its letters bold,
// and ticked and struck through in the list; an answer shown is outlined
// dashed with no fill, and struck through dotted.
#include "html_assets.h"

namespace pages {

// The cells take the width there is (so a phone shows the whole grid, and
// pinching zooms it), and on a wide screen no more than lets the grid fit
// the window's height too.  On paper each puzzle is a page: the grid takes
// what the heading, the list and the message leave of it.
const char *const HTML_STYLE = R"css(
:root{color-scheme:light;--ink:#111;--muted:#4a4a4a;--accent:#0b3d91;--wrong:#ffc2c2;--wrong-edge:#9b0000;
--pending:#cfe0ff;--good:#0a5c1e}
*{box-sizing:border-box}
[hidden]{display:none!important}
body{margin:0;padding:1rem;font:1rem/1.4 system-ui,sans-serif;color:var(--ink);background:#fff}
h1{font-size:1.6rem;margin:0 0 .3rem}
h2{font-size:1.3rem;margin:0 0 .3rem}
header p{margin:.1rem 0}
.number{color:var(--muted)}
.instructions{margin:.4rem 0}
.name-line span{display:inline-block;width:min(12em,30vw);border-bottom:1px solid var(--ink);margin-right:1em}
.chooser{display:flex;flex-wrap:wrap;gap:.4rem;margin-bottom:1rem}
.chooser a{color:var(--accent);padding:.2rem .5rem;border:1px solid var(--accent);border-radius:.3rem;text-decoration:none}
.chooser a[aria-current]{background:var(--accent);color:#fff;font-weight:700}
.printing{display:flex;flex-wrap:wrap;align-items:center;gap:.5rem 1rem;margin:1.5rem 0 0}
.help{color:var(--muted);margin:.3rem 0}
.controls{display:flex;flex-wrap:wrap;align-items:center;gap:.5rem 1rem;margin:.5rem 0}
.controls p{margin:0;font-weight:700;flex:1 0 100%}
.timer{font-variant-numeric:tabular-nums}
button{font:inherit;color:#fff;background:var(--accent);border:0;border-radius:.3rem;padding:.35rem .8rem;cursor:pointer}
button:disabled{background:var(--muted);cursor:default}
a:focus-visible,button:focus-visible,input:focus-visible{outline:3px solid var(--ink);outline-offset:2px}
/* Nothing above the grid changes its height in play, so that the grid
   never moves under a finger: the count has a line of its own and the
   status room for two. */
.status{min-height:2.8em;margin:.3rem 0}
.play{container-type:inline-size;display:flex;flex-wrap:wrap;gap:1rem 2rem;align-items:flex-start}
.frame{--edge:2px;flex:0 0 auto;max-width:100%}
.board{position:relative;width:max-content;border:var(--edge) solid var(--ink)}
.grid{--fit:calc((100cqw - 2 * var(--edge) - 1px) / var(--cols));
--cell:min(var(--fit),max((100vh - 18rem) / var(--rows),1.2rem),4.5rem);
position:relative;z-index:1;border-collapse:collapse;table-layout:fixed;touch-action:pinch-zoom;
user-select:none;-webkit-user-select:none}
.large .grid{--cell:min(var(--fit),max((100vh - 18rem) / var(--rows),1.8rem),6rem)}
.grid td{width:var(--cell);min-width:var(--cell);height:var(--cell);padding:0;text-align:center;
vertical-align:middle;font-size:calc(var(--cell)*.6);line-height:1;cursor:pointer}
.grid td.off{visibility:hidden;cursor:default}
.grid td:focus{outline:none}
.grid td:focus-visible{outline:3px solid var(--accent);outline-offset:-3px}
.grid td.start{box-shadow:inset 0 0 0 3px var(--accent)}
.grid td.in-word{font-weight:700}
.marks{position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none}
.mark path{stroke-width:.07;stroke-linejoin:round}
.mark.found path{fill:var(--mark-fill);fill-opacity:.85;stroke:var(--mark-edge)}
.mark.shown path{fill:none;stroke:var(--accent);stroke-width:.08;stroke-dasharray:.2 .12}
.mark.wrong path{fill:var(--wrong);fill-opacity:.85;stroke:var(--wrong-edge)}
.mark.pending path{fill:var(--pending);fill-opacity:.85;stroke:var(--accent)}
.mark.key path{fill:none;stroke:var(--ink)}
.mark.key.secret path{stroke-dasharray:.2 .1}
.words{list-style:none;margin:0;padding:0;display:grid;grid-template-columns:repeat(auto-fill,minmax(8em,1fr));
gap:.2rem 1.2rem;font-size:1.1rem}
.side{flex:1 1 16em;min-width:min(16em,100%)}
.large .words{font-size:1.5rem}
.words li{padding:0 .3rem;border-radius:.3rem}
.words li.found{background:var(--mark-fill);text-decoration:line-through 2px}
.words li.found::before{content:"\2713\00a0"/""}
.words li.shown{text-decoration:line-through dotted 2px;color:var(--muted)}
.words.clues{grid-template-columns:1fr;gap:.3rem}
.clues .n{display:inline-block;min-width:2em;text-indent:0;font-weight:700;font-variant-numeric:tabular-nums}
.clues li{padding-inline-start:2.3em;text-indent:-2.3em}
.clues .word{display:inline-block;text-indent:0;font-weight:700;margin-inline-start:.4em;color:var(--ink)}
.secret-note{margin:.6rem 0 0;font-weight:700}
.message{margin:1rem 0 0}
.message p{margin:0 0 .5rem}
.blanks{white-space:pre;font:1.2rem/1.4 ui-monospace,monospace}
.message.solved .blanks{color:var(--good);font-weight:700}
.answer{display:flex;flex-wrap:wrap;align-items:center;gap:.5rem 1rem}
.answer input{font:inherit;padding:.3rem .5rem;border:1px solid var(--ink);border-radius:.3rem;text-transform:uppercase;
width:min(20em,100%)}
.answer input:disabled{border-color:var(--muted);background:#f2f2f2}
.answer-note{color:var(--muted)}
.key{display:none}
.sr{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}
@media screen{.chosen .puzzle:not(.current){display:none}}
@page{margin:12mm}
@media print{
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
body{padding:0;font-size:10pt}
h1{font-size:16pt}
h2{font-size:14pt}
.chooser,.printing,.help,.controls,.status,.answer,.mark.pending,.mark.wrong{display:none!important}
main>section{height:100vh;display:flex;flex-direction:column;break-inside:avoid}
main>section:not(:first-of-type){break-before:page}
.with-keys .key{display:flex}
header{text-align:center}
.play,.side{display:contents}
.frame{--edge:1.5pt;--most:min((100vw - 2 * var(--edge) - 1px) / var(--cols),20mm);flex:0 1 auto;
height:calc(var(--most) * var(--rows) + 2 * var(--edge) + 1px);min-height:0;max-width:none;margin:3mm 0;
container-type:size;display:flex;justify-content:center}
.grid,.large .grid{--cell:min((100cqw - 2 * var(--edge) - 1px) / var(--cols),(100cqh - 2 * var(--edge) - 1px) / var(--rows))}
.grid td.start{box-shadow:none}
.words{flex:none;grid-template-columns:repeat(auto-fill,minmax(30mm,1fr));font-size:10pt}
.large .words{font-size:14pt;grid-template-columns:repeat(auto-fill,minmax(45mm,1fr))}
.words.clues,.large .words.clues{grid-template-columns:repeat(auto-fill,minmax(80mm,1fr))}
.message{margin-top:3mm}
.blanks{font-size:12pt}
}
)css";

// On paper, a long list is set smaller, in as many columns as its longest
// word leaves room for, so that the grid keeps its room; a large grid's
// small cells take letters as large as they hold.
const char *const HTML_CROWDED_STYLE = R"css(
@media print{
.long-list .words{font-size:8pt;gap:.1rem .8em;grid-template-columns:repeat(auto-fill,minmax(calc(var(--longest) * .7em + .6em),1fr))}
.long-list .words li{padding:0}
.large.long-list .words{font-size:12pt}
.large-grid .grid td{font-size:calc(var(--cell)*.8)}
}
)css";

// Each puzzle section becomes a game in which a word leaves its empty state only once, to found or
// shown, through markWord, which keeps list, bands, cell labels and progress in step. The list's
// texts are read before play because markWord appends notes to the items. Listed words precede
// secret ones, so a selection fitting both takes an unmarked listed word first. Directions are bit
// sums: with dirs 1 (rightward only) a drag leftward has bit 4 and is refused, while dirs 5
// accepts it, read either way. The literal ends at the first )js", so the script cannot contain
// that sequence.
const char *const HTML_SCRIPT = R"js(
(() => {
  'use strict';
  // bit, columns, rows: the eight directions a word may run in.
  const STEPS = [[1, 1, 0], [2, 0, 1], [4, -1, 0], [8, 0, -1], [16, 1, -1], [32, 1, 1], [64, -1, -1], [128, -1, 1]];
  // A found word's fill and edge, in the order words are found: light
  // fills under the dark letters (7:1 or more), hues far apart from one to
  // the next.
  const COLOURS = [['#ffd95a', '#7a5a00'], ['#a8d4ff', '#1d5a9e'], ['#ffb3c7', '#a3264d'], ['#9fe0a8', '#1e6b2a'],
    ['#d6b8ff', '#5b2ea3'], ['#ffc48a', '#a0510a'], ['#8ee3de', '#11706a'], ['#f0a8e8', '#8f2a85'],
    ['#e3e08a', '#6b6810'], ['#b8c4ff', '#2e45a8'], ['#c9e89a', '#4d7a12'], ['#ffb0a0', '#a83a24']];
  const RADIUS = 0.42;
  // The most letters of a wrong selection the status reads back.
  const LONGEST_SAID = 12;
  const MARK_NOTE = { found: ' (found)', shown: ' (answer shown)' };
  const SECRET_NOTE = { found: 'Secret words found: ', shown: 'Secret words shown: ' };
  // Undoes the page maker's mask of the secret words and the message.
  const MASK_START = 77, MASK_STEP = 151;

  const bitOf = (dr, dc) => (STEPS.find(s => s[1] === dc && s[2] === dr) || [0])[0];
  const sameLetters = (a, b) => a.length === b.length && a.every((x, k) => x === b[k]);
  const inside = (k, n) => Math.max(0, Math.min(n - 1, k));
  const same = (a, b) => a.r === b.r && a.c === b.c;
  const cellsOf = (a, line) => Array.from({ length: line.n }, (_, k) => ({ r: a.r + k * line.dr, c: a.c + k * line.dc }));

  function unmask(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let k = 0, key = MASK_START; k < bytes.length; ++k, key = (key + MASK_STEP) & 255)
      bytes[k] = parseInt(hex.substr(2 * k, 2), 16) ^ key;
    return new TextDecoder().decode(bytes);
  }
  const hiddenOf = section => (section.dataset.hidden ? JSON.parse(unmask(section.dataset.hidden)) : { secrets: [], message: '' });
  // A typed message counts by its letters alone, in any case, accents or not.
  const plain = text => text.normalize('NFD').replace(/\p{M}/gu, '').toUpperCase().replace(/[^\p{L}]/gu, '');
  // The message's blanks, "_ _ _   _ _", the letters typed so far in them.
  const blanksOf = (message, typed) => {
    let k = 0;
    return message.split(' ').map(word => Array.from(word, () => typed[k++] || '_').join(' ')).join('   ');
  };

  // The straight line from a to b, or null when they share none of the
  // eight lines (or are one cell).
  function lineOf(a, b) {
    const dr = b.r - a.r, dc = b.c - a.c, n = Math.max(Math.abs(dr), Math.abs(dc));
    if (n === 0 || (dr !== 0 && dc !== 0 && Math.abs(dr) !== Math.abs(dc))) return null;
    return { dr: dr / n, dc: dc / n, n: n + 1, bit: bitOf(dr / n, dc / n), back: bitOf(-dr / n, -dc / n) };
  }

  // A selection is the word when it reads the word in one of the word's
  // directions; read the other way round it counts only where the word may
  // run both ways along that line.
  function fits(w, got, line) {
    if (!(w.dirs & line.bit)) return false;
    return sameLetters(got, w.letters) || ((w.dirs & line.back) !== 0 && sameLetters(got.slice().reverse(), w.letters));
  }

  // The first place the word reads in one of its directions.
  function search(letters, w) {
    const nRows = letters.length, nCols = nRows ? letters[0].length : 0, n = w.letters.length;
    for (let r = 0; r < nRows; ++r)
      for (let c = 0; c < nCols; ++c) {
        if (letters[r][c] !== w.letters[0]) continue;
        for (const [bit, dc, dr] of STEPS) {
          const b = { r: r + (n - 1) * dr, c: c + (n - 1) * dc };
          if (!(w.dirs & bit) || b.r < 0 || b.r >= nRows || b.c < 0 || b.c >= nCols) continue;
          let k = 1;
          while (k < n && letters[r + k * dr][c + k * dc] === w.letters[k]) ++k;
          if (k === n) return { a: { r, c }, b };
        }
      }
    return null;
  }

  // ------------------------------------------------ drawing on the grid
  // A rounded band round the cells from a to b, in cell units.
  function capsule(a, b) {
    const dx = b.c - a.c, dy = b.r - a.r, len = Math.hypot(dx, dy) || 1;
    const nx = (-dy / len) * RADIUS, ny = (dx / len) * RADIUS;
    const x0 = a.c + 0.5, y0 = a.r + 0.5, x1 = b.c + 0.5, y1 = b.r + 0.5;
    const p = (x, y) => x.toFixed(3) + ' ' + y.toFixed(3);
    const arc = 'A' + RADIUS + ' ' + RADIUS + ' 0 0 0 ';
    return 'M' + p(x0 + nx, y0 + ny) + 'L' + p(x1 + nx, y1 + ny) + arc + p(x1 - nx, y1 - ny) +
      'L' + p(x0 - nx, y0 - ny) + arc + p(x0 + nx, y0 + ny) + 'Z';
  }
  // Made from markup, so that the page names no address, not even the
  // namespace's.
  function addMarks(board, nRows, nCols) {
    board.insertAdjacentHTML('afterbegin', '<svg class="marks" aria-hidden="true" focusable="false" viewBox="0 0 ' +
      nCols + ' ' + nRows + '" preserveAspectRatio="none"></svg>');
    return board.firstElementChild;
  }
  function drawMark(svg, a, b, kind, colour) {
    const g = document.createElementNS(svg.namespaceURI, 'g');
    g.setAttribute('class', 'mark ' + kind);
    g.dataset.ends = [a.r, a.c, b.r, b.c].join(' ');
    if (colour) {
      g.style.setProperty('--mark-fill', colour[0]);
      g.style.setProperty('--mark-edge', colour[1]);
    }
    const path = document.createElementNS(svg.namespaceURI, 'path');
    path.setAttribute('d', capsule(a, b));
    g.appendChild(path);
    svg.appendChild(g);
    return g;
  }
  // A grid of letters to print, marked by nothing but the key's bands.
  function letterTable(letters) {
    const table = document.createElement('table');
    table.className = 'grid';
    for (const row of letters) {
      const tr = table.insertRow();
      for (const letter of row) {
        const td = tr.insertCell();
        td.textContent = letter;
        if (!letter) td.className = 'off';
      }
    }
    return table;
  }
  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function makeGame(section) {
    const table = section.querySelector('.grid');
    const board = section.querySelector('.board');
    const help = section.querySelector('.help');
    const status = section.querySelector('.status');
    const progress = section.querySelector('.progress');
    const timerOn = section.querySelector('.timer-on');
    const timer = section.querySelector('.timer');
    const showButton = section.querySelector('.show');
    const list = section.querySelector('.words');
    const hidden = hiddenOf(section);
    const nRows = table.rows.length, nCols = nRows ? table.rows[0].cells.length : 0;
    const letters = [], inWords = [];
    // A clue's word comes masked with it; a word of the list is its own text.
    const listed = Array.from(list.children, li => {
      const answer = li.dataset.answer ? JSON.parse(unmask(li.dataset.answer)) : null;
      return {
        li, text: answer ? answer.listed : li.textContent, clue: answer ? li.textContent : '',
        letters: Array.from(answer ? answer.letters : li.dataset.word || li.textContent), dirs: Number(li.dataset.dirs),
        secret: false, state: '', at: null
      };
    });
    const secrets = hidden.secrets.map(s => ({
      li: null, text: s.listed, letters: Array.from(s.letters), dirs: s.dirs, secret: true, state: '', at: null
    }));
    const words = listed.concat(secrets);
    let cursor = { r: 0, c: 0 }, anchor = null, preview = null, dragging = false, swallowUp = false, lastOver = null;
    let started = 0, stopped = 0, ticker = 0, marked = 0, secretNote = null;

    const cell = p => table.rows[p.r].cells[p.c];
    const posOf = td => ({ r: td.parentNode.rowIndex, c: td.cellIndex });
    const label = p => 'row ' + (p.r + 1) + ', column ' + (p.c + 1) + ', letter ' + letters[p.r][p.c] +
      (inWords[p.r][p.c] ? ', in a marked word' : '');
    // What the line under the controls shows, and what a screen reader is
    // told besides (the count, which the line above already shows).
    const say = (shown, spoken) => {
      status.textContent = shown;
      if (spoken) status.appendChild(element('span', 'sr', ' ' + spoken));
    };
    const reading = (a, line) => cellsOf(a, line).map(p => letters[p.r][p.c]);
    const count = (ws, state) => ws.filter(w => w.state === state).length;

    // ------------------------------------------------ the grid, made playable
    help.id = section.id + '-help';
    help.hidden = false;
    section.querySelector('.controls').hidden = false;
    table.setAttribute('role', 'grid');
    table.setAttribute('aria-label', 'Puzzle grid, ' + nRows + ' rows by ' + nCols + ' columns');
    table.setAttribute('aria-describedby', help.id);
    Array.from(table.rows, (tr, r) => {
      tr.setAttribute('role', 'row');
      letters.push(Array.from(tr.cells, td => td.textContent));
      inWords.push(new Array(nCols).fill(0));
      Array.from(tr.cells, (td, c) => {
        td.setAttribute('role', 'gridcell');
        td.tabIndex = -1;
        td.setAttribute('aria-label', label({ r, c }));
      });
    });
    if (nRows) cell(cursor).tabIndex = 0;
    const svg = addMarks(board, nRows, nCols);

    // ------------------------------------------------ progress and timer
    function progressText() {
      const found = count(listed, 'found'), all = found === listed.length, extra = count(secrets, 'found');
      return (all ? 'All ' + listed.length + ' words found' : found + ' of ' + listed.length + ' found') +
        (extra ? ', +' + extra + ' secret' : '') + (listed.some(w => w.state === 'shown') ? '; the rest are shown' : '') +
        (all ? '!' : '');
    }
    function tick() {
      const s = Math.floor(((stopped || Date.now()) - started) / 1000);
      timer.textContent = Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0');
    }
    function stopTimer() {
      if (stopped) return;
      stopped = Date.now();
      clearInterval(ticker);
      tick();
    }
    timerOn.addEventListener('change', () => { timer.hidden = !timerOn.checked; tick(); });

    // ------------------------------------------------ the hidden message
    const message = section.querySelector('.message');
    const answer = message && message.querySelector('.answer');
    const typed = answer && answer.querySelector('input');
    const blanks = message && message.querySelector('.blanks');
    let solved = false;
    function showTyped() {
      blanks.textContent = blanksOf(hidden.message, Array.from(typed.value.toUpperCase()).filter(ch => /\p{L}/u.test(ch)));
    }
    function openAnswer() {
      typed.disabled = answer.querySelector('button').disabled = false;
      answer.querySelector('.answer-note').hidden = true;
    }
    function revealMessage(how) {
      solved = true;
      blanks.textContent = hidden.message;
      message.classList.add(how);
      typed.value = hidden.message;
      typed.disabled = answer.querySelector('button').disabled = true;
      answer.querySelector('.answer-note').hidden = true;
    }
    if (answer && hidden.message) {
      answer.hidden = false;
      typed.addEventListener('input', showTyped);
      answer.addEventListener('submit', e => {
        e.preventDefault();
        if (solved) return;
        if (plain(typed.value) !== plain(hidden.message)) return say('That is not the hidden message yet: try again.');
        revealMessage('solved');
        say('Right! The hidden message is ' + hidden.message + '.');
      });
    }

    // ------------------------------------------------ marking words
    function noteSecrets() {
      if (!secretNote) list.after(secretNote = element('p', 'secret-note'));
      secretNote.textContent = Object.entries(SECRET_NOTE).map(([state, head]) => {
        const these = secrets.filter(s => s.state === state).map(s => s.text);
        return these.length ? head + these.join(', ') + '.' : '';
      }).filter(Boolean).join(' ');
    }
    function markWord(w, a, b, kind) {
      const colour = kind === 'found' ? COLOURS[marked++ % COLOURS.length] : null;
      w.state = kind;
      w.at = { a, b };
      if (w.li) {
        w.li.classList.add(kind);
        if (colour) w.li.style.setProperty('--mark-fill', colour[0]);
        // A clue struck out shows the word that answers it.
        if (w.clue) w.li.appendChild(element('span', 'word', w.text));
        w.li.appendChild(element('span', 'sr', MARK_NOTE[kind]));
      }
      if (w.secret) noteSecrets();
      drawMark(svg, a, b, kind, colour);
      for (const p of cellsOf(a, lineOf(a, b))) {
        inWords[p.r][p.c] += 1;
        cell(p).classList.add('in-word');
        cell(p).setAttribute('aria-label', label(p));
      }
      progress.textContent = progressText();
      if (!listed.some(x => !x.state)) stopTimer();
    }

    function showAnswers() {
      for (const w of words) {
        const at = w.state ? null : search(letters, w);
        if (at) markWord(w, at.a, at.b, 'shown');
      }
      if (blanks && !solved) revealMessage('shown');
      stopTimer();
      showButton.disabled = true;
      say('Answers shown.', progressText());
    }
    showButton.addEventListener('click', showAnswers);

    function choose(a, b) {
      const line = lineOf(a, b);
      const got = line ? reading(a, line) : [];
      const fitting = line ? words.filter(w => fits(w, got, line)) : [];
      const open = fitting.find(w => !w.state);
      if (open) {
        markWord(open, a, b, 'found');
        const news = open.secret ? 'Found a secret word: ' + open.text + '!' : 'Found ' + open.text + '.';
        if (open.secret || !typed || solved || listed.some(w => w.state !== 'found')) return say(news, progressText());
        openAnswer();
        say(news + ' Now the hidden message: type it in below.', progressText() + ' The letters left over hold it.');
      } else if (fitting.length) {
        say(fitting[0].text + ' is marked already.');
      } else {
        const g = drawMark(svg, a, line ? b : a, 'wrong');
        setTimeout(() => g.remove(), 700);
        say((got.length && got.length <= LONGEST_SAID ? got.join('') : 'That') + ' is not a word of the list.');
      }
    }

    // ------------------------------------------------ the selection
    function showPreview(to) {
      if (preview) preview.remove();
      preview = anchor ? drawMark(svg, anchor, to && lineOf(anchor, to) ? to : anchor, 'pending') : null;
    }
    function setAnchor(p) {
      anchor = p;
      cell(p).classList.add('start');
      showPreview(p);
      say('First letter: ' + label(p) + '.');
    }
    function forgetAnchor() {
      if (anchor) cell(anchor).classList.remove('start');
      anchor = null;
      showPreview(null);
    }
    // A pointer's cell is on the screen already: scrolling it into view
    // would move the grid under the pointer.
    function moveCursor(p, byPointer) {
      cell(cursor).tabIndex = -1;
      cursor = p;
      cell(p).tabIndex = 0;
      cell(p).focus({ preventScroll: !!byPointer });
      if (anchor) showPreview(p);
    }
    // Marks the start of a selection, or ends it.
    function select(p) {
      const a = anchor;
      if (!a) return setAnchor(p);
      forgetAnchor();
      if (!same(a, p)) choose(a, p);
    }

    const MOVES = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    const KEYS = {
      ' ': () => select(cursor),
      Enter: () => select(cursor),
      Escape: forgetAnchor,
      Home: () => moveCursor({ r: cursor.r, c: 0 }),
      End: () => moveCursor({ r: cursor.r, c: nCols - 1 }),
    };
    table.addEventListener('keydown', e => {
      const m = MOVES[e.key];
      const act = m ? () => moveCursor({ r: inside(cursor.r + m[0], nRows), c: inside(cursor.c + m[1], nCols) }) : KEYS[e.key];
      if (!act || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      act();
    });
    table.addEventListener('focusin', e => {
      const td = e.target.closest('td');
      if (td && !same(posOf(td), cursor)) moveCursor(posOf(td));
    });

    // Mouse, pen and touch alike: a drag from one letter to another, or a
    // press on each.  A touch keeps its events on the cell it began on, so
    // the cell under the pointer is looked up by position.  A second finger
    // is the browser's, to pinch or to scroll: it ends the selection.
    function cellAt(e) {
      const el = document.elementFromPoint(e.clientX, e.clientY);
      const td = el && el.closest('td');
      return td && table.contains(td) ? posOf(td) : null;
    }
    table.addEventListener('pointerdown', e => {
      const p = e.button === 0 && e.isPrimary ? cellAt(e) : null;
      if (!p) return;
      e.preventDefault();
      moveCursor(p, true);
      if (anchor) {
        swallowUp = true;
        return select(p);
      }
      setAnchor(p);
      dragging = true;
      lastOver = p;
    });
    document.addEventListener('pointermove', e => {
      const p = dragging && e.isPrimary && cellAt(e);
      if (!p) return;
      lastOver = p;
      showPreview(p);
    });
    document.addEventListener('pointerup', e => {
      if (!e.isPrimary) return;
      if (swallowUp) return void (swallowUp = false);
      if (!dragging) return;
      dragging = false;
      const p = cellAt(e) || lastOver;
      // Released on the first letter: a press, and the next press ends it.
      if (!same(p, anchor)) {
        moveCursor(p, true);
        select(p);
      }
    });
    document.addEventListener('pointercancel', () => {
      if (dragging) {
        forgetAnchor();
        say('');
      }
      dragging = false;
    });

    // ------------------------------------------------ the answer key
    // Every word where the pupil marked it, or where it first reads.
    function key(alone) {
      const name = alone ? 'Answers' : section.getAttribute('aria-label').replace(/^Puzzle/, 'Answers');
      // The key is set as its puzzle is: large print, a long list, a large grid.
      const looks = ['large', 'long-list', 'large-grid'].filter(c => section.classList.contains(c));
      const out = element('section', ['key', ...looks].join(' '));
      out.setAttribute('aria-label', name);
      const header = out.appendChild(element('header'));
      const title = section.querySelector('h1');
      header.appendChild(element('h2', '', (title ? title.textContent + ': ' : '') + name));
      const play = out.appendChild(element('div', 'play'));
      const frame = play.appendChild(element('div', 'frame'));
      frame.style.cssText = section.querySelector('.frame').style.cssText;
      const keyBoard = frame.appendChild(element('div', 'board'));
      keyBoard.appendChild(letterTable(letters));
      const marks = addMarks(keyBoard, nRows, nCols);
      const keyList = play.appendChild(element('ul', list.className));
      keyList.style.cssText = section.querySelector('.words').style.cssText;
      for (const w of words) {
        const at = w.at || search(letters, w);
        if (at) drawMark(marks, at.a, at.b, w.secret ? 'key secret' : 'key');
        keyList.appendChild(element('li', '', (w.clue ? w.clue + ' \u2014 ' : '') + w.text + (w.secret ? ' (secret)' : '')));
      }
      if (hidden.message) out.appendChild(element('p', 'message', 'Hidden message: ' + hidden.message));
      return out;
    }

    progress.textContent = progressText();
    return {
      key,
      wake() {
        if (started) return;
        started = Date.now();
        ticker = setInterval(tick, 1000);
      }
    };
  }

  // Printing: every puzzle on a page of its own, and the answer keys after
  // them when asked for (made then, since a key searches every word).
  function setUpPrinting(games) {
    const bar = document.querySelector('.printing');
    const keysOn = bar.querySelector('.keys-on');
    let keys = null;
    const update = () => {
      if (keysOn.checked && !keys) document.querySelector('main').append(...(keys = games.map(g => g.key(games.length === 1))));
      document.body.classList.toggle('with-keys', keysOn.checked);
    };
    keysOn.addEventListener('change', update);
    bar.querySelector('.print').addEventListener('click', () => print());
    bar.hidden = false;
    update();
  }

  // A set: one puzzle at a time, chosen by the link's #puzzle-N.
  function setUpChooser(sections, games) {
    document.body.classList.add('chosen');
    const links = Array.from(document.querySelectorAll('.chooser a'));
    function showChosen() {
      const k = Math.max(0, sections.findIndex(s => '#' + s.id === location.hash));
      sections.forEach((s, j) => s.classList.toggle('current', j === k));
      links.forEach((a, j) => (j === k ? a.setAttribute('aria-current', 'page') : a.removeAttribute('aria-current')));
      games[k].wake();
    }
    addEventListener('hashchange', showChosen);
    showChosen();
  }

  const sections = Array.from(document.querySelectorAll('section.puzzle'));
  const games = sections.map(makeGame);
  setUpPrinting(games);
  if (sections.length > 1) setUpChooser(sections, games);
  else games.forEach(g => g.wake());
})();
)js";

}  // namespace pages
