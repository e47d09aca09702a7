// The page as axe-core, an accessibility checker nobody on the project wrote, reads it: every rule
// it runs by default (WCAG 2.x A and AA, and best practice), in each state of a question (the
// first screen, a question posed, a typed, both confirmed, then ×, ？ and ○), at a desktop's size,
// under forced colours (dark) and at a phone's size, in the engine named on the command line.
// Any violation fails. What axe cannot decide by itself ("incomplete") is judged here once, each
// with its reason, and anything else it leaves undecided fails too.
//
//   node axe_test.mjs ENGINE

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { solution, state, until } from './browser.mjs';
import { engines } from './engines.mjs';
import { test } from './evidence.mjs';

const engineName = process.argv[2];
if (!engines[engineName]) {
  throw new Error(`name an engine: ${Object.keys(engines).join(', ')}`);
}

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Forced colours, dark: emulated in Chromium, and in Firefox its own override of every page's
// colours with a dark pair, as a contrast theme does.
const views = [
  // [name, the engine's start options, the page's open options]
  ['desktop', {}, { width: 1366, height: 768 }],
  ['forced colours, dark',
    {
      prefs: {
        'browser.display.document_color_use': 2,
        'browser.display.use_system_colors': false,
        'browser.display.foreground_color': '#ffffff',
        'browser.display.background_color': '#000000',
      },
    },
    {
      width: 1366, height: 768,
      media: [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }],
    }],
  ['phone', {}, { width: 390, height: 844, mobile: true }],
];

// What axe leaves to a person, judged once: [rule, element, axe's message, the engines and views
// it comes in, why it passes]. Each must still come up where it is named, so that none outlives
// what it judges.
const contrastMeasured = 'web.colours.* measure it from screenshots: 3.7:1 red on yellow, large ' +
  'text, in the window\'s colours; 4.5:1 or more in the theme\'s under forced colours';
const judged = [
  ['color-contrast', '#Label3', 'Element content contains only non-text characters',
    ['chromium', 'firefox'], ['desktop', 'forced colours, dark', 'phone'],
    `the mark ○ is a sign, which axe does not measure; ${contrastMeasured}`],
  ...['#Label2', '#Text1', '#Text2'].map((target) => [
    'color-contrast', target, 'Element has a 1:1 contrast ratio with the background',
    ['chromium'], ['forced colours, dark'],
    'Chromium under forced colours gives -webkit-text-fill-color, which axe reads before color, ' +
    'as the page\'s own black, yet draws the text in the theme\'s colour (color: white on black); ' +
    contrastMeasured]),
];

// The rule and element of each result, with axe's own message for it.
function findings(results) {
  return results.flatMap((result) => result.nodes.map((node) => ({
    rule: result.id,
    target: node.target.join(' '),
    message: [...node.any, ...node.all, ...node.none].map((check) => check.message).join('; '),
  })));
}

// Runs axe on the page as it stands.
async function check(page) {
  await page.evaluate(axeSource);
  const results = await page.evaluate(async () => {
    const { violations, incomplete } = await window.axe.run(document, {
      resultTypes: ['violations', 'incomplete'],
    });
    const keep = (list) => list.map(({ id, nodes }) => ({
      id,
      nodes: nodes.map(({ target, any, all, none }) => ({
        target, any: any.map(({ message }) => ({ message })),
        all: all.map(({ message }) => ({ message })), none: none.map(({ message }) => ({ message })),
      })),
    }));
    return { violations: keep(violations), incomplete: keep(incomplete) };
  });
  return { violations: findings(results.violations), incomplete: findings(results.incomplete) };
}

// Walks a question through its states, checking each once it is shown.
async function walk(page) {
  const seen = [];
  const checked = async (name) => {
    seen.push({ state: name, ...await check(page) });
  };
  const focusOn = (id) => until(async () => (await state(page)).focus === id, `the focus on ${id}`);
  await checked('first screen');
  await page.press('Enter');
  await focusOn('Text1');
  await checked('question posed');
  const { a, b } = await solution(page);
  await page.type(String(a));
  await checked('a typed');
  await page.press('Enter');
  await focusOn('Text2');
  await page.type(String(b + 100));
  await page.press('Enter');
  await focusOn('Command2');
  await checked('both confirmed');
  await page.press('Enter');
  await until(async () => (await state(page)).label3 === '×', 'the mark ×');
  await checked('×');
  await page.click('#Command2');
  await until(async () => (await state(page)).label3 === '？', 'the mark ？');
  await checked('？');
  for (const number of [a, b]) {
    await page.type(String(number));
    await page.press('Enter');
  }
  await focusOn('Command2');
  await page.press('Enter');
  await until(async () => (await state(page)).label3 === '○', 'the mark ○');
  await checked('○');
  return seen;
}

const key = ({ rule, target, message }) => `${rule} ${target}: ${message}`;

for (const [name, startOptions, openOptions] of views) {
  test(name, async () => {
    const expected = new Map(judged
      .filter(([, , , inEngines, inViews]) => inEngines.includes(engineName) && inViews.includes(name))
      .map(([rule, target, message]) => [key({ rule, target, message }), false]));
    const engine = await engines[engineName](startOptions);
    let seen;
    try {
      const page = await engine.open(openOptions, engine.address);
      await page.keysToPage();
      seen = await walk(page);
      await page.close();
    } finally {
      await engine.stop();
    }
    const unjudged = [];
    for (const { state: where, incomplete } of seen) {
      for (const finding of incomplete) {
        if (expected.has(key(finding))) {
          expected.set(key(finding), true);
        } else {
          unjudged.push(`${where}: ${key(finding)}`);
        }
      }
    }
    assert.deepEqual(seen.flatMap(({ state: where, violations }) =>
      violations.map((finding) => `${where}: ${key(finding)}`)), []);
    assert.deepEqual(unjudged, []);
    assert.deepEqual([...expected].filter(([, met]) => !met).map(([judgement]) => judgement), [],
      'judged, but no longer found');
  });
}
