#!/usr/bin/python3
"""Every relative link in every tracked Markdown file reaches a file, and the heading it names.

    check_links.py SOURCE_DIR    checks the project's Markdown files (git's tracked and new ones,
                                 or every one outside build folders and npm's modules without git)
    check_links.py --cases       runs the checker's own table of cases

Anchors are matched against the target's headings as GitHub makes them: lower case, every
character but letters, digits, marks, '_', '-' and the space dropped (Japanese punctuation such
as （） too), each space a hyphen, and a repeated heading numbered -1, -2, ...
"""
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from urllib.parse import unquote

FENCE = re.compile(r'^ {0,3}(```|~~~)')
HEADING = re.compile(r'^ {0,3}(#{1,6})[ \t]+(.*?)[ \t]*#*[ \t]*$')
CODE_SPAN = re.compile(r'(`+)(.+?)\1')
# [text](target "title") and ![alt](target), the text one level of brackets deep.
INLINE = re.compile(r'!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+"[^"]*")?\s*\)')
DEFINITION = re.compile(r'^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+"[^"]*")?\s*$')
SCHEME = re.compile(r'^[a-zA-Z][a-zA-Z0-9+.-]*:')


def slug(heading):
    text = CODE_SPAN.sub(lambda m: m.group(2), heading)
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', text)
    text = re.sub(r'<[^>]+>', '', text).lower()
    kept = ''.join(c for c in text
                   if c in ' -_' or unicodedata.category(c)[0] in 'LNM')
    return kept.replace(' ', '-')


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers."""
    fenced = None
    for number, line in enumerate(text.split('\n'), 1):
        match = FENCE.match(line)
        if match:
            if fenced is None:
                fenced = match.group(1)
            elif match.group(1) == fenced:
                fenced = None
            continue
        if fenced is None:
            yield number, line


def anchors(path):
    with open(path, encoding='utf-8') as file:
        text = file.read()
    seen = {}
    found = set()
    for _, line in prose_lines(text):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(2))
        count = seen.get(base, 0)
        seen[base] = count + 1
        found.add(base if count == 0 else f'{base}-{count}')
    return found


def links(text):
    for number, line in prose_lines(text):
        definition = DEFINITION.match(line)
        if definition:
            yield number, definition.group(1)
            continue
        for match in INLINE.finditer(CODE_SPAN.sub(lambda m: ' ' * len(m.group(0)), line)):
            yield number, match.group(1)


def broken_links(root, markdown_files):
    """Each broken link as 'file:line: target (why)'."""
    broken = []
    cache = {}
    for name in markdown_files:
        path = os.path.join(root, name)
        with open(path, encoding='utf-8') as file:
            text = file.read()
        for number, target in links(text):
            if not target or SCHEME.match(target):
                continue
            file_part, _, anchor = target.partition('#')
            file_part = unquote(file_part)
            if file_part.startswith('/'):
                resolved = os.path.join(root, file_part.lstrip('/'))
            elif file_part:
                resolved = os.path.join(os.path.dirname(path), file_part)
            else:
                resolved = path
            resolved = os.path.normpath(resolved)
            where = f'{name}:{number}: {target}'
            if not os.path.exists(resolved):
                broken.append(f'{where} (no such file)')
                continue
            if anchor and resolved.endswith('.md') and os.path.isfile(resolved):
                if resolved not in cache:
                    cache[resolved] = anchors(resolved)
                if unquote(anchor) not in cache[resolved]:
                    broken.append(f'{where} (no such heading)')
    return broken


def markdown_files(root):
    try:
        # Tracked and new files, as a commit would have them; not what git ignores.
        listed = subprocess.run(['git', '-C', root, 'ls-files', '-z', '--cached', '--others',
                                 '--exclude-standard', '--', '*.md'],
                                check=True, capture_output=True, text=True).stdout
        return sorted({name for name in listed.split('\0')
                       if name and os.path.isfile(os.path.join(root, name))})
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, folders, files in os.walk(root):
            folders[:] = [f for f in folders
                          if f not in ('.git', 'node_modules')
                          and os.path.relpath(os.path.join(folder, f), root) != 'build']
            found += [os.path.relpath(os.path.join(folder, f), root)
                      for f in files if f.endswith('.md')]
        return sorted(found)


# Each case: its name, the files of a small tree, and the broken links expected in a.md.
CASES = [
    ('a file beside it', {'a.md': '[b](b.md)', 'b.md': ''}, []),
    ('a missing file', {'a.md': 'see [b](c.md)'}, ['a.md:1: c.md (no such file)']),
    ('a missing picture', {'a.md': '![shot](shot.png)'}, ['a.md:1: shot.png (no such file)']),
    ('a file in a parent folder', {'docs/a.md': '[r](../README.md)', 'README.md': ''}, []),
    ('a folder', {'a.md': '[web](web/)', 'web/x.txt': ''}, []),
    ('a heading that is there', {'a.md': '[t](b.md#two-words)', 'b.md': '## Two words'}, []),
    ('a heading that is not', {'a.md': '[t](b.md#three)', 'b.md': '## Two'},
     ['a.md:1: b.md#three (no such heading)']),
    ('a heading in the same file', {'a.md': '# Top\n[t](#top)'}, []),
    ('a missing heading in the same file', {'a.md': '# Top\n[t](#bottom)'},
     ['a.md:2: #bottom (no such heading)']),
    ('punctuation and code dropped from a heading',
     {'a.md': "[t](b.md#the-pupils-own-colours-and-screenh)", 'b.md': "### The pupil's own colours, and `screen.h`!"},
     []),
    ('a Japanese heading with full-width brackets',
     {'a.md': '[t](b.md#1-サーバーに置くホスティング)', 'b.md': '## 1. サーバーに置く（ホスティング）'}, []),
    ('a Japanese heading, percent-encoded',
     {'a.md': '[t](b.md#1-%E3%82%B5%E3%83%BC%E3%83%90%E3%83%BC%E3%81%AB%E7%BD%AE%E3%81%8F)',
      'b.md': '## 1. サーバーに置く'}, []),
    ('a Japanese heading misspelt',
     {'a.md': '[t](b.md#1-サーバーに置く（ホスティング）)', 'b.md': '## 1. サーバーに置く（ホスティング）'},
     ['a.md:1: b.md#1-サーバーに置く（ホスティング） (no such heading)']),
    ('a repeated heading numbered', {'a.md': '# X\n# X\n[t](#x-1)'}, []),
    ('a repeated heading past its count', {'a.md': '# X\n# X\n[t](#x-2)'},
     ['a.md:3: #x-2 (no such heading)']),
    ('a heading inside a code block is none',
     {'a.md': '[t](b.md#shown)', 'b.md': '```\n# shown\n```'},
     ['a.md:1: b.md#shown (no such heading)']),
    ('a link inside a code block or a code span is none',
     {'a.md': '```\n[x](gone.md)\n```\n`[y](gone.md)`'}, []),
    ('addresses of other schemes are not followed',
     {'a.md': '[w](https://example.invalid/x) [m](mailto:x@example.invalid)'}, []),
    ('a reference definition', {'a.md': '[b][1]\n\n[1]: gone.md'}, ['a.md:3: gone.md (no such file)']),
    ('a title after the target', {'a.md': '[b](b.md "B")', 'b.md': ''}, []),
    ('two links on a line, one broken', {'a.md': '[b](b.md) and [c](c.md)', 'b.md': ''},
     ['a.md:1: c.md (no such file)']),
]


def run_cases():
    failed = 0
    for name, files, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), 'w', encoding='utf-8') as file:
                    file.write(text + '\n')
            checked = [path for path in files if path.endswith('.md') and path.split('/')[-1] == 'a.md']
            got = broken_links(root, checked)
        if got == expected:
            print(f'ok: {name}')
        else:
            print(f'FAILED: {name}: expected {expected}, got {got}')
            failed += 1
    print(f'{len(CASES) - failed} of {len(CASES)} cases pass')
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ['--cases']:
        return run_cases()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    files = markdown_files(root)
    broken = broken_links(root, files)
    for line in broken:
        print(line)
    print(f'{len(files)} Markdown files, {len(broken)} broken links')
    return 1 if broken or not files else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
