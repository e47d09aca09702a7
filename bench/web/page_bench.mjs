// The page measured in a browser: its start, step by step, and its three handlers' CPU; and, given
// a second build, the two side by side in one run, loaded and driven in turn so that whatever
// else the machine does weighs on both alike.
//
// In Chromium, against two pages with nothing of the drill's start: the floor page (one 508 ×
// 224 box of static HTML) for the time to ready, and the page's own markup with no program (the
// built page less its scripts: the same elements, style and pictures) for the time to first
// paint. In each engine, the program's own start from the first line of the drill's script to
// ready, split into its steps by marks that the bench adds to the page it serves: the text
// turned into the module's bytes, every module compiled and instantiated, and the drill's own
// start after that. Then the size of the page (raw and gzip), of the modules it compiles and of
// each of its parts, and the handlers' times (script only, and with the style and layout they
// cause), in fresh pages of each build in turn.
//
//   node bench/web/page_bench.mjs [--engine chromium|firefox|webkit] [--loads N] [A [B]]
//
// A and B are built page folders (build/web/page by default, after `cmake --build --preset web`);
// 31 loads a run, three runs.

import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { values: options, positionals: folders } = parseArgs({
  allowPositionals: true,
  options: { engine: { type: 'string', default: 'chromium' }, loads: { type: 'string', default: '31' } },
});
if (!folders.length) {
  folders.push(join(root, 'build', 'web', 'page'));
}
if (folders.length > 2) {
  throw new Error('at most two builds, A and B');
}
process.env.MIRELANTU_PAGE ??= resolve(folders[0]);
const { start } = await import('../../tests/web/browser.mjs');
const { engines } = await import('../../tests/web/engines.mjs');
const loads = Number(options.loads);
const runs = 3;
const builds = folders.map((folder, i) => ({ name: folders.length > 1 ? 'AB'[i] : 'page', folder }));

// Cross-origin isolated: Chromium coarsens paint times to 4 ms otherwise, and Firefox its clock,
// too coarse for the ratios wanted here. Every page is served alike.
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
const ms = (value) => (typeof value !== 'number' || Number.isNaN(value) ? '–' : `${value.toFixed(2)} ms`);
const ratio = (b, a) => (a > 0 && b >= 0 ? (b / a).toFixed(2) : '–');
const spread = (values) => `${Math.min(...values).toFixed(2)}–${Math.max(...values).toFixed(2)}`;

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

// Put first in the served page's head: times every module compiled and instantiated and every
// text encoded until ready, whichever way the page does them.
function recordSteps() {
  const steps = [];
  window.startSteps = steps;
  const timed = (what, call) => function (...args) {
    const begin = performance.now();
    try {
      return call.apply(this, args);
    } finally {
      const bytes = what === 'compile' ? args[0]?.byteLength : undefined;
      steps.push({ what, begin, end: performance.now(), bytes });
    }
  };
  const { Module, Instance } = WebAssembly;
  WebAssembly.Module = timed('compile', (bytes) => new Module(bytes));
  WebAssembly.Instance = timed('instantiate', (module, imports) => new Instance(module, imports));
  const { compile, instantiate } = WebAssembly;
  WebAssembly.compile = (bytes) => (steps.push({ what: 'compile', bytes: bytes.byteLength, async: true }),
  compile(bytes));
  WebAssembly.instantiate = (bytes, imports) => (steps.push({ what: 'compile', bytes: bytes.byteLength, async: true }),
  instantiate(bytes, imports));
  const { encode } = TextEncoder.prototype;
  TextEncoder.prototype.encode = timed('encode', encode);
}

// The page served: the recorder first, a mark before the drill's script element, and one on its
// first line.
function instrumented(html) {
  const drill = html.lastIndexOf('<script>');
  return html.slice(0, drill).replace('<head>', `<head><script>(${recordSteps})()</script>`) +
    '<script>performance.mark(\'script\')</script><script>performance.mark(\'first line\');' +
    html.slice(drill + '<script>'.length);
}

