#!/usr/bin/python3
"""Writes the seed corpus of the fuzz targets: typical answers, full-width input, signs,
fractions and junk, as UTF-16LE files like the text boxes hold them; and for the numbers
against their oracle, the hard cases of reading to the nearest double and of the shortest text.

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

FULL_WIDTH = str.maketrans("0123456789.", "０１２３４５６７８９．")

# Halfway and near-halfway cases, 17 to 20 digits, runs of 9s and 0s, the longest texts, the
# bounds of the strict reading, ties at the shortest length, powers of two with half the gap
# below them.
NUMBERS = [
    "9007199254740993", "9007199254740991", "9007199254740995", "4503599627370496.5",
    "9007199254740993." + "0" * 200 + "1", "9007199254740992." + "9" * 200,
    "100000000000000000000000", "0.1", "0.30000000000000004",
    "0.3000000000000000444089209850062616169452667236328125",
    "1234567890123456789", "12345678901234567890", "9999999999999999999", "0." + "9" * 30,
    "3." + "0" * 253 + "1", "0" * 255 + "7", "9" * 256, "1" + "0" * 255, "." + "0" * 254 + "1",
    ("1234567890" * 26)[:50] + "." + ("1234567890" * 26)[:205],
    "0." + "0" * 21 + "1", "0." + "0" * 22 + "1", "562949953421312.25", "562949953421312.75",
    "18446744073709551616", "0.00000000000000000000338813178901720135627329000271856784820556640625",
    "9" * 100, "1" + "0" * 100, "9999999999999999" + "0" * 84, "0." + "0" * 99 + "1",
    "0." + "0" * 99 + "0999999999999999999999", "0." + "0" * 100 + "9999999999999999",
    "-0.000", "5.", ".5",
    "－" + "9007199254740993".translate(FULL_WIDTH), "ー" + "0.1".translate(FULL_WIDTH),
    " ＋" + "1" * 40 + "." + "0" * 20 + "5\u3000",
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
    for text in ANSWERS + NUMBERS:
        write("numbers", utf16(text))
    for a, b, text1, text2 in JUDGED:
        write("judge", bytes([drill_byte(a), drill_byte(b)]) + utf16(text1 + "\n" + text2))
