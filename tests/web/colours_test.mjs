// The page in the pupil's own colours, in the engine named on the command line: Chromium with
// forced colours emulated (dark and light) and Firefox overriding the page's colours with a dark
// and a light pair, as a contrast theme does; then each with no forced colours, under a dark and
// a light colour scheme. A question is posed, judged empty, wrong and right; at each step every
// glyph shown, the mark, 第N問, the boxes' text, the buttons' captions and the focus ring on them
// must differ clearly from what is behind them. Measured from screenshots, as a luminance
// contrast ratio: each thing's pixels against the same pixels with that thing taken away, and the
// ring on the band outside the button, focused against unfocused.
//
//   node colours_test.mjs ENGINE

import assert from 'node:assert/strict';
import { solution, state, until } from './browser.mjs';
import { engines } from './engines.mjs';
import { decodePng } from './png.mjs';
import { test } from './evidence.mjs';

const engineName = process.argv[2];
if (!engines[engineName]) {
  throw new Error(`name an engine: ${Object.keys(engines).join(', ')}`);
}

// The least contrast that reads clearly (WCAG's): text 4.5:1; large text and a focus ring 3:1.
// A contrast theme's own pairs stand far above 4.5, so under forced colours everything, the ring
// too, must reach it: anything less is a colour of the page's or the browser's own mixed with the
// theme's. In the window's own colours the design's red mark on yellow stands at 3.7:1, large,
// so those rows ask 3:1, as today.
const text = 4.5;
const large = 3;

const forced = (scheme) => [
  { name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: scheme },
];
const scheme = (name) => [
  { name: 'forced-colors', value: 'none' }, { name: 'prefers-color-scheme', value: name },
];
// Firefox's "override the colours of the page: always", with the pupil's pair.
const override = (foreground, background) => ({
  'browser.display.document_color_use': 2,
  'browser.display.use_system_colors': false,
  'browser.display.foreground_color': foreground,
  'browser.display.background_color': background,
});
// Firefox's colour scheme for pages: 0 dark, 1 light.
const firefoxScheme = (dark) => ({
  'layout.css.prefers-color-scheme.content-override': dark ? 0 : 1,
});

const themes = {
  // [name, the engine's start options, the page's open options, the media the page then matches,
  //  least contrast]
  chromium: [
    ['forced colours, dark', {}, { media: forced('dark') }, { forced: true, dark: true }, text],
    ['forced colours, light', {}, { media: forced('light') }, { forced: true, dark: false }, text],
    ['the window\'s colours, dark scheme', {}, { media: scheme('dark') },
      { forced: false, dark: true }, large],
    ['the window\'s colours, light scheme', {}, { media: scheme('light') },
      { forced: false, dark: false }, large],
  ],
  firefox: [
    ['colours overridden, yellow on navy', { prefs: override('#ffff00', '#000080') }, {},
      { forced: true, dark: true }, text],
    ['colours overridden, black on cream', { prefs: override('#000000', '#fff8dc') }, {},
      { forced: true, dark: false }, text],
    ['the window\'s colours, dark scheme', { prefs: firefoxScheme(true) }, {},
      { forced: false, dark: true }, large],
    ['the window\'s colours, light scheme', { prefs: firefoxScheme(false) }, {},
      { forced: false, dark: false }, large],
  ],
};
if (!themes[engineName]) {
  throw new Error(`no contrast themes for ${engineName}`);
}

// Relative luminance of an sRGB colour, and the contrast ratio of two luminances (WCAG's).
function luminance(red, green, blue) {
  const linear = (c) => (c <= 10.31475 ? c / 3294.6 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}
function ratio(first, second) {
  return (Math.max(first, second) + 0.05) / (Math.min(first, second) + 0.05);
}

// The contrast of a thing drawn against what is behind it, from two pictures of the same place:
// `shown` with it and `bare` without it. Its ink is every pixel the two differ in; its contrast
// is what the best quarter of those pixels reach, the inside of its strokes (their edges blend
// into what is behind them). Drawn in the colour behind it, it changes no pixel: contrast 1.
function inkContrast(shown, bare) {
  const ratios = [];
  for (let i = 0; i < shown.pixels.length; i += 4) {
    const a = shown.pixels.subarray(i, i + 3);
    const b = bare.pixels.subarray(i, i + 3);
    if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) {
      ratios.push(ratio(luminance(...a), luminance(...b)));
    }
  }
  ratios.sort((x, y) => y - x);
  return {
    contrast: ratios.length ? ratios[Math.floor(ratios.length / 4)] : 1,
    detail: `${ratios.length} pixels`,
  };
}

