// The page as an installed app in Chromium, over the DevTools protocol, served from 127.0.0.1:
// the manifest and its icons as the browser parsed them, no installability error, two copies in
// two folders of one host installed as two apps, the margin in the app's window, a service
// worker in control from the second start; a start with the server gone; requests it must leave
// to the network; a new build taken up within a few starts, whole; faults in keeping the files,
// at the first install and at an update, which leave the page working from the network and the
// last whole build starting without it; the types the host must give, as the teacher is told;
// and the page opened from its folder or alone, with no worker and no error. Each start is a new
// page in the same profile, as an installed app's window is; the server serves a copy of the
// built folder, which the test rebuilds.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import { handler } from '../../web/serve.mjs';
import { launch, network, ready, solution, state, until } from './browser.mjs';
import { decodePng } from './png.mjs';
import { test } from './evidence.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const web = join(root, 'web');
const patience = 30000;

// The served copy of the built folder, and what the server does to one file's download.
let site;
let fault = null; // { name, answer(response, body) }
// The type the server gives the worker's script in place of its own, where not null.
let workerType = null;
let server;
let net;
let address;
let chromium;
const built = process.env.MIRELANTU_PAGE;

function serveSite() {
  const files = handler(site);
  server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1);
    if (fault && name === fault.name) {
      fault.answer(response, await readFile(join(site, name)));
      return;
    }
    if (workerType && name === 'service_worker.js') {
      response.writeHead(200, { 'Content-Type': workerType });
      response.end(await readFile(join(site, name)));
      return;
    }
    await files(request, response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
}

before(async () => {
  if (!built) {
    throw new Error('MIRELANTU_PAGE must name the built page folder (build/web/page)');
  }
  site = await mkdtemp(join(tmpdir(), 'mirelantu-site-'));
  await cp(built, site, { recursive: true });
  await serveSite();
  net = network(server);
  address = `http://127.0.0.1:${server.address().port}/`;
  chromium = await launch({ pipe: true });
});
after(async () => {
  await chromium?.close();
  if (server?.listening) {
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await closed;
  }
  await rm(site, { recursive: true, force: true });
});

// Before the page's scripts: records the outcome of the page's registration of its worker in
// window.install: the state its worker reached ('activated', 'redundant' when its install
// failed), or the refusal; and in window.updates, the states each new worker of an update went
// through, from the page's start: the browser looks for a new build by itself after the page
// loads, and on a busy machine that update may be over before the test asks.
function watchInstall() {
  window.updates = [];
  navigator.serviceWorker?.getRegistration().then((registration) => {
    const follow = (worker) => {
      if (worker) {
        const states = [worker.state];
        window.updates.push(states);
        worker.addEventListener('statechange', () => states.push(worker.state));
      }
    };
    follow(registration?.installing);
    registration?.addEventListener('updatefound', () => follow(registration.installing));
  }, () => {}); // opened from a disk: no registration to watch
  const register = ServiceWorkerContainer.prototype.register;
  ServiceWorkerContainer.prototype.register = function (...args) {
    const registered = register.apply(this, args);
    window.install = registered.then((registration) => new Promise((resolve) => {
      const worker = registration.installing ?? registration.waiting ?? registration.active;
      const settled = () => ['activated', 'redundant'].includes(worker.state);
      worker.addEventListener('statechange', () => settled() && resolve(worker.state));
      if (settled()) {
        resolve(worker.state);
      }
    }), (error) => `refused: ${error.name}`);
    return registered;
  };
}

// Starts the app: a new page in `context` (the profile's own by default) at `at`, ready, with
// its script errors and the browser's messages of level error collected.
// `waitUntil` as puppeteer's goto takes it.
async function startApp(context = chromium.browser.defaultBrowserContext(), at = address,
  waitUntil = 'load') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  await page.evaluateOnNewDocument(watchInstall);
  const response = await page.goto(at, { waitUntil });
  await page.waitForFunction(ready, { timeout: patience });
  return { page, errors, response };
}

// The outcome of the page's registration of its worker, once settled.
async function installed(page) {
  await page.waitForFunction(() => window.install !== undefined, { timeout: patience });
  return page.evaluate(() => window.install);
}

