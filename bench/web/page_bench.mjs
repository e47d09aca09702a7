// The page measured in headless Chromium: its size as transferred (raw and gzip), the time
// from navigation to the drill taking its first click against a floor page (one 508 × 224 box
// of static HTML), alternating runs, and the three handlers' times in the running page.
//
//   node bench/web/page_bench.mjs [RUNS]      (after `cmake --build --preset web`)

import { readdir, readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
process.env.MIRELANTU_PAGE ??= join(root, 'build', 'web', 'page');
const { open, start } = await import('../../tests/web/browser.mjs');
const runs = Number(process.argv[2] ?? 31);

function median(values) {
  const sorted = [...values].sort((x, y) => x - y);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function sizes() {
  const folder = process.env.MIRELANTU_PAGE;
  const rows = [];
  for (const name of (await readdir(folder)).sort()) {
    const body = await readFile(join(folder, name));
    rows.push([name, body.length, gzipSync(body, { level: 9 }).length]);
  }
  rows.push(['whole page', rows.reduce((sum, r) => sum + r[1], 0), rows.reduce((sum, r) => sum + r[2], 0)]);
  return rows;
}

// Milliseconds from the start of navigation to the page's 'ready' mark and to its first paint,
// in a fresh context.
async function ready(session, address) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 508, height: 224 });
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('ready').length > 0 &&
    performance.getEntriesByName('first-paint').length > 0);
  const time = await page.evaluate(() => ({
    ready: performance.getEntriesByName('ready')[0].startTime,
    paint: performance.getEntriesByName('first-paint')[0].startTime,
  }));
  await context.close();
  return time;
}

// Each handler's own script (the event, the WebAssembly and its changes to the page) and the
// same with the style and layout those changes cause, which the browser does before painting.
async function handlers(session, rounds = 200) {
  const { page, context } = await open(session);
  const times = await page.evaluate((count) => {
    const byId = (id) => document.getElementById(id);
    const settle = () => byId('Form1').getBoundingClientRect();
    const enter = () => new KeyboardEvent('keydown', { key: 'Enter', keyCode: 13, bubbles: true });
    const result = {
      pose: [], enter: [], judge: [], poseScript: [], enterScript: [], judgeScript: [],
    };
    const time = (name, action) => {
      const begin = performance.now();
      action();
      const acted = performance.now();
      settle();
      result[`${name}Script`].push(acted - begin);
      result[name].push(performance.now() - begin);
    };
    for (let i = 0; i < count; ++i) {
      time('pose', () => byId('Command1').click());
      byId('Text1').value = '3';
      time('enter', () => byId('Text1').dispatchEvent(enter()));
      // The key's release, as a pupil's press has one: the page writes the confirmed number it
      // held back for the screen reader then at the latest, before the answers are typed below.
      byId('Text2').dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter', bubbles: true }));
      const [, sp, p, sq, q] = /(たす|ひく) (\d*)エックス (たす|ひく) (\d+)$/
        .exec(byId('shiki').getAttribute('aria-label'));
      const sum = (sp === 'ひく' ? -1 : 1) * Number(p || '1');
      const product = (sq === 'ひく' ? -1 : 1) * Number(q);
      const a = [...Array(21).keys()].map((k) => k - 10).find((k) => k * (sum - k) === product);
      byId('Text1').value = String(a);
      byId('Text2').value = String(sum - a);
      time('judge', () => byId('Command2').click());
      if (byId('Label3').textContent !== '○') {
        throw new Error('the right answer was not judged right');
      }
    }
    return result;
  }, rounds);
  await context.close();
  return times;
}

const session = await start();
const floorServer = await serve(join(root, 'bench', 'web'));
const floorAddress = `http://127.0.0.1:${floorServer.address().port}/floor.html`;
try {
  console.log('| File | raw bytes | gzip -9 bytes |\n|---|---|---|');
  for (const [name, raw, gzip] of await sizes()) {
    console.log(`| ${name} | ${raw} | ${gzip} |`);
  }
  const floor = [];
  const drill = [];
  await ready(session, floorAddress); // warm-up of the browser itself
  for (let i = 0; i < runs; ++i) {
    floor.push(await ready(session, floorAddress));
    drill.push(await ready(session, session.address));
  }
  console.log(`\n| From navigation, median of ${runs} alternating runs | floor | drill | drill / floor |`);
  console.log('|---|---|---|---|');
  for (const [key, label] of [['ready', 'ready for the first click'], ['paint', 'first paint']]) {
    const f = median(floor.map((run) => run[key]));
    const d = median(drill.map((run) => run[key]));
    console.log(`| ${label} | ${f.toFixed(1)} ms | ${d.toFixed(1)} ms | ${(d / f).toFixed(2)} |`);
  }
  const times = await handlers(session);
  console.log('\n| Handler | script, median | with style and layout, median | with style and layout, max |');
  console.log('|---|---|---|---|');
  for (const [name, label] of [['pose', '出題 click'], ['enter', 'Enter in a box'], ['judge', '判定 click']]) {
    const all = times[name];
    console.log(`| ${label} | ${median(times[`${name}Script`]).toFixed(1)} ms | ` +
      `${median(all).toFixed(1)} ms | ${Math.max(...all).toFixed(1)} ms |`);
  }
} finally {
  floorServer.close();
  await session.stop();
}
