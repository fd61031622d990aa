#!/usr/bin/env python3
"""Checks the written content of the five parts before it is committed.

- menu lines: five fields, integer parent and image, the parent an earlier
  line, one root first with PageId part*1000+401, page ids rising, the
  expected number of lines per part;
- RTF texts: start like RTF, braces balanced (a figure text is balanced over
  its two fragments), under 100,000 characters, every figure it names exists;
- status texts: one line, under 255 characters;
- help topics: one file per help context the shell and the part windows use,
  each with a title, and every relative link pointing at an existing topic.

Run from the repository root: python3 scripts/content/check_content.py
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")
MODULES = {1: "crix_part1", 2: "crix_part2", 3: "crix_part3", 4: "crix_part4", 5: "crix_part5"}
LINE_COUNTS = {1: 16, 2: 30, 3: 35, 4: 19, 5: 18}
IMAGES = {0, 3, 9, 12, 15, 18, 21, 24, 27, 33}
MAX_TEXT = 100000

HELP_CONTEXTS = sorted(
    {1, *range(3, 22), *range(23, 27), *range(28, 91), 92, 93, 94, 96, 97, 98, 99,
     103, 104, 106, 107, 108, 109, 110, 112, 113, 114, 0})

errors = []


def fail(msg):
    errors.append(msg)


def read(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.endswith("\n"):
        text = text[:-1]
    return text


def strings_dir(part):
    return os.path.join(RES, MODULES[part], "strings")


def check_menu_lines():
    for part, module in MODULES.items():
        lines = []
        i = 0
        while True:
            path = os.path.join(strings_dir(part), "%d.txt" % (part * 1000 + i))
            if not os.path.exists(path):
                break
            lines.append(read(path))
            i += 1
        if len(lines) != LINE_COUNTS[part]:
            fail("part %d: %d menu lines, expected %d" % (part, len(lines), LINE_COUNTS[part]))
        last_page = 0
        for idx, line in enumerate(lines):
            where = "%s/%d" % (module, part * 1000 + idx)
            if "\n" in line:
                fail(where + ": menu line spans several lines")
            fields = line.split("~", 4)
            if len(fields) != 5:
                fail(where + ": not five fields")
                continue
            parent, image, title, hint, page = fields
            try:
                parent, image, page = int(parent), int(image), int(page)
            except ValueError:
                fail(where + ": parent, image or page id is not an integer")
                continue
            if idx == 0 and (parent != -1 or page != part * 1000 + 401):
                fail(where + ": the first line must be the root with page id %d" % (part * 1000 + 401))
            if idx > 0 and not (0 <= parent < idx):
                fail(where + ": parent %d is not an earlier line" % parent)
            if image not in IMAGES:
                fail(where + ": image %d is not an image of the tree image list" % image)
            if not title.strip() or not hint.strip():
                fail(where + ": empty title or hint")
            if page <= last_page:
                fail(where + ": page ids are not in page order")
            last_page = page


FIG = re.compile(r"\|\|(FIG\d{4})(.)\|\|")


def brace_balance(text):
    depth = 0
    minimum = 0
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in "{}\\":
            i += 2
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            minimum = min(minimum, depth)
        i += 1
    return depth, minimum


def check_rtf(part, path):
    text = read(path)
    where = os.path.relpath(path, ROOT)
    if len(text) >= MAX_TEXT:
        fail(where + ": text is %d characters" % len(text))
    if not text.lstrip().startswith("{\\rtf"):
        fail(where + ": does not start like RTF")
    m = FIG.search(text)
    if m:
        name, layout = m.group(1), m.group(2)
        if layout not in "012":
            fail(where + ": layout digit %r" % layout)
        fig = os.path.join(RES, MODULES[part], "figures", name + ".png")
        if not os.path.exists(fig):
            fail(where + ": figure %s is missing" % name)
        head = text[: m.start()]
        rest = text[m.end():]
        if "|~|" in rest:
            caption, tail = rest.split("|~|", 1)
        else:
            caption, tail = "", rest
        if layout == "2" and caption:
            fail(where + ": a layout-2 figure carries no caption")
        if "{" in caption or "}" in caption or "\\" in caption:
            fail(where + ": the caption is plain text")
        depth, minimum = brace_balance(head + tail)
        if brace_balance(head)[0] <= 0:
            fail(where + ": the text before the figure should leave its groups open")
    else:
        depth, minimum = brace_balance(text)
    if depth != 0 or minimum < 0:
        fail(where + ": braces are not balanced (depth %d)" % depth)


def check_texts():
    for part, module in MODULES.items():
        d = strings_dir(part)
        for name in sorted(os.listdir(d)):
            path = os.path.join(d, name)
            sid = int(name.split(".")[0])
            if name.endswith(".rtf"):
                check_rtf(part, path)
            elif part * 1000 + 800 <= sid < part * 1000 + 900:
                text = read(path)
                if "\n" in text or len(text) >= 255 or not text.strip():
                    fail(os.path.relpath(path, ROOT) + ": status text must be one line under 255 characters")


LINK = re.compile(r'href="([^"]+)"')


def check_help():
    d = os.path.join(RES, "help")
    for ctx in HELP_CONTEXTS:
        path = os.path.join(d, "%d.html" % ctx)
        if not os.path.exists(path):
            fail("help topic %d is missing" % ctx)
            continue
        text = read(path)
        if "<title>" not in text or "<h1" not in text:
            fail("help topic %d has no title" % ctx)
        for target in LINK.findall(text):
            if re.match(r"^[a-z]+:", target):
                continue
            if not os.path.exists(os.path.join(d, target)):
                fail("help topic %d links to missing %s" % (ctx, target))


if __name__ == "__main__":
    check_menu_lines()
    check_texts()
    if os.path.isdir(os.path.join(RES, "help")):
        check_help()
    for e in errors:
        print(e)
    print("%d problem(s)" % len(errors))
    sys.exit(1 if errors else 0)