// Poses a question, answers it right and judges it: ○.
async function wholeQuestion(page) {
  await page.click('#Command1');
  await until(async () => (await state(page)).focus === 'Text1', 'the focus in Text1');
  const { a, b } = await solution(page);
  for (const answer of [a, b]) {
    await page.keyboard.type(String(answer));
    await page.keyboard.press('Enter');
  }
  await page.keyboard.press('Enter');
  assert.equal((await state(page)).label3, '○');
}

// What the page's worker answers: each of `names` fetched from the page, as base64 SHA-256 of
// its body (or its status where not 200).
function served(page, names) {
  return page.evaluate(async (list) => Promise.all(list.map(async (name) => {
    const response = await fetch(name);
    if (response.status !== 200) {
      return response.status;
    }
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
    return btoa(String.fromCharCode(...hash));
  })), names);
}

async function digests(folder) {
  const names = (await readdir(folder)).sort();
  const hashes = await Promise.all(names.map(async (name) =>
    createHash('sha256').update(await readFile(join(folder, name))).digest('base64')));
  return Object.fromEntries(names.map((name, i) => [name, hashes[i]]));
}

// The app's files: all of the folder but the worker, which the browser fetches for itself.
async function appFiles(folder) {
  const all = await digests(folder);
  delete all['service_worker.js'];
  return all;
}

// What a build's cache holds: the addresses of its files, and the mark of the newest build kept
// (an address that no request gets answered by).
function keptAddresses(files, at = address) {
  return [...Object.keys(files).map((name) => at + name), `${at}?latest`].sort();
}

// The caches the origin holds, each with the addresses it stores.
function cachesOf(page) {
  return page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) =>
    [name, (await (await caches.open(name)).keys()).map((request) => request.url).sort()])));
}

// An image's size as the browser decodes it.
function imageSize(page, url) {
  return page.evaluate(async (src) => {
    const bitmap = await createImageBitmap(await (await fetch(src)).blob());
    return [bitmap.width, bitmap.height];
  }, url);
}

let first;

test('Chromium parses the manifest and its icons as the app\'s, in the window\'s colours', async () => {
  first = await startApp();
  const { page } = first;
  const cdp = await page.createCDPSession();
  const { url, errors, data, manifest } = await cdp.send('Page.getAppManifest');
  assert.deepEqual([url, errors], [`${address}manifest.webmanifest`, []]);
  const background = await page.evaluate(
    () => getComputedStyle(document.getElementById('Form1')).backgroundColor.replace(/ /g, ''));
  assert.deepEqual({
    name: manifest.name, display: manifest.display, id: manifest.id, startUrl: manifest.startUrl,
    scope: manifest.scope, backgroundColor: manifest.backgroundColor, themeColor: manifest.themeColor,
  }, {
    name: 'Mirelantu', display: 'kStandalone', id: address, startUrl: address, scope: address,
    backgroundColor: background.replace('rgb(', 'rgba(').replace(')', ',1)'),
    themeColor: background.replace('rgb(', 'rgba(').replace(')', ',1)'),
  });
  // Fields the protocol's parsed form leaves out, from the text it parsed.
  const text = JSON.parse(data);
  assert.deepEqual([text.short_name, text.lang], ['Mirelantu', 'ja']);
  const icons = await Promise.all(manifest.icons.map(async (icon, i) => [
    icon.sizes, text.icons[i].purpose, await imageSize(page, icon.url)]));
  assert.deepEqual(icons, [
    ['192x192', 'any', [192, 192]],
    ['512x512', 'any', [512, 512]],
    ['512x512', 'maskable', [512, 512]],
  ]);
});

test('the head links a favicon and a home-screen icon, and tells iPad Safari to open without its bars', async () => {
  const { page } = first;
  const head = await page.evaluate(() => Object.fromEntries(
    [...document.head.querySelectorAll('meta[name], link[rel]')]
      .map((element) => [element.name || element.rel, element.content || element.href])));
  assert.deepEqual({
    'apple-mobile-web-app-capable': head['apple-mobile-web-app-capable'],
    'mobile-web-app-capable': head['mobile-web-app-capable'],
    'apple-mobile-web-app-title': head['apple-mobile-web-app-title'],
    'apple-mobile-web-app-status-bar-style': head['apple-mobile-web-app-status-bar-style'],
  }, {
    'apple-mobile-web-app-capable': 'yes', 'mobile-web-app-capable': 'yes',
    'apple-mobile-web-app-title': 'Mirelantu', 'apple-mobile-web-app-status-bar-style': 'default',
  });
  // The favicon holds several sizes; the browser decodes the largest.
  assert.deepEqual(await imageSize(page, head['apple-touch-icon']), [180, 180]);
  assert.deepEqual(await imageSize(page, head.icon), [48, 48]);
});

