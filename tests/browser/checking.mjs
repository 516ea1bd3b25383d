// What every browser test file shares: checks that collect what went wrong
// in a test, each test reported on a line of its own, and the total that
// ends the run with its exit status.
export const problems = [];
let passed = 0, failed = 0;

export function check(ok, what) {
  if (!ok) problems.push(what);
}

export async function test(name, body) {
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

// A page's script errors and console errors count against the test.
export function watchErrors(page, file) {
  page.on('pageerror', e => problems.push(file + ': script error ' + e.message));
  page.on('console', m => m.type() === 'error' && problems.push(file + ': console ' + m.text()));
}

export function finish() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// A run that cannot take place here (no browser) tells ctest so.
const SKIPPED = 77;
export function skip(why) {
  console.log('skipped: ' + why);
  process.exit(SKIPPED);
}

// Debian's Chromium, or one on PATH; the run is skipped without one.
export function chromiumPath(fs, path) {
  const found = ['/usr/bin/chromium', ...(process.env.PATH || '').split(':').map(d => path.join(d, 'chromium'))]
    .find(p => fs.existsSync(p));
  if (!found) skip('chromium is not installed (scripts/install-deps test)');
  return found;
}
