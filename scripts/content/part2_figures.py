#!/usr/bin/env python3
"""Draws the figures of the guided analysis's text pages (FIG0200 ...) into
resources/crix_part2/figures/, in the style of the other parts' figures.

    python3 scripts/content/part2_figures.py

Needs ImageMagick's `convert`, the DejaVu fonts, and the record toolbar
pictures in resources/crix2/images/ (scripts/pictures/make-pictures.sh).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_figures import GREEN, GREY, MAROON, ROOT, Drawing  # noqa: E402

OUT = os.path.join(ROOT, "resources", "crix_part2", "figures")
IMAGES = os.path.join(ROOT, "resources", "crix2", "images")
PALE = "#F3D9D9"     # light maroon for secondary boxes
DEEP = "#5C0000"


class Figure(Drawing):
    def line(self, x1, y1, x2, y2, colour=GREY, width=2):
        self.ops.append("stroke '%s' stroke-width %d line %d,%d %d,%d" % (colour, width, x1, y1, x2, y2))

    def arrow(self, x1, y1, x2, y2, colour=GREY):
        """A straight arrow from (x1, y1) to the tip (x2, y2)."""
        length = math.hypot(x2 - x1, y2 - y1)
        ux, uy = (x2 - x1) / length, (y2 - y1) / length
        bx, by = x2 - ux * 10, y2 - uy * 10
        self.ops.append("stroke '%s' stroke-width 3 line %d,%d %d,%d" % (colour, x1, y1, bx + ux * 2, by + uy * 2))
        px, py = -uy * 7, ux * 7
        self.ops.append("stroke '%s' fill '%s' polygon %d,%d %d,%d %d,%d"
                        % (colour, colour, bx + px, by + py, bx - px, by - py, x2, y2))

    def image(self, x, y, path):
        self.ops.append("image over %d,%d 0,0 '%s'" % (x, y, path))

    def note(self, x, y, w, h, first, second, bold=False, sizes=(10, 10)):
        """A pale box with two centred lines of dark text."""
        self.box(x, y, w, h, PALE, MAROON)
        self.text(x + w / 2, y + h / 2 - 8, first, sizes[0], DEEP, bold=bold)
        self.text(x + w / 2, y + h / 2 + 9, second, sizes[1], DEEP)

    def card(self, x, y, w, h, title, lines=(), fill=MAROON, text="white", sub="#F0C8C8", size=12):
        """A box with a bold title and up to two smaller lines under it."""
        self.box(x, y, w, h, fill, DEEP if fill == MAROON else MAROON)
        rows = 1 + len(lines)
        top = y + h / 2 - (rows - 1) * 8
        self.text(x + w / 2, top, title, size, text, bold=True)
        for i, s in enumerate(lines):
            self.text(x + w / 2, top + 16 * (i + 1), s, 10, sub)


def stack(d, cards, y, last_arrow=GREY):
    """Cards one under the other, each with an arrow down to what follows;
    returns where the next thing goes."""
    for i, (title, lines) in enumerate(cards):
        d.card(20, y, 300, 52, title, lines)
        d.arrow_down(170, y + 52, y + 72, last_arrow if i == len(cards) - 1 else GREY)
        y += 72
    return y


def fig0200(path):
    """Front page: the four sections in the order they are worked through."""
    d = Figure(340, 342)
    d.text(170, 16, "The Guided Analysis at a Glance", 14, GREY, bold=True)
    y = stack(d, [
        ("Business Description", ["pages 2 to 5", "industry, address, contact numbers"]),
        ("Size and Complexity Analysis", ["pages 6 to 13", "people, providers, services, sites"]),
        ("Business Function Analysis", ["pages 14 to 20", "critical functions, customers, records"]),
        ("Technology and Tools", ["pages 21 to 29", "software, computers, services, backups"]),
    ], 32, GREEN)
    d.text(170, y + 8, "then Part 3 writes your plan", 11, GREEN, bold=True)
    d.save(path)


def fig0201(path):
    """Page 1: the record tool bar of a data page, with what each button does."""
    d = Figure(680, 170)
    d.text(340, 14, "The Record Tool Bar", 14, GREY, bold=True)
    d.ops.append("stroke '#C8C8C8' stroke-width 1 fill '#F0F0F0' rectangle 10,30 670,92")
    buttons = [("New", 0), ("Edit", 1), ("Undo", 2), ("Save", 3), ("Delete", 4), ("First", 5),
               ("Previous", 6), (None, None), ("Next", 7), ("Last", 8), ("View", 9)]
    centres = {}
    x = 22
    for caption, index in buttons:
        if caption is None:
            d.text(x + 55, 58, "Record 3 of 12", 10, "#404040")
            x += 110
            continue
        d.image(x + 12, 38, os.path.join(IMAGES, "ilImages_%02d.png" % index))
        d.text(x + 24, 76, caption, 10, "#202020")
        centres[caption] = x + 24
        x += 54
    # What the buttons do, under brackets that group them.
    groups = [
        (["New"], "add"),
        (["Edit"], "change"),
        (["Undo", "Save"], "discard / keep"),
        (["Delete"], "remove"),
        (["First", "Previous", "Next", "Last"], "move between the records"),
        (["View"], "see all"),
    ]
    for names, what in groups:
        left, right = centres[names[0]] - 20, centres[names[-1]] + 20
        d.line(left, 100, right, 100, MAROON)
        d.line(left, 96, left, 100, MAROON)
        d.line(right, 96, right, 100, MAROON)
        mid = (left + right) / 2
        d.text(mid, 116, what, 10, MAROON, bold=True)
    d.text(340, 146, "Ctrl+N  New    Ctrl+E  Edit    Ctrl+Z  Undo    Ctrl+S or F10  Save    Ctrl+Delete  Delete",
           10, GREY)
    d.text(340, 162, "Ctrl+Home, Ctrl+Left, Ctrl+Right, Ctrl+End  move    Ctrl+T  View", 10, GREY)
    d.save(path)


def fig0202(path):
    """Page 2: the three pages of the section and where their answers go."""
    d = Figure(340, 250)
    d.text(170, 16, "What the Business Description Feeds", 14, GREY, bold=True)
    rows = [
        ("Industry & Sector", "page 3", "the risks and rules", "to record on page 17"),
        ("Address", "page 4", "the cover page;", "country of new addresses"),
        ("Contact Numbers", "page 5", "the cover page;", "number of new key staff"),
    ]
    y = 36
    for title, page, use1, use2 in rows:
        d.card(10, y, 150, 56, title, [page], size=11)
        d.arrow(162, y + 28, 186, y + 28)
        d.note(188, y, 142, 56, use1, use2)
        y += 70
    d.save(path)


def fig0206(path):
    """Page 6: the key personnel list feeds the pages that follow it."""
    d = Figure(340, 330)
    d.text(170, 16, "Key Personnel Are Used Again and Again", 13, GREY, bold=True)
    d.box(10, 120, 110, 80, MAROON, DEEP)
    d.text(65, 142, "Key", 13, "white", bold=True)
    d.text(65, 160, "Personnel", 13, "white", bold=True)
    d.text(65, 180, "page 8", 10, "#F0C8C8")
    uses = [
        ("Key Manager", "page 9: endorses the plan"),
        ("Incident Team", "page 10: leads the response"),
        ("Emergency Services", "page 12: who calls them"),
        ("Industry Issues", "page 17: who deals with them"),
        ("Critical Records", "page 20: who looks after them"),
    ]
    y = 34
    for title, what in uses:
        d.arrow(122, 160, 146, y + 26)
        d.note(150, y, 180, 46, title, what, bold=True, sizes=(11, 9))
        y += 58
    d.save(path)


def fig0214(path):
    """Page 14: from the review of functions to the order of recovery."""
    d = Figure(340, 330)
    d.text(170, 16, "From Business Functions to Priorities", 14, GREY, bold=True)
    y = stack(d, [
        ("1  Review", ["page 15", "tick the functions that are critical"]),
        ("2  Criticality Analysis", ["page 16", "survival time and operational impact"]),
        ("3  Link", ["pages 8, 20, 23, 24 and 26 to 29", "people, records and technology"]),
    ], 32)
    d.box(20, y, 300, 52, GREEN, "#005000")
    d.text(170, y + 18, "4  Your Plan", 13, "white", bold=True)
    d.text(170, y + 36, "called and restored in order of urgency", 10, "#D8F0D8")
    d.save(path)


def fig0221(path):
    """Page 21: the order in which the technology pages build on each other."""
    d = Figure(340, 320)
    d.text(170, 16, "Enter Your Technology in This Order", 13, GREY, bold=True)
    d.card(95, 34, 150, 50, "Software", ["page 22"])
    d.arrow(145, 84, 92, 112)
    d.arrow(195, 84, 248, 112)
    d.card(10, 114, 150, 50, "Network Equipment", ["page 23"], size=11)
    d.card(180, 114, 150, 50, "Workstations", ["page 24"])
    d.arrow(92, 164, 145, 192)
    d.arrow(248, 164, 195, 192)
    d.card(95, 194, 150, 50, "Backups", ["page 29"])
    d.note(10, 262, 320, 50, "Outsourced, Communications and Internet",
           "resources (pages 26 to 28) can be entered at any time", bold=True)
    d.save(path)


def fig0230(path):
    """Conclusion: the plan is a cycle that repeats, not a one-off project."""
    d = Figure(380, 330)
    d.text(190, 16, "Keep Your Plan Alive", 14, GREY, bold=True)
    cx, cy, rx, ry = 190, 180, 130, 112
    hw, hh = 58, 22
    steps = [
        ("Analyze", "Part 2", MAROON),
        ("Generate", "Part 3", GREEN),
        ("Close the Gaps", "Gap Analysis", MAROON),
        ("Train and Test", "walk-through, tabletop", MAROON),
        ("Review", "yearly, after changes", MAROON),
    ]
    n = len(steps)
    points = []
    for i in range(n):
        a = -math.pi / 2 + 2 * math.pi * i / n
        points.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))

    def edge(ux, uy):
        # Distance from a box's centre to its border (plus a margin) along (ux, uy).
        return min((hw + 5) / abs(ux) if ux else 1e9, (hh + 5) / abs(uy) if uy else 1e9)

    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        length = math.hypot(x2 - x1, y2 - y1)
        ux, uy = (x2 - x1) / length, (y2 - y1) / length
        e = edge(ux, uy)
        d.arrow(x1 + ux * e, y1 + uy * e, x2 - ux * e, y2 - uy * e)
    for (x, y), (title, sub, colour) in zip(points, steps):
        d.box(x - hw, y - hh, 2 * hw, 2 * hh, colour, DEEP if colour == MAROON else "#005000")
        d.text(x, y - 6, title, 11, "white", bold=True)
        d.text(x, y + 10, sub, 9, "#F0E0E0" if colour == MAROON else "#D8F0D8")
    d.save(path)


FIGURES = {
    "FIG0200": fig0200,
    "FIG0201": fig0201,
    "FIG0202": fig0202,
    "FIG0206": fig0206,
    "FIG0214": fig0214,
    "FIG0221": fig0221,
    "FIG0230": fig0230,
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, draw in FIGURES.items():
        draw(os.path.join(OUT, name + ".png"))
    print("%d figures written to %s" % (len(FIGURES), OUT))
