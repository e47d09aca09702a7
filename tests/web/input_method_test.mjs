// The page with a real Japanese input method: Mozc under fcitx5 or, with MIRELANTU_FRAMEWORK=ibus,
// under IBus, keys typed through the X server (XTest, by xdotool) into the page in the engine
// named on the command line, reaching the framework through the browser's GTK input-method module:
//   chromium       Chromium on its default GTK 3 path
//   chromium-gtk4  Chromium on its GTK 4 path (--gtk-version=4)
//   firefox        Firefox ESR, over WebDriver BiDi
//   webkit         WebKitGTK's MiniBrowser, through WebKitWebDriver
// One table of steps for all. Run by as_pupil.sh, x_session.sh and mozc_session.sh (Mozc on in
// every new window); the modules it imports and the page are named after it on the command line
// so that as_pupil.sh copies them beside it:
//   [MIRELANTU_FRAMEWORK=fcitx5|ibus] node input_method_test.mjs ENGINE PAGE.html \
//       [node_modules browser.mjs webdriver.mjs evidence.mjs]

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { solution, state, until, witness } from './browser.mjs';
import { startSession } from './webdriver.mjs';
import { note, onFailure, test } from './evidence.mjs';

const run = promisify(execFile);
const [engineName, pageFile] = process.argv.slice(2);
const address = pathToFileURL(pageFile).href;

// The framework mozc_session.sh started, what the browsers need to reach it (it sets Qt's
// alone) and the key that turns Mozc off and on: under IBus, without its panel, Mozc's own
// Hankaku/Zenkaku, which a US keyboard lacks.
const underIBus = process.env.MIRELANTU_FRAMEWORK === 'ibus';
const gtkModule = underIBus ? 'ibus' : 'fcitx';
const environment = { ...process.env, GTK_IM_MODULE: gtkModule, XMODIFIERS: `@im=${gtkModule}` };
const switchKey = underIBus ? 'Zenkaku_Hankaku' : 'ctrl+space';
// How long a step waits for the input method, the page or the browser.
const patience = 30000;

// Records in the page, in order, every key, composition, input and focus move it sees, and
// whether a composition is open.
function watch() {
  const log = [];
  window.seen = { composing: false, log };
  const name = (target) => target?.id || target?.nodeName?.toLowerCase() || 'window';
  const record = (event, fields) => log.push({
    type: event.type, timeStamp: event.timeStamp, at: performance.now(), ...fields,
  });
  for (const type of ['keydown', 'keyup']) {
    document.addEventListener(type, (event) => record(event, {
      key: event.key, code: event.code, keyCode: event.keyCode, repeat: event.repeat,
      isComposing: event.isComposing, target: name(event.target),
    }), true);
  }
  for (const type of ['compositionstart', 'compositionupdate', 'compositionend']) {
    document.addEventListener(type, (event) => {
      window.seen.composing = type !== 'compositionend';
      record(event, { data: event.data, target: name(event.target) });
    }, true);
  }
  document.addEventListener('input', (event) => record(event, {
    inputType: event.inputType, data: event.data, isComposing: event.isComposing,
    target: name(event.target), value: event.target.value,
  }), true);
  for (const type of ['focusin', 'focusout']) {
    document.addEventListener(type, (event) => record(event, {
      target: name(event.target), related: name(event.relatedTarget),
    }), true);
  }
  for (const type of ['focus', 'blur']) {
    window.addEventListener(type, (event) => {
      if (event.target === window) {
        record(event, { target: 'window' });
      }
    });
  }
}

// The page's log as lines: the event's time (timeStamp) and when the page took it, in ms.
function logLines(log) {
  const shown = ({ type, timeStamp, at, ...fields }) => `${timeStamp.toFixed(1).padStart(9)} ` +
    `${at.toFixed(1).padStart(9)} ${type} ${Object.entries(fields)
      .map(([field, value]) => `${field}=${JSON.stringify(value)}`).join(' ')}`;
  return ['   timeStamp     taken event', ...log.map(shown)];
}

