// The page's one table of cases, run in the engine named on the command line (chromium, firefox
// or webkit): whole questions by keyboard and by mouse, the judgements, the entries that matter,
// a click beside a box, a held key and the key sequences it is told by, the fit at a phone, a
// tablet both ways and a laptop, a turn, and the page opened from its folder. Chromium adds the rows of a mobile browser (device
// metrics with mobile on, touch): taps, phone and tablet sizes, turns and the viewport an
// on-screen keyboard shrinks. Last, the app's start with its server gone, from the files its
// service worker keeps.
//
//   node engines_test.mjs ENGINE

import assert from 'node:assert/strict';
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import { installFiles, solution, state, until } from './browser.mjs';
import { engines } from './engines.mjs';
import { acted, dispatchKeys, heldSequences, keyEvents, timed } from './held_keys_table.mjs';
import { test } from './evidence.mjs';

const engineName = process.argv[2];
if (!engines[engineName]) {
  throw new Error(`name an engine: ${Object.keys(engines).join(', ')}`);
}

let engine;
before(async () => {
  engine = await engines[engineName]();
});
after(async () => {
  await engine?.stop();
});

const laptop = { width: 1366, height: 768 };

const besidePage = installFiles();

function signed(n) {
  return n < 0 ? `－${-n}` : `＋${n}`;
}

// Poses a question by a click on 出題, or by a tap.
async function pose(page, gesture = 'click') {
  await page[gesture]('#Command1');
  await until(async () => (await state(page)).focus === 'Text1', 'the focus in Text1');
}

// Types into the focused box and confirms with Enter.
async function enter(page, text) {
  await page.type(text);
  await page.press('Enter');
}

// Answers the question shown right, by keyboard, up to the focus on 判定.
async function answerByKeyboard(page) {
  const { a, b } = await solution(page);
  await enter(page, String(a));
  await enter(page, String(b));
  assert.deepEqual(await state(page), {
    focus: 'Command2', text1: signed(a), text2: signed(b), label2: '第1問', label3: '',
    command1: false, command2: true, boxes: true,
  });
  return { a, b };
}

async function wholeQuestionByKeyboard(page) {
  // The page opens with the focus on 出題, as the desktop window does.
  assert.equal((await state(page)).focus, 'Command1');
  await page.press('Enter');
  assert.deepEqual(await state(page), {
    focus: 'Text1', text1: '', text2: '', label2: '第1問', label3: '',
    command1: false, command2: true, boxes: true,
  });
  const { a, b } = await answerByKeyboard(page);
  await page.press('Enter');
  assert.deepEqual(await state(page), {
    focus: 'Command1', text1: signed(a), text2: signed(b), label2: '第1問', label3: '○',
    command1: true, command2: false, boxes: true,
  });
  await page.press('Enter');
  const next = await state(page);
  assert.deepEqual([next.label2, next.label3, next.focus], ['第2問', '', 'Text1']);
}

// The window lies whole in the width × height viewport, centred and scaled as a whole; the page
// is no wider than the viewport, not zoomed out and has nothing to scroll.
// `shown` and `top`: the part of the viewport an on-screen keyboard leaves visible.
async function assertFits(page, width, height, shown = height, top = 0) {
  const measure = () => page.evaluate(() => {
    const box = document.getElementById('Form1').getBoundingClientRect();
    const text1 = document.getElementById('Text1');
    const place = text1.getBoundingClientRect();
    return {
      form: [box.left, box.top, box.width, box.height],
      // Before the first question the box is hidden.
      text1: text1.hidden ? null
        : [place.left - box.left, place.top - box.top, place.width, place.height],
      page: [window.innerWidth, window.innerHeight],
      scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
      zoom: window.visualViewport ? window.visualViewport.scale : 1,
    };
  });
  const scale = Math.min(width / 508, shown / 224);
  const expected = {
    form: [(width - 508 * scale) / 2, top + (shown - 224 * scale) / 2, 508 * scale, 224 * scale],
    text1: [80, 155, 73, 33].map((n) => n * scale),
    page: [width, height],
    scroll: [width, height],
    zoom: 1,
  };
  const fits = (seen) => Object.keys(expected).every((key) => seen[key] === null ||
    [expected[key]].flat().every((value, i) => Math.abs([seen[key]].flat()[i] - value) <= 0.5));
  let seen;
  const what = `${width} × ${height}, ${shown} shown from ${top}`;
  await until(async () => fits(seen = await measure()), `the fit to ${what}`).catch(() => {});
  assert.ok(fits(seen), `${what}: ${JSON.stringify(seen)}, not ${JSON.stringify(expected)}`);
}