test('Chromium reports no installability error', async () => {
  const cdp = await first.page.createCDPSession();
  assert.deepEqual(await cdp.send('Page.getInstallabilityErrors'), { installabilityErrors: [] });
});

test('from the next start a service worker is in control, keeping only the app\'s files', async () => {
  assert.equal(await installed(first.page), 'activated');
  assert.deepEqual(first.errors, []);
  await first.page.close();
  const { page, errors, response } = await startApp();
  assert.equal(response.fromServiceWorker(), true);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL),
    `${address}service_worker.js`);
  const files = await appFiles(site);
  const [[, stored], ...others] = await cachesOf(page);
  assert.deepEqual([stored, others], [keptAddresses(files), []]);
  assert.deepEqual(await served(page, Object.keys(files)), Object.values(files));
  assert.deepEqual(errors, []);
  await page.close();
});

// Paths under the scope that are none of the app's files.
const unknownPaths = ['nothing.html', 'sub/', 'sub/index.html', 'index.htm', 'icon-1024.png'];

test('paths under the scope that are not the app\'s get the network\'s answer', async () => {
  const { page } = await startApp();
  assert.deepEqual(await served(page, unknownPaths), unknownPaths.map(() => 404));
  const other = await chromium.browser.newPage();
  const response = await other.goto(`${address}sub/`);
  assert.deepEqual([response.status(), response.fromServiceWorker()], [404, false]);
  await other.close();
  await page.close();
});

test('with the server gone, a fresh start poses a question and judges it', async () => {
  await net.down();
  let page;
  try {
    const started = await startApp();
    page = started.page;
    assert.equal(started.response.fromServiceWorker(), true);
    await wholeQuestion(page);
    assert.deepEqual(started.errors, []);
    // Nor does the worker answer what is not the app's with the drill.
    assert.deepEqual(await page.evaluate(async (paths) => Promise.all(paths.map(
      (path) => fetch(path).then((r) => r.status, () => 'no network'))), unknownPaths),
    unknownPaths.map(() => 'no network'));
  } finally {
    await page?.close();
    await net.up();
  }
});

// Another build of the assembled files, called `name`: the page changed, and the worker written
// anew for it.
async function rebuild(name = 'second') {
  const index = join(site, 'index.html');
  const html = (await readFile(index, 'utf8')).replace(/<meta name="build" content="[^"]*">\n/, '');
  await writeFile(index, html.replace('<title>', `<meta name="build" content="${name}">\n<title>`));
  execFileSync(process.execPath, [join(web, 'assemble', 'write_worker.mjs'),
    join(web, 'worker', 'service_worker.js'), site]);
}

function buildOf(page) {
  return page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
}

test('a new build reaches the pupil within a few starts, every file of it, never mid-question', async () => {
  const before = await readFile(join(site, 'service_worker.js'), 'utf8');
  await rebuild();
  assert.notEqual(await readFile(join(site, 'service_worker.js'), 'utf8'), before);
  const starts = [];
  for (let start = 1; start <= 3; ++start) {
    const { page, errors } = await startApp();
    const build = await buildOf(page);
    starts.push(build);
    if (build === 'second') {
      // Every file from the new build, as the worker keeps it: with the server gone.
      await net.down();
      try {
        const files = await appFiles(site);
        assert.deepEqual(await served(page, Object.keys(files)), Object.values(files));
        const kept = await cachesOf(page);
        assert.deepEqual(kept.map(([, urls]) => urls), [keptAddresses(files)]);
        await wholeQuestion(page);
      } finally {
        await net.up();
      }
      assert.deepEqual(errors, []);
      await page.close();
      break;
    }
    // The old build, in the middle of a question, while the new one is fetched and waits: the
    // page is not reloaded, and the question and the typed answer stay.
    await page.evaluate(() => { window.unchanged = true; });
    await page.click('#Command1');
    await until(async () => (await state(page)).focus === 'Text1', 'the focus in Text1');
    await page.keyboard.type('7');
    const asked = await state(page);
    await page.waitForFunction(async () => Boolean((await navigator.serviceWorker.getRegistration())
      ?.waiting), { timeout: patience });
    assert.deepEqual([await state(page), await page.evaluate(() => window.unchanged)], [asked, true]);
    assert.deepEqual(errors, []);
    await page.close();
  }
  assert.ok(starts.includes('second'), `the builds of the starts: ${starts}`);
});

