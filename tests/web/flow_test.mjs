// The drill's flow in the page, by keyboard, mouse, touch-screen input and input method: the
// same handlers as the desktop window, reached through the browser's events.

import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { installFiles, open, solution, start, state, until } from './browser.mjs';
import { acted, dispatchKeys, heldSequences, keyEvents, timed } from './held_keys_table.mjs';
import { test } from './evidence.mjs';

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session?.stop();
});

// A loaded machine has seen the tab's icon fetched after the drill was ready.
const besidePage = installFiles();
const fetchedByDrill = (requests) => requests.filter((url) =>
  !besidePage.includes(new URL(url).pathname.split('/').pop()));

// Runs `body` on a fresh page and checks that the page raised no error and fetched nothing of
// its own.
function pageTest(name, body, { viewport, fromFolder = false, beforeLoad } = {}) {
  test(name, async () => {
    const opened = await open(session, viewport,
      fromFolder ? session.fileAddress : undefined, beforeLoad);
    try {
      await body(opened.page);
      assert.deepEqual(opened.errors, []);
      assert.deepEqual(fetchedByDrill(opened.requests), [], 'no request after the page was ready');
    } finally {
      await opened.context.close();
    }
  });
}

async function pose(page) {
  await page.click('#Command1');
  await until(async () => (await state(page)).focus === 'Text1', 'the focus in Text1');
}

