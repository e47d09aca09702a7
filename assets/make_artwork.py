#!/usr/bin/python3
"""Remakes the SVG artwork in this folder from the DejaVu fonts' outlines.

The outlines become plain SVG paths, so the program never depends on the fonts of the machine
it runs on. DejaVu's licence allows this use; see assets/README.md.

Needs Debian's fonts-dejavu-core (DejaVu Sans and Sans Bold), fonts-dejavu-extra (DejaVu Sans
Bold Oblique and Serif Italic) and python3-fonttools. Run from anywhere:
    /usr/bin/python3 assets/make_artwork.py
"""

from pathlib import Path

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = Path(__file__).resolve().parent
FONTS = Path("/usr/share/fonts/truetype/dejavu")

# Glyph cells are 25 x 30 pixels; every character stands on one baseline.
CELL_W, CELL_H = 25, 30
BASELINE = 23.5
SIZE = 24  # pixels per em for the characters of the expression


def number(v):
    return f"{v:.2f}".rstrip("0").rstrip(".").replace("-0", "-0") or "0"


class Face:
    def __init__(self, file):
        self.font = TTFont(FONTS / file)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.units = self.font["head"].unitsPerEm

    def glyph(self, char):
        return self.glyphs[self.cmap[ord(char)]]

    def bounds(self, char, size):
        pen = BoundsPen(self.glyphs)
        self.glyph(char).draw(pen)
        s = size / self.units
        x0, y0, x1, y1 = pen.bounds
        return x0 * s, y0 * s, x1 * s, y1 * s

    def advance(self, char, size):
        return self.glyph(char).width * size / self.units

    def path(self, char, size, x, baseline):
        """The outline of `char`, its origin at (x, baseline), y pointing down."""
        pen = SVGPathPen(self.glyphs, ntos=number)
        s = size / self.units
        self.glyph(char).draw(TransformPen(pen, (s, 0, 0, -s, x, baseline)))
        return pen.getCommands()

    def centred(self, char, size, centre_x, baseline):
        x0, _, x1, _ = self.bounds(char, size)
        return self.path(char, size, centre_x - (x0 + x1) / 2, baseline)

    def line(self, text, size, x, baseline):
        commands = []
        for char in text:
            if char != " ":
                commands.append(self.path(char, size, x, baseline))
            x += self.advance(char, size)
        return " ".join(commands)

    def line_width(self, text, size):
        return sum(self.advance(char, size) for char in text)


def svg(width, height, body, title):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n<title>{title}</title>\n{body}\n</svg>\n'
    )


def write(name, text):
    (HERE / name).write_text(text, encoding="utf-8")


sans = Face("DejaVuSans.ttf")
sans_bold = Face("DejaVuSans-Bold.ttf")
sans_bold_oblique = Face("DejaVuSans-BoldOblique.ttf")
serif_italic = Face("DejaVuSerif-Italic.ttf")


def glyph(name, path, title):
    write(f"glyphs/{name}.svg", svg(CELL_W, CELL_H, f'<path fill="#000" d="{path}"/>', title))


def make_glyphs():
    for digit in range(10):
        glyph(f"digit{digit}", sans.centred(str(digit), SIZE, CELL_W / 2, BASELINE), str(digit))
    glyph("plus", sans.centred("+", SIZE, CELL_W / 2, BASELINE), "plus")
    glyph("equals", sans.centred("=", SIZE, CELL_W / 2, BASELINE), "equals")
    glyph("lparen", sans.centred("(", SIZE, CELL_W / 2, BASELINE), "left parenthesis")
    glyph("rparen", sans.centred(")", SIZE, CELL_W / 2, BASELINE), "right parenthesis")
    glyph("x", serif_italic.centred("x", SIZE, CELL_W / 2, BASELINE), "x")

    # A short heavy bar on the axis of the plus sign, so + and − line up.
    _, y0, _, y1 = sans.bounds("+", SIZE)
    axis = BASELINE - (y0 + y1) / 2
    bar_w, bar_h = 10, 3
    left, top = (CELL_W - bar_w) / 2, axis - bar_h / 2
    glyph("minus", f"M{number(left)} {number(top)}h{bar_w}v{bar_h}h-{bar_w}z", "minus")

    # x² : the x with a small bold 2 raised at its upper right, the pair centred in the cell.
    x0, _, x1, _ = serif_italic.bounds("x", SIZE)
    two_size = 13
    t0, _, t1, _ = sans_bold.bounds("2", two_size)
    gap = 0.5
    total = (x1 - x0) + gap + (t1 - t0)
    left = (CELL_W - total) / 2
    x_path = serif_italic.path("x", SIZE, left - x0, BASELINE)
    two_left = left + (x1 - x0) + gap - t0
    two_path = sans_bold.path("2", two_size, two_left, BASELINE - 10.5)
    glyph("xsquared", f"{x_path} {two_path}", "x squared")


def bevelled_bar(width, height, edge, face, light, dark):
    w, h, e = width, height, edge
    return (
        f'<rect width="{w}" height="{h}" fill="{face}"/>\n'
        f'<path fill="{light}" d="M0 0H{w}L{w - e} {e}H{e}V{h - e}L0 {h}z"/>\n'
        f'<path fill="{dark}" d="M{w} {h}H0L{e} {h - e}H{w - e}V{e}L{w} 0z"/>'
    )


def make_banners():
    width, height = 496, 65
    size = 52
    text = "Mirelantu"
    text_w = sans_bold_oblique.line_width(text, size)
    cap = 0.729 * size
    baseline = (height + cap) / 2
    x = (width - text_w) / 2
    body = "\n".join(
        [
            bevelled_bar(width, height, 5, "#f01010", "#ff8c8c", "#9a0000"),
            f'<path fill="#5a0000" opacity="0.45" '
            f'd="{sans_bold_oblique.line(text, size, x + 2.5, baseline + 2.5)}"/>',
            f'<path fill="#8b0000" d="{sans_bold_oblique.line(text, size, x, baseline)}"/>',
        ]
    )
    write("banners/title.svg", svg(width, height, body, "Mirelantu"))

    width, height = 277, 26
    size = 15
    text = "Mirelantu project"
    text_w = sans_bold.line_width(text, size)
    baseline = (height + 0.729 * size) / 2
    body = "\n".join(
        [
            bevelled_bar(width, height, 2, "#e01010", "#ff7070", "#a00000"),
            f'<path fill="#fff" d="{sans_bold.line(text, size, (width - text_w) / 2, baseline)}"/>',
        ]
    )
    write("banners/credit.svg", svg(width, height, body, "Mirelantu project"))


def make_icon():
    # The window in miniature on a 32 grid, every feature at least two units tall so it
    # still reads at 16 pixels.
    body = "\n".join(
        [
            '<rect width="32" height="32" fill="#ff8cc6"/>',
            '<rect x="2" y="2" width="28" height="28" fill="#c0ffc0"/>',
            '<rect x="2" y="2" width="28" height="6" fill="#1a3fbf"/>',
            '<rect x="4" y="10" width="24" height="6" fill="#e81010"/>',
            '<rect x="4" y="18" width="16" height="10" fill="#ffffc0"/>',
            '<rect x="6" y="20" width="12" height="2" fill="#109a10"/>',
            '<rect x="6" y="24" width="12" height="2" fill="#10b8c8"/>',
            '<rect x="22" y="18" width="6" height="10" fill="#ffff00"/>',
        ]
    )
    write("icon.svg", svg(32, 32, body, "Mirelantu"))


if __name__ == "__main__":
    make_glyphs()
    make_banners()
    make_icon()