// How many events of `type` (keydown, keyup, compositionstart) the page has seen, of the key
// `code` where given.
function count(type, code) {
  return browser.evaluate((t, c) => window.seen.log.filter((event) => event.type === t &&
    (c === null || event.code === c)).length, type, code ?? null);
}

// Chromium or Firefox ESR, shown on the private display, through puppeteer-core.
async function puppeteerBrowser(options) {
  const profile = await mkdtemp(join(tmpdir(), 'mirelantu-ime-'));
  const browser = await puppeteer.launch({
    // A start on a loaded machine can take longer than puppeteer's 30 s.
    timeout: 120000,
    headless: false, userDataDir: profile, env: environment, defaultViewport: null, ...options,
  });
  const forget = witness(browser, options.browser ?? 'chromium');
  const [page] = await browser.pages();
  return {
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    load: (at) => page.goto(at, { waitUntil: 'load' }),
    async stop() {
      forget();
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

const chromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--ozone-platform=x11',
  '--window-position=0,0', '--window-size=900,600'];

const browsers = {
  chromium: () => puppeteerBrowser({ executablePath: '/usr/bin/chromium', args: chromiumArgs }),
  'chromium-gtk4': () => puppeteerBrowser({
    executablePath: '/usr/bin/chromium', args: [...chromiumArgs, '--gtk-version=4'],
  }),
  // Firefox's recommended automation preferences bypass the input method (focusmanager.testmode
  // hands the keys to the page as plain text).
  firefox: () => puppeteerBrowser({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', protocol: 'webDriverBiDi',
    env: { ...environment, MOZ_ENABLE_WAYLAND: '0' },
    extraPrefsFirefox: { 'remote.prefs.recommended': false, 'focusmanager.testmode': false },
  }),
  async webkit() {
    const driver = await startSession('/usr/bin/WebKitWebDriver', {
      'webkitgtk:browserOptions': {
        binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', args: ['--automation'],
      },
    }, environment);
    return {
      evaluate: (fn, ...args) => driver.command('POST', '/execute/sync',
        { script: `return (${fn}).apply(null, arguments);`, args }),
      load: (at) => driver.command('POST', '/url', { url: at }),
      stop: () => driver.stop(),
    };
  },
};
if (!browsers[engineName]) {
  throw new Error(`name an engine: ${Object.keys(browsers).join(', ')}`);
}

// Keys through the X server, by their X names (3, minus, Return, ctrl+space, Zenkaku_Hankaku).
const keys = {
  tap: (...names) => run('xdotool', ['key', '--delay', '30', ...names]),
  down: (name) => run('xdotool', ['keydown', name]),
  up: (name) => run('xdotool', ['keyup', name]),
};
const xNames = { '-': 'minus' };
const typed = (text) => [...text].map((c) => xNames[c] ?? c);

let browser;
before(async () => {
  if (underIBus) {
    // For the whole run: a key code given only while xdotool types the key (as it does for a
    // key the keyboard lacks) reaches Mozc too late now and then, and Mozc misses the key.
    await run('xmodmap', ['-e', 'keycode any = Zenkaku_Hankaku']);
    const { stdout } = await run('xmodmap', ['-pke']);
    assert.match(stdout, /= Zenkaku_Hankaku\b/, 'no key code for Zenkaku_Hankaku');
  }
  browser = await browsers[engineName]();
  // A failed step's account, from the page's side: what it saw, in order, and what it shows;
  // in the event log and printed.
  onFailure(async () => {
    const lines = [...logLines(await browser.evaluate(() => window.seen.log)),
      `it shows: ${JSON.stringify(await state(browser))}`];
    note(`the page saw:\n${lines.join('\n')}`);
    console.log(lines.map((line) => `#   ${line}`).join('\n'));
  });
});
after(async () => {
  await browser?.stop();
});

// The page, a question posed, the focus in Text1, the keys in the page: the X pointer clicks
// the title banner (which moves no focus in the page) at its place on the screen.
async function posed() {
  await browser.load(address);
  await until(() => browser.evaluate(() => document.documentElement.classList.contains('ready')),
    'the page to be ready', patience);
  await browser.evaluate(watch);
  const [x, y] = await browser.evaluate(() => {
    const box = document.getElementById('Image99').getBoundingClientRect();
    const left = window.mozInnerScreenX ?? window.screenX + window.outerWidth - window.innerWidth;
    const top = window.mozInnerScreenY ?? window.screenY + window.outerHeight - window.innerHeight;
    return [left + box.left + box.width / 2, top + box.top + box.height / 2];
  });
  await run('xdotool', ['mousemove', String(Math.round(x)), String(Math.round(y)), 'click', '1']);
  await until(() => browser.evaluate(() => document.hasFocus()), 'the page to have the keys',
    patience);
  await focused('Command1');
  await keys.tap('Return');
  await focused('Text1');
}

function focused(id) {
  return until(async () => (await state(browser)).focus === id, `the focus in ${id}`, patience);
}

// The box's text, the preedit shown inline in it while the input method composes.
function shows(id, text) {
  return until(async () => (await state(browser))[id.toLowerCase()] === text,
    `${id} to show "${text}"`, patience);
}

function composing(open) {
  return until(() => browser.evaluate((o) => window.seen.composing === o, open),
    open ? 'a composition' : 'the composition to end', patience);
}

// Types `text` with the input method on and waits for its preedit.
async function compose(id, text, preedit) {
  await keys.tap(...typed(text));
  await composing(true);
  await shows(id, preedit);
}

// One more key through the input method, composed and dropped again, so that whatever the keys
// before it did has reached the page.
async function roundTrip(id) {
  const before = await browser.evaluate((box) => document.getElementById(box).value, id);
  await keys.tap('5');
  await composing(true);
  await keys.tap('Escape');
  await composing(false);
  await shows(id, before);
}

// Enter commits the preedit and does nothing more; the next Enter confirms.
async function commitThenConfirm(id, text, preedit, confirmed, next) {
  await compose(id, text, preedit);
  await commitAndConfirm(id, preedit, confirmed, next);
}

// The same, the preedit already shown.
async function commitAndConfirm(id, preedit, confirmed, next) {
  await keys.tap('Return');
  await composing(false);
  await roundTrip(id);
  assert.deepEqual([(await state(browser)).focus, await value(id)], [id, preedit]);
  await keys.tap('Return');
  await shows(id, confirmed);
  await focused(next);
}

function value(id) {
  return browser.evaluate((box) => document.getElementById(box).value, id);
}

// Holds Return until the page has seen it go down `times` more times (the X server's repeats),
// then lets it go; resolves to the number of its keyups the page had seen before.
async function holdReturn(times = 4) {
  const downs = await count('keydown');
  const ups = await count('keyup', 'Enter');
  await keys.down('Return');
  try {
    await until(async () => await count('keydown') >= downs + times, 'Return to repeat', patience);
  } finally {
    await keys.up('Return');
  }
  return ups;
}

// Waits for the page to see Return's keyup after the `ups` it had seen: every repeat before it
// has reached the page too.
function released(ups) {
  return until(async () => await count('keyup', 'Enter') > ups, 'the release of Return',
    patience);
}

// The number typed for `n` with Mozc on, its preedit (Mozc writes a minus before digits as
// U+2212) and the box's text once confirmed.
function number(n) {
  const wide = (digits) => [...digits].map((d) => String.fromCharCode(0xFF10 + Number(d))).join('');
  return n < 0 ? [`${n}`, `−${wide(String(-n))}`, `－${-n}`] : [`${n}`, wide(String(n)), `＋${n}`];
}

// The right a confirmed, the right b composed and committed in Text2; resolves to b confirmed.
async function bCommitted() {
  const { a, b } = await solution(browser);
  await commitThenConfirm('Text1', ...number(a), 'Text2');
  const [text, preedit, confirmed] = number(b);
  await compose('Text2', text, preedit);
  await keys.tap('Return');
  await composing(false);
  return confirmed;
}

// Rows held several times over, to show they do not flake.
const heldTimes = 5;

// Keys as a pupil's fingers play them, in one run of xdotool so that the gaps between them are
// the ones given: [X name, 'down' or 'up', ms to the next].
function play(strokes) {
  return run('xdotool', strokes.flatMap(([name, how, gap]) =>
    [`key${how}`, name, ...(gap ? ['sleep', (gap / 1000).toFixed(3)] : [])]));
}

// The `i`th of `heldTimes` gaps spread evenly from `low` to `high` ms.
const between = (low, high, i) => Math.round(low + ((high - low) * i) / (heldTimes - 1));

// How many compositions the page has seen open.
function compositions() {
  return count('compositionstart');
}

// The 5 in b の答え: as Mozc writes it, or half-width where Firefox under IBus passed it on with
// Mozc not yet on in the box the focus had just moved to.
const fives = ['５', '5'];

// Where the 5 a row typed last went, once it is in a box: 'b' where b の答え shows it; 'a' where
// its composition (the one after the `opened` before it) opened in a の答え before the page
// could know the Enter before it for a press: the engine handed the page that Enter's keydown
// only after the composition (IBus gives a key it leaves to the browser back behind the keys
// typed after it when it answers late), or, where `doubtful`, the Enter came long after the
// commit and nothing told it a press before the composition (Chromium under IBus passes on no
// keydown for the 5 then). The page leaves the Enter to that composition (known limits).
async function fiveLanded(opened, doubtful = false) {
  const landed = await until(async () => {
    if (fives.includes((await state(browser)).text2)) {
      return 'b';
    }
    const log = await browser.evaluate(() => window.seen.log);
    const five = log.filter((event) => event.type === 'compositionstart')[opened];
    const enter = log.findLast((event) => event.type === 'keydown' && event.key === 'Enter');
    if (!five || !enter || five.target !== 'Text1') {
      return false;
    }
    const since = log.slice(log.indexOf(enter) + 1, log.indexOf(five));
    if (log.indexOf(enter) > log.indexOf(five)) {
      return 'a, the Enter after it';
    }
    return doubtful && !since.some((event) => event.type.startsWith('key')) &&
      'a, the Enter untold';
  }, 'the 5 in b の答え', patience);
  if (landed !== 'b') {
    // Passed as a known limit: its account kept, as a failed case's.
    const lines = logLines(await browser.evaluate(() => window.seen.log));
    note(`the 5 composing in a の答え: ${landed}; the page saw:\n${lines.join('\n')}`);
    console.log(`# "${row}": the 5 composing in a の答え, ${landed}; the page saw:\n${
      lines.map((line) => `#   ${line}`).join('\n')}`);
    fivesInA.push(`"${row}": ${landed}`);
  }
  return landed;
}

// The page with the Enter handed on after the 5's composition: ３ and the ５ composing in a の答え.
async function enterLeftToComposition() {
  const seen = await state(browser);
  const composes = await browser.evaluate(() => window.seen.composing);
  assert.deepEqual([seen.focus, seen.text1, seen.text2, composes], ['Text1', '３５', '', true]);
}

const fivesInA = [];
after(() => {
  console.log(`# rows whose 5 composed in a の答え, the page told of the Enter too late: ${
    fivesInA.length}${fivesInA.length ? ` (${fivesInA.join('; ')})` : ''}`);
});

// What a pupil who typed ３, committed and confirmed it and went on with 5 expects, however the
// keys overlapped: ＋3 in a の答え, 5 in b の答え, the focus there; composing, or typed where
// the engine writes it so (Chromium, when the Enter reaches it after Mozc has the 5). Where the
// engine handed on the Enter after the 5's composition, the page leaves it to the composition:
// ３ and the ５ composing in a の答え.
async function confirmedThenComposing(opened) {
  if (await fiveLanded(opened) !== 'b') {
    await enterLeftToComposition();
    return;
  }
  const seen = await state(browser);
  const composes = await browser.evaluate(() => window.seen.composing);
  assert.deepEqual([seen.focus, seen.text1, fives.includes(seen.text2)], ['Text2', '＋3', true]);
  if (!composes) {
    note(`the 5 typed in b の答え, not composing: "${seen.text2}"`);
  }
}

// Human rhythms: the next key down before the last is up, and quick double taps.
// Enter's tap that commits ３, in the run of xdotool that plays the keys after it, so that the next
// Enter comes as soon after it as a pupil's second press would, however long the test took to
// see the commit (the page counts an Enter 200 ms or more after it as doubtful).
const committing = [['Return', 'down', 30], ['Return', 'up', 120]];

const rhythms = [
  ['３ committed, Enter rolling into 5 (5 down before Enter is up)', async (i) => {
    await compose('Text1', '3', '３');
    const opened = await compositions();
    await play([...committing, ['Return', 'down', between(30, 60, i)], ['5', 'down', 40],
      ['Return', 'up', 30], ['5', 'up', 0]]);
    await confirmedThenComposing(opened);
  }],
  ['３ committed, Enter let go and 5 down at once after', async (i) => {
    await compose('Text1', '3', '３');
    const opened = await compositions();
    await play([...committing, ['Return', 'down', 70], ['Return', 'up', between(10, 40, i)],
      ['5', 'down', 50], ['5', 'up', 0]]);
    await confirmedThenComposing(opened);
  }],
  ['b committed, a quick double Enter confirms it and judges: ○ once', async (i) => {
    const confirmed = await bCommitted();
    const ups = await count('keyup');
    await play([['Return', 'down', 60], ['Return', 'up', between(40, 80, i)],
      ['Return', 'down', 60], ['Return', 'up', 0]]);
    await until(async () => await count('keyup') > ups, 'the last release of Return', patience);
    await until(async () => (await state(browser)).label3 === '○', 'the mark ○', patience);
    const seen = await state(browser);
    assert.deepEqual([seen.focus, seen.label2, seen.text2], ['Command1', '第1問', confirmed]);
  }],
  // Chromium keeps back the commit's keyup, so an Enter this long after the commit might be a
  // held key's first repeat until the 5 tells otherwise; by then Mozc has the 5, and Chromium
  // writes it into the box it moves to as typed or composing, or, passing on no keydown for it
  // (under IBus), lets it compose in a の答え before the Enter's release tells. Else ＋3, ＋5.
  ['３ committed, a pause, then Enter rolling into 5', async (i) => {
    await compose('Text1', '3', '３');
    await keys.tap('Return');
    await composing(false);
    await new Promise((resolve) => setTimeout(resolve, between(300, 700, i)));
    const opened = await compositions();
    await play([['Return', 'down', 40], ['5', 'down', 40], ['Return', 'up', 30], ['5', 'up', 0]]);
    if (await fiveLanded(opened, true) !== 'b') {
      await enterLeftToComposition();
      return;
    }
    const seen = await state(browser);
    assert.deepEqual([seen.focus, seen.text1], ['Text2', '＋3']);
    if (await browser.evaluate(() => window.seen.composing)) {
      await keys.tap('Return');
      await composing(false);
    } else {
      note('the 5 typed in b の答え, not composing');
    }
    await keys.tap('Return');
    await shows('Text2', '＋5');
    await focused('Command2');
  }],
  ['３ committed and confirmed by a quick double Enter rolling into 5', async (i) => {
    await compose('Text1', '3', '３');
    const opened = await compositions();
    await play([['Return', 'down', 60], ['Return', 'up', between(40, 80, i)],
      ['Return', 'down', 40], ['5', 'down', 40], ['Return', 'up', 30], ['5', 'up', 0]]);
    await confirmedThenComposing(opened);
  }],
];

const rows = [
  // [name, steps after 出題 (the focus in Text1)]
  ['commit then confirm a negative answer, Enter in the preedit commits only', async () => {
    await commitThenConfirm('Text1', '-10', '−１０', '－10', 'Text2');
  }],
  ['commit then confirm a positive answer', async () => {
    await commitThenConfirm('Text1', '3', '３', '＋3', 'Text2');
  }],
  ['commit, then at once confirm, no other key between', async () => {
    await compose('Text1', '3', '３');
    await keys.tap('Return');
    await composing(false);
    await keys.tap('Return');
    await shows('Text1', '＋3');
    await focused('Text2');
  }],
  ['Backspace in the preedit', async () => {
    await compose('Text1', '34', '３４');
    await keys.tap('BackSpace');
    await shows('Text1', '３');
    await commitAndConfirm('Text1', '３', '＋3', 'Text2');
  }],
  ['Space converts, Enter commits only', async () => {
    // にほん, so that the conversion changes the preedit in every engine.
    await compose('Text1', 'nihonn', 'にほん');
    await keys.tap('space');
    const converted = await until(async () => {
      const now = await value('Text1');
      return now !== 'にほん' && await browser.evaluate(() => window.seen.composing) && now;
    }, 'the conversion', patience);
    await keys.tap('Return');
    await composing(false);
    await roundTrip('Text1');
    assert.deepEqual([(await state(browser)).focus, await value('Text1')], ['Text1', converted]);
  }],
  ['the input method off and on inside a box', async () => {
    await keys.tap(switchKey);
    await keys.tap('7');
    await shows('Text1', '7');
    assert.equal(await browser.evaluate(() => window.seen.composing), false);
    await keys.tap('Return');
    await shows('Text1', '＋7');
    await focused('Text2');
    await keys.tap(switchKey);
    await commitThenConfirm('Text2', '-2', '−２', '－2', 'Command2');
  }],
  ['a wrong answer: ×', async () => {
    const { a, b } = await solution(browser);
    await commitThenConfirm('Text1', ...number(a), 'Text2');
    await commitThenConfirm('Text2', ...number(b + 100), 'Command2');
    await keys.tap('Return');
    await until(async () => (await state(browser)).label3 === '×', 'the mark ×', patience);
  }],
  ['an empty box: ？', async () => {
    const { b } = await solution(browser);
    await keys.tap('Return');
    await keys.tap('Tab');
    await focused('Text2');
    await commitThenConfirm('Text2', ...number(b), 'Command2');
    await keys.tap('Return');
    await until(async () => (await state(browser)).label3 === '？', 'the mark ？', patience);
  }],
  ...Array.from({ length: heldTimes }, (_, i) => [
    `Enter held while committing commits only, the focus stays (${i + 1})`, async () => {
      const { a } = await solution(browser);
      const [text, preedit, confirmed] = number(a);
      await compose('Text1', text, preedit);
      await holdReturn();
      await composing(false);
      await roundTrip('Text1');
      const held = await state(browser);
      assert.deepEqual([held.focus, held.text1, held.label3], ['Text1', preedit, '']);
      // A new press acts, whatever the input method did with the held key's release.
      await keys.tap('Return');
      await shows('Text1', confirmed);
      await focused('Text2');
    }]),
  ...Array.from({ length: heldTimes }, (_, i) => [
    `Enter held to confirm confirms once, 判定 not clicked (${i + 1})`, async () => {
      const confirmed = await bCommitted();
      await roundTrip('Text2');
      await released(await holdReturn());
      await shows('Text2', confirmed);
      const held = await state(browser);
      assert.deepEqual([held.focus, held.label3], ['Command2', '']);
    }]),
];

for (const [name, steps] of rhythms) {
  for (let i = 0; i < heldTimes; i += 1) {
    rows.push([`${name} (${i + 1})`, () => steps(i)]);
  }
}

// The row running, for the run's account of the rows passed as known limits.
let row = '';
for (const [name, steps] of rows) {
  test(name, async () => {
    row = name;
    await posed();
    await steps();
  });
}