// Types into the focused box and confirms with Enter.
async function enter(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

function signed(n) {
  return n < 0 ? `－${-n}` : `＋${n}`;
}

pageTest('a whole question by keyboard, then the next', async (page) => {
  // The page opens with the focus on 出題, as the desktop window does.
  assert.equal((await state(page)).focus, 'Command1');
  await page.keyboard.press('Enter');
  assert.deepEqual(await state(page), {
    focus: 'Text1', text1: '', text2: '', label2: '第1問', label3: '',
    command1: false, command2: true, boxes: true,
  });
  const { a, b } = await solution(page);
  await enter(page, String(a));
  assert.equal((await state(page)).focus, 'Text2');
  await enter(page, String(b));
  // Enter confirmed Text2 and moved the focus; it did not also press 判定.
  assert.deepEqual(await state(page), {
    focus: 'Command2', text1: signed(a), text2: signed(b), label2: '第1問', label3: '',
    command1: false, command2: true, boxes: true,
  });
  await page.keyboard.press('Enter');
  // Enter judged once: 出題 took the focus but was not pressed by the same key.
  assert.deepEqual(await state(page), {
    focus: 'Command1', text1: signed(a), text2: signed(b), label2: '第1問', label3: '○',
    command1: true, command2: false, boxes: true,
  });
  await page.keyboard.press(' ');
  const next = await state(page);
  assert.equal(next.label2, '第2問');
  assert.equal(next.label3, '');
  assert.equal(next.focus, 'Text1');
});

// Poses a question, answers it right by keyboard and judges it: ○.
async function solveByKeyboard(page) {
  await pose(page);
  const { a, b } = await solution(page);
  await enter(page, String(a));
  await enter(page, String(b));
  await page.keyboard.press('Enter');
  assert.equal((await state(page)).label3, '○');
}

pageTest('opened from its folder, a whole question by keyboard', solveByKeyboard,
  { fromFolder: true });

// Chrome before version 115 or so threw a RangeError when asked to compile more than 4 KB of
// WebAssembly at once on the page's thread; Debian's Chromium no longer does, so the page is
// given that refusal here.
function refuseLargeCompiles() {
  const Module = WebAssembly.Module;
  window.refusedCompiles = 0;
  WebAssembly.Module = function (bytes) {
    if (bytes.byteLength > 4096) {
      window.refusedCompiles += 1;
      throw new RangeError('WebAssembly.Compile is disallowed on the main thread, ' +
        'if the buffer size is larger than 4KB.');
    }
    return new Module(bytes);
  };
}

pageTest('where a large module cannot be compiled at once, the drill starts all the same',
  async (page) => {
    assert.equal(await page.evaluate(() => window.refusedCompiles), 1);
    await solveByKeyboard(page);
  }, { beforeLoad: refuseLargeCompiles });

pageTest('a whole question by touch on a phone, signs from the touch keyboard', async (page) => {
  await page.tap('#Command1');
  await until(async () => (await state(page)).focus === 'Text1', 'the focus in Text1');
  const { a, b } = await solution(page);
  // A touch keyboard inserts text; its minus sign is the ASCII one.
  await page.keyboard.sendCharacter(String(a));
  await page.tap('#Text2');
  await page.keyboard.sendCharacter(String(b));
  const typed = await state(page);
  await page.tap('#Command2');
  assert.deepEqual([typed.text1, typed.text2, typed.focus], [String(a), String(b), 'Text2']);
  assert.equal((await state(page)).label3, '○');
}, { viewport: { width: 360, height: 640, hasTouch: true, isMobile: true } });

pageTest('a whole question by mouse, the answers unconfirmed', async (page) => {
  await pose(page);
  const { a, b } = await solution(page);
  await page.click('#Text1');
  await page.keyboard.type(String(b));
  await page.click('#Text2');
  await page.keyboard.type(String(a));
  await page.click('#Command2');
  const judged = await state(page);
  assert.equal(judged.label3, '○');
  assert.equal(judged.focus, 'Command1');
  assert.equal(judged.command1, true);
});

const judgements = [
  // [name, Text1, Text2 (from the solution), mark]
  ['wrong answer', ({ a }) => String(a), ({ b }) => String(b + 100), '×'],
  ['Text1 empty', () => '', ({ b }) => String(b), '？'],
  ['both empty', () => '', () => '', '？'],
];
for (const [name, first, second, mark] of judgements) {
  pageTest(`${name}: ${mark}, boxes emptied, same question, focus in Text1`, async (page) => {
    await pose(page);
    const answer = await solution(page);
    const spoken = await page.$eval('#shiki', (row) => row.getAttribute('aria-label'));
    await page.$eval('#Text1', (box, text) => { box.value = text; }, first(answer));
    await page.$eval('#Text2', (box, text) => { box.value = text; }, second(answer));
    await page.click('#Command2');
    assert.deepEqual(await state(page), {
      focus: 'Text1', text1: '', text2: '', label2: '第1問', label3: mark,
      command1: false, command2: true, boxes: true,
    });
    assert.equal(await page.$eval('#shiki', (row) => row.getAttribute('aria-label')), spoken);
  });
}

const entries = [
  // [name, typed, shown after Enter, focus after Enter]
  ['digit', '3', '＋3', 'Text2'],
  ['minus', '-7', '－7', 'Text2'],
  ['full-width minus ten', '－１０', '－10', 'Text2'],
  ['full-width plus', '＋４', '＋4', 'Text2'],
  ['not a number stays, selected', 'abc', 'abc', 'Text1'],
  ['empty box', '', '', 'Text1'],
];
for (const [name, typed, shown, focus] of entries) {
  pageTest(`Enter on ${name}`, async (page) => {
    await pose(page);
    // As an input method or a touch keyboard delivers text: inserted, not keyed.
    if (typed) {
      await page.keyboard.sendCharacter(typed);
    }
    await page.keyboard.press('Enter');
    const after = await state(page);
    assert.equal(after.text1, shown);
    assert.equal(after.focus, focus);
    if (typed && focus === 'Text1') {
      const selection = await page.$eval('#Text1', (box) => [box.selectionStart, box.selectionEnd]);
      assert.deepEqual(selection, [0, typed.length]);
    }
  });
}

async function shiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

const refocusing = [
  // [name, solved first, box, by Shift+Tab, emptied]
  ['Text1 answering, mouse', false, 'Text1', false, true],
  ['Text2 answering, mouse', false, 'Text2', false, true],
  ['Text1 solved, mouse', true, 'Text1', false, false],
  ['Text2 solved, mouse', true, 'Text2', false, true],
  ['Text1 solved, Shift+Tab', true, 'Text1', true, false],
  ['Text2 solved, Shift+Tab', true, 'Text2', true, true],
];
for (const [name, solved, box, byTab, emptied] of refocusing) {
  pageTest(`focus into ${name}: ${emptied ? 'emptied' : 'kept'}`, async (page) => {
    await pose(page);
    const { a, b } = await solution(page);
    await enter(page, String(a));
    await enter(page, String(b));
    if (solved) {
      await page.keyboard.press('Enter');
      assert.equal((await state(page)).focus, 'Command1');
    }
    const before = await page.$eval(`#${box}`, (element) => element.value);
    assert.notEqual(before, '');
    if (byTab) {
      // 出題 comes last: Shift+Tab reaches Text2, then Text1 (判定 is hidden).
      await shiftTab(page);
      if (box === 'Text1') {
        await shiftTab(page);
      }
    } else {
      await page.click(`#${box}`);
    }
    assert.equal((await state(page)).focus, box);
    assert.equal(await page.$eval(`#${box}`, (element) => element.value), emptied ? '' : before);
  });
}

// The desktop window's focus chain: the boxes, then whichever of 判定 and 出題 is shown; Shift+Tab
// goes back the same way. Past the last control the focus may leave the page.
const tabOrders = [
  // [name, solved first, key, start, the focus after each press]
  ['answering, Tab', false, 'Tab', 'Text1', ['Text2', 'Command2']],
  ['answering, Shift+Tab', false, 'Shift+Tab', 'Command2', ['Text2', 'Text1']],
  ['solved, Tab', true, 'Tab', 'Text1', ['Text2', 'Command1']],
  ['solved, Shift+Tab', true, 'Shift+Tab', 'Command1', ['Text2', 'Text1']],
];
for (const [name, solved, key, from, order] of tabOrders) {
  pageTest(`Tab order ${name}`, async (page) => {
    await (solved ? solveByKeyboard(page) : pose(page));
    await page.focus(`#${from}`);
    const seen = [];
    for (let i = 0; i < order.length; ++i) {
      await (key === 'Shift+Tab' ? shiftTab(page) : page.keyboard.press('Tab'));
      seen.push((await state(page)).focus);
    }
    assert.deepEqual(seen, order);
  });
}

// The pupil goes to another tab and comes back: the focus returns to the box by itself.
async function leaveAndComeBack(page) {
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await until(() => page.evaluate(() => !document.hasFocus()), 'the page to lose the focus');
  await page.bringToFront();
  await until(() => page.evaluate(() => document.hasFocus()), 'the page to get the focus back');
  await other.close();
}

const comebacks = [
  // [name, box, answers typed before leaving]
  ['Text1 keeps the typed answer', 'Text1', ['4']],
  ['Text2 keeps the typed answer', 'Text2', ['4', '5']],
];
for (const [name, box, typed] of comebacks) {
  pageTest(`coming back to the tab, ${name}`, async (page) => {
    await pose(page);
    if (typed.length > 1) {
      await enter(page, typed[0]);
    }
    await page.keyboard.type(typed.at(-1));
    await leaveAndComeBack(page);
    const back = await state(page);
    assert.deepEqual([back.focus, box === 'Text1' ? back.text1 : back.text2], [box, typed.at(-1)]);
    // A focus the pupil moves afterwards runs the rule again.
    await page.click(box === 'Text1' ? '#Text2' : '#Text1');
    await page.click(`#${box}`);
    assert.equal(await page.$eval(`#${box}`, (element) => element.value), '');
  });
}

pageTest('Enter while the input method composes belongs to it; the next Enter confirms', async (page) => {
  await pose(page);
  const cdp = await page.createCDPSession();
  // A number under composition, which Enter would confirm were it not the input method's.
  await cdp.send('Input.imeSetComposition', { text: '３', selectionStart: 1, selectionEnd: 1 });
  // Chrome marks the key isComposing while the composition lasts.
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'rawKeyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13,
  });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter' });
  await cdp.send('Input.insertText', { text: '３' });
  assert.deepEqual([(await state(page)).text1, (await state(page)).focus], ['３', 'Text1']);
  // Pressed so soon after the input method's Enter, it confirms on its release; the box shows the
  // number once the focus move is drawn.
  await page.keyboard.press('Enter');
  await until(async () => (await state(page)).text1 === '＋3', 'Text1 confirmed');
  assert.equal((await state(page)).focus, 'Text2');
});