// Each row in a fresh profile of its own: [name, how the keeping fails (given the page's
// protocol session), how it is undone, the build a start with the network shows while the fault
// lasts at an update]. While the host's files are not whole, the older build, kept whole; where
// the device has no room for the new build, the new one from the network, so that no pupil stays
// on the old.
const faults = [
  ['a download cut short', async () => {
    fault = {
      name: 'icon-512.png',
      answer(response, body) {
        response.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': body.length });
        response.write(body.subarray(0, body.length / 2), () => response.socket.destroy());
      },
    };
  }, async () => { fault = null; }, 'older'],
  ['a file of another build', async () => {
    fault = {
      name: 'favicon.ico',
      answer(response, body) {
        response.writeHead(200, { 'Content-Type': 'image/x-icon' });
        response.end(Buffer.concat([body, Buffer.from([0])]));
      },
    };
  }, async () => { fault = null; }, 'older'],
  ['no room to store', (cdp) => cdp.send('Storage.overrideQuotaForOrigin',
    { origin: address.slice(0, -1), quotaSize: 1024 }),
  (cdp) => cdp.send('Storage.overrideQuotaForOrigin', { origin: address.slice(0, -1) }), 'newer'],
];

for (const [name, fail, undo] of faults) {
  test(`${name}: the page works from the network, shows no error, and keeps its files later`,
    async () => {
      const context = await chromium.browser.createBrowserContext();
      const cdp = await (await context.newPage()).createCDPSession();
      try {
        await fail(cdp);
        const { page, errors } = await startApp(context);
        assert.equal(await installed(page), 'redundant');
        await wholeQuestion(page);
        await page.close();
        // The next start tries again, and fails again, leaving nothing stored.
        const again = await startApp(context);
        assert.equal(await installed(again.page), 'redundant');
        assert.deepEqual([again.response.fromServiceWorker(), await cachesOf(again.page)], [false, []]);
        await wholeQuestion(again.page);
        assert.deepEqual([...errors, ...again.errors], []);
        await again.page.close();
        await undo(cdp);
        const later = await startApp(context);
        assert.equal(await installed(later.page), 'activated');
      } finally {
        await undo(cdp);
        await context.close();
      }
    });
}

// What the page's registration does with a new build on the host: its install's outcome
// ('installed' when it waits, 'redundant' when it failed), the browser asked to look for one if
// it has not yet. Where none settles in time, what the registration shows instead.
function updateOutcome(page) {
  return page.evaluate(async (patience) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const outcome = () => window.updates.at(-1)?.find((state) =>
      ['installed', 'activated', 'redundant'].includes(state));
    let asked = 'not asked';
    if (window.updates.length === 0) {
      asked = await registration.update().then(() => 'done', (error) => `failed: ${error.name}`);
    }
    for (const end = performance.now() + patience; !outcome() && performance.now() < end;) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const state = (worker) => worker?.state ?? 'none';
    return outcome() ?? `no update settled: updates ${JSON.stringify(window.updates)}, update() ` +
      `${asked}, installing ${state(registration.installing)}, waiting ` +
      `${state(registration.waiting)}, active ${state(registration.active)}`;
  }, patience);
}

// A start with the server stopped: its build, and what it is served of `files` (the names of a
// build's files and their digests).
async function offlineStart(context, files) {
  await net.down();
  try {
    const { page, errors, response } = await startApp(context);
    try {
      assert.equal(response.fromServiceWorker(), true);
      const seen = [await buildOf(page), await served(page, Object.keys(files))];
      await wholeQuestion(page);
      assert.deepEqual(errors, []);
      return seen;
    } finally {
      await page.close();
    }
  } finally {
    await net.up();
  }
}