// Places beside the boxes, as fractions of an element's box: the yellow panel's corner, the
// labels, a slot of the answer row, the banners and the window's own background.
const besides = [
  ['the panel', '#Label1', 0.02, 0.04],
  ['第1問', '#Label2', 0.5, 0.5],
  ['the result label', '#Label3', 0.5, 0.5],
  ['a slot', '#kotae0', 0.5, 0.5],
  ['the title banner', '#Image99', 0.5, 0.5],
  ['the credit banner', '#Image20', 0.5, 0.5],
  ['the window', '#Form1', 0.99, 0.99],
];

// The place beside a box moves no focus and keeps the typed text.
async function besideKeepsAnswer(page, act) {
  await pose(page);
  await page.type('3');
  for (const [name, selector, fx, fy] of besides) {
    await act(selector, fx, fy);
    const seen = await state(page);
    assert.deepEqual([name, seen.focus, seen.text1], [name, 'Text1', '3']);
  }
  // The boxes and buttons still take the click: Text2 empties as it gets the focus, 判定 judges.
  await act('#Text2');
  assert.equal((await state(page)).focus, 'Text2');
  await page.type('4');
  await act('#Command2');
  assert.notEqual((await state(page)).label3, '');
}

const judgements = [
  // [name, Text1, Text2 (from the solution), mark]
  ['wrong answer', ({ a }) => String(a), ({ b }) => String(b + 100), '×'],
  ['Text1 empty', () => '', ({ b }) => String(b), '？'],
  ['both empty', () => '', () => '', '？'],
];

const entries = [
  // [name, typed, shown after Enter, focus after Enter]
  ['not a number, kept and selected', 'abc', 'abc', 'Text1'],
  ['a full-width digit', '３', '＋3', 'Text2'],
  ['a minus', '-4', '－4', 'Text2'],
];

const sizes = [
  // [name, width, height]
  ['a phone', 390, 844],
  ['a tablet upright', 768, 1024],
  ['a tablet lying', 1024, 768],
  ['a laptop', laptop.width, laptop.height],
];

const mobileSizes = [
  ['a phone', 390, 844],
  ['a small phone', 360, 640],
  ['the smallest phone', 320, 568],
  ['a tablet lying', 1024, 768],
  ['an iPad upright', 820, 1180],
];

const turns = [
  // [name, from, to]
  ['a tablet turned upright', [1024, 768], [768, 1024]],
  ['a phone turned and back', [390, 844], [844, 390], [390, 844]],
  ['an iPad turned and back', [820, 1180], [1180, 820], [820, 1180]],
];

// An on-screen keyboard as iPad Safari's: it covers the page's lower part and leaves the layout
// viewport as it is; only the visual viewport shrinks, and may scroll. Stands in, before the
// page's scripts run, for the visual viewport, which `window.keyboard` then moves.
function keyboardStandIn() {
  const real = window.visualViewport;
  const visual = new EventTarget();
  window.keyboard = {
    cover(height, offsetTop) {
      Object.assign(this, { height, offsetTop });
      visual.dispatchEvent(new Event('resize'));
    },
    height: 0,
    offsetTop: 0,
  };
  Object.defineProperties(visual, {
    width: { get: () => real.width },
    height: { get: () => real.height - window.keyboard.height },
    scale: { get: () => real.scale },
    offsetLeft: { get: () => 0 },
    offsetTop: { get: () => window.keyboard.offsetTop },
  });
  Object.defineProperty(window, 'visualViewport', { value: visual, configurable: true });
}

