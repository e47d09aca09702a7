// Every relative link in every tracked Markdown file reaches a file, and the heading it names,
// as remark (a CommonMark parser) reads the links and remark-validate-links makes GitHub's
// heading ids; both come from npm with the page's tests (npm ci --ignore-scripts in tests/web).
//
//   node tests/docs/check_links.mjs SOURCE_DIR   the project's Markdown files: git's tracked and
//                                                new ones, or without git every one outside the
//                                                build folder and npm's modules
//   node tests/docs/check_links.mjs --cases      the checker's own table of good and broken links
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const modules = resolve(dirname(fileURLToPath(import.meta.url)), '../web/node_modules');
const remark = join(modules, '.bin/remark');
const plugin = join(modules, 'remark-validate-links/index.js');

// The report of remark-cli over FILES in ROOT: its exit status and its text. Links are checked
// within the files themselves (no repository's web address), and --frail fails on any warning.
function runRemark(root, files) {
  const run = spawnSync(
    remark,
    ['--no-stdout', '--frail', '--quiet', '--no-color', '--no-config', '--no-ignore',
      '--use', `${plugin}=repository:false`, ...files],
    { cwd: root, encoding: 'utf8' });
  if (run.error) throw run.error;
  return { status: run.status, text: run.stdout + run.stderr };
}

// Each broken link in a report as 'LINE: TARGET (no such file|heading)'.
function brokenLinks(text) {
  const found = [];
  for (const line of text.split('\n')) {
    const match = /^\s*(\d+):\d+(?:-\d+:\d+)?\s+warning\s+Cannot find (file|heading for) `([^`]*)`(?: in `([^`]*)`)?/.exec(line);
    if (!match) continue;
    const [, number, kind, target, file] = match;
    found.push(kind === 'file' ? `${number}: ${target} (no such file)`
      : `${number}: ${file ?? ''}${target} (no such heading)`);
  }
  return found;
}