// In the page, once ready: its marks and steps as times, and its first paint where the engine
// tells it.
function startTimes() {
  const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
  const ready = at('ready');
  const script = at('first line');
  // Those done at once; one compiled in the background is only counted.
  const all = (window.startSteps ?? []).filter((step) => !step.end || step.end <= ready);
  const steps = all.filter((step) => step.end !== undefined);
  const compiles = steps.filter((step) => step.what === 'compile');
  const drill = compiles.reduce((largest, step) => (step.bytes > (largest?.bytes ?? 0) ? step : largest),
    undefined);
  const instances = steps.filter((step) => step.what === 'instantiate');
  const drillInstance = instances.find((step) => drill && step.begin >= drill.end);
  const sum = (list) => list.reduce((total, step) => total + step.end - step.begin, 0);
  return {
    ready,
    paint: at('first-paint') ?? at('first-contentful-paint'),
    parse: script - at('script'),
    start: ready - script,
    toBytes: drill ? drill.begin - script : undefined,
    encode: sum(steps.filter((step) => step.what === 'encode' && (!drill || step.end <= drill.begin))),
    otherModules: sum([...compiles, ...instances].filter((step) => step !== drill && step !== drillInstance)),
    compile: drill ? drill.end - drill.begin : undefined,
    instantiate: drillInstance ? drillInstance.end - drillInstance.begin : undefined,
    drillStart: drillInstance ? ready - drillInstance.end : undefined,
    modules: all.filter((step) => step.what === 'compile').length,
  };
}

// The three handlers, `rounds` times each, after `warm` rounds not counted: each handler's own
// script (the event, the WebAssembly and its changes to the page) and the same with the style
// and layout those changes cause, which the browser does before painting.
function driveHandlers(rounds, warm) {
  const byId = (id) => document.getElementById(id);
  const settle = () => byId('Form1').getBoundingClientRect();
  const enter = () => new KeyboardEvent('keydown', { key: 'Enter', keyCode: 13, bubbles: true });
  const result = { pose: [], enter: [], judge: [], poseScript: [], enterScript: [], judgeScript: [] };
  const time = (counted, name, action) => {
    const begin = performance.now();
    action();
    const acted = performance.now();
    settle();
    if (counted) {
      result[`${name}Script`].push(acted - begin);
      result[name].push(performance.now() - begin);
    }
  };
  for (let i = 0; i < warm + rounds; ++i) {
    const counted = i >= warm;
    time(counted, 'pose', () => byId('Command1').click());
    byId('Text1').value = '3';
    time(counted, 'enter', () => byId('Text1').dispatchEvent(enter()));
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
    time(counted, 'judge', () => byId('Command2').click());
    if (byId('Label3').textContent !== '○') {
      throw new Error('the right answer was not judged right');
    }
  }
  return result;
}

// The engine, with a load (the times of one page load) and a page to drive.
async function browser(name) {
  if (name === 'chromium') {
    const session = await start();
    const fresh = async (address, wait) => {
      const context = await session.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 508, height: 224 });
      await page.goto(address, { waitUntil: 'load' });
      await page.waitForFunction(wait);
      return { evaluate: (fn, ...args) => page.evaluate(fn, ...args), close: () => context.close() };
    };
    // Paint timing and the page's mark; the floor page has no program.
    const painted = () => performance.getEntriesByName('first-paint').length > 0 &&
      performance.getEntriesByName('ready').length > 0;
    return {
      paints: true,
      async load(address, wait = painted) {
        const page = await fresh(address, wait);
        const times = await page.evaluate(startTimes);
        await page.close();
        return times;
      },
      page: (address) => fresh(address, () => document.documentElement.classList.contains('ready')),
      stop: () => session.stop(),
    };
  }
  const engine = await engines[name]();
  const open = (address) => engine.open({ width: 508, height: 224 }, address);
  return {
    paints: false,
    async load(address) {
      const page = await open(address);
      return page.evaluate(startTimes);
    },
    page: open,
    stop: () => engine.stop(),
  };
}

