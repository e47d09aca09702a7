// Writes the service worker of one build into its folder: the worker's script with the name and
// SHA-256 digest of every other file in the folder, and a version made from them and the worker,
// so that any change to any file is a new worker, which the browser then installs.
//
//   node write_worker.mjs WORKER_SOURCE FOLDER

import { createHash } from 'node:crypto';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { basename, join } from 'node:path';

const [source, folder] = process.argv.slice(2);
const worker = basename(source);

const files = {};
for (const name of (await readdir(folder)).filter((n) => n !== worker).sort()) {
  files[name] = createHash('sha256').update(await readFile(join(folder, name))).digest('base64');
}
const text = await readFile(source, 'utf8');
// A changed worker is a new version too, with caches of its own.
const version = createHash('sha256').update(text).update(JSON.stringify(files)).digest('base64url')
  .slice(0, 16);
const script = text
  .replace('@files@', () => JSON.stringify(files, null, 2))
  .replace('@version@', version);
await writeFile(join(folder, worker), script);
