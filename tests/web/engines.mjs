// One thin driver per browser engine, all with the same few operations on a page, so that one
// table of cases runs in each: Debian's Chromium (puppeteer-core over the DevTools protocol,
// headless), Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK (WebKitWebDriver
// with MiniBrowser, over classic WebDriver). Firefox and WebKit run in a private Xvfb, where a
// held key is held through the X server. Each offers `network` (down and up, for the server of
// the page) and opens a page `kept` in the profile the installed app keeps its files in.

import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import {
  network, open as openChromium, ready, servePage, start as startChromium, until, witness,
} from './browser.mjs';
import { keys, startSession } from './webdriver.mjs';
import { startX } from './x_server.mjs';

// How long a driver waits for the page, the browser or the X server.
const patience = 30000;

// Counts, in the page, the script errors from now on and the repeats of held keys.
function watch() {
  window.seen = { errors: [], repeats: 0 };
  window.addEventListener('error', (event) => window.seen.errors.push(event.message));
  window.addEventListener('unhandledrejection', (event) => window.seen.errors.push(String(event.reason)));
  document.addEventListener('keydown', (event) => {
    if (event.repeat) {
      window.seen.repeats += 1;
    }
  }, true);
}

// What every page offers, given an engine's `evaluate`, `mouseClick(x, y)` and key sending.
function withCommon(page) {
  return {
    ...page,
    // A real click at a point of the element's box: (0.5, 0.5) is its middle.
    async click(selector, fx = 0.5, fy = 0.5) {
      const [x, y] = await page.evaluate(pointOf, selector, fx, fy);
      await page.mouseClick(x, y);
    },
    // Holds `key` (Enter) until the page has seen it repeat a few times.
    async hold(key) {
      await page.evaluate(() => { window.seen.repeats = 0; });
      await page.holdKey(key, () => until(
        () => page.evaluate(() => window.seen.repeats >= 3), 'the key to repeat', patience));
    },
  };
}

// A point of the element's box in the viewport: (0.5, 0.5) is its middle.
function pointOf(selector, fx, fy) {
  const box = document.querySelector(selector).getBoundingClientRect();
  return [box.left + box.width * fx, box.top + box.height * fy];
}

// Collects into `errors` the page's script errors and the browser's own messages of level error.
function collectErrors(page, errors) {
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
}

// The operations puppeteer-core gives alike over the DevTools protocol and WebDriver BiDi.
function puppeteerPage(page, errors) {
  return {
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    errors: async () => [...errors, ...await page.evaluate(() => window.seen.errors)],
    mouseClick: (x, y) => page.mouse.click(x, y),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    // A PNG of the viewport's `clip` ({ x, y, width, height } in CSS pixels).
    screenshot: (clip) => page.screenshot({ clip }),
  };
}

// Chromium: a fresh browser context per page, or the one context of the pages `kept`; mobile
// emulation (device metrics with mobile on, touch) where the case asks for it; emulated media
// features (`media`: forced colours, a colour scheme) where it asks for them; a held key's
// repeats marked by the DevTools protocol.
async function chromium() {
  const session = await startChromium();
  const installed = await session.browser.createBrowserContext();
  return {
    name: 'chromium',
    mobile: true,
    address: session.address,
    fileAddress: session.fileAddress,
    network: session.network,
    // Script errors and the browser's own messages of level error while the page loads, until
    // the browser has seen no request for a while (its own event): the favicon it fetches after
    // the load included.
    async loadErrors(at) {
      const context = await session.browser.createBrowserContext();
      const page = await context.newPage();
      const errors = [];
      collectErrors(page, errors);
      await page.goto(at, { waitUntil: ['load', 'networkidle0'] });
      await page.waitForFunction(ready);
      await context.close();
      return errors;
    },
    async open({ width, height, mobile = false, beforeLoad, kept = false, media }, address) {
      const viewport = (w, h) => (mobile
        ? { width: w, height: h, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }
        : { width: w, height: h });
      const { page, context, errors } = await openChromium(session, viewport(width, height), address,
        beforeLoad, kept ? installed : undefined);
      if (media) {
        // puppeteer's own emulateMediaFeatures refuses forced-colors.
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setEmulatedMedia', { features: media });
      }
      await page.evaluate(watch);
      return withCommon({
        ...puppeteerPage(page, errors),
        async tap(selector, fx = 0.5, fy = 0.5) {
          const [x, y] = await page.evaluate(pointOf, selector, fx, fy);
          await page.touchscreen.tap(x, y);
        },
        resize: (w, h) => page.setViewport(viewport(w, h)),
        // Headless, the page has the keys from the start.
        keysToPage: () => until(() => page.evaluate(() => document.hasFocus()),
          'the page to have the keys', patience),
        async holdKey(key, done) {
          const cdp = await page.createCDPSession();
          const event = { key, code: key, windowsVirtualKeyCode: 13 };
          await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
          for (let i = 0; i < 3; ++i) {
            await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', autoRepeat: true, ...event });
          }
          try {
            await done();
          } finally {
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
          }
        },
        close: () => (kept ? page.close() : context.close()),
      });
    },
    stop: () => session.stop(),
  };
}

