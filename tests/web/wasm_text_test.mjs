// The WebAssembly's form in the page: bytes written as text by wasm_text.mjs into the built page,
// read by Chromium's HTML parser and turned back by the page's own script and unpacker, reach
// WebAssembly.Module as they went in: every byte value, the sequences that the parser would
// change or take for the end of the element, and byte frequencies that put any byte on a
// one-byte character. The text holds only characters valid HTML allows, and NFC keeps it as it is.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { wasmText } from '../../web/assemble/wasm_text.mjs';
import { start } from './browser.mjs';
import { serve } from '../../web/serve.mjs';

const bytes = (text) => [...Buffer.from(text, 'latin1')];
const everyByte = Array.from({ length: 256 }, (_, b) => b);

const cases = [
  ['every byte value', everyByte],
  ['every byte value, backwards', [...everyByte].reverse()],
  ['the bytes beside the characters skipped', [11, 12, 13, 14, 57, 58, 59, 60, 61, 123, 124, 125, 126, 127, 128, 254, 255]],
  ['a closing script tag', bytes('</script></SCRIPT>')],
  ['a comment and a script tag opened', bytes('<!--<script>-->')],
  ['carriage returns and line feeds', [13, 10, 13, 13, 10, 10]],
  ['NUL bytes', [0, 0, 0, 1, 0]],
  ['a module header', [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]],
  ['the high bytes the most frequent', Array.from({ length: 3000 }, (_, i) => 255 - (i % 97) % 64)],
  ['one byte value only', Array.from({ length: 300 }, () => 200)],
  // Ten times the drill's module, in the top of the memory the unpacker shares with the drill.
  ['200 KB', Array.from({ length: 200000 }, (_, i) => (i * 7 + (i >> 8)) % 256)],
];

// Records the bytes of every module the page compiles; the drill's is the second, after the
// unpacker's, and is no WebAssembly here, so the page stops at it.
function recordCompiles() {
  window.compiled = [];
  const Module = WebAssembly.Module;
  WebAssembly.Module = function (binary) {
    window.compiled.push(Array.from(binary));
    return new Module(binary);
  };
}

const element = /(<script type="application\/octet-stream" id="wasm"[^>]*>)[^<]*(<\/script>)/;
let session;
let server;
let folder;
before(async () => {
  session = await start();
  folder = await mkdtemp(join(tmpdir(), 'mirelantu-wasm-text-'));
  server = await serve(folder);
});
after(async () => {
  server?.close();
  await session?.stop();
  await rm(folder, { recursive: true, force: true });
});

// What valid HTML allows in a script element's text, less the carriage return, which the parser
// turns into a newline, the form feed, which XML cannot carry, and '<', which may end the element.
function forbidden(text) {
  return [...text].filter((c) => {
    const code = c.codePointAt(0);
    return !(code === 9 || code === 10 || (code >= 0x20 && code < 0x7f && c !== '<') ||
      (code >= 0xa0 && code < 0xfdd0));
  });
}

for (const [name, sent] of cases) {
  test(name, async () => {
    const built = await readFile(join(process.env.MIRELANTU_PAGE, 'index.html'), 'utf8');
    assert.match(built, element);
    const text = wasmText(sent, built.replace(element, '$1$2'));
    assert.deepEqual(forbidden(text), []);
    assert.equal(text.normalize('NFC'), text);
    const file = `${name.replace(/\W+/g, '-')}.html`;
    await writeFile(join(folder, file), built.replace(element, (_, open, close) => open + text + close));
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(recordCompiles);
    await page.goto(`http://127.0.0.1:${server.address().port}/${file}`);
    await page.waitForFunction(() => window.compiled.length === 2);
    const received = await page.evaluate(() => window.compiled[1]);
    await context.close();
    assert.equal(received.length, sent.length);
    assert.deepEqual(received, sent);
  });
}