// [name, options, body(page)]; options: viewport size, mobile (the mobile browser's rows, with
// `beforeLoad` to run in the page first), from the folder.
const cases = [
  ['a whole question by keyboard, then the next', {}, wholeQuestionByKeyboard],
  ['opened from its folder, a whole question by keyboard', { file: true }, wholeQuestionByKeyboard],
  ['a whole question by mouse, the answers unconfirmed', {}, async (page) => {
    await pose(page);
    const { a, b } = await solution(page);
    await page.click('#Text1');
    await page.type(String(b));
    await page.click('#Text2');
    await page.type(String(a));
    await page.click('#Command2');
    const judged = await state(page);
    assert.deepEqual([judged.label3, judged.focus, judged.command1], ['○', 'Command1', true]);
  }],
  ...judgements.map(([name, first, second, mark]) => [`${name}: ${mark}, boxes emptied`, {},
    async (page) => {
      await pose(page);
      const answer = await solution(page);
      await enter(page, first(answer));
      await page.click('#Text2');
      await page.type(second(answer));
      await page.click('#Command2');
      assert.deepEqual(await state(page), {
        focus: 'Text1', text1: '', text2: '', label2: '第1問', label3: mark,
        command1: false, command2: true, boxes: true,
      });
    }]),
  ...entries.map(([name, typed, shown, focus]) => [`Enter on ${name}`, {}, async (page) => {
    await pose(page);
    await enter(page, typed);
    const seen = await state(page);
    assert.deepEqual([seen.text1, seen.focus], [shown, focus]);
    if (focus === 'Text1') {
      assert.deepEqual(await page.evaluate(() => {
        const box = document.getElementById('Text1');
        return [box.selectionStart, box.selectionEnd];
      }), [0, typed.length]);
    }
  }]),
  ['a click beside a box keeps the focus and the answer', {},
    (page) => besideKeepsAnswer(page, (selector, fx, fy) => page.click(selector, fx, fy))],
  ['a held Enter on 判定 judges once', {}, async (page) => {
    await pose(page);
    await answerByKeyboard(page);
    await page.hold('Enter');
    const held = await state(page);
    assert.deepEqual([held.label2, held.label3, held.focus], ['第1問', '○', 'Command1']);
  }],
  // The key sequences a held key is told by, as events of the page's own, each to the focus.
  ...heldSequences.map(([name, steps, acts]) => [`a key by its own state: ${name}, ${acts} acting`,
    {}, async (page) => {
      await pose(page);
      const { a, b } = await solution(page);
      await enter(page, String(a));
      await page.type(String(b));
      await page.evaluate(dispatchKeys, timed(steps), keyEvents);
      const seen = await state(page);
      assert.deepEqual([seen.focus, seen.label3, seen.label2], acted[acts]);
    }]),
  ...sizes.map(([name, width, height]) => [`the window fits ${name} (${width} × ${height})`,
    { width, height }, async (page) => {
      await pose(page);
      await assertFits(page, width, height);
    }]),
  ...turns.map(([name, ...steps]) => [name, { width: steps[0][0], height: steps[0][1] },
    async (page) => {
      await pose(page);
      await page.type('5');
      for (const [width, height] of steps.slice(1)) {
        await page.resize(width, height);
        await assertFits(page, width, height);
      }
      const seen = await state(page);
      assert.deepEqual([seen.focus, seen.text1], ['Text1', '5']);
    }]),
  // A mobile browser, touch on.
  ...mobileSizes.map(([name, width, height]) => [
    `mobile: the window fits ${name} (${width} × ${height}) from the start`,
    { width, height, mobile: true }, async (page) => {
      await assertFits(page, width, height);
      await pose(page);
      await assertFits(page, width, height);
    }]),
  ...turns.map(([name, ...steps]) => [`mobile: ${name}`,
    { width: steps[0][0], height: steps[0][1], mobile: true }, async (page) => {
      await page.tap('#Command1');
      for (const [width, height] of steps.slice(1)) {
        await page.resize(width, height);
        await assertFits(page, width, height);
      }
    }]),
  ['mobile: a whole question by taps', { width: 390, height: 844, mobile: true }, async (page) => {
    await pose(page, 'tap');
    const { a, b } = await solution(page);
    await page.tap('#Text1');
    await page.type(String(a));
    await page.tap('#Text2');
    await page.type(String(b));
    await page.tap('#Command2');
    assert.equal((await state(page)).label3, '○');
  }],
  ['mobile: a tap beside a box keeps the focus and the answer',
    { width: 1024, height: 768, mobile: true },
    (page) => besideKeepsAnswer(page, (selector, fx, fy) => page.tap(selector, fx, fy))],
  ['mobile: an on-screen keyboard shrinks the viewport; the window fits above it and grows back',
    { width: 820, height: 1180, mobile: true }, async (page) => {
      await pose(page, 'tap');
      await page.type('3');
      // A tablet's keyboard, taking most of a lying tablet's height.
      for (const [width, height] of [[820, 700], [820, 1180], [1180, 400], [1180, 820]]) {
        await page.resize(width, height);
        await assertFits(page, width, height);
        const seen = await state(page);
        assert.deepEqual([seen.focus, seen.text1], ['Text1', '3']);
      }
    }],
  ['mobile: an on-screen keyboard over the page; the window fits above it and grows back',
    { width: 820, height: 1180, mobile: true, beforeLoad: keyboardStandIn }, async (page) => {
      await pose(page, 'tap');
      await page.type('3');
      // [keyboard height, scrolled by]
      for (const [height, offsetTop] of [[480, 0], [480, 120], [0, 0]]) {
        await page.evaluate((h, o) => window.keyboard.cover(h, o), height, offsetTop);
        await assertFits(page, 820, 1180, 1180 - height, offsetTop);
        const seen = await state(page);
        assert.deepEqual([seen.focus, seen.text1], ['Text1', '3']);
      }
    }],
];