// X key names of the keys a case holds.
const xKeys = { Enter: 'Return' };

// Gives the page the X server's keys: they go to the browser window's focused part, which may
// be its address bar, and a window without them draws no focus ring. A click of the X pointer on
// the title banner (which moves no focus in the page) gives them to the page. `origin` tells, in
// the page, where the page's viewport starts on the screen.
async function keysToPage(x, evaluate, origin) {
  const [left, top] = await evaluate(origin);
  const [bx, by] = await evaluate(pointOf, '#Image99', 0.5, 0.5);
  await x.click(left + bx, top + by);
  await until(() => evaluate(() => document.hasFocus()), 'the page to have the keys', patience);
}

// Holds `key` through the X server, in the page, until `done` resolves.
async function holdInX(x, evaluate, origin, key, done) {
  await keysToPage(x, evaluate, origin);
  await x.hold(xKeys[key], done);
}

// Where Firefox's viewport starts on the screen.
function firefoxOrigin() {
  return [window.mozInnerScreenX, window.mozInnerScreenY];
}

// Firefox ESR on the private X display, with a fresh profile and home, and `prefs` set in it;
// one tab, loaded afresh for each page (the page keeps nothing between loads).
async function firefox({ prefs = {} } = {}) {
  const x = await startX();
  const { server, address, fileAddress } = await servePage();
  const home = await mkdtemp(join(tmpdir(), 'mirelantu-firefox-'));
  const browser = await puppeteer.launch({
    // A start on a loaded machine can take longer than puppeteer's 30 s.
    timeout: 120000,
    browser: 'firefox',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    protocol: 'webDriverBiDi',
    headless: false,
    userDataDir: join(home, 'profile'),
    env: { ...process.env, HOME: home, DISPLAY: x.display, MOZ_ENABLE_WAYLAND: '0' },
    extraPrefsFirefox: prefs,
  });
  const forget = witness(browser, 'firefox');
  const [page] = await browser.pages();
  const errors = [];
  collectErrors(page, errors);
  return {
    name: 'firefox',
    address,
    fileAddress,
    network: network(server),
    async loadErrors(at) {
      const page = await this.open({ width: 1366, height: 768 }, at);
      return page.errors();
    },
    async open({ width, height }, at) {
      errors.length = 0;
      await page.setViewport({ width, height });
      await page.goto(at, { waitUntil: 'load' });
      await page.waitForFunction(ready);
      await page.evaluate(watch);
      return withCommon({
        ...puppeteerPage(page, errors),
        resize: (w, h) => page.setViewport({ width: w, height: h }),
        keysToPage: () => keysToPage(x, page.evaluate.bind(page), firefoxOrigin),
        holdKey: (key, done) => holdInX(x, page.evaluate.bind(page), firefoxOrigin, key, done),
        close: async () => {},
      });
    },
    async stop() {
      forget();
      await browser.close();
      server.close();
      x.stop();
      await rm(home, { recursive: true, force: true });
    },
  };
}

