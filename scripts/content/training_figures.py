#!/usr/bin/env python3
"""Draws the figures of the training pages (FIG0102 .. FIG0151), the picture
of the first test's sheet and the icons of the training window's media tool
bar, as PNG files with ImageMagick. FIG0100 and FIG0101 are drawn by
make_figures.py, whose drawing primitives this script extends.

The pictures are committed; run this again after changing a drawing:

    python3 scripts/content/training_figures.py

Needs ImageMagick's `convert` and the DejaVu fonts.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_figures import GREEN, GREY, LIGHT, MAROON, NAVY, ORANGE, PURPLE, ROOT, Drawing  # noqa: E402

FIGURES = os.path.join(ROOT, "resources", "crix_part1", "figures")
IMAGES = os.path.join(ROOT, "resources", "crix_part1", "images")

RED = "#C00000"
AMBER = "#E08000"
YELLOW = "#C8A000"
LIME = "#3A9A3A"
SKY = "#3060C0"
PALE = "#DDE3F5"
W, H = 340, 260


class Figure(Drawing):
    def lines(self, x, y, lines, size=11, colour="white", bold=False, gap=None):
        """Centred lines of text around (x, y)."""
        if isinstance(lines, str):
            lines = [lines]
        gap = gap or size + 3
        top = y - gap * (len(lines) - 1) / 2
        for i, s in enumerate(lines):
            self.text(x, top + i * gap, s, size, colour, bold)

    def labelled_box(self, cx, cy, w, h, fill, lines, size=11, colour="white", bold=True, stroke=None):
        self.box(int(cx - w / 2), int(cy - h / 2), int(w), int(h), fill, stroke)
        self.lines(cx, cy, lines, size, colour, bold)

    def title(self, s):
        self.text(self.width / 2, 16, s, 13, GREY, bold=True)

    def line(self, x1, y1, x2, y2, colour=GREY, width=2, dashed=False):
        dash = "stroke-dasharray 6 4 " if dashed else ""
        self.ops.append("fill none stroke '%s' stroke-width %d %sline %d,%d %d,%d"
                        % (colour, width, dash, x1, y1, x2, y2))

    def arrow(self, x1, y1, x2, y2, colour=GREY, width=3, dashed=False):
        """A straight arrow from (x1, y1) to its head at (x2, y2)."""
        ang = math.atan2(y2 - y1, x2 - x1)
        bx, by = x2 - 9 * math.cos(ang), y2 - 9 * math.sin(ang)
        self.line(x1, y1, bx, by, colour, width, dashed)
        px, py = -math.sin(ang) * 6, math.cos(ang) * 6
        self.ops.append("stroke '%s' fill '%s' stroke-width 1 polygon %d,%d %d,%d %d,%d"
                        % (colour, colour, bx + px, by + py, bx - px, by - py, x2, y2))

    def circle(self, cx, cy, r, fill, stroke=None):
        self.ops.append("stroke '%s' stroke-width 2 fill '%s' circle %d,%d %d,%d"
                        % (stroke or fill, fill, cx, cy, cx + r, cy))

    def rect(self, x, y, w, h, fill, stroke=None):
        self.ops.append("stroke '%s' stroke-width 1 fill '%s' rectangle %d,%d %d,%d"
                        % (stroke or fill, fill, x, y, x + w, y + h))

    def polyline(self, points, colour, width=3):
        # Segment by segment: ImageMagick closes a polyline or path back to its start.
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            self.line(x1, y1, x2, y2, colour, width)

    def polygon(self, points, fill, stroke=None):
        pts = " ".join("%d,%d" % p for p in points)
        self.ops.append("stroke '%s' stroke-width 1 fill '%s' polygon %s" % (stroke or fill, fill, pts))


def towards(x1, y1, x2, y2, d):
    """The point d pixels from (x1, y1) on the way to (x2, y2)."""
    L = math.hypot(x2 - x1, y2 - y1) or 1
    return x1 + (x2 - x1) * d / L, y1 + (y2 - y1) * d / L


def cycle(title, labels, colour=NAVY, w=W, h=H, bw=104, bh=34, rx=None, ry=None):
    d = Figure(w, h)
    d.title(title)
    cx, cy = w / 2, (h + 24) / 2
    rx = rx or (w - bw) / 2 - 8
    ry = ry or (h - 40 - bh) / 2 - 6
    n = len(labels)
    pts = [(cx + rx * math.sin(2 * math.pi * i / n), cy - ry * math.cos(2 * math.pi * i / n)) for i in range(n)]
    for i in range(n):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
        a = towards(x1, y1, x2, y2, 0.35 * math.hypot(x2 - x1, y2 - y1))
        b = towards(x2, y2, x1, y1, 0.3 * math.hypot(x2 - x1, y2 - y1))
        d.arrow(a[0], a[1], b[0], b[1])
    for (x, y), lab in zip(pts, labels):
        d.labelled_box(x, y, bw, bh, colour, lab, 10)
    return d


def hub(title, centre, satellites, colour=NAVY, centre_colour=MAROON, bw=100, bh=34):
    d = Figure(W, H)
    d.title(title)
    cx, cy = W / 2, 142
    n = len(satellites)
    pts = [(cx + 136 * math.sin(2 * math.pi * i / n), cy - 90 * math.cos(2 * math.pi * i / n)) for i in range(n)]
    for x, y in pts:
        d.line(cx, cy, x, y, GREY, 2)
    d.labelled_box(cx, cy, 120, 44, centre_colour, centre, 11)
    for (x, y), lab in zip(pts, satellites):
        d.labelled_box(x, y, bw, bh, colour, lab, 10)
    return d


def stack(title, items, colour=NAVY, arrows=True, h=H, bw=280, sub_colour="#C8D0FF"):
    """Boxes one below the other; items are (title, subtitle) or titles."""
    d = Figure(W, h)
    d.title(title)
    n = len(items)
    gap = 14 if arrows else 8
    bh = (h - 34 - gap * (n - 1)) / n
    y = 30
    for i, item in enumerate(items):
        c = colour[i] if isinstance(colour, list) else colour
        if isinstance(item, tuple):
            d.box(int(W / 2 - bw / 2), int(y), bw, int(bh), c)
            d.text(W / 2, y + bh / 2 - 7, item[0], 11, "white", bold=True)
            d.text(W / 2, y + bh / 2 + 8, item[1], 9, sub_colour)
        else:
            d.labelled_box(W / 2, y + bh / 2, bw, bh, c, item, 11)
        if arrows and i < n - 1:
            d.arrow(W / 2, y + bh, W / 2, y + bh + gap)
        y += bh + gap
    return d


def axes(d, x0, y0, x1, y1, xlabel, ylabel):
    d.arrow(x0, y0, x1, y0, GREY, 2)
    d.arrow(x0, y0, x0, y1, GREY, 2)
    d.text((x0 + x1) / 2, y0 + 14, xlabel, 9, GREY)
    d.text(x0 - 2, y1 - 8, ylabel, 9, GREY)


# The figures, one function per page -------------------------------------------------

def fig02():
    return cycle("From Answers to a Plan", [
        ["You answer", "questions (Part 2)"], ["CRIX keeps them", "in the database"],
        ["CRIX writes", "the plan (Part 3)"], ["Things change:", "update records"]],
        bw=130, bh=40)


def fig03():
    return hub("Where Incidents Come From", ["Your", "organization"], [
        ["Fire, flood", "and storm"], ["Power and", "utility cuts"], ["Computer failure,", "cyber attack"],
        ["Loss of a", "supplier"], ["Illness, loss of", "key people"], ["Theft, or site", "closed off"]],
        colour=SKY, centre_colour=NAVY)


def fig04():
    d = Figure(W, H)
    d.title("Impact Grows with Time")
    x0, y0, x1, y1 = 40, 220, 320, 40
    axes(d, x0, y0, x1, y1, "time without the function", "impact")
    d.line(x0, 110, x1 - 10, 110, RED, 2, dashed=True)
    d.text(110, 100, "unacceptable", 10, RED, bold=True)
    pts = [(x0 + t, y0 - 4 - int(150 * (t / 270.0) ** 2.2)) for t in range(0, 271, 15)]
    d.polyline(pts, NAVY, 3)
    for t, lab in ((30, "1 hour"), (120, "1 day"), (230, "1 week")):
        d.line(x0 + t, y0 - 4, x0 + t, y0 + 4, GREY, 2)
        d.text(x0 + t, y0 - 14, lab, 9, GREY)
    d.circle(x0 + 230, 110, 5, RED)
    return d


def fig05():
    d = Figure(W, H)
    d.title("Three Kinds of Work After an Incident")
    x0 = 30
    d.arrow(x0, 214, 322, 214, GREY, 2)
    d.text(175, 230, "time after the incident", 9, GREY)
    d.line(x0, 44, x0, 214, RED, 3)
    d.text(x0, 36, "incident", 9, RED, bold=True)
    bars = [(RED, 0, 130, "Emergency response", "life and property"),
            (NAVY, 40, 280, "Business continuity", "critical activities"),
            (GREEN, 60, 230, "Disaster recovery", "systems and data")]
    y = 60
    for colour, a, b, t, s in bars:
        d.box(x0 + a, y, b - a, 40, colour)
        d.text(x0 + (a + b) / 2, y + 13, t, 10, "white", bold=True)
        d.text(x0 + (a + b) / 2, y + 28, s, 9, "white")
        y += 50
    return d


def fig06():
    d = Figure(W, H)
    d.title("With and Without a Plan")
    x0, y0, x1, y1 = 40, 220, 320, 40
    axes(d, x0, y0, x1, y1, "time", "output")
    d.line(x0, 70, x1 - 10, 70, GREY, 1, dashed=True)
    d.text(300, 60, "normal", 9, GREY)
    without = [(x0, 70), (70, 70), (80, 190), (150, 190), (240, 140), (305, 90)]
    withp = [(x0, 70), (70, 70), (80, 130), (110, 120), (150, 80), (200, 70), (305, 70)]
    d.polyline(without, RED, 3)
    d.polyline(withp, GREEN, 3)
    d.text(160, 205, "without a plan", 10, RED, bold=True)
    d.text(200, 98, "with a plan", 10, GREEN, bold=True)
    d.circle(75, 70, 5, RED)
    return d


def fig09():
    return stack("What CRIX Does", [
        ("Teaches", "the basics of incident management (Part 1)"),
        ("Asks", "about your organization (Part 2)"),
        ("Checks and ranks", "missing information; critical functions first"),
        ("Writes", "the plan as reports (Part 3)")],
        colour=[NAVY, MAROON, MAROON, GREEN])


def fig10():
    d = Figure(W, H)
    d.title("Your Plan: 28 Reports in Five Groups")
    groups = ["Introduction and Startup", "Policy Statements", "Recovery Procedures",
              "Regular Procedures", "Information Sheets"]
    y = 34
    for i, g in enumerate(groups):
        x = 30 + i * 8
        d.box(x, y, 260, 34, GREEN, "#005000", radius=3)
        d.rect(x + 10, y + 9, 14, 17, "white", "#005000")
        for k in range(3):
            d.line(x + 13, y + 13 + k * 4, x + 21, y + 13 + k * 4, GREY, 1)
        d.text(x + 150, y + 17, g, 11, "white", bold=True)
        y += 42
    return d


def grid4(title, cells, title_size=14):
    """Four boxes, two by two: (title, lines) each."""
    d = Figure(W, H)
    d.title(title)
    for i, (t, s) in enumerate(cells):
        x = 20 + (i % 2) * 155
        y = 34 + (i // 2) * 110
        d.box(x, y, 145, 100, [NAVY, SKY, SKY, NAVY][i])
        d.text(x + 72, y + 32, t, title_size, "white", bold=True)
        d.lines(x + 72, y + 66, s, 10, "white")
    return d


def fig11():
    return grid4("Help on Every Page", [
        ("Help pane", ["tips for the page,", "below the page"]),
        ("Status line", ["what the control", "under the mouse does"]),
        ("Tool tips", ["the name of a", "button or field"]),
        ("F1", ["the help topic of", "the page or control"])])


def fig13():
    return stack("The Tutorial", [
        ("Incident Management Basics", "Tests 1 and 2"),
        ("Key Elements", "Tests 3 and 4"),
        ("Response Options", "Test 5"),
        ("Required Knowledge", "Tests 6 and 7"),
        ("Action Plans", "Test 8")], arrows=True)


def fig14():
    d = Figure(W, H)
    d.title("How an Incident Can Grow")
    steps = [(LIME, "Incident"), (YELLOW, "Emergency"), (AMBER, "Crisis"), (RED, "Disaster")]
    for i, (c, t) in enumerate(steps):
        x = 18 + i * 78
        hgt = 60 + i * 40
        d.box(x, 236 - hgt, 72, hgt, c, radius=4)
        d.text(x + 36, 236 - hgt + 16, t, 10, "white", bold=True)
    d.arrow(40, 110, 200, 50, GREY, 3)
    d.text(92, 64, "left alone", 10, GREY, bold=True)
    d.text(96, 246, "handled early, it stays small", 9, GREEN, bold=True)
    return d


def fig15():
    d = Figure(W, H)
    d.title("The Four Stages")
    stages = [(RED, "Respond", ["life first,", "contain,", "assess"]),
              (AMBER, "Resume", ["urgent work,", "reduced or", "elsewhere"]),
              (NAVY, "Recover", ["everything", "back to", "normal"]),
              (GREEN, "Restore", ["home again,", "stand down"])]
    for i, (c, t, s) in enumerate(stages):
        x = 8 + i * 82
        pts = [(x, 60), (x + 70, 60), (x + 84, 130), (x + 70, 200), (x, 200), (x + 14, 130)]
        d.polygon(pts, c)
        d.text(x + 42, 100, t, 11, "white", bold=True)
        d.lines(x + 42, 148, s, 8, "white")
    d.text(170, 228, "the stages overlap; life safety always comes first", 9, GREY)
    return d


def fig17():
    return cycle("The Planning Cycle", [
        ["Policy", "and scope"], ["Business impact", "analysis"], ["Risk", "assessment"],
        ["Strategies"], ["The plan"], ["Test, train,", "exercise"], ["Maintain"]],
        bw=92, bh=34, rx=120, ry=92)


def fig19():
    d = Figure(W, H)
    d.title("Impact over Time, per Function")
    cols = ["1 hour", "1 day", "1 week"]
    rows = [("Taking orders", [1, 3, 4]), ("Paying staff", [0, 1, 3]), ("Filing", [0, 0, 1])]
    shade = [LIME, YELLOW, AMBER, RED, RED]
    x0, y0, cw, rh = 110, 50, 72, 52
    for j, c in enumerate(cols):
        d.text(x0 + j * cw + cw / 2, y0 - 10, c, 10, GREY, bold=True)
    for i, (name, levels) in enumerate(rows):
        y = y0 + i * rh
        d.text(58, y + rh / 2, name, 10, NAVY, bold=True)
        for j, lv in enumerate(levels):
            d.rect(x0 + j * cw + 2, y + 2, cw - 4, rh - 4, shade[lv], "white")
            if lv >= 3:
                d.text(x0 + j * cw + cw / 2, y + rh / 2, "unacceptable", 8, "white", bold=True)
    d.text(170, 228, "green: tolerable   red: unacceptable", 9, GREY)
    return d


def fig20():
    d = Figure(W, H)
    d.title("Recovery Objectives")
    y = 130
    d.arrow(14, y, 328, y, GREY, 2)
    xb, xi, xr, xw, xm = 40, 110, 220, 280, 300
    for x, lab, c, dy in ((xb, "last backup", GREEN, 22), (xi, "incident", RED, 22),
                          (xr, "systems back", NAVY, 22), (xw, "work caught up", NAVY, 36)):
        d.line(x, y - 10, x, y + 10, c, 3)
        d.text(x, y + dy, lab, 9, c, bold=True)
    d.box(xb, 82, xi - xb, 28, GREEN, radius=4)
    d.text((xb + xi) / 2, 96, "RPO", 11, "white", bold=True)
    d.box(xi, 82, xr - xi, 28, NAVY, radius=4)
    d.text((xi + xr) / 2, 96, "RTO", 11, "white", bold=True)
    d.box(xr, 82, xw - xr, 28, SKY, radius=4)
    d.text((xr + xw) / 2, 96, "WRT", 11, "white", bold=True)
    d.line(xi, 182, xm, 182, RED, 2)
    d.line(xi, 176, xi, 188, RED, 2)
    d.line(xm, 176, xm, 188, RED, 2)
    d.text((xi + xm) / 2, 198, "maximum tolerable downtime (MTD)", 9, RED, bold=True)
    d.text(75, 68, "data lost", 9, GREEN)
    d.text(200, 68, "time to recover and catch up", 9, NAVY)
    return d


def fig21():
    return stack("Four Levels of Impact", [
        ("1  Cease operations", "the business could stop, or nearly stop"),
        ("2  Major inconvenience", "with accompanying financial losses"),
        ("3  Minimal financial loss", "an inconvenience that costs a little"),
        ("4  Minor inconvenience", "hardly noticed outside the team")],
        colour=[RED, AMBER, YELLOW, LIME], arrows=False, sub_colour="white")


def fig22():
    d = Figure(W, H)
    d.title("Likelihood x Impact")
    x0, y0, cs = 90, 40, 60
    colours = [[YELLOW, AMBER, RED], [LIME, YELLOW, AMBER], [LIME, LIME, YELLOW]]
    words = [["treat", "treat", "act now"], ["tolerate", "treat", "treat"], ["tolerate", "tolerate", "watch"]]
    for r in range(3):
        for c in range(3):
            d.rect(x0 + c * cs, y0 + r * cs, cs - 3, cs - 3, colours[r][c], "white")
            d.text(x0 + c * cs + cs / 2 - 1, y0 + r * cs + cs / 2 - 1, words[r][c], 9, "white", bold=True)
    d.text(x0 + 90, y0 + 196, "impact", 10, GREY, bold=True)
    d.text(40, y0 + 90, "likelihood", 10, GREY, bold=True)
    d.text(x0 + 30, y0 + 184, "low", 8, GREY)
    d.text(x0 + 150, y0 + 184, "high", 8, GREY)
    d.text(x0 - 16, y0 + 30, "high", 8, GREY)
    d.text(x0 - 16, y0 + 150, "low", 8, GREY)
    return d


def fig25():
    return hub("The Key Elements of a Plan", ["Critical", "functions"], [
        ["Roles and", "contacts"], ["Activation"], ["Procedures"], ["Resources"],
        ["Communication"], ["Testing and", "maintenance"]])


def org(d, boss, children, colour, boss_colour, y0=40, alt=True):
    d.labelled_box(W / 2, y0 + 20, 170, 40, boss_colour, boss, 11)
    n = len(children)
    cw = (W - 20) / n
    for i, ch in enumerate(children):
        cx = 10 + cw * i + cw / 2
        d.line(W / 2, y0 + 40, cx, y0 + 90, GREY, 2)
        d.labelled_box(cx, y0 + 112, cw - 10, 46, colour, ch, 10)
        if alt:
            d.labelled_box(cx, y0 + 172, cw - 22, 28, LIGHT, "alternate", 9, GREY, stroke=GREY)
            d.line(cx, y0 + 135, cx, y0 + 158, GREY, 1, dashed=True)


def fig26():
    d = Figure(W, H)
    d.title("The Incident Management Team")
    org(d, ["Incident manager", "(and alternate)"],
        [["People and", "premises"], ["IT and", "records"], ["Customers and", "suppliers"]], NAVY, MAROON)
    return d


def fig27():
    d = Figure(W, H)
    d.title("A Call Tree")
    d.labelled_box(W / 2, 50, 110, 30, MAROON, "Leader", 11)
    xs = [60, 170, 280]
    for x in xs:
        d.arrow(W / 2, 65, x, 108)
        d.labelled_box(x, 122, 90, 28, NAVY, "calls 2", 10)
        for dx in (-24, 24):
            d.arrow(x, 136, x + dx, 182, GREY, 2)
            d.circle(x + dx, 196, 13, SKY)
    d.text(170, 236, "nobody has to make every call", 9, GREY)
    return d


def fig28():
    return stack("Who Hears First", [
        ("1  Staff", "what happened, where to work"),
        ("2  Customers and suppliers", "what it means for them"),
        ("3  Insurers, banks, partners", "who need to know"),
        ("4  Media and public", "through one spokesperson")],
        colour=[NAVY, NAVY, SKY, GREY], arrows=True)


def fig29():
    d = Figure(W, H)
    d.title("Incremental and Differential")
    days = ["Sun", "Mon", "Tue", "Wed", "Thu"]
    for row, (name, colour, grow) in enumerate((("Incremental", SKY, False), ("Differential", GREEN, True))):
        y = 60 + row * 100
        d.text(60, y - 14, name, 11, colour, bold=True)
        for i, day in enumerate(days):
            x = 30 + i * 60
            if i == 0:
                d.box(x, y, 50, 50, NAVY, radius=3)
                d.text(x + 25, y + 25, "Full", 10, "white", bold=True)
            else:
                hgt = 10 * i if grow else 12
                d.box(x, y + 50 - hgt - 2, 50, hgt + 2, colour, radius=2)
            d.text(x + 25, y + 62, day, 9, GREY)
    d.text(170, 246, "restore: full + every incremental, or full + the latest differential", 8, GREY)
    return d


def fig31():
    d = Figure(W, H)
    d.title("A Single Point of Failure")
    d.labelled_box(60, 110, 100, 44, GREY, ["Key", "supplier"], 10)
    d.labelled_box(170, 110, 100, 44, MAROON, ["Critical", "function"], 10)
    d.labelled_box(285, 110, 90, 44, NAVY, ["Your", "customers"], 10)
    d.arrow(110, 110, 120, 110)
    d.arrow(220, 110, 240, 110)
    d.labelled_box(60, 200, 100, 40, LIGHT, ["Alternate", "supplier"], 10, GREEN, stroke=GREEN)
    d.arrow(110, 196, 150, 134, GREEN, 2, dashed=True)
    d.text(60, 156, "fails", 9, RED, bold=True)
    return d


def fig32():
    d = Figure(W, H)
    d.title("The Emergency Pack")
    d.box(40, 60, 260, 170, "#6A4A2A", radius=6)
    d.box(130, 44, 80, 22, "#6A4A2A", radius=6)
    items = ["copy of the plan", "contact lists", "keys, passwords (secure)", "backup copies of data",
             "vital records, insurance", "torch, first aid, chargers"]
    for i, it in enumerate(items):
        d.text(170, 84 + i * 25, it, 11, "white", bold=(i < 2))
    return d


def fig33():
    d = Figure(W, H)
    d.title("The Way Back")
    steps = [(AMBER, "Resume"), (NAVY, "Recover"), (GREEN, "Restore"), (GREY, "Stand down"), (MAROON, "Review")]
    for i, (c, t) in enumerate(steps):
        x = 14 + i * 63
        y = 200 - i * 34
        d.box(x, y, 60, 30, c, radius=4)
        d.text(x + 30, y + 15, t, 9, "white", bold=True)
    d.text(110, 60, "step by step,", 10, GREY, bold=True)
    d.text(110, 76, "back to normal", 10, GREY, bold=True)
    return d


def fig35():
    d = Figure(W, H)
    d.title("Options per Resource")
    rows = [("People", "cross-training, home working"), ("Premises", "alternate site, agreement"),
            ("IT and data", "backups, spares, cloud"), ("Suppliers", "alternates, extra stock"),
            ("Processes", "manual workarounds")]
    for i, (r, o) in enumerate(rows):
        y = 34 + i * 44
        d.box(10, y, 100, 36, NAVY, radius=4)
        d.text(60, y + 18, r, 10, "white", bold=True)
        d.arrow(112, y + 18, 130, y + 18, GREY, 2)
        d.box(132, y, 198, 36, PALE, NAVY, radius=4)
        d.text(231, y + 18, o, 10, NAVY)
    return d


def fig36():
    d = Figure(W, H)
    d.title("Cost against Speed")
    x0, y0, x1, y1 = 40, 225, 320, 40
    axes(d, x0, y0, x1, y1, "speed of take-over", "cost")
    for x, y, t, c in ((90, 195, "Cold", SKY), (150, 160, "Warm", AMBER), (215, 115, "Hot", RED),
                       (275, 70, "Mirrored", MAROON)):
        d.labelled_box(x, y, 72, 28, c, t, 10)
    d.labelled_box(250, 190, 110, 28, LIGHT, "Reciprocal", 10, GREEN, stroke=GREEN)
    return d


def fig39():
    return stack("The Four Sections of Part 2", [
        ("Business Description", "industry, address, contact numbers"),
        ("Size and Complexity", "people, providers, services, sites"),
        ("Business Function Analysis", "functions, criticality, customers, records"),
        ("Technology and Tools", "software, computers, services, backups")],
        colour=MAROON, arrows=False, sub_colour="#F0D0D0")


def fig40():
    d = Figure(W, H)
    d.title("Your People")
    d.labelled_box(W / 2, 54, 170, 36, MAROON, "Key manager", 11)
    d.arrow(W / 2, 72, W / 2, 98)
    d.labelled_box(W / 2, 120, 230, 40, NAVY, ["Incident management", "personnel"], 11)
    for x in (60, 170, 280):
        d.arrow(W / 2, 140, x, 178, GREY, 2)
        d.labelled_box(x, 200, 96, 40, SKY, ["Key", "personnel"], 10)
    return d


def fig42():
    d = Figure(W, H)
    d.title("Ranking a Critical Function")
    d.labelled_box(170, 52, 200, 34, MAROON, "Critical function", 11)
    d.arrow(120, 70, 85, 104)
    d.arrow(220, 70, 255, 104)
    d.labelled_box(85, 126, 130, 44, NAVY, ["Recovery window", "< 1 hour .. > 7 days"], 10)
    d.labelled_box(255, 126, 130, 44, NAVY, ["Impact level", "how severe"], 10)
    d.text(170, 126, "x", 18, GREY, bold=True)
    d.arrow(85, 150, 150, 188)
    d.arrow(255, 150, 190, 188)
    d.labelled_box(170, 210, 200, 34, GREEN, "Recovery order", 11)
    return d


def fig45():
    d = Figure(W, H)
    d.title("Two Places, Far Apart")
    d.labelled_box(80, 120, 120, 80, NAVY, ["Original", "at your", "premises"], 11)
    d.labelled_box(260, 120, 120, 80, GREEN, ["Copy", "off site"], 11)
    d.line(170, 60, 170, 190, RED, 3, dashed=True)
    d.text(170, 210, "one incident cannot reach both", 10, RED, bold=True)
    return d


def fig46():
    d = Figure(W, H)
    d.title("Computers, Software, Functions")
    d.labelled_box(170, 60, 120, 34, NAVY, "Server", 11)
    for x in (60, 170, 280):
        d.line(170, 77, x, 120, GREY, 2)
        d.labelled_box(x, 134, 90, 30, SKY, "Workstation", 9)
        d.labelled_box(x, 178, 90, 26, LIGHT, "software", 9, NAVY, stroke=NAVY)
    d.labelled_box(170, 226, 250, 28, MAROON, "the business functions they serve", 10)
    return d


def fig48():
    return grid4("Four Questions for Every Backup", [
        ("How often?", ["daily, weekly"]), ("What type?", ["full, incremental"]),
        ("Which media?", ["disk, tape, online"]), ("Kept where?", ["off site, on site"])], title_size=13)


def fig50():
    d = Figure(W, H)
    d.title("Closing a Gap")
    d.labelled_box(70, 70, 120, 40, MAROON, "Requirement", 11)
    d.labelled_box(270, 70, 120, 40, NAVY, "Capability", 11)
    d.text(170, 70, "-", 22, GREY, bold=True)
    d.arrow(170, 92, 170, 118)
    d.labelled_box(170, 138, 90, 34, RED, "Gap", 12)
    for x, t in ((70, "Action"), (170, "Owner"), (270, "Date")):
        d.arrow(170, 156, x, 190, GREY, 2)
        d.labelled_box(x, 210, 90, 32, GREEN, t, 11)
    return d


def fig51():
    d = Figure(W, H)
    d.title("Exercises, from Desk to Full Scale")
    steps = [["Checklist"], ["Walk-", "through"], ["Tabletop"], ["Functional"], ["Full-scale"]]
    for i, t in enumerate(steps):
        hgt = 40 + i * 28
        x = 12 + i * 64
        d.box(x, 200 - hgt, 60, hgt, [SKY, SKY, NAVY, NAVY, MAROON][i], radius=3)
        d.lines(x + 30, 200 - hgt + 16, t, 8, "white", bold=True, gap=10)
    d.text(170, 222, "after each: report, corrective actions,", 9, GREY)
    d.text(170, 236, "an updated plan", 9, GREY)
    return d


# The picture of the first test's sheet, and the media tool bar icons -------------------

def quiz1_picture(path):
    d = cycle("", [["Policy"], ["?"], ["?"], ["?"]], w=220, h=200, bw=70, bh=28)
    d.save(path)


def icon(path, ops):
    d = Figure(24, 24)
    d.ops = ops
    # Icons keep a transparent background.
    cmd_ops = d.ops
    import subprocess
    cmd = ["convert", "-size", "24x24", "xc:none"]
    for op in cmd_ops:
        cmd += ["-draw", op]
    cmd += ["-strip", path]
    subprocess.run(cmd, check=True)


def icons():
    os.makedirs(IMAGES, exist_ok=True)
    n = NAVY
    icon(os.path.join(IMAGES, "btnPlay.png"), ["stroke '%s' fill '%s' polygon 7,4 20,12 7,20" % (n, n)])
    icon(os.path.join(IMAGES, "btnPause.png"), ["stroke '%s' fill '%s' rectangle 6,5 10,19" % (n, n),
                                                "stroke '%s' fill '%s' rectangle 14,5 18,19" % (n, n)])
    icon(os.path.join(IMAGES, "btnStop.png"), ["stroke '%s' fill '%s' rectangle 6,6 18,18" % (n, n)])
    icon(os.path.join(IMAGES, "btnMute.png"), [
        "stroke '%s' fill '%s' polygon 3,9 7,9 12,4 12,20 7,15 3,15" % (n, n),
        "fill none stroke '%s' stroke-width 2 line 15,8 21,16" % RED,
        "fill none stroke '%s' stroke-width 2 line 21,8 15,16" % RED])
    icon(os.path.join(IMAGES, "btnSubmit.png"), [
        "fill none stroke '%s' stroke-width 3 polyline 4,12 10,18 20,6" % GREEN])
    icon(os.path.join(IMAGES, "btnReset.png"), [
        "fill none stroke '%s' stroke-width 2 arc 5,5 19,19 200,520" % n,
        "stroke '%s' fill '%s' polygon 3,5 9,5 6,11" % (n, n)])
    icon(os.path.join(IMAGES, "btnPrint.png"), [
        "stroke '%s' fill white rectangle 7,3 17,9" % GREY,
        "stroke '%s' fill '%s' roundrectangle 3,9 21,17 2,2" % (n, n),
        "stroke '%s' fill white rectangle 7,14 17,21" % GREY,
        "fill none stroke '%s' stroke-width 1 line 9,17 15,17" % GREY])


FIGURE_FUNCTIONS = {int(name[3:]): f for name, f in globals().items()
                    if name.startswith("fig") and name[3:].isdigit()}


if __name__ == "__main__":
    only = {int(a) for a in sys.argv[1:]}
    for page_no, draw in sorted(FIGURE_FUNCTIONS.items()):
        if only and page_no not in only:
            continue
        draw().save(os.path.join(FIGURES, "FIG01%02d.png" % page_no))
    if not only:
        quiz1_picture(os.path.join(IMAGES, "iQuiz1.png"))
        icons()
    print("figures written to", FIGURES)
