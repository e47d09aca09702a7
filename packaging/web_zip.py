#!/usr/bin/python3
"""Packs the page's folder as a zip with one folder inside, to unzip onto a host.

    packaging/web_zip.py PAGE_DIR OUTPUT.zip [FOLDER]     (FOLDER: the name inside, mirelantu)

The same folder gives the same bytes: the entries sorted by name, each with SOURCE_DATE_EPOCH as
its time (UTC), the same modes whatever the umask, and no extra field (zip's own tool would add
the files' times and owners there).
"""
import os
import sys
import time
import zipfile


def entry(name, epoch, mode):
    info = zipfile.ZipInfo(name, date_time=time.gmtime(max(epoch, 315532800))[:6])
    info.create_system = 3  # Unix, so that the modes below count
    info.external_attr = mode << 16
    return info


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    page, output = argv[1], argv[2]
    folder = argv[3] if len(argv) == 4 else 'mirelantu'
    epoch = int(os.environ['SOURCE_DATE_EPOCH'])
    files = sorted(os.path.relpath(os.path.join(root, name), page)
                   for root, _, names in os.walk(page) for name in names)
    if 'index.html' not in files:
        print(f'{page} holds no index.html: build the page first', file=sys.stderr)
        return 1
    with zipfile.ZipFile(output, 'w') as archive:
        archive.writestr(entry(f'{folder}/', epoch, 0o40755), b'')
        for name in files:
            with open(os.path.join(page, name), 'rb') as file:
                data = file.read()
            archive.writestr(entry(f'{folder}/{name}', epoch, 0o100644), data,
                             compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
