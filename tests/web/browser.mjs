// Debian's Chromium, headless, with a fresh profile, driven over the DevTools protocol by
// puppeteer-core (which downloads no browser), and the page served from 127.0.0.1.

import { readdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { keep, note, onFailure } from './evidence.mjs';

// The built page's folder, as ctest passes it.
const folder = process.env.MIRELANTU_PAGE;

// The page served from 127.0.0.1, its address there, and its address as a file (as from a USB
// stick).
export async function servePage() {
  if (!folder) {
    throw new Error('MIRELANTU_PAGE must name the built page folder (build/web/page)');
  }
  // Loaded here, so that a test copied away from the source tree with this file (as the input
  // method's, run as another user) imports it without the server.
  const { serve } = await import('../../web/serve.mjs');
  const server = await serve(folder);
  return {
    server,
    address: `http://127.0.0.1:${server.address().port}/`,
    fileAddress: pathToFileURL(join(folder, 'index.html')).href,
  };
}

// The network to `server` going and coming back: `down` drops its connections and every new
// one at once, `up` answers again. The server keeps its port all along: closed and opened again,
// it could find the port taken by another program meanwhile (other tests run beside this one).
export function network(server) {
  let down = false;
  server.prependListener('connection', (socket) => {
    if (down) {
      socket.destroy();
    }
  });
  return {
    async down() {
      down = true;
      server.closeAllConnections();
    },
    async up() {
      down = false;
    },
  };
}

// In the page: ready for the first click, and fitted to the viewport (after the first layout).
export function ready() {
  return document.documentElement.classList.contains('ready') &&
    document.documentElement.style.getPropertyValue('--scale') !== '';
}

// Debian's Chromium, headless, with a fresh profile; `close` ends it and removes the profile.
// `pipe` talks to it over a pipe, not a socket: the client it then trusts with its installed apps
// (the protocol's PWA domain); `args` are more of its options.
export async function launch({ pipe = false, args = [] } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'mirelantu-chromium-'));
  const browser = await puppeteer.launch({
    // A start on a loaded machine can take longer than puppeteer's 30 s.
    timeout: 120000,
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    pipe,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', ...args,
    ],
  });
  const forget = witness(browser, 'chromium');
  return {
    browser,
    async close() {
      forget();
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

let browsers = 0;

// Keeps the stderr of a browser that puppeteer-core started, notes its end and every page's
// script errors and messages in the event log, and screenshots its pages when a case fails.
// Returns what stops the screenshots, for a browser closed on purpose.
export function witness(browser, name) {
  const label = `${name}-${++browsers}`;
  const child = browser.process();
  if (child?.stderr) {
    keep(`${label}.stderr`, child.stderr);
  }
  let closing = false;
  child?.on('exit', (code, signal) => {
    note(`${label}: ${closing ? 'closed' : 'ENDED by itself'} (exit ${code}, signal ${signal})`);
  });
  const watchPage = (page) => {
    page.on('pageerror', (error) => note(`${label} page error: ${error.message}`));
    page.on('console', (message) => note(`${label} console ${message.type()}: ${message.text()}`));
  };
  browser.on('targetcreated', async (target) => {
    const page = await target.page().catch(() => null);
    if (page) {
      watchPage(page);
    }
  });
  browser.pages().then((pages) => pages.forEach(watchPage), () => {});
  const forget = onFailure(async (stem) => {
    const pages = await browser.pages();
    await Promise.all(pages.map((page, i) => page.screenshot({ path: `${stem}-${label}-${i}.png` })));
  });
  return () => {
    closing = true;
    forget();
  };
}

export async function start() {
  const { server, address, fileAddress } = await servePage();
  const chromium = await launch();
  return {
    browser: chromium.browser,
    address,
    fileAddress,
    network: network(server),
    async stop() {
      await chromium.close();
      server.close();
    },
  };
}

// A page of its own (a fresh browser context: nothing shared with other cases, unless `kept`
// names a context to open it in), at `viewport`, loaded from `address` and ready; `requests`
// collects every request made after the page was ready, `errors` every script error.
// `beforeLoad` runs in the page before any of its scripts.
export async function open(session, viewport = { width: 508, height: 224 },
  address = session.address, beforeLoad = undefined, kept = undefined) {
  const context = kept ?? await session.browser.createBrowserContext();
  const page = await context.newPage();
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  const errors = [];
  const requests = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(ready);
  page.on('request', (request) => requests.push(request.url()));
  return { page, context, errors, requests };
}

// What the pupil sees and where the focus is.
export function state(page) {
  return page.evaluate(() => {
    const shown = (id) => {
      const element = document.getElementById(id);
      return !element.hidden && element.getClientRects().length > 0;
    };
    return {
      focus: document.activeElement?.id ?? '',
      text1: document.getElementById('Text1').value,
      text2: document.getElementById('Text2').value,
      label2: document.getElementById('Label2').textContent,
      label3: document.getElementById('Label3').textContent,
      command1: shown('Command1'),
      command2: shown('Command2'),
      boxes: shown('Text1') && shown('Text2'),
    };
  });
}

// Polls `check` (an async function returning a truthy value when done) until it holds.
export async function until(check, what, deadline = 20000) {
  const end = Date.now() + deadline;
  for (;;) {
    const result = await check();
    if (result) {
      return result;
    }
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The pair (a, b) of the question shown, solved from what the expression row says aloud (for any
// page with `evaluate`):
// "エックスの二乗 たす 5エックス ひく 6" is x² + 5x − 6 = (x + 6)(x − 1).
export async function solution(page) {
  const spoken = await page.evaluate(() => document.getElementById('shiki').getAttribute('aria-label'));
  const match = /^エックスの二乗 (たす|ひく) (\d*)エックス (たす|ひく) (\d+)$/.exec(spoken);
  if (!match) {
    throw new Error(`cannot read the expression "${spoken}"`);
  }
  const p = (match[1] === 'ひく' ? -1 : 1) * Number(match[2] || '1');
  const q = (match[3] === 'ひく' ? -1 : 1) * Number(match[4]);
  for (let a = -10; a <= 10; ++a) {
    const b = p - a;
    if (a * b === q) {
      return { a, b };
    }
  }
  throw new Error(`no pair for "${spoken}"`);
}

// The files beside the page in its folder, which the browser fetches by itself when it likes,
// to show or install the page as an app: the manifest, the icons and the service worker.
export function installFiles(folder = process.env.MIRELANTU_PAGE) {
  return readdirSync(folder).filter((name) => name !== 'index.html');
}