pageTest('Enter that ends a composition (key code 229) does not confirm', async (page) => {
  await pose(page);
  await page.keyboard.sendCharacter('５');
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'rawKeyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229,
  });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter' });
  assert.deepEqual([(await state(page)).text1, (await state(page)).focus], ['５', 'Text1']);
});

const heldKeys = [
  // [name, key]
  ['Enter', { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 }],
  ['Space', { key: ' ', code: 'Space', windowsVirtualKeyCode: 32 }],
];
for (const [name, key] of heldKeys) {
  pageTest(`a held ${name} on 出題 clicks once, on its first press only`, async (page) => {
    await page.focus('#Command1');
    const cdp = await page.createCDPSession();
    // The repeats a held key sends, without their first press: none of them clicks.
    for (let i = 0; i < 3; ++i) {
      await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', autoRepeat: true, ...key });
    }
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    assert.equal((await state(page)).command2, false);
    assert.equal((await state(page)).focus, 'Command1');
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    const posed = await state(page);
    assert.equal(posed.label2, '第1問');
    assert.equal(posed.focus, 'Text1');
  });
}

pageTest('a held Space on 出題 types no spaces into the box it focused', async (page) => {
  await page.focus('#Command1');
  const cdp = await page.createCDPSession();
  const space = { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...space });
  for (let i = 0; i < 3; ++i) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', autoRepeat: true, ...space });
  }
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...space });
  const held = await state(page);
  assert.deepEqual([held.label2, held.focus, held.text1], ['第1問', 'Text1', '']);
  // A new press of Space in the box types as usual.
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...space });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...space });
  assert.equal((await state(page)).text1, ' ');
});

