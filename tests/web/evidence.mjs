// What a failing browser test leaves behind to explain itself: one folder per run of a test file
// with its event log (each case's start and end and each step a driver notes), every browser's
// and server's stderr, a screenshot of each page open when a case failed, and the backtrace of
// any core a crashed process left. The folder's path is printed at the start, so that it is known
// even when ctest kills the run, and again on failure; a run that passes removes it.
//
// The run's working folder is the evidence folder, so that the core of a process started by the
// test lands there (with core dumps on: ulimit -c unlimited, as ./build.sh test sets it).
//
// MIRELANTU_EVIDENCE names the folder the runs' folders go in (ctest gives build/web/evidence;
// by default the temporary folder);
// MIRELANTU_TIME_LIMIT (seconds) fails the run with its evidence before ctest's own limit ends it
// with none.

import { execFileSync } from 'node:child_process';
import {
  appendFileSync, createWriteStream, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { test as nodeTest } from 'node:test';

const started = Date.now();
const base = process.env.MIRELANTU_EVIDENCE ?? tmpdir();
mkdirSync(base, { recursive: true });
// The folder's name: the test file's, its first argument (the engine) and, for the input-method
// tests, the framework.
const name = [basename(process.argv[1], '.mjs'), ...process.argv.slice(2, 3),
  process.env.MIRELANTU_FRAMEWORK].filter(Boolean).join('.');
export const folder = mkdtempSync(join(base, `${name.replace(/[^\w.-]/g, '_')}-`));
const events = join(folder, 'events.log');
process.chdir(folder);
console.log(`# evidence, kept if this run fails: ${folder}`);

// Appends one line to the event log, with the seconds since the run began.
export function note(line) {
  appendFileSync(events, `${((Date.now() - started) / 1000).toFixed(3)} ${line}\n`);
}

// Keeps what `stream` (a process's stderr) says in `file` of the folder.
export function keep(file, stream) {
  const out = createWriteStream(join(folder, file), { flags: 'a' });
  stream.on('data', (data) => out.write(data));
  note(`${file}: kept`);
}

// What takes the screenshots of a failure: functions of a file name's stem, each writing its own
// PNGs into the folder; removed by the function returned.
const takers = new Set();
export function onFailure(take) {
  takers.add(take);
  return () => takers.delete(take);
}

let failures = 0;

// A screenshot by each taker, none waited for longer than `patience`: a browser that ended or
// hangs gives none, and says why in the log.
async function snapshot(stem) {
  const patience = 15000;
  await Promise.all([...takers].map(async (take, i) => {
    let timer;
    try {
      await Promise.race([take(join(folder, `${stem}-${i}`)), new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(`no screenshot within ${patience} ms`)), patience);
      })]);
    } catch (error) {
      note(`screenshot ${stem}-${i}: ${error.message}`);
    } finally {
      clearTimeout(timer);
    }
  }));
}

// node:test's test, with each case's start, end and failure in the event log and a screenshot of
// every open page when it fails.
export function test(title, ...rest) {
  const fn = rest.pop();
  return nodeTest(title, ...rest, async (...args) => {
    note(`case "${title}": started`);
    try {
      await fn(...args);
    } catch (error) {
      failures += 1;
      note(`case "${title}": FAILED: ${error.stack ?? error}`);
      await snapshot(`failure-${failures}`);
      console.log(`# evidence of "${title}": ${folder}`);
      throw error;
    }
    note(`case "${title}": passed`);
  });
}

// The backtrace of every thread of each core in the folder, by gdb, printed and kept beside it.
function backtraces() {
  for (const file of readdirSync(folder, { recursive: true })) {
    if (!/(^|\/)core(\.\d+)?$/.test(file)) {
      continue;
    }
    const core = join(folder, file);
    let program = '';
    try {
      program = /execfn: '([^']+)'/.exec(execFileSync('file', ['-b', core], { encoding: 'utf8' }))?.[1] ?? '';
      const trace = execFileSync('gdb', ['--batch', '-nx', '-ex', 'bt 40',
        '-ex', 'echo every thread:\\n', '-ex', 'thread apply all bt 20',
        ...(program ? [program] : []), core],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], timeout: 120000 });
      writeFileSync(`${core}.backtrace.txt`, trace);
      // The thread the signal ended; every thread's in the file.
      const ended = trace.slice(0, trace.indexOf('every thread:'));
      console.log(`# core of ${program || 'an unknown program'}: ${core}; the thread that ended it:`);
      console.log(ended.split('\n').filter((line) => /^(#|Program terminated|Core was)/.test(line))
        .map((line) => `#   ${line}`).join('\n'));
      console.log(`# every thread's backtrace: ${core}.backtrace.txt`);
    } catch (error) {
      console.log(`# core ${core} of ${program || 'an unknown program'}: no backtrace: ${error.message}`);
    }
  }
}

// Ran out of the time the run was given: the open pages' screenshots, then a failure.
const limit = Number(process.env.MIRELANTU_TIME_LIMIT ?? 0);
if (limit > 0) {
  setTimeout(async () => {
    note(`ran out of its ${limit} s`);
    console.log(`# ran out of its ${limit} s; the event log says where: ${events}`);
    await snapshot('timeout');
    process.exitCode = 1;
    process.exit();
  }, limit * 1000).unref();
}

process.on('exit', (code) => {
  if ((code || process.exitCode || 0) === 0) {
    rmSync(folder, { recursive: true, force: true });
    return;
  }
  backtraces();
  console.log(`# this run failed; its event log, the browsers' stderr and screenshots: ${folder}`);
});