// MiniBrowser's toolbar, made small through a private GTK style sheet, so that its window
// narrows to a phone's width (at its usual size the toolbar holds it at 447 pixels or more).
const smallToolbar =
  'toolbar, toolbar *, entry, button, box { min-width: 0; min-height: 0; padding: 0; margin: 0; ' +
  'border: 0; font-size: 1px; }\n';

// WebKitGTK: MiniBrowser driven by WebKitWebDriver on the private X display; the window sized
// so that its web view has the viewport asked for; one tab, loaded afresh for each page.
async function webkit() {
  const x = await startX();
  const { server, address, fileAddress } = await servePage();
  const home = await mkdtemp(join(tmpdir(), 'mirelantu-webkit-'));
  await mkdir(join(home, '.config', 'gtk-3.0'), { recursive: true });
  await writeFile(join(home, '.config', 'gtk-3.0', 'gtk.css'), smallToolbar);
  const environment = {
    ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), DISPLAY: x.display,
  };
  // A MiniBrowser that ends by itself is a crash: the case it happens in fails, with its stderr
  // and the backtrace of its core in the evidence (evidence.mjs); nothing starts it again.
  const driver = await startSession(process.env.WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver', {
    'webkitgtk:browserOptions': {
      binary: process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      args: ['--automation'],
    },
  }, environment);
  const evaluate = (fn, ...args) => driver.command('POST', '/execute/sync',
    { script: `return (${fn}).apply(null, arguments);`, args });
  const actions = (list) => driver.command('POST', '/actions', { actions: list });
  const keyActions = (values) => actions([{
    type: 'key', id: 'keyboard',
    actions: values.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]),
  }]);
  // Sizes the window so that the web view is width × height: the toolbar's size, learnt from the
  // first resize that misses, added. The web view takes its new size a moment after the window,
  // longer on a loaded machine: each attempt waits for it to show the size asked for or another.
  const chrome = [0, 0];
  async function resize(width, height) {
    const inner = () => evaluate(() => [innerWidth, innerHeight]);
    for (let attempt = 0; attempt < 3; ++attempt) {
      const [w0, h0] = await inner();
      await driver.command('POST', '/window/rect', { width: width + chrome[0], height: height + chrome[1] });
      const [w, h] = await until(async () => {
        const [w1, h1] = await inner();
        return ((w1 === width && h1 === height) || w1 !== w0 || h1 !== h0) && [w1, h1];
      }, 'the web view\'s new size', patience).catch((error) => {
        // A window already at the size it was given: the web view stays as it was.
        if (/^timed out/.test(error.message)) {
          return [w0, h0];
        }
        throw error;
      });
      if (w === width && h === height) {
        return;
      }
      chrome[0] += width - w;
      chrome[1] += height - h;
    }
    throw new Error(`MiniBrowser shows ${await inner()} for ${width} × ${height}`);
  }
  return {
    name: 'webkit',
    address,
    fileAddress,
    network: network(server),
    async open({ width, height }, at) {
      // Sized first, so that the page loads at its size.
      await resize(width, height);
      await driver.command('POST', '/url', { url: at });
      await until(() => evaluate(ready), 'the page to be ready', patience);
      await evaluate(watch);
      return withCommon({
        evaluate,
        errors: () => evaluate(() => window.seen.errors),
        mouseClick: (cx, cy) => actions([{
          type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', x: Math.round(cx), y: Math.round(cy), origin: 'viewport' },
            { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
          ],
        }]),
        type: (text) => keyActions([...text]),
        press: (key) => keyActions([keys[key] ?? key]),
        resize,
        // MiniBrowser's toolbar stands above the web view.
        holdKey: (key, done) => holdInX(x, evaluate, () => [
          window.screenX + window.outerWidth - window.innerWidth,
          window.screenY + window.outerHeight - window.innerHeight], key, done),
        close: async () => {},
      });
    },
    async stop() {
      await driver.stop();
      server.close();
      x.stop();
      await rm(home, { recursive: true, force: true });
    },
  };
}

export const engines = { chromium, firefox, webkit };
