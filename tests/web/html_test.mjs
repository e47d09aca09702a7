// The built page as the Nu Html Checker (the W3C's own, from npm as vnu-jar, run by Debian's
// Java) reads it: no error at all, and no warning but the ones judged here, each with its reason.
// A judged warning that no longer comes up fails too, so that none outlives what it judges.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';

const vnu = join(createRequire(import.meta.url).resolve('vnu-jar/package.json'), '..', 'build', 'dist', 'vnu.jar');

// [the checker's message, the element's id, why it stands]
const judged = [
  ['Attribute “aria-hidden” is unnecessary for elements that have attribute “hidden”.', 'Label1',
    'the yellow panel starts hidden, and once shown it is decoration, which aria-hidden keeps out ' +
    'of the accessibility tree'],
];

// The id of the element a message points at, from the markup the checker quotes.
function elementId({ extract = '', hiliteStart = 0, hiliteLength = extract.length }) {
  return /\bid="([^"]*)"/.exec(extract.slice(hiliteStart, hiliteStart + hiliteLength))?.[1] ?? '';
}

test('the page is valid HTML, with no warning unexplained', async () => {
  const page = join(process.env.MIRELANTU_PAGE, 'index.html');
  // The checker reports on stderr, and exits with 1 when it found an error.
  const { stderr } = await promisify(execFile)('java', ['-jar', vnu, '--format', 'json', page],
    { maxBuffer: 64 * 1024 * 1024 }).catch((failed) => failed);
  const { messages } = JSON.parse(stderr);
  const line = (m) => `${m.type}${m.subType ? `/${m.subType}` : ''} at ${m.lastLine}:${m.lastColumn}` +
    ` (${elementId(m) || 'no id'}): ${m.message}`;
  const met = new Set();
  const unexplained = messages.filter((m) => {
    const found = judged.find(([message, id]) =>
      m.type === 'info' && m.subType === 'warning' && m.message === message && elementId(m) === id);
    if (found) {
      met.add(found);
    }
    return !found;
  });
  console.log(`${messages.length} messages, ${messages.filter((m) => m.type === 'error').length} errors`);
  assert.deepEqual(unexplained.map(line).slice(0, 20), []);
  assert.deepEqual(judged.filter((j) => !met.has(j)).map(([message, id]) => `${id}: ${message}`), [],
    'judged, but no longer found');
});