const folder = await mkdtemp(join(tmpdir(), 'mirelantu-bench-'));
const htmls = [];
for (const build of builds) {
  const html = await readFile(join(build.folder, 'index.html'), 'utf8');
  htmls.push(html);
  await mkdir(join(folder, build.name));
  await writeFile(join(folder, build.name, 'index.html'), instrumented(html));
}
await writeFile(join(folder, 'markup.html'), htmls[0].replace(scripts, ''));
await writeFile(join(folder, 'floor.html'), await readFile(join(root, 'bench', 'web', 'floor.html')));
const server = await serve(folder, 0, isolated);
const address = (name) => `http://127.0.0.1:${server.address().port}/${name}`;
const engine = await browser(options.engine);
try {
  console.log(`${options.engine}; ${builds.map((b) => `${b.name}: ${b.folder}`).join(', ')}\n`);
  const stepRows = [
    ['the drill\'s script parsed and compiled, to its first line', 'parse'],
    ['the program\'s start: its script\'s first line to ready', 'start'],
    ['… the text into the module\'s bytes, to the drill\'s compile', 'toBytes'],
    ['… … of which encoding the text', 'encode'],
    ['… … of which compiling and instantiating other modules', 'otherModules'],
    ['… compiling the drill\'s module', 'compile'],
    ['… instantiating it', 'instantiate'],
    ['… the drill\'s own start, to ready', 'drillStart'],
    ['from navigation: ready', 'ready'],
    ['from navigation: first paint', 'paint'],
  ];
  const all = Object.fromEntries(builds.map((b) => [b.name, []]));
  const runRatios = Object.fromEntries(stepRows.map(([, key]) => [key, []]));
  const floorRows = [];
  if (engine.paints) {
    await engine.load(address('floor.html')); // warm-up of the browser itself
  }
  for (let run = 1; run <= runs; ++run) {
    const times = { floor: [], markup: [], ...Object.fromEntries(builds.map((b) => [b.name, []])) };
    for (let i = 0; i < loads; ++i) {
      // A and B in turn, in either order by turns, so that neither always follows the other.
      const order = i % 2 ? [...builds].reverse() : builds;
      for (const build of order) {
        times[build.name].push(await engine.load(address(`${build.name}/index.html`)));
      }
      if (engine.paints) {
        times.floor.push(await engine.load(address('floor.html')));
        times.markup.push(await engine.load(address('markup.html'), () =>
          performance.getEntriesByName('first-paint').length > 0));
      }
    }
    for (const build of builds) {
      all[build.name].push(...times[build.name]);
    }
    const at = (name, key) => median(times[name].map((time) => time[key]));
    if (builds.length === 2) {
      for (const [, key] of stepRows) {
        runRatios[key].push(at('B', key) / at('A', key));
      }
    }
    if (engine.paints) {
      const page = builds[builds.length - 1].name;
      floorRows.push(`| run ${run} | ${ms(at('floor', 'ready'))} | ${ms(at(page, 'ready'))} | ` +
        `**${ratio(at(page, 'ready'), at('floor', 'ready'))}** | ${ms(at('markup', 'paint'))} | ` +
        `${ms(at(page, 'paint'))} | **${ratio(at(page, 'paint'), at('markup', 'paint'))}** |`);
    }
  }

  const pooled = (name, key) => median(all[name].map((time) => time[key]));
  console.log(`| Start, medians of ${runs} × ${loads} loads | ${builds.map((b) => b.name).join(' | ')} |` +
    (builds.length === 2 ? ' B / A, each run | B / A, pooled |' : ''));
  console.log(`|---|${builds.map(() => '---|').join('')}${builds.length === 2 ? '---|---|' : ''}`);
  for (const [label, key] of stepRows) {
    const cells = builds.map((b) => ms(pooled(b.name, key)));
    const ab = builds.length === 2
      ? ` ${runRatios[key].map((r) => (Number.isFinite(r) ? r.toFixed(2) : '–')).join(', ')} | **${ratio(pooled('B', key), pooled('A', key))}** |`
      : '';
    console.log(`| ${label} | ${cells.join(' | ')} |${ab}`);
  }
  console.log(`| modules compiled | ${builds.map((b) => all[b.name][0].modules).join(' | ')} |`);

  if (floorRows.length) {
    console.log(`\n| ${builds[builds.length - 1].name}, from navigation, medians of ${loads} loads | ` +
      'floor: ready | page: ready | ready, page / floor | markup, no program: first paint | ' +
      'page: first paint | first paint, page / markup |');
    console.log('|---|---|---|---|---|---|---|');
    console.log(floorRows.join('\n'));
  }

  console.log('\n| Size | bytes | gzip bytes (zlib, level 9; `gzip -9` packs tighter) |\n|---|---|---|');
  builds.forEach((build, i) => {
    const html = htmls[i];
    console.log(`| ${build.name}: the page, index.html | ${Buffer.byteLength(html)} | **${gzip(html)}** |`);
    for (const [name, raw, packed] of parts(html)) {
      console.log(`| … ${name}, alone | ${raw} | ${packed} |`);
    }
  });

  // Each build in fresh pages by turns: a block of rounds in one, then the other; the ratio of
  // each pair of blocks gives the spread.
  const blocks = 6;
  const rounds = 40;
  const handlerTimes = Object.fromEntries(builds.map((b) => [b.name, []]));
  const moduleBytes = {};
  for (let block = 0; block < blocks; ++block) {
    const order = block % 2 ? [...builds].reverse() : builds;
    for (const build of order) {
      const page = await engine.page(address(`${build.name}/index.html`));
      moduleBytes[build.name] ??= await page.evaluate(() => window.startSteps
        .filter((step) => step.what === 'compile').map((step) => step.bytes));
      handlerTimes[build.name].push(await page.evaluate(driveHandlers, rounds, 20));
      await page.close();
    }
  }
  for (const build of builds) {
    console.log(`| ${build.name}: the modules the page compiles | ${moduleBytes[build.name].join(', ')} | |`);
  }
  const handlerRows = [['pose', '出題 click'], ['enter', 'Enter in a box'], ['judge', '判定 click']];
  console.log(`\n| Handler, medians of ${blocks} × ${rounds} rounds | ` +
    builds.map((b) => `${b.name}: script | ${b.name}: with style and layout`).join(' | ') +
    (builds.length === 2 ? ' | script, B / A (blocks) | with layout, B / A (blocks) |' : ' | with layout, max |'));
  console.log(`|---|${builds.map(() => '---|---|').join('')}---|${builds.length === 2 ? '---|' : ''}`);
  for (const [key, label] of handlerRows) {
    const of = (name, what) => handlerTimes[name].flatMap((block) => block[what]);
    const cells = builds.map((b) => `${ms(median(of(b.name, `${key}Script`)))} | ${ms(median(of(b.name, key)))}`);
    let tail = ` ${ms(Math.max(...of(builds[0].name, key)))} |`;
    if (builds.length === 2) {
      const blockRatios = (what) => handlerTimes.A.map((a, i) =>
        median(handlerTimes.B[i][what]) / median(a[what]));
      const both = (what) => `**${ratio(median(of('B', what)), median(of('A', what)))}** ` +
        `(${spread(blockRatios(what))})`;
      tail = ` ${both(`${key}Script`)} | ${both(key)} |`;
    }
    console.log(`| ${label} | ${cells.join(' | ')} |${tail}`);
  }
} finally {
  server.close();
  await engine.stop();
  await rm(folder, { recursive: true, force: true });
}