for (const [name, fail, undo, online] of faults) {
  test(`${name} at an update: without the network the last whole build starts, with it the ${online}` +
    ' build, whole, and the new build is kept once the fault is gone', async () => {
    const context = await chromium.browser.createBrowserContext();
    const cdp = await (await context.newPage()).createCDPSession();
    const [older, newer] = [`older, ${name}`, `newer, ${name}`];
    try {
      await rebuild(older);
      const olderFiles = await appFiles(site);
      const installing = await startApp(context);
      assert.equal(await installed(installing.page), 'activated');
      await installing.page.close();
      assert.deepEqual(await offlineStart(context, olderFiles), [older, Object.values(olderFiles)]);

      await rebuild(newer);
      const newerFiles = await appFiles(site);
      await fail(cdp);
      // The start that finds the new build, still on the kept one, fails to keep it.
      const finding = await startApp(context);
      assert.equal(await buildOf(finding.page), older);
      assert.equal(await updateOutcome(finding.page), 'redundant');
      await wholeQuestion(finding.page);
      await finding.page.close();
      assert.deepEqual(await offlineStart(context, olderFiles), [older, Object.values(olderFiles)]);
      const next = await startApp(context);
      const [build, files] = online === 'newer' ? [newer, newerFiles] : [older, olderFiles];
      assert.deepEqual([await buildOf(next.page), await served(next.page, Object.keys(files))],
        [build, Object.values(files)]);
      await wholeQuestion(next.page);
      await next.page.close();
      assert.deepEqual(await offlineStart(context, olderFiles), [older, Object.values(olderFiles)]);
      assert.deepEqual([...finding.errors, ...next.errors], []);

      await undo(cdp);
      const mended = await startApp(context);
      assert.equal(await updateOutcome(mended.page), 'installed');
      await mended.page.close();
      // The new build takes over at a start once the pages of the old are closed: the next, here.
      const starts = [];
      for (let start = 1; start <= 3 && starts.at(-1)?.[0] !== newer; ++start) {
        starts.push(await offlineStart(context, newerFiles));
      }
      assert.deepEqual(starts.at(-1), [newer, Object.values(newerFiles)]);
    } finally {
      await undo(cdp);
      await context.close();
    }
  });
}

// The same built folder as two copies in two folders of another host, as a school hosts the
// drill for two classes.
async function serveCopies(folders) {
  const files = handler(site);
  const copies = createServer((request, response) => {
    const folder = folders.find((name) => request.url.startsWith(`/${name}`));
    if (!folder) {
      response.writeHead(404).end();
      return undefined;
    }
    request.url = request.url.slice(folder.length);
    return files(request, response);
  });
  await new Promise((resolve) => copies.listen(0, '127.0.0.1', resolve));
  return copies;
}

test('two copies in two folders of one host are two apps, each starting its own folder', async () => {
  const copies = await serveCopies(['1-a/', '1-b/']);
  const host = `http://127.0.0.1:${copies.address().port}/`;
  const folders = [`${host}1-a/`, `${host}1-b/`];
  const browser = await chromium.browser.target().createCDPSession();
  const ids = [];
  try {
    for (const folder of folders) {
      const { page } = await startApp(undefined, folder);
      const { manifest } = await (await page.createCDPSession()).send('Page.getAppManifest');
      ids.push(manifest.id);
      await page.close();
      await browser.send('PWA.install', { manifestId: manifest.id, installUrlOrBundleUrl: folder });
    }
    // Each installed app started as a pupil starts it, from its icon: the folder it opens.
    const started = [];
    for (const id of ids) {
      const { targetId } = await browser.send('PWA.launch', { manifestId: id });
      const tab = await until(async () => (await browser.send('Target.getTargets', { filter: [{}] }))
        .targetInfos.find((target) => target.targetId === targetId && target.title === 'Mirelantu'),
      'the app\'s window', patience);
      started.push(tab.url);
      await browser.send('Target.closeTarget', { targetId });
    }
    assert.deepEqual({ ids, started }, { ids: folders, started: folders });
  } finally {
    for (const id of new Set(ids)) {
      await browser.send('PWA.uninstall', { manifestId: id }).catch(() => {});
    }
    copies.closeAllConnections();
    copies.close();
  }
});

