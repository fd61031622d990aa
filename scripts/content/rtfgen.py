"""Small helpers that write page texts as RTF the way a rich-text editor does.

Body text is Verdana 9 pt grey (colour 1), links blue (colour 2), the page
heading bold in the part's colour (colour 3). Inline markup in the strings:
**bold** and [[text|target]] for a hyperlink field.
"""
import re

PART_COLOURS = {
    1: (0, 0, 128),      # navy
    2: (128, 0, 0),      # maroon
    3: (0, 128, 0),      # green
    4: (255, 128, 0),    # orange
    5: (128, 0, 128),    # purple
}


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                b = ch.encode("cp1252")
                out.append("\\'%02x" % b[0])
            except UnicodeEncodeError:
                code = ord(ch)
                if code > 32767:
                    code -= 65536
                out.append("\\u%d?" % code)
    return "".join(out)


INLINE = re.compile(r"\*\*(.+?)\*\*|\[\[(.+?)\|(.+?)\]\]")


def inline(text):
    out = []
    pos = 0
    for m in INLINE.finditer(text):
        out.append(escape(text[pos:m.start()]))
        if m.group(1) is not None:
            out.append("\\b " + escape(m.group(1)) + "\\b0 ")
        else:
            shown, target = m.group(2), m.group(3)
            out.append('{\\field{\\*\\fldinst HYPERLINK "%s"}{\\fldrslt \\ul\\cf2 %s\\ulnone\\cf1 }}'
                       % (escape(target), escape(shown)))
        pos = m.end()
    out.append(escape(text[pos:]))
    return "".join(out)


def header(part):
    r, g, b = PART_COLOURS[part]
    return ("{\\rtf1\\ansi\\ansicpg1252\\deff0"
            "{\\fonttbl{\\f0\\fswiss Verdana;}{\\f1\\fnil\\fcharset2 Symbol;}}"
            "{\\colortbl;\\red102\\green102\\blue102;\\red0\\green0\\blue255;\\red%d\\green%d\\blue%d;}\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs18\\cf1\n" % (r, g, b))


def heading(text):
    return "\\pard\\sa120\\cf3\\b\\fs24 %s\\par\n\\cf1\\b0\\fs18 " % inline(text)


def subheading(text):
    return "\\pard\\sb60\\sa60\\b %s\\b0\\par\n" % inline(text)


def para(text):
    return "\\pard\\sa120 %s\\par\n" % inline(text)


def bullets(items):
    out = []
    for i, item in enumerate(items):
        # The last item keeps the space of a normal paragraph below it.
        after = 120 if i == len(items) - 1 else 60
        out.append("\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                   "\\fi-284\\li284\\sa%d %s\\par\n" % (after, inline(item)))
    return "".join(out)


def document(part, blocks):
    """A whole RTF text."""
    return header(part) + "".join(blocks) + "}"


def figure_document(part, blocks, name, layout, caption=()):
    """A page text with one figure at its end.

    The text before the marker is left open (its closing brace follows the
    marker), so the page loader reads the head, inserts the figure table and
    then reads the closing brace as the tail.
    """
    head = header(part) + "".join(blocks)
    marker = "||%s%d||" % (name, layout)
    if layout == 2:
        return head + marker + "}"
    return head + marker + "~~par".join(caption) + "|~|" + "}"


def help_pane(part, text):
    """A one-paragraph help-pane text."""
    return header(part) + "\\pard %s\\par\n}" % inline(text)
