// The page measured in headless Chromium, against two pages with nothing of the drill's start:
// the floor page (one 508 × 224 box of static HTML) for the time to ready, and the page's own
// markup with no program (the built page less its scripts: the same elements, style and
// pictures) for the time to first paint. The three are loaded in turn, in three runs, each run
// with its ratios; then the size of the page (raw and gzip), of the WebAssembly it compiles and
// of each of its parts, and the three handlers' times in the running page.
//
//   node bench/web/page_bench.mjs [LOADS]      (after `cmake --build --preset web`; 31 a run)

import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
process.env.MIRELANTU_PAGE ??= join(root, 'build', 'web', 'page');
const { open, start } = await import('../../tests/web/browser.mjs');
const loads = Number(process.argv[2] ?? 31);
const runs = 3;

// Cross-origin isolated: Chromium coarsens paint times to 4 ms otherwise, too coarse for the
// ratios wanted here. The three pages are served alike.
const isolated = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

function median(values) {
  const sorted = [...values].sort((x, y) => x - y);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const gzip = (text) => gzipSync(Buffer.from(text), { level: 9 }).length;
const scripts = /<script\b[^>]*>[\s\S]*?<\/script>\n?/g;

// The page's parts, each gzipped alone: its scripts (by id, or in order) and style elements,
// and the rest (the elements and the pictures).
function parts(html) {
  const rows = [];
  const counts = { script: 0, style: 0 };
  for (const [element, tag] of html.matchAll(/<(script|style)\b[^>]*>[\s\S]*?<\/\1>/g)) {
    const id = /^<\w+[^>]*\sid="([^"]+)"/.exec(element);
    rows.push([id ? `${tag} #${id[1]}` : `${tag} ${++counts[tag]}`, element]);
  }
  const rest = rows.reduce((text, [, element]) => text.replace(element, ''), html);
  rows.push(['the rest: elements, pictures', rest]);
  return rows.map(([name, text]) => [name, Buffer.byteLength(text), gzip(text)]);
}

// The bytes of every WebAssembly module the page compiles, however it compiles it.
function countCompiles() {
  window.compiledBytes = [];
  const note = (bytes) => {
    if (bytes && bytes.byteLength !== undefined) {
      window.compiledBytes.push(bytes.byteLength);
    }
  };
  const { Module, compile, instantiate } = WebAssembly;
  WebAssembly.Module = function (bytes) {
    note(bytes);
    return new Module(bytes);
  };
  WebAssembly.compile = (bytes) => (note(bytes), compile(bytes));
  WebAssembly.instantiate = (bytes, imports) => (note(bytes), instantiate(bytes, imports));
}

async function compiledBytes(session) {
  const { page, context } = await open(session, undefined, undefined, countCompiles);
  const bytes = await page.evaluate(() => window.compiledBytes);
  await context.close();
  return bytes;
}

// Milliseconds from the start of navigation to the page's 'ready' mark (where it has one) and to
// its first paint, in a fresh context.
async function load(session, address) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 508, height: 224 });
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('first-paint').length > 0 &&
    (!document.scripts.length || performance.getEntriesByName('ready').length > 0));
  const time = await page.evaluate(() => ({
    ready: performance.getEntriesByName('ready')[0]?.startTime,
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

const html = await readFile(join(process.env.MIRELANTU_PAGE, 'index.html'), 'utf8');
const folder = await mkdtemp(join(tmpdir(), 'mirelantu-bench-'));
await writeFile(join(folder, 'page.html'), html);
await writeFile(join(folder, 'markup.html'), html.replace(scripts, ''));
await writeFile(join(folder, 'floor.html'), await readFile(join(root, 'bench', 'web', 'floor.html')));
const server = await serve(folder, 0, isolated);
const address = (name) => `http://127.0.0.1:${server.address().port}/${name}.html`;
const session = await start();
try {
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log(`| From navigation, medians of ${loads} loads of each in turn | floor: ready | ` +
    'page: ready | ready, page / floor | markup, no program: first paint | page: first paint | ' +
    'first paint, page / markup |');
  console.log('|---|---|---|---|---|---|---|');
  await load(session, address('floor')); // warm-up of the browser itself
  for (let run = 1; run <= runs; ++run) {
    const times = { floor: [], page: [], markup: [] };
    for (let i = 0; i < loads; ++i) {
      for (const name of Object.keys(times)) {
        times[name].push(await load(session, address(name)));
      }
    }
    const at = (name, key) => median(times[name].map((time) => time[key]));
    const [floor, ready] = [at('floor', 'ready'), at('page', 'ready')];
    const [bare, paint] = [at('markup', 'paint'), at('page', 'paint')];
    console.log(`| run ${run} | ${ms(floor)} | ${ms(ready)} | **${(ready / floor).toFixed(2)}** | ` +
      `${ms(bare)} | ${ms(paint)} | **${(paint / bare).toFixed(2)}** |`);
  }

  console.log('\n| Size | bytes | gzip -9 bytes |\n|---|---|---|');
  console.log(`| the page, index.html | ${Buffer.byteLength(html)} | **${gzip(html)}** |`);
  const [drill, ...others] = (await compiledBytes(session)).sort((x, y) => y - x);
  console.log(`| the drill's WebAssembly, the largest module the page compiles | **${drill}** | |`);
  for (const bytes of others) {
    console.log(`| … another module the page compiles | ${bytes} | |`);
  }
  for (const [name, raw, packed] of parts(html)) {
    console.log(`| … ${name}, alone | ${raw} | ${packed} |`);
  }

  const times = await handlers(session);
  console.log('\n| Handler | script, median | with style and layout, median | with style and layout, max |');
  console.log('|---|---|---|---|');
  for (const [name, label] of [['pose', '出題 click'], ['enter', 'Enter in a box'], ['judge', '判定 click']]) {
    const all = times[name];
    console.log(`| ${label} | ${ms(median(times[`${name}Script`]))} | ` +
      `${ms(median(all))} | ${ms(Math.max(...all))} |`);
  }
} finally {
  server.close();
  await session.stop();
  await rm(folder, { recursive: true, force: true });
}