// The table sent as the browser's own key events, the blur a real one: another tab in front.
for (const [name, steps, acts] of heldSequences) {
  pageTest(`a key by its own state: ${name}, ${acts} acting`, async (page) => {
    await pose(page);
    const { a, b } = await solution(page);
    await enter(page, String(a));
    await page.keyboard.type(String(b));
    const cdp = await page.createCDPSession();
    // The events' times, as the protocol takes them: seconds since 1970.
    const [origin, start] = await page.evaluate(() => [performance.timeOrigin, performance.now()]);
    const began = performance.now();
    for (const step of timed(steps)) {
      await new Promise((resolve) => setTimeout(resolve, began + step.at - performance.now()));
      if (step.name === 'blur') {
        await leaveAndComeBack(page);
      } else if (step.name === 'hidden' || step.name === 'mousedown') {
        await page.evaluate(dispatchKeys, [{ ...step, at: 0 }], keyEvents);
      } else {
        await cdp.send('Input.dispatchKeyEvent', {
          type: step.up ? 'keyUp' : 'rawKeyDown', autoRepeat: step.marked, ...keyEvents[step.name],
          timestamp: (origin + (step.time === null ? 0 : start + step.time)) / 1000,
        });
      }
    }
    const seen = await state(page);
    assert.deepEqual([seen.focus, seen.label3, seen.label2], acted[acts]);
  });
}

pageTest('nothing is stored', async (page) => {
  await pose(page);
  await enter(page, '1');
  const stored = await page.evaluate(() => [
    localStorage.length, sessionStorage.length, document.cookie,
  ]);
  assert.deepEqual(stored, [0, 0, '']);
});
