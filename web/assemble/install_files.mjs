// Writes beside the page what a browser reads to install it as an app: the web app manifest
// (printed by the manifest program from the layout table) and the icons it names, the 180-pixel
// icon an iPad puts on its home screen and the favicon, all rendered from the project's icon
// artwork with rsvg-convert.
//
//   node install_files.mjs RSVG_CONVERT MANIFEST_JS ICON_SVG FOLDER

import { execFileSync } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { svgParts } from './svg.mjs';

const [rsvgConvert, manifestProgram, iconFile, folder] = process.argv.slice(2);

// The icon artwork as PNG bytes, `size` pixels square.
function png(svg, size) {
  return execFileSync(rsvgConvert, ['--width', String(size), '--height', String(size), '--format', 'png'],
    { input: svg });
}

// The icon shrunk into the middle of a square of its frame's colour, so that the whole window of
// the miniature stays inside the circle that a launcher's mask may cut (the middle 80 %).
function maskable(svg) {
  const { viewBox, drawing } = svgParts(iconFile, svg);
  // The first shape covers the icon whole: its frame.
  const frame = /<rect[^>]*\sfill="([^"]+)"/.exec(svg);
  if (!frame) {
    throw new Error(`${iconFile}: no frame`);
  }
  return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">' +
    `<rect width="16" height="16" fill="${frame[1]}"/>` +
    `<svg x="3" y="3" width="10" height="10" viewBox="${viewBox}">${drawing}</svg></svg>`;
}

// A favicon file holding PNG images (which every browser that reads .ico takes).
function ico(images) {
  const header = Buffer.alloc(6 + 16 * images.length);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(images.length, 4);
  let offset = header.length;
  images.forEach(([size, data], i) => {
    const entry = 6 + 16 * i;
    header.writeUInt8(size % 256, entry);
    header.writeUInt8(size % 256, entry + 1);
    header.writeUInt16LE(1, entry + 4);
    header.writeUInt16LE(32, entry + 6);
    header.writeUInt32LE(data.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += data.length;
  });
  return Buffer.concat([header, ...images.map(([, data]) => data)]);
}

const icon = await readFile(iconFile, 'utf8');
// Node's fetch would be taken for loading the WebAssembly, which it cannot from a path.
const manifestText = execFileSync(process.execPath, ['--no-experimental-fetch', manifestProgram],
  { encoding: 'utf8' });
const manifest = JSON.parse(manifestText);
await writeFile(join(folder, 'manifest.webmanifest'), manifestText);
for (const { src, sizes, purpose } of manifest.icons) {
  const size = Number(/^(\d+)x\1$/.exec(sizes)?.[1]);
  if (!size) {
    throw new Error(`the manifest names an icon of size "${sizes}"`);
  }
  await writeFile(join(folder, src), png(purpose === 'maskable' ? maskable(icon) : icon, size));
}
// The names index.html links.
await writeFile(join(folder, 'apple-touch-icon.png'), png(icon, 180));
await writeFile(join(folder, 'favicon.ico'), ico([16, 32, 48].map((size) => [size, png(icon, size)])));
