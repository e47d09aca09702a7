#!/usr/bin/python3
"""Writes the seed corpus of the fuzz targets: typical answers, full-width input, signs,
fractions and junk, as UTF-16LE files like the text boxes hold them.

    /usr/bin/python3 fuzz/make_corpus.py
"""

import hashlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

ANSWERS = [
    "3", "-3", "+3", "03", "10", "-10", "0", "-0", "0.0", "9", "12", "123",
    "＋3", "－10", "＋9", "＋2.5", "－0.25",
    "３", "－１０", "ー５", "−4", "２．５", "\u3000６\u3000",
    " 4 ", "2.5", ".5", "7.", "2.000", "0.00000015", "100000000000000000000000",
    "2.0000000000000004", "2.9999999999999996",
    "abc", "-", "＋", ".", "1,000", "¥3", "inf", "nan", "1e999", "1e2", "3x", "2..5",
    "--3", "+-3", "- 3", "0x10", "3 4", "さん", "\ufffd",
    "9" * 300, "0." + "0" * 300 + "1", "8" + " " * 300 + "1",
]

# Texts with a lone surrogate cannot be written as Python strings; these are raw UTF-16LE.
RAW = [
    b"\x00\xd8",              # a lone high surrogate
    b"3\x00\x00\xdc",         # a digit, then a lone low surrogate
    b"\x3d\xd8\x00\xde",      # a pair: one character beyond the BMP
    b"\x0b\xff" + b"\x00\xd8" + b"3\x00",
]

JUDGED = [  # a, b, text1, text2
    (2, 3, "＋2", "＋3"), (2, 3, "＋3", "＋2"), (2, 3, "＋1", "＋6"), (2, 3, "", "＋3"),
    (2, 3, "-2", "-3"), (2, 3, "2.5", "3"), (-10, 9, "－10", "＋9"), (-10, 9, "", ""),
    (4, -3, "４", "ー３"), (1, 9, "abc", "9"),
    (2, 3, "2.0000000000000004", "2.9999999999999996"),
]


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def drill_byte(n):
    # The inverse of the target's choice of a drill number from one byte.
    return n + 10 if n < 0 else n + 9


def write(folder, data):
    target = HERE / "corpus" / folder
    target.mkdir(parents=True, exist_ok=True)
    (target / hashlib.sha1(data).hexdigest()).write_bytes(data)


if __name__ == "__main__":
    for text in ANSWERS:
        write("entry", utf16(text))
    for data in RAW:
        write("entry", data)
    for a, b, text1, text2 in JUDGED:
        write("judge", bytes([drill_byte(a), drill_byte(b)]) + utf16(text1 + "\n" + text2))
