#!/usr/bin/env python3
"""Writes the help topics resources/help/<context>.html from help_topics.py,
and the contents page 0.html that lists them all by section.

The help window is a QTextBrowser, so the pages keep to simple HTML with
inline styles. Run: python3 scripts/content/make_help.py [output folder]
(the folder defaults to resources/help).
"""
import html
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from help_topics import PART_COLOURS, SECTIONS, TOPICS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "help")

INLINE = re.compile(r"\*\*(.+?)\*\*|\[\[(.+?)\|(\d+)\]\]|__(.+?)__")


def inline(text):
    out = []
    pos = 0
    for m in INLINE.finditer(text):
        out.append(html.escape(text[pos:m.start()], quote=False))
        if m.group(1) is not None:
            out.append("<b>%s</b>" % html.escape(m.group(1), quote=False))
        elif m.group(4) is not None:
            out.append("<i>%s</i>" % html.escape(m.group(4), quote=False))
        else:
            target = int(m.group(3))
            if target not in TOPICS and target != 0:
                raise SystemExit("link to unknown topic %d" % target)
            out.append('<a href="%d.html">%s</a>' % (target, html.escape(m.group(2), quote=False)))
        pos = m.end()
    out.append(html.escape(text[pos:], quote=False))
    return "".join(out)


def page(title, colour, body):
    return ("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>%s - CRIX Help</title>\n</head>\n"
            "<body style=\"font-family: Verdana, 'DejaVu Sans', sans-serif; font-size: 9pt; color: #505050;\">\n"
            "<h1 style=\"font-size: 13pt; color: %s;\">%s</h1>\n%s"
            "</body>\n</html>\n" % (html.escape(title), colour, html.escape(title), body))


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def block(paragraph):
    """A paragraph, or a bullet list when the entry is a list of items."""
    if isinstance(paragraph, list):
        return "<ul>\n%s</ul>\n" % "".join("<li>%s</li>\n" % inline(item) for item in paragraph)
    return "<p>%s</p>\n" % inline(paragraph)


def topic_page(context):
    title, section, paragraphs, see = TOPICS[context]
    body = "<p style=\"color: #666666;\">%s</p>\n" % html.escape(section)
    body += "".join(block(p) for p in paragraphs)
    links = ['<a href="%d.html">%s</a>' % (c, html.escape(TOPICS[c][0])) for c in see if c != context and c in TOPICS]
    if links:
        body += "<p><b>See also:</b> %s</p>\n" % ", ".join(links)
    body += '<p><a href="0.html">Contents</a></p>\n'
    return page(title, PART_COLOURS[section], body)


def contents_page():
    body = ("<p>Press F1 on any page or control of CRIX to open its topic, or choose a topic below.</p>\n")
    for section in SECTIONS:
        # In the order the topics are written, which follows the pages of each part.
        entries = [(t[0], c) for c, t in TOPICS.items() if t[1] == section]
        body += "<h2 style=\"font-size: 10pt; color: %s;\">%s</h2>\n<p>\n" % (PART_COLOURS[section],
                                                                                html.escape(section))
        body += "<br>\n".join('<a href="%d.html">%s</a>' % (c, html.escape(title)) for title, c in entries)
        body += "\n</p>\n"
    return page("CRIX Help", PART_COLOURS[SECTIONS[0]], body)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        OUT = sys.argv[1]
    os.makedirs(OUT, exist_ok=True)
    for context in TOPICS:
        write("%d.html" % context, topic_page(context))
    write("0.html", contents_page())
    print("%d help topics and the contents written to %s" % (len(TOPICS), OUT))
