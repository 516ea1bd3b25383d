// The browser page's style sheet and script.
//
// Every colour pair keeps at least 4.5:1 contrast, and no state is told by
// colour alone: a found word is outlined on the grid, its letters bold, and
// struck through in the list; answers shown are outlined dashed and struck
// through dotted.
#include "html_assets.h"

namespace pages {

const char *const HTML_STYLE = R"css(
:root{color-scheme:light;--ink:#111;--muted:#4a4a4a;--accent:#0b3d91;--found:#ffe27a;--found-edge:#6b4b00;
--shown:#cfe3ff;--shown-edge:#0b3d91;--wrong:#ffc2c2;--wrong-edge:#9b0000;--pending:#dde8ff}
*{box-sizing:border-box}
[hidden]{display:none!important}
body{margin:0;padding:1rem;font:1rem/1.4 system-ui,sans-serif;color:var(--ink);background:#fff}
h1{font-size:1.6rem;margin:0 0 .3rem}
header p{margin:.1rem 0}
.number{color:var(--muted)}
.instructions{margin:.4rem 0}
.name-line span{display:inline-block;width:min(12em,30vw);border-bottom:1px solid var(--ink);margin-right:1em}
.chooser{display:flex;flex-wrap:wrap;gap:.4rem;margin-bottom:1rem}
.chooser a{color:var(--accent);padding:.2rem .5rem;border:1px solid var(--accent);border-radius:.3rem;text-decoration:none}
.chooser a[aria-current]{background:var(--accent);color:#fff;font-weight:700}
.help{color:var(--muted);margin:.3rem 0}
.controls{display:flex;flex-wrap:wrap;align-items:center;gap:.5rem 1rem;margin:.5rem 0}
.controls p{margin:0;font-weight:700}
.timer{font-variant-numeric:tabular-nums}
button{font:inherit;color:#fff;background:var(--accent);border:0;border-radius:.3rem;padding:.35rem .8rem;cursor:pointer}
button:disabled{background:var(--muted);cursor:default}
a:focus-visible,button:focus-visible,input:focus-visible{outline:3px solid var(--ink);outline-offset:2px}
.status{min-height:1.4em;margin:.3rem 0}
.play{display:flex;flex-wrap:wrap;gap:1rem 2rem;align-items:flex-start}
.frame{flex:0 1 auto;min-width:0;max-width:100%;overflow:auto;border:2px solid var(--ink)}
.board{position:relative;width:max-content}
.grid{--cell:clamp(1.2rem,min((100vw - 3rem)/var(--cols),(100vh - 15rem)/var(--rows)),4.5rem);
position:relative;z-index:1;border-collapse:collapse;table-layout:fixed;touch-action:none;
user-select:none;-webkit-user-select:none}
.large .grid{--cell:clamp(1.8rem,min((100vw - 3rem)/var(--cols),(100vh - 15rem)/var(--rows)),6rem)}
.grid td{width:var(--cell);min-width:var(--cell);height:var(--cell);padding:0;text-align:center;
vertical-align:middle;font-size:calc(var(--cell)*.6);line-height:1;cursor:pointer}
.grid td.off{visibility:hidden;cursor:default}
.grid td:focus{outline:none}
.grid td:focus-visible{outline:3px solid var(--accent);outline-offset:-3px}
.grid td.start{box-shadow:inset 0 0 0 3px var(--found-edge)}
.grid td.in-word{font-weight:700}
.marks{position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none}
.mark line{stroke-linecap:round}
.mark .edge{stroke-width:.88}
.mark .fill{stroke-width:.7}
.mark.found .edge{stroke:var(--found-edge)}
.mark.found .fill{stroke:var(--found)}
.mark.shown .edge{stroke:var(--shown-edge);stroke-dasharray:.2 .12}
.mark.shown .fill{stroke:var(--shown)}
.mark.wrong .edge{stroke:var(--wrong-edge)}
.mark.wrong .fill{stroke:var(--wrong)}
.mark.pending .edge{stroke:var(--accent)}
.mark.pending .fill{stroke:var(--pending)}
.words{list-style:none;margin:0;padding:0;display:grid;grid-template-columns:repeat(auto-fill,minmax(8em,1fr));
gap:.2rem 1.2rem;flex:1 1 16em;min-width:min(16em,100%);font-size:1.1rem}
.large .words{font-size:1.5rem}
.words li.found{text-decoration:line-through 2px}
.words li.found::before{content:"\2713\00a0"/""}
.words li.shown{text-decoration:line-through dotted 2px;color:var(--muted)}
.sr{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}
@page{margin:12mm}
@media print{
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
body{padding:0;font-size:10pt}
h1{font-size:16pt}
.chooser,.help,.controls,.status,.mark.pending,.mark.wrong{display:none!important}
.puzzle{break-inside:avoid}
.puzzle+.puzzle{break-before:page}
.chosen .puzzle{break-before:auto}
.play{display:block}
.frame{width:max-content;max-width:none;overflow:visible;margin:4mm auto;border-width:1.5pt}
.grid{--cell:min(180mm/var(--cols),120mm/var(--rows),11mm)}
.large .grid{--cell:min(180mm/var(--cols),135mm/var(--rows),16mm)}
.grid td.start{box-shadow:none}
.words{margin-top:4mm;grid-template-columns:repeat(auto-fill,minmax(30mm,1fr));font-size:10pt}
.large .words{font-size:14pt;grid-template-columns:repeat(auto-fill,minmax(45mm,1fr))}
}
)css";

const char *const HTML_SCRIPT = R"js(
(() => {
  'use strict';
  // bit, columns, rows: the eight directions a word may run in.
  const STEPS = [[1, 1, 0], [2, 0, 1], [4, -1, 0], [8, 0, -1], [16, 1, -1], [32, 1, 1], [64, -1, -1], [128, -1, 1]];
  const bitOf = (dr, dc) => (STEPS.find(s => s[1] === dc && s[2] === dr) || [0])[0];
  const sameLetters = (a, b) => a.length === b.length && a.every((x, k) => x === b[k]);
  const inside = (k, n) => Math.max(0, Math.min(n - 1, k));
  const MARK_NOTE = { found: ' (found)', shown: ' (answer shown)' };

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

  function makeGame(section) {
    const table = section.querySelector('.grid');
    const board = section.querySelector('.board');
    const help = section.querySelector('.help');
    const status = section.querySelector('.status');
    const progress = section.querySelector('.progress');
    const timerOn = section.querySelector('.timer-on');
    const timer = section.querySelector('.timer');
    const showButton = section.querySelector('.show');
    const nRows = table.rows.length, nCols = nRows ? table.rows[0].cells.length : 0;
    const letters = [], inWords = [];
    const words = Array.from(section.querySelectorAll('.words li'), li => ({
      li, text: li.textContent, letters: Array.from(li.dataset.word || li.textContent), dirs: Number(li.dataset.dirs), state: ''
    }));
    let cursor = { r: 0, c: 0 }, anchor = null, preview = null, dragging = false, swallowUp = false, lastOver = null;
    let started = 0, stopped = 0, ticker = 0;

    const cell = p => table.rows[p.r].cells[p.c];
    const posOf = td => ({ r: td.parentNode.rowIndex, c: td.cellIndex });
    const same = (a, b) => a.r === b.r && a.c === b.c;
    const label = p => 'row ' + (p.r + 1) + ', column ' + (p.c + 1) + ', letter ' + letters[p.r][p.c] +
      (inWords[p.r][p.c] ? ', in a marked word' : '');
    const say = text => { status.textContent = text; };
    const cellsOf = (a, line) => Array.from({ length: line.n }, (_, k) => ({ r: a.r + k * line.dr, c: a.c + k * line.dc }));
    const reading = (a, line) => cellsOf(a, line).map(p => letters[p.r][p.c]);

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
    board.insertAdjacentHTML('afterbegin', '<svg class="marks" aria-hidden="true" focusable="false" viewBox="0 0 ' +
      nCols + ' ' + nRows + '" preserveAspectRatio="none"></svg>');
    const svg = board.firstElementChild;

    function drawMark(a, b, kind) {
      const g = document.createElementNS(svg.namespaceURI, 'g');
      g.setAttribute('class', 'mark ' + kind);
      for (const part of ['edge', 'fill']) {
        const l = document.createElementNS(svg.namespaceURI, 'line');
        l.setAttribute('class', part);
        l.setAttribute('x1', a.c + 0.5); l.setAttribute('y1', a.r + 0.5);
        l.setAttribute('x2', b.c + 0.5); l.setAttribute('y2', b.r + 0.5);
        g.appendChild(l);
      }
      svg.appendChild(g);
      return g;
    }

    // ------------------------------------------------ progress and timer
    const foundCount = () => words.filter(w => w.state === 'found').length;
    function progressText() {
      const found = foundCount();
      if (found === words.length) return 'All ' + words.length + ' words found!';
      const shown = words.some(w => w.state === 'shown') ? '; the rest are shown' : '';
      return found + ' of ' + words.length + ' found' + shown;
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

    // ------------------------------------------------ marking words
    function markWord(w, a, b, kind) {
      const line = lineOf(a, b);
      w.state = kind;
      w.li.classList.add(kind);
      w.li.insertAdjacentHTML('beforeend', '<span class="sr">' + MARK_NOTE[kind] + '</span>');
      drawMark(a, b, kind);
      for (const p of cellsOf(a, line)) {
        inWords[p.r][p.c] += 1;
        cell(p).classList.add('in-word');
        cell(p).setAttribute('aria-label', label(p));
      }
      progress.textContent = progressText();
      if (!words.some(w => !w.state)) stopTimer();
    }

    // The first place the word reads in one of its directions.
    function search(w) {
      for (let r = 0; r < nRows; ++r)
        for (let c = 0; c < nCols; ++c)
          for (const [bit, dc, dr] of STEPS) {
            const n = w.letters.length, b = { r: r + (n - 1) * dr, c: c + (n - 1) * dc };
            if (!(w.dirs & bit) || b.r < 0 || b.r >= nRows || b.c < 0 || b.c >= nCols) continue;
            if (sameLetters(reading({ r, c }, { dr, dc, n }), w.letters)) return { a: { r, c }, b };
          }
      return null;
    }

    function showAnswers() {
      for (const w of words) {
        const at = w.state ? null : search(w);
        if (at) markWord(w, at.a, at.b, 'shown');
      }
      stopTimer();
      showButton.disabled = true;
      say('Answers shown. ' + progressText());
    }
    showButton.addEventListener('click', showAnswers);

    function choose(a, b) {
      const line = lineOf(a, b);
      const got = line ? reading(a, line) : [];
      const fitting = line ? words.filter(w => fits(w, got, line)) : [];
      const open = fitting.find(w => !w.state);
      if (open) {
        markWord(open, a, b, 'found');
        say('Found ' + open.text + '. ' + progressText());
      } else if (fitting.length) {
        say(fitting[0].text + ' is marked already.');
      } else {
        const g = drawMark(a, line ? b : a, 'wrong');
        setTimeout(() => g.remove(), 700);
        say((got.length ? got.join('') : 'That') + ' is not a word of the list.');
      }
    }

    // ------------------------------------------------ the selection
    function showPreview(to) {
      if (preview) preview.remove();
      preview = anchor ? drawMark(anchor, to && lineOf(anchor, to) ? to : anchor, 'pending') : null;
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
    // the cell under the pointer is looked up by position.
    function cellAt(e) {
      const el = document.elementFromPoint(e.clientX, e.clientY);
      const td = el && el.closest('td');
      return td && table.contains(td) ? posOf(td) : null;
    }
    table.addEventListener('pointerdown', e => {
      const p = e.button === 0 ? cellAt(e) : null;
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
      const p = dragging && cellAt(e);
      if (!p) return;
      lastOver = p;
      showPreview(p);
    });
    document.addEventListener('pointerup', e => {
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
      if (dragging) forgetAnchor();
      dragging = false;
    });

    progress.textContent = progressText();
    return {
      wake() {
        if (started) return;
        started = Date.now();
        ticker = setInterval(tick, 1000);
      }
    };
  }

  const sections = Array.from(document.querySelectorAll('section.puzzle'));
  const games = sections.map(makeGame);
  if (sections.length < 2) return games.forEach(g => g.wake());
  // A set: one puzzle at a time, chosen by the link's #puzzle-N.
  document.body.classList.add('chosen');
  const links = Array.from(document.querySelectorAll('.chooser a'));
  function showChosen() {
    const k = Math.max(0, sections.findIndex(s => '#' + s.id === location.hash));
    sections.forEach((s, j) => { s.hidden = j !== k; });
    links.forEach((a, j) => (j === k ? a.setAttribute('aria-current', 'page') : a.removeAttribute('aria-current')));
    games[k].wake();
  }
  addEventListener('hashchange', showChosen);
  showChosen();
})();
)js";

}  // namespace pages