// The colour of the page's pixel at (x, y), as the manifest's colours are written.
async function pixel(page, x, y) {
  const { pixels } = decodePng(await page.screenshot({ clip: { x, y, width: 1, height: 1 } }));
  return `rgba(${pixels[0]},${pixels[1]},${pixels[2]},${pixels[3] / 255})`;
}

test('the margin beside the drill is the app\'s colour in its window, the page\'s grey in a tab', async () => {
  // The page in a tab, and in an app's window (the browser started with the page as its app),
  // each wider than the window's shape: a margin left and right.
  const { page } = await startApp();
  const app = await launch({ args: [`--app=${address}`] });
  try {
    const target = await app.browser.waitForTarget((t) => t.type() === 'page' && t.url() === address);
    const window = await target.page();
    await window.waitForFunction(ready, { timeout: patience });
    const { manifest } = await (await page.createCDPSession()).send('Page.getAppManifest');
    const margins = {};
    for (const [name, shown] of [['tab', page], ['window', window]]) {
      await shown.setViewport({ width: 900, height: 300 });
      const mode = await shown.evaluate(() => (matchMedia('(display-mode: standalone)').matches
        ? 'standalone' : 'browser'));
      margins[name] = [mode, await pixel(shown, 2, 150), await pixel(shown, 897, 150)];
    }
    const grey = 'rgba(128,128,128,1)';
    assert.deepEqual(margins, {
      tab: ['browser', grey, grey],
      window: ['standalone', manifest.backgroundColor, manifest.backgroundColor],
    });
  } finally {
    await app.close();
    await page.close();
  }
});

test('the teacher is told every type the host must give the folder\'s files; without the worker\'s, no app', async () => {
  // The types the files are served with here, each the one a browser takes it as (web/serve.mjs).
  const types = new Set();
  for (const name of await readdir(built)) {
    const response = await fetch(address + name);
    types.add(response.headers.get('Content-Type').split(';')[0].trim());
  }
  const read = (path) => readFile(join(root, path), 'utf8').catch(() => '');
  const told = {
    'docs/guide.md': await read('docs/guide.md'),
    'docs/guide-ja.md': await read('docs/guide-ja.md'),
  };
  assert.deepEqual(
    Object.fromEntries(Object.entries(told).map(([where, text]) =>
      [where, [...types].filter((type) => !text.includes(`\`${type}\``))])),
    Object.fromEntries(Object.keys(told).map((where) => [where, []])));
  // A host that gives the worker's script a type other than JavaScript's: the browser refuses it.
  const context = await chromium.browser.createBrowserContext();
  workerType = 'text/plain';
  try {
    const { page } = await startApp(context);
    assert.equal(await installed(page), 'refused: SecurityError');
    await wholeQuestion(page);
  } finally {
    workerType = null;
    await context.close();
  }
});

// The page opened from a disk or a USB stick: its folder copied whole, or index.html alone.
const fromDisk = [
  ['its folder', async () => built],
  ['index.html alone', async (folder) => {
    await cp(join(built, 'index.html'), join(folder, 'index.html'));
    return folder;
  }],
];

for (const [name, folderOf] of fromDisk) {
  test(`opened from ${name}: the whole drill, with no manifest, no service worker and no error`, async () => {
    const alone = await mkdtemp(join(tmpdir(), 'mirelantu-disk-'));
    try {
      const folder = await folderOf(alone);
      // Until the browser has seen no request for a while (its own event): the favicon it fetches
      // after the load included.
      const { page, errors } = await startApp(undefined,
        pathToFileURL(join(folder, 'index.html')).href, ['load', 'networkidle0']);
      await wholeQuestion(page);
      assert.deepEqual(await page.evaluate(() => [
        window.install === undefined, document.querySelector('link[rel="manifest"]') === null,
      ]), [true, true]);
      assert.deepEqual(errors, []);
      await page.close();
    } finally {
      await rm(alone, { recursive: true, force: true });
    }
  });
}
