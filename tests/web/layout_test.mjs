// The page's window as built: every control's box at its place, read from the page; colours,
// fonts and pictures; the whole window scaled uniformly to any viewport.

import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { readdir, readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { open, solution, start } from './browser.mjs';
import { test } from './evidence.mjs';

const glyphFolder = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets', 'glyphs');

// Each glyph file's outlines (its paths' d attributes) to its name: "digit3".
async function glyphDrawings() {
  const drawings = new Map();
  for (const file of (await readdir(glyphFolder)).filter((name) => name.endsWith('.svg'))) {
    const svg = await readFile(join(glyphFolder, file), 'utf8');
    const outlines = [...svg.matchAll(/<path[^>]*\sd="([^"]*)"/g)].map((m) => m[1]).join(' ');
    drawings.set(outlines, file.replace('.svg', ''));
  }
  return drawings;
}

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session?.stop();
});

// Twips at 15 to the CSS pixel, rounded to the nearest pixel, as the desktop window has them.
function twips(left, top, width, height) {
  const px = (t) => Math.round(t / 15);
  return { left: px(left), top: px(top), width: px(width), height: px(height) };
}

// [id, shown at the start (else after 出題), place]
const places = [
  ['Image99', true, twips(120, 40, 7440, 975)],
  ['Command1', true, twips(5000, 1600, 1215, 1260)],
  ['Image20', true, twips(3405, 2900, 4155, 390)],
  ['Label2', false, twips(120, 1080, 2295, 495)],
  ['Label1', false, twips(120, 1600, 4815, 1260)],
  ['Text1', false, twips(1200, 2330, 1095, 495)],
  ['Text2', false, twips(3360, 2330, 1095, 495)],
  ['Command2', false, twips(5000, 1600, 1215, 1260)],
  ['Label3', false, twips(6240, 1605, 1335, 1215)],
  ...Array.from({ length: 10 }, (_, i) => [`shiki${i}`, false, twips(480 + 360 * i, 1700, 375, 450)]),
  ...Array.from({ length: 13 }, (_, i) =>
    [`kotae${i}`, false, twips(120 + 360 * i, i === 2 ? 2280 : 2300, 375, 450)]),
];

// The box of each element relative to Form1's, in CSS pixels, and Form1's own.
function boxes(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    const result = { Form1: { left: form.left, top: form.top, width: form.width, height: form.height } };
    for (const element of document.querySelectorAll('#Form1 [id]')) {
      const box = element.getBoundingClientRect();
      if (box.width > 0) {
        result[element.id] = {
          left: box.left - form.left, top: box.top - form.top, width: box.width, height: box.height,
        };
      }
    }
    return result;
  });
}

function near(actual, expected, tolerance = 0.01) {
  for (const side of ['left', 'top', 'width', 'height']) {
    assert.ok(Math.abs(actual[side] - expected[side]) <= tolerance,
      `${side}: ${JSON.stringify(actual)} is not ${JSON.stringify(expected)}`);
  }
}

test('every control stands at its place, 508 × 224 at zoom 1', async () => {
  const { page, context } = await open(session);
  const atStart = await boxes(page);
  await page.click('#Command1');
  const inQuestion = await boxes(page);
  await context.close();
  near(atStart.Form1, { left: 0, top: 0, width: 508, height: 224 });
  for (const [id, startShown, place] of places) {
    const seen = (startShown ? atStart : inQuestion)[id];
    assert.ok(seen, `${id} is shown`);
    near(seen, place);
  }
});

const viewports = [
  // [name, width, height]
  ['twice the window', 1016, 448],
  ['a tablet', 1024, 768],
  ['a phone upright', 360, 640],
  ['a short wide window', 1280, 200],
];
// The window centred, scaled uniformly to fit `width` × `height`, and nothing to scroll.
async function assertFitted(page, width, height) {
  const seen = await boxes(page);
  const scroll = await page.evaluate(() => [
    document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight,
  ]);
  const scale = Math.min(width / 508, height / 224);
  near(seen.Form1, {
    left: (width - 508 * scale) / 2, top: (height - 224 * scale) / 2,
    width: 508 * scale, height: 224 * scale,
  }, 0.5);
  const place = twips(1200, 2330, 1095, 495);
  near(seen.Text1, {
    left: place.left * scale, top: place.top * scale,
    width: place.width * scale, height: place.height * scale,
  }, 0.5);
  assert.deepEqual(scroll, [width, height], 'nothing to scroll');
}

for (const [name, width, height] of viewports) {
  test(`the window scales as a whole to fit ${name} (${width} × ${height})`, async () => {
    const { page, context } = await open(session, { width, height });
    await page.click('#Command1');
    try {
      await assertFitted(page, width, height);
    } finally {
      await context.close();
    }
  });
}

test('the window fits again when the viewport changes (a tablet turned)', async () => {
  const { page, context } = await open(session, { width: 768, height: 1024 });
  await page.click('#Command1');
  try {
    await page.setViewport({ width: 1024, height: 768 });
    await page.waitForFunction(() => Math.abs(
      document.getElementById('Form1').getBoundingClientRect().width - 1024) < 0.5);
    await assertFitted(page, 1024, 768);
  } finally {
    await context.close();
  }
});

