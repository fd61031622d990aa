#!/usr/bin/env python3
"""Draws the figures of the page texts as PNG files with ImageMagick.

The pictures are simple diagrams in the colours of the part buttons. They are
committed; run this again after changing a drawing:

    python3 scripts/content/make_figures.py

Needs ImageMagick's `convert` and the DejaVu fonts.
"""
import os
import subprocess

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

NAVY = "#000080"
MAROON = "#800000"
GREEN = "#008000"
ORANGE = "#FF8000"
PURPLE = "#800080"
GREY = "#808080"
LIGHT = "#F2F2F2"


class Drawing:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.ops = []

    def box(self, x, y, w, h, fill, stroke=None, radius=8):
        stroke = stroke or fill
        self.ops.append("stroke '%s' stroke-width 2 fill '%s' roundrectangle %d,%d %d,%d %d,%d"
                        % (stroke, fill, x, y, x + w, y + h, radius, radius))

    def text(self, x, y, s, size=12, colour="white", bold=False, anchor="center"):
        # ImageMagick places text by its gravity; "center" with an offset from
        # the middle of the picture puts the text's centre at (x, y).
        font = BOLD if bold else FONT
        s = s.replace("\\", "\\\\").replace("'", "\\'")
        if anchor == "center":
            dx, dy = x - self.width / 2, y - self.height / 2
            self.ops.append("stroke none fill '%s' font '%s' font-size %d gravity Center text %+d,%+d '%s'"
                            % (colour, font, size, dx, dy, s))
        else:
            dy = y - self.height / 2
            self.ops.append("stroke none fill '%s' font '%s' font-size %d gravity West text %d,%+d '%s'"
                            % (colour, font, size, x, dy, s))

    def arrow_down(self, x, y1, y2, colour=GREY):
        self.ops.append("stroke '%s' stroke-width 3 line %d,%d %d,%d" % (colour, x, y1, x, y2 - 8))
        self.ops.append("stroke '%s' fill '%s' polygon %d,%d %d,%d %d,%d"
                        % (colour, colour, x - 7, y2 - 10, x + 7, y2 - 10, x, y2))

    def arrow_right(self, x1, x2, y, colour=GREY):
        self.ops.append("stroke '%s' stroke-width 3 line %d,%d %d,%d" % (colour, x1, y, x2 - 8, y))
        self.ops.append("stroke '%s' fill '%s' polygon %d,%d %d,%d %d,%d"
                        % (colour, colour, x2 - 10, y - 7, x2 - 10, y + 7, x2, y))

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        cmd = ["convert", "-size", "%dx%d" % (self.width, self.height), "xc:white"]
        for op in self.ops:
            cmd += ["-draw", op]
        cmd += ["-strip", "-depth", "8", "-define", "png:color-type=2", path]
        subprocess.run(cmd, check=True)


def fig0100(path):
    """Part 1 front page: the three steps of CRIX and the two side sections."""
    d = Drawing(340, 300)
    d.text(170, 18, "The CRIX 3 Step Process", 14, GREY, bold=True)
    steps = [
        (NAVY, "1  Learn", "Part 1 - Incident Management Training"),
        (MAROON, "2  Analyze", "Part 2 - The Guided Analysis"),
        (GREEN, "3  Generate", "Part 3 - Plan Generation and Review"),
    ]
    y = 40
    for i, (colour, title, sub) in enumerate(steps):
        d.box(20, y, 300, 50, colour)
        d.text(170, y + 17, title, 15, "white", bold=True)
        d.text(170, y + 36, sub, 10, "white")
        if i < 2:
            d.arrow_down(170, y + 50, y + 70)
        y += 70
    # The two side sections, available at any time.
    d.box(20, 250, 140, 40, ORANGE)
    d.text(90, 263, "A  Appendices", 12, "white", bold=True)
    d.text(90, 280, "reference and glossary", 9, "white")
    d.box(180, 250, 140, 40, PURPLE)
    d.text(250, 263, "T  Tools", 12, "white", bold=True)
    d.text(250, 280, "preferences and backup", 9, "white")
    d.text(170, 241, "at any time:", 9, GREY)
    d.save(path)


def fig0101(path):
    """Part 1 page 1: the three sections of the training and what each holds."""
    d = Drawing(340, 290)
    d.text(170, 18, "Part 1 at a Glance", 14, GREY, bold=True)
    sections = [
        ("How CRIX Works", "pages 2 to 12",
         "why plan, what CRIX does, where to get help"),
        ("Incident Management Tutorial", "pages 13 to 52",
         "basics, key elements, responses, 8 short tests"),
        ("CRIX's 3 Step Process", "pages 53 to 57",
         "learn, analyze, generate; what to gather"),
    ]
    y = 38
    for i, (title, pages, what) in enumerate(sections):
        d.box(20, y, 300, 62, NAVY)
        d.text(170, y + 15, title, 13, "white", bold=True)
        d.text(170, y + 33, pages, 10, "#C8D0FF")
        d.text(170, y + 49, what, 10, "white")
        if i < 2:
            d.arrow_down(170, y + 62, y + 84)
        y += 84
    d.text(170, 282, "then on to Part 2 - The Guided Analysis", 10, MAROON, bold=True)
    d.save(path)


def fig0501(path):
    """Part T, PDF reader page: where a plan written as PDF can be read."""
    d = Drawing(340, 280)
    d.text(170, 18, "Reading Your Plan", 14, GREY, bold=True)
    d.box(90, 36, 160, 46, GREEN)
    d.text(170, 52, "CRIX writes", 12, "white", bold=True)
    d.text(170, 70, "your plan as PDF files", 10, "white")
    d.arrow_down(120, 82, 112)
    d.arrow_down(220, 82, 112)
    d.box(20, 112, 140, 70, PURPLE)
    d.text(90, 130, "Inside CRIX", 12, "white", bold=True)
    d.text(90, 149, "Part 3 and the appendices:", 9, "white")
    d.text(90, 164, "page, zoom and print", 9, "white")
    d.box(180, 112, 140, 70, NAVY)
    d.text(250, 130, "Any PDF reader", 12, "white", bold=True)
    d.text(250, 149, "on this or another", 9, "white")
    d.text(250, 164, "computer", 9, "white")
    d.arrow_down(90, 182, 212)
    d.arrow_down(250, 182, 212)
    d.box(20, 212, 300, 50, MAROON)
    d.text(170, 229, "Print it, send it, keep copies", 12, "white", bold=True)
    d.text(170, 247, "at home, at the reserve site, in the grab bag", 9, "white")
    d.save(path)


if __name__ == "__main__":
    figures = os.path.join(ROOT, "resources", "crix_part1", "figures")
    fig0100(os.path.join(figures, "FIG0100.png"))
    fig0101(os.path.join(figures, "FIG0101.png"))
    fig0501(os.path.join(ROOT, "resources", "crix_part5", "figures", "FIG0501.png"))
    print("figures written to", figures, "and resources/crix_part5/figures")
