"""Reads the metainfo with libappstream, as a software centre does, under the caller's locale (a
Japanese one) and checks that the name, summary, description, release notes and search keywords
it gives are the file's Japanese ones. libappstream drops a description whose translation lacks a paragraph, and
then shows the English; so does the check.
    LC_ALL=ja_JP.UTF-8 /usr/bin/python3 packaging/metainfo_ja.py METAINFO"""
import re
import sys
import xml.etree.ElementTree as ET

import gi

gi.require_version("AppStream", "1.0")
from gi.repository import AppStream, Gio  # noqa: E402

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def words(text):
    return re.sub(r"\s+", " ", re.sub(r"<[^>]+>", " ", text or "")).strip()


def japanese(element, tag):
    return [words(e.text) for e in element.findall(tag) if e.get(LANG) == "ja"]


def keywords(component):
    """libappstream 0.16 looks keywords up by the whole locale (ja_JP), not by its language as it
    does the texts: asked by the language, under which a catalogue built from the file keeps them."""
    locale = component.get_active_locale()
    component.set_active_locale(locale.split("_")[0])
    found = component.get_keywords() or []
    component.set_active_locale(locale)
    return found


def main(path):
    root = ET.parse(path).getroot()
    metadata = AppStream.Metadata()
    metadata.parse_file(Gio.File.new_for_path(path), AppStream.FormatKind.XML)
    component = metadata.get_component()
    release = component.get_releases()[0]
    release_node = root.find("releases/release/description")
    rows = [
        ("name", component.get_name(), " ".join(japanese(root, "name"))),
        ("summary", component.get_summary(), " ".join(japanese(root, "summary"))),
        ("description", component.get_description(), " ".join(japanese(root.find("description"), "p"))),
        ("release note", release.get_description(), " ".join(japanese(release_node, "p"))),
        ("keywords", " ".join(keywords(component)), " ".join(japanese(root.find("keywords"), "keyword"))),
    ]
    failed = False
    for what, shown, expected in rows:
        if expected and words(shown) == expected:
            print(f"ok: libappstream gives the Japanese {what}: {expected[:40]}")
        else:
            print(f"FAILED: libappstream gives the {what} {words(shown)[:60]!r}, not the Japanese {expected[:60]!r}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
