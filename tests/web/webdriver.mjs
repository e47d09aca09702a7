// The few commands of classic WebDriver (W3C) the tests send to WebKitWebDriver, over HTTP with
// Node's fetch: a session, navigation, scripts, the window's size, and key and pointer actions.

import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

// A port no one listens on, for the driver.
function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Starts `binary` (a WebDriver server) and opens one session with `capabilities`.
export async function startSession(binary, capabilities, env) {
  const port = await freePort();
  const server = spawn(binary, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  server.stderr.on('data', (data) => { log += data; });
  const exited = new Promise((resolve) => server.on('exit', resolve));
  const base = `http://127.0.0.1:${port}`;

  async function send(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) {
      // The browser's own words, where it ended: a crash, a lost display.
      const ended = value?.error === 'invalid session id' ? `\n${log}` : '';
      throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}${ended}`);
    }
    return value;
  }

  // The driver listens a moment after it starts; until then fetch fails to connect.
  let value;
  for (const end = Date.now() + 10000; ;) {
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
  const session = `/session/${value.sessionId}`;
  return {
    capabilities: value.capabilities,
    command: (method, path, body) => send(method, session + path, body),
    async stop() {
      await send('DELETE', session).catch(() => {});
      server.kill();
      await exited;
    },
  };
}

// The WebDriver key values of the keys the tests press; other characters stand for themselves.
export const keys = { Enter: '\uE007', Tab: '\uE004', Backspace: '\uE003' };