// Where the page loads from: served, and index.html alone from a disk or USB stick (a folder of
// its own), where nothing else of the app stands beside it.
const loads = [
  ['served', async () => engine.address],
  ['index.html alone from a disk', async (folder) => {
    await copyFile(join(process.env.MIRELANTU_PAGE, 'index.html'), join(folder, 'index.html'));
    return pathToFileURL(join(folder, 'index.html')).href;
  }],
];

// (MiniBrowser under WebKitWebDriver prints no console messages, and classic WebDriver reads
// none.)
for (const [name, addressIn] of loads) {
  test(`the page loads with no error in the console: ${name}`, async (t) => {
    if (!engine.loadErrors) {
      t.skip('no console to read in this engine');
      return;
    }
    const folder = await mkdtemp(join(tmpdir(), 'mirelantu-disk-'));
    try {
      assert.deepEqual(await engine.loadErrors(await addressIn(folder)), []);
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });
}

for (const [name, options, body] of cases) {
  test(name, async (t) => {
    if (options.mobile && !engine.mobile) {
      t.skip('no mobile emulation in this engine');
      return;
    }
    const viewport = { width: options.width ?? laptop.width, height: options.height ?? laptop.height,
      mobile: options.mobile, beforeLoad: options.beforeLoad };
    const page = await engine.open(viewport, options.file ? engine.fileAddress : engine.address);
    try {
      await body(page);
      assert.deepEqual(await page.errors(), []);
      // Nothing fetched, before or after the page was ready, but the files beside the page that
      // the browser fetches to install it as an app (its icons, its service worker).
      const fetched = await page.evaluate(() => {
        const folder = new URL('.', location.href).href;
        return performance.getEntriesByType('resource').map(({ name }) =>
          (name.startsWith(folder) ? name.slice(folder.length) : name));
      });
      assert.deepEqual(fetched.filter((name) => !besidePage.includes(name)), []);
    } finally {
      await page.close();
    }
  });
}

// The app as installed: a page opened over the network keeps its files through its service
// worker; with the server gone, a later start (a new page in the same profile) is served them,
// and runs a whole question.
test('with the server gone, a start of the app poses a question and judges it', async () => {
  const online = await engine.open({ ...laptop, kept: true }, engine.address);
  try {
    await until(() => online.evaluate(async () => (await navigator.serviceWorker.getRegistration())
      ?.active?.state === 'activated'), 'the service worker to be active', 30000);
  } finally {
    await online.close();
  }
  await engine.network.down();
  try {
    const page = await engine.open({ ...laptop, kept: true }, engine.address);
    try {
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
      await pose(page);
      const { a, b } = await solution(page);
      await enter(page, String(a));
      await enter(page, String(b));
      await page.press('Enter');
      assert.equal((await state(page)).label3, '○');
      assert.deepEqual(await page.errors(), []);
    } finally {
      await page.close();
    }
  } finally {
    await engine.network.up();
  }
});