// Takes a thing away from the page (`hide`), or puts it back, and waits for that to be drawn.
// `how`: a slot's picture, an element's text or a box's value.
function conceal(selector, how, hide) {
  const element = document.querySelector(selector);
  if (how === 'picture') {
    element.querySelector('use').style.visibility = hide ? 'hidden' : '';
  } else {
    const key = how === 'value' ? 'value' : 'textContent';
    if (hide) {
      window.concealed = element[key];
      element[key] = '';
    } else {
      element[key] = window.concealed;
    }
  }
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
}

// CSS pixels to a pixel of the window, as the page has scaled it to fit.
function windowScale() {
  return document.getElementById('Form1').getBoundingClientRect().width / 508;
}

// The element's box in the viewport, widened by `margin` CSS pixels of the window on each side.
function boxOf(selector, margin) {
  const box = document.querySelector(selector).getBoundingClientRect();
  const scale = document.getElementById('Form1').getBoundingClientRect().width / 508;
  return {
    x: box.left - margin * scale, y: box.top - margin * scale,
    width: box.width + 2 * margin * scale, height: box.height + 2 * margin * scale,
  };
}

// The contrast of one thing on the page: [what, selector, how it is taken away].
async function measure(page, [what, selector, how]) {
  if (how === 'ring') {
    return { what, ...await ring(page, selector) };
  }
  const clip = await page.evaluate(boxOf, selector, 0);
  const shown = decodePng(await page.screenshot(clip));
  await page.evaluate(conceal, selector, how, true);
  const bare = decodePng(await page.screenshot(clip));
  await page.evaluate(conceal, selector, how, false);
  return { what, ...inkContrast(shown, bare) };
}

// The focus ring is drawn outside the button's border, in this band (in pixels of the window).
const band = { inner: 0, outer: 6 };

// Takes the focus from the element, so that its ring goes, and waits for that to be drawn.
function blur(selector) {
  document.querySelector(selector).blur();
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
}

// The contrast of the focus ring around the focused element, measured on the band outside its
// border: each line across the band, focused, against the same line once the element has lost
// the focus (what is behind the ring). A ring must go all the way round: on each side, nine lines
// in ten must reach the side's contrast, and the ring's is the least of its four sides'. A ring
// that is missing, or drawn in the colour behind it, changes no pixel there: contrast 1. The
// element is left without the focus.
async function ring(page, selector) {
  const clip = await page.evaluate(boxOf, selector, band.outer + 1);
  const focused = decodePng(await page.screenshot(clip));
  await page.evaluate(blur, selector);
  const unfocused = decodePng(await page.screenshot(clip));
  const { width, height } = focused;
  // Screenshot pixels to a pixel of the window.
  const unit = (width / clip.width) * await page.evaluate(windowScale);
  const at = (x, y) => 4 * (y * width + x);
  const lum = (picture, i) => luminance(...picture.pixels.subarray(i, i + 3));
  // The best contrast along one line across the band, from `start` outwards by `step`.
  const across = (start, step) => {
    let best = 1;
    for (let d = Math.ceil(band.inner * unit); d <= Math.floor(band.outer * unit); ++d) {
      const [x, y] = [start[0] + d * step[0], start[1] + d * step[1]];
      best = Math.max(best, ratio(lum(focused, at(x, y)), lum(unfocused, at(x, y))));
    }
    return best;
  };
  // The element's border box in the screenshot, and the middle eight tenths of each side (the
  // corners of a ring may be rounded).
  const edge = Math.round((band.outer + 1) * unit);
  const [left, top, right, bottom] = [edge, edge, width - 1 - edge, height - 1 - edge];
  const span = (from, to) => {
    const cut = Math.ceil((to - from) / 10);
    return Array.from({ length: to - from - 2 * cut + 1 }, (_, i) => from + cut + i);
  };
  const sides = {
    top: span(left, right).map((x) => across([x, top], [0, -1])),
    bottom: span(left, right).map((x) => across([x, bottom], [0, 1])),
    left: span(top, bottom).map((y) => across([left, y], [-1, 0])),
    right: span(top, bottom).map((y) => across([right, y], [1, 0])),
  };
  const reached = Object.entries(sides).map(([side, lines]) => {
    lines.sort((x, y) => y - x);
    return [side, lines[Math.floor((lines.length * 9) / 10)]];
  });
  return {
    contrast: Math.min(...reached.map(([, contrast]) => contrast)),
    detail: reached.map(([side, contrast]) => `${side} ${contrast.toFixed(2)}`).join(', '),
  };
}