function markdownFiles(root) {
  try {
    // Tracked and new files, as a commit would have them; not what git ignores.
    const listed = execFileSync('git', ['-C', root, 'ls-files', '-z', '--cached', '--others',
      '--exclude-standard', '--', '*.md'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    return [...new Set(listed.split('\0'))].filter(name => name && existsSync(join(root, name))).sort();
  } catch {
    const found = [];
    const walk = folder => {
      for (const entry of readdirSync(folder, { withFileTypes: true })) {
        const path = join(folder, entry.name);
        if (entry.isDirectory()) {
          if (!['.git', 'node_modules'].includes(entry.name) && relative(root, path) !== 'build') walk(path);
        } else if (entry.name.endsWith('.md')) {
          found.push(relative(root, path));
        }
      }
    };
    walk(root);
    return found.sort();
  }
}

// Each case: its name, the files of a small tree, and the broken links expected in a.md.
const cases = [
  ['a file beside it', { 'a.md': '[b](b.md)', 'b.md': '' }, []],
  ['a missing file', { 'a.md': 'see [b](c.md)' }, ['1: c.md (no such file)']],
  ['a missing picture', { 'a.md': '![shot](shot.png)' }, ['1: shot.png (no such file)']],
  ['a file in a parent folder', { 'docs/a.md': '[r](../README.md)', 'README.md': '' }, []],
  ['a folder', { 'a.md': '[web](web/)', 'web/x.txt': '' }, []],
  ['a missing folder', { 'a.md': '[web](gone/)' }, ['1: gone (no such file)']],
  ['a heading that is there', { 'a.md': '[t](b.md#two-words)', 'b.md': '## Two words' }, []],
  ['a heading that is not', { 'a.md': '[t](b.md#three)', 'b.md': '## Two' },
    ['1: b.md#three (no such heading)']],
  ['a heading in the same file', { 'a.md': '# Top\n[t](#top)' }, []],
  ['a missing heading in the same file', { 'a.md': '# Top\n[t](#bottom)' },
    ['2: #bottom (no such heading)']],
  ['punctuation and code dropped from a heading',
    { 'a.md': '[t](b.md#the-pupils-own-colours-and-screenh)', 'b.md': "### The pupil's own colours, and `screen.h`!" },
    []],
  ['a Japanese heading with full-width brackets',
    { 'a.md': '[t](b.md#1-サーバーに置くホスティング)', 'b.md': '## 1. サーバーに置く（ホスティング）' }, []],
  ['a Japanese heading misspelt',
    { 'a.md': '[t](b.md#1-サーバーに置く（ホスティング）)', 'b.md': '## 1. サーバーに置く（ホスティング）' },
    ['1: b.md#1-サーバーに置く（ホスティング） (no such heading)']],
  // GitHub finds a percent-encoded heading too; this checker does not decode one, so the
  // documents write a heading's own characters.
  ['a Japanese heading, percent-encoded, is refused',
    { 'a.md': '[t](b.md#1-%E3%82%B5%E3%83%BC%E3%83%90%E3%83%BC%E3%81%AB%E7%BD%AE%E3%81%8F)', 'b.md': '## 1. サーバーに置く' },
    ['1: b.md#1-%e3%82%b5%e3%83%bc%e3%83%90%e3%83%bc%e3%81%ab%e7%bd%ae%e3%81%8f (no such heading)']],
  ['a repeated heading numbered', { 'a.md': '# X\n# X\n[t](#x-1)' }, []],
  ['a repeated heading past its count', { 'a.md': '# X\n# X\n[t](#x-2)' },
    ['3: #x-2 (no such heading)']],
  ['a heading inside a code block is none',
    { 'a.md': '[t](b.md#shown)', 'b.md': '```\n# shown\n```' },
    ['1: b.md#shown (no such heading)']],
  ['a link inside a code block or a code span is none',
    { 'a.md': '```\n[x](gone.md)\n```\n`[y](gone.md)`' }, []],
  ['addresses of other schemes are not followed',
    { 'a.md': '[w](https://example.invalid/x) [m](mailto:x@example.invalid)' }, []],
  ['a reference definition', { 'a.md': '[b][1]\n\n[1]: gone.md' }, ['3: gone.md (no such file)']],
  ['a title after the target', { 'a.md': '[b](b.md "B")', 'b.md': '' }, []],
  ['two links on a line, one broken', { 'a.md': '[b](b.md) and [c](c.md)', 'b.md': '' },
    ['1: c.md (no such file)']],
  ['a link across two lines of a paragraph', { 'a.md': 'see [the\nguide](gone.md)' },
    ['1: gone.md (no such file)']],
];

function runCases() {
  let failed = 0;
  for (const [name, files, expected] of cases) {
    const root = mkdtempSync(join(tmpdir(), 'links-'));
    try {
      for (const [path, text] of Object.entries(files)) {
        mkdirSync(dirname(join(root, path)), { recursive: true });
        writeFileSync(join(root, path), `${text}\n`);
      }
      const checked = Object.keys(files).filter(path => path.endsWith('.md'));
      const aFile = checked.find(path => path.split('/').pop() === 'a.md');
      const report = runRemark(root, checked);
      // Only a.md's findings; the other files are there to be linked to.
      const section = report.text.split(/\n\s*\n/).filter(part => part.split('\n')[0] === aFile).join('\n');
      const got = brokenLinks(section);
      const same = JSON.stringify(got) === JSON.stringify(expected)
        && (report.status === 0) === (expected.length === 0);
      if (same) {
        console.log(`ok: ${name}`);
      } else {
        console.log(`FAILED: ${name}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(got)} ` +
          `(exit ${report.status})\n${report.text}`);
        failed += 1;
      }
    } finally {
      rmSync(root, { recursive: true, force: true });
    }
  }
  console.log(`${cases.length - failed} of ${cases.length} cases pass`);
  return failed ? 1 : 0;
}

function main(args) {
  if (!existsSync(remark) || !existsSync(plugin)) {
    console.error(`no remark-cli or remark-validate-links in ${modules}: run npm ci --ignore-scripts in tests/web`);
    return 1;
  }
  if (args.length === 1 && args[0] === '--cases') return runCases();
  if (args.length !== 1) {
    console.error('usage: node tests/docs/check_links.mjs SOURCE_DIR | --cases');
    return 2;
  }
  const root = resolve(args[0]);
  const files = markdownFiles(root);
  const report = runRemark(root, files);
  process.stdout.write(report.text);
  const broken = brokenLinks(report.text).length;
  console.log(`${files.length} Markdown files, ${broken} broken links`);
  return report.status === 0 && files.length > 0 ? 0 : 1;
}

process.exitCode = main(process.argv.slice(2));
