// A static file server on 127.0.0.1 for the page's folder, for `./build.sh web`, the browser
// tests and the bench, with the types a teacher's web host must give: above all a JavaScript type
// for the service worker, which a browser refuses to register under any other, and the
// manifest's, which a browser needs to install the page as an app. 127.0.0.1 is a secure
// context, where the service worker registers and the page installs, as on an HTTPS host.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

// Answers a request with the file of `folder` it names, with `headers` added, or 404.
export function handler(folder, headers = {}) {
  return async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = normalize(join(folder, path === '/' ? 'index.html' : path));
    if (!file.startsWith(normalize(folder))) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ...headers,
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  };
}

// Serves `folder` on `port` (0: any free port), with `headers` added to every answer; resolves
// to the server once it listens.
export function serve(folder, port = 0, headers = {}) {
  const server = createServer(handler(folder, headers));
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// `node web/serve.mjs FOLDER [PORT]` serves the page until stopped (Ctrl+C).
if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '8080'] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  console.log(`The drill is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