// The caret blinks, and Firefox leaves it out of its screenshots: its colour against the box's,
// as the engine resolved them under the theme.
async function caret(page, selector) {
  const colours = await page.evaluate((s) => {
    const style = getComputedStyle(document.querySelector(s));
    return [style.caretColor, style.backgroundColor];
  }, selector);
  // A caret of some transparency is drawn over the box: transparent, it is not seen at all.
  const [caretColour, boxColour] = colours.map((colour) => colour.match(/[\d.]+/g).map(Number));
  const [alpha = 1] = caretColour.slice(3);
  const drawn = boxColour.slice(0, 3)
    .map((behind, i) => alpha * caretColour[i] + (1 - alpha) * behind);
  const [ink, behind] = [drawn, boxColour].map(([red, green, blue]) => luminance(red, green, blue));
  return {
    what: `the caret in ${selector}`, contrast: ratio(ink, behind), detail: colours.join(' on '),
  };
}

// Every slot of the two rows that shows a glyph.
function glyphSlots() {
  return [...document.querySelectorAll('#shiki .slot, #kotae .slot')]
    .filter((slot) => slot.querySelector('use').getAttribute('href'))
    .map((slot) => `#${slot.id}`);
}

async function answer(page, first, second) {
  for (const number of [first, second]) {
    await page.type(String(number));
    await page.press('Enter');
  }
  await until(async () => (await state(page)).focus === 'Command2', 'the focus on 判定');
}

// Judges by the key, or by a click where the focus has been taken from 判定.
async function judge(page, mark, how = 'key') {
  if (how === 'key') {
    await page.press('Enter');
  } else {
    await page.click('#Command2');
  }
  await until(async () => (await state(page)).label3 === mark, `the mark ${mark}`);
}

// Poses a question and judges it empty, wrong and right, measuring what each step shows.
async function contrasts(page) {
  const seen = [];
  const check = async (...things) => {
    for (const thing of things) {
      seen.push(await measure(page, thing));
    }
  };
  await page.press('Enter');
  await until(async () => (await state(page)).focus === 'Text1', 'the focus in Text1');
  seen.push(await caret(page, '#Text1'));
  await page.click('#Command2');
  await until(async () => (await state(page)).label3 === '？', 'the mark ？');
  await check(['the mark ？', '#Label3', 'text']);
  const { a, b } = await solution(page);
  await answer(page, a, b + 100);
  await check(['判定', '#Command2', 'text'], ['the focus on 判定', '#Command2', 'ring']);
  await judge(page, '×', 'click');
  await check(['the mark ×', '#Label3', 'text']);
  await answer(page, a, b);
  await judge(page, '○');
  await until(async () => (await state(page)).focus === 'Command1', 'the focus on 出題');
  await check(
    ['the mark ○', '#Label3', 'text'],
    ['第1問', '#Label2', 'text'],
    ['a の答え', '#Text1', 'value'],
    ['b の答え', '#Text2', 'value'],
    ['出題', '#Command1', 'text'],
    ['the focus on 出題', '#Command1', 'ring'],
    ...(await page.evaluate(glyphSlots)).map((slot) => [`the glyph in ${slot}`, slot, 'picture']),
  );
  return seen;
}

for (const [name, startOptions, openOptions, media, least] of themes[engineName]) {
  test(name, async () => {
    const engine = await engines[engineName](startOptions);
    try {
      // The window at twice its size: more pixels to each glyph's strokes.
      const page = await engine.open({ width: 1016, height: 448, ...openOptions }, engine.address);
      // A browser draws the focus ring only in the window with the keys.
      await page.keysToPage();
      assert.deepEqual(await page.evaluate(() => ({
        forced: matchMedia('(forced-colors: active)').matches,
        dark: matchMedia('(prefers-color-scheme: dark)').matches,
      })), media);
      const seen = await contrasts(page);
      const line = (s) => `${s.what}: ${s.contrast.toFixed(2)}:1 (${s.detail})`;
      console.log(`${name}:\n${seen.map((s) => `  ${line(s)}`).join('\n')}`);
      assert.deepEqual(seen.filter((s) => !(s.contrast >= least))
        .map((s) => `${line(s)}, less than ${least}:1`), []);
      assert.deepEqual(await page.errors(), []);
      await page.close();
    } finally {
      await engine.stop();
    }
  });
}
