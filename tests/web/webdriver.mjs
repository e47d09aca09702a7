// The few commands of classic WebDriver (W3C) the tests send to WebKitWebDriver, over HTTP with
// Node's fetch: a session, navigation, scripts, the window's size, and key and pointer actions.

import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { folder, keep, note, onFailure } from './evidence.mjs';

// A port no one listens on, for the driver.
function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

let drivers = 0;

// Whether process `pid` runs still (neither gone nor a zombie).
function alive(pid) {
  try {
    return !/^\d+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

// Starts `binary` (a WebDriver server) and opens one session with `capabilities`. The server's
// stderr, where the browser it starts writes too, is kept in the evidence, each command noted in
// the event log and the browser's window screenshot when a case fails.
export async function startSession(binary, capabilities, env) {
  const port = await freePort();
  let browser = 0;
  const label = `webdriver-${++drivers}`;
  const server = spawn(binary, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  server.stderr.on('data', (data) => { log += data; });
  keep(`${label}.stderr`, server.stderr);
  let stopping = false;
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => {
    note(`${label}: ${stopping ? 'stopped' : 'ENDED by itself'} (exit ${code}, signal ${signal})`);
    resolve();
  }));
  const base = `http://127.0.0.1:${port}`;

  async function send(method, path, body) {
    // The session's id left out: one driver has one session.
    const command = `${method} ${path.replace(/^\/session\/[^/]+/, '')}`;
    note(`${label}: ${command}`);
    const response = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) {
      // The browser's own words, where it ended: a crash, a lost display.
      const ended = value?.error === 'invalid session id' || (browser && !alive(browser))
        ? `\nthe browser (pid ${browser}) has ended; its core's backtrace, if it left a core, ` +
          `is in ${folder}; what it and its driver printed:\n${log}` : '';
      note(`${label}: ${command}: ${value?.error}: ${value?.message}`);
      throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}${ended}`);
    }
    return value;
  }

  // The driver listens a moment after it starts; until then fetch fails to connect.
  let value;
  for (const end = Date.now() + 60000; ;) {
    try {
      value = await send('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
      break;
    } catch (error) {
      if (error.cause?.code !== 'ECONNREFUSED' || Date.now() > end) {
        server.kill();
        throw new Error(`${binary} gave no session: ${error.message}\n${log}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  // The browser the driver started for the session: its one child.
  browser = Number(readFileSync(`/proc/${server.pid}/task/${server.pid}/children`, 'utf8')
    .trim().split(' ')[0]) || 0;
  note(`${label}: the browser is pid ${browser}`);
  const session = `/session/${value.sessionId}`;
  const forget = onFailure(async (stem) => {
    const png = await send('GET', `${session}/screenshot`);
    await writeFile(`${stem}-${label}.png`, Buffer.from(png, 'base64'));
  });
  return {
    capabilities: value.capabilities,
    command: (method, path, body) => send(method, session + path, body),
    async stop() {
      forget();
      stopping = true;
      await send('DELETE', session).catch(() => {});
      server.kill();
      await exited;
    },
  };
}

// The WebDriver key values of the keys the tests press; other characters stand for themselves.
export const keys = { Enter: '\uE007', Tab: '\uE004', Backspace: '\uE003' };
