// Writes the page as one file: the window's elements (printed by the markup program from the
// layout table), every picture once as an SVG symbol, the style sheet, and the drill's script
// with its WebAssembly. One file opens from a folder or a USB stick as well as from a web host,
// and fetches nothing; inline SVG draws without loading an image document for each picture.
//
//   node assemble.mjs TEMPLATE STYLE PICTURES_DIR... MARKUP_JS SCRIPT WASM UNPACK_WASM OUT

import { execFileSync } from 'node:child_process';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { basename, dirname, join } from 'node:path';
import { svgParts } from './svg.mjs';
import { wasmText } from './wasm_text.mjs';

const args = process.argv.slice(2);
const [template, style] = args;
const [markup, runtime, wasm, unpack, out] = args.slice(-5);
const pictureDirs = args.slice(2, -5);

// One picture file as a symbol "picture-NAME", keeping its view box and drawing, without its
// title (the page names pictures where they are shown). Black ink (the glyphs') is drawn in the
// text colour of where the picture stands: black in the window, and under forced colours the
// pupil's theme's text colour on the theme's background, where black would vanish on a dark one.
async function symbol(file) {
  const { viewBox, drawing } = svgParts(file, await readFile(file, 'utf8'));
  const ink = drawing.replace(/<title>[^<]*<\/title>/g, '').replace(/>\s+</g, '><').trim()
    .replace(/fill="#000"/g, 'fill="currentColor"');
  return `<symbol id="picture-${basename(file, '.svg')}" viewBox="${viewBox}">${ink}</symbol>`;
}

async function pictures() {
  const symbols = [];
  for (const dir of pictureDirs) {
    for (const name of (await readdir(dir)).filter((n) => n.endsWith('.svg')).sort()) {
      symbols.push(await symbol(join(dir, name)));
    }
  }
  return `<svg aria-hidden="true" style="position:absolute;width:0;height:0">${symbols.join('')}</svg>`;
}

function windowMarkup() {
  // Node's fetch would be taken for loading the WebAssembly, which it cannot from a path.
  const html = execFileSync(process.execPath, ['--no-experimental-fetch', markup],
    { encoding: 'utf8' }).trim();
  if (!html.startsWith('<div id="Form1"')) {
    throw new Error(`the markup program printed no window: ${html.slice(0, 200)}`);
  }
  return html;
}

// The drill's script: Emscripten's minimal runtime with start.js before it, whose
// Module.instantiate takes the place of the runtime's one call to instantiate the module in a
// later task.
async function script() {
  const call = 'WebAssembly.instantiate(Module["wasm"],imports).then(';
  const code = await readFile(runtime, 'utf8');
  if (code.split(call).length !== 2) {
    throw new Error(`${runtime}: not the minimal runtime expected, with one ${call}`);
  }
  return code.replace(call, 'Module.instantiate(imports,');
}

// The window's background colour, which the manifest names too (both from the layout table).
function formBackground(html) {
  const colour = /^<div id="Form1"[^>]*\sstyle="[^"]*background-color:([^;"]+)/.exec(html);
  if (!colour) {
    throw new Error(`the window has no background colour: ${html.slice(0, 200)}`);
  }
  return colour[1];
}

const windowHtml = windowMarkup();
const wasmBytes = await readFile(wasm);
const parts = {
  style: (await readFile(style, 'utf8')).trim().replace('@formBackground@', formBackground(windowHtml)),
  pictures: await pictures(),
  window: windowHtml,
  unpack: (await readFile(unpack)).toString('base64'),
  // Nothing in a script element may close it early.
  script: (await script()).trim().replace(/<\/(script)/gi, '<\\/$1'),
  // The manifest, the icons and the service worker, over http(s) only; beside the template, its
  // comment lines left out of the page.
  install: (await readFile(join(dirname(template), 'install.js'), 'utf8'))
    .replace(/^\s*\/\/.*\n/gm, '').trim(),
};
// The WebAssembly's text last: it takes its characters by what the rest of the page uses.
const page = (await readFile(template, 'utf8'))
  .replace(/@(style|pictures|window|unpack|script|install)@/g, (_, name) => parts[name]);
await writeFile(out, page.replace('@wasm@', () => wasmText(wasmBytes, page.replace('@wasm@', ''))));
