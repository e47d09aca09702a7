// A private Xvfb for the browsers that need a display, and keys held through it with xdotool, so
// that the X server's own key repeat sends the repeats, as a pupil's held key does.

import { spawn, execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { keep } from './evidence.mjs';

const run = promisify(execFile);

// Starts Xvfb on a display no other server holds (-displayfd says which, once it is ready).
// -noreset: otherwise the server resets when its last client leaves.
export function startX() {
  return new Promise((resolve, reject) => {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1400x24', '-nolisten',
      'tcp', '-noreset'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    // Ended with the test, however the test ends.
    const end = () => server.kill();
    process.on('exit', end);
    let errors = '';
    let number = '';
    server.stderr.on('data', (data) => { errors += data; });
    keep(`xvfb-${server.pid}.stderr`, server.stderr);
    server.stdio[3].on('data', (data) => {
      number += data;
      if (number.endsWith('\n')) {
        const display = `:${number.trim()}`;
        resolve({
          display,
          // Holds `key` (an X key name: Return) until `done` resolves, then lets it go.
          async hold(key, done) {
            const env = { ...process.env, DISPLAY: display };
            await run('xdotool', ['keydown', key], { env });
            try {
              await done();
            } finally {
              await run('xdotool', ['keyup', key], { env });
            }
          },
          // Clicks at (x, y) of the screen with the pointer of the X server.
          async click(x, y) {
            await run('xdotool', ['mousemove', String(Math.round(x)), String(Math.round(y)),
              'click', '1'], { env: { ...process.env, DISPLAY: display } });
          },
          stop() {
            process.off('exit', end);
            server.kill();
          },
        });
      }
    });
    server.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${errors}`)));
  });
}