const colours = [
  // [id, background, text]
  ['Form1', 'rgb(192, 255, 192)', 'rgb(0, 0, 0)'],
  ['Label2', 'rgb(255, 0, 0)', 'rgb(0, 0, 0)'],
  ['Label1', 'rgb(255, 255, 192)', 'rgb(0, 0, 0)'],
  ['Text1', 'rgb(255, 255, 192)', 'rgb(0, 0, 0)'],
  ['Label3', 'rgb(255, 255, 0)', 'rgb(255, 0, 0)'],
];
// [id, first face, px (points × 4 / 3), weight]
const fonts = [
  ['Label2', 'ＭＳ Ｐゴシック', 32, '400'],
  ['Text1', 'ＭＳ ゴシック', 27, '400'],
  ['Command1', 'ＭＳ ゴシック', 27, '700'],
  ['Command2', 'ＭＳ ゴシック', 29, '700'],
  ['Label3', 'ＭＳ ゴシック', 84, '400'],
];
const platformFaces = ['Hiragino', 'Yu Gothic', 'Meiryo', 'Noto Sans', 'IPA'];
test('colours and fonts are the design\'s', async () => {
  const { page, context } = await open(session);
  const styles = await page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll('#Form1, #Form1 [id]')].map((element) => {
      const style = getComputedStyle(element);
      return [element.id, {
        background: style.backgroundColor, color: style.color, family: style.fontFamily,
        size: parseFloat(style.fontSize), weight: style.fontWeight,
      }];
    })));
  await context.close();
  for (const [id, background, text] of colours) {
    assert.deepEqual([id, styles[id].background, styles[id].color], [id, background, text]);
  }
  for (const [id, face, size, weight] of fonts) {
    const families = styles[id].family.split(',').map((family) => family.trim().replace(/"/g, ''));
    assert.equal(families[0], face, id);
    // Each platform's Gothic faces after the design's: iPad and Mac, Windows, Chromebooks and
    // Android, Linux; then the generic family.
    const places = platformFaces.map((face) => families.findIndex((f) => f.startsWith(face)));
    assert.ok(places.every((place, i) => place > 0 && (i === 0 || place > places[i - 1])),
      `${id}: ${styles[id].family}`);
    assert.ok(['monospace', 'sans-serif'].includes(families.at(-1)), id);
    assert.ok(Math.abs(styles[id].size - size) < 0.01, `${id}: ${styles[id].size}px`);
    assert.equal(styles[id].weight, weight, id);
  }
});

test('Debian\'s Gothic faces draw the captions and answers, never a Latin fallback', async () => {
  const { page, context } = await open(session);
  await page.click('#Command1');
  await page.keyboard.sendCharacter('－１０');
  await page.keyboard.press('Enter');
  await page.$eval('#Label3', (label) => { label.textContent = '○'; });
  const cdp = await page.createCDPSession();
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument', { depth: -1, pierce: true });
  const used = {};
  for (const id of ['Label2', 'Text1', 'Command2', 'Label3']) {
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${id}` });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    used[id] = fonts.map((font) => font.familyName);
  }
  await context.close();
  assert.deepEqual(used, {
    Label2: ['IPAPGothic'], Text1: ['IPAGothic'], Command2: ['IPAGothic'], Label3: ['IPAGothic'],
  });
});

test('the expression row shows the question the row speaks, in glyph pictures', async () => {
  const { page, context } = await open(session);
  await page.click('#Command1');
  const { a, b } = await solution(page);
  // Each slot's picture by the outlines of the symbol it shows, matched with the glyph files.
  const drawn = await page.evaluate(() => {
    const drawing = (slot) => {
      const href = slot.querySelector('use').getAttribute('href');
      const paths = href ? [...document.querySelector(href).querySelectorAll('path')] : [];
      return paths.map((path) => path.getAttribute('d')).join(' ');
    };
    const row = (name, count) => Array.from({ length: count },
      (_, i) => drawing(document.getElementById(`${name}${i}`)));
    return { shiki: row('shiki', 10), kotae: row('kotae', 13) };
  });
  await context.close();
  const files = await glyphDrawings();
  const nameOf = (drawing) => (drawing ? files.get(drawing) ?? '?' : '');
  const glyph = { plus: '+', minus: '-', x: 'x', xsquared: 'x²', equals: '=', lparen: '(', rparen: ')' };
  const text = (drawings) => drawings.map(nameOf)
    .map((n) => glyph[n] ?? n.replace('digit', '')).join('');
  const p = a + b;
  const q = a * b;
  const term = (n, suffix) => `${n < 0 ? '-' : '+'}${Math.abs(n) === 1 && suffix ? '' : Math.abs(n)}${suffix}`;
  assert.equal(text(drawn.shiki), `x²${term(p, 'x')}${term(q, '')}`);
  // The answer row keeps its fixed pictures; the slots under the boxes are blank.
  assert.equal(text(drawn.kotae), '=(x)(x)');
});

test('a double click on the window selects no text', async () => {
  const { page, context } = await open(session);
  await page.click('#Command1');
  await page.click('#Label2', { count: 2 });
  await page.click('#Image99', { count: 2 });
  const selected = await page.evaluate(() => window.getSelection().toString());
  await context.close();
  assert.equal(selected, '');
});
