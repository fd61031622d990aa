#!/usr/bin/env python3
"""Makes the narration files of the training pages: resources/mp3/res<PageId>.mp3,
one for every page of Part 1 that has a page text (the front page 1400 has no
narration, the test pages have no text).

Each page text is read from resources/crix_part1/strings/<PageId>.rtf, turned
into plain text (the figure's caption included), spoken with espeak-ng and
encoded with lame as a small mono MP3. The files are committed, so building
the program needs neither tool. Run again after changing a page text:

    scripts/narration/make_narration.py            # every page
    scripts/narration/make_narration.py 1405 1417  # only these pages

Needs the Debian packages espeak-ng and lame.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STRINGS = os.path.join(ROOT, "resources", "crix_part1", "strings")
OUT = os.path.join(ROOT, "resources", "mp3")

VOICE = "en-us"
WORDS_PER_MINUTE = "160"
# Speech needs little: 11 kHz mono at 16 kbit/s keeps the files small.
LAME = ["lame", "--quiet", "-m", "m", "--resample", "11.025", "-b", "16"]

# Groups whose text is never spoken: tables, bullet symbols, field instructions.
SKIP_GROUPS = ("fonttbl", "colortbl", "stylesheet", "info", "pntext", "*")


def rtf_to_text(rtf):
    """Plain text of the RTF the page texts use (see scripts/content/rtfgen.py)."""
    # The figure marker and caption markup of a page text.
    rtf = re.sub(r"\|\|FIG\d{4}\d\|\|", "\\\\par ", rtf)
    rtf = rtf.replace("~~par", "\\par ").replace("|~|", "\\par ")
    out = []
    depth = 0
    skip_depth = None
    i = 0
    n = len(rtf)
    while i < n:
        c = rtf[i]
        if c == "{":
            depth += 1
            m = re.match(r"\{\\(\*|[a-z]+)", rtf[i:])
            if skip_depth is None and m and m.group(1) in SKIP_GROUPS:
                skip_depth = depth
            i += 1
        elif c == "}":
            if skip_depth == depth:
                skip_depth = None
            depth -= 1
            i += 1
        elif c == "\\":
            m = re.match(r"\\([a-z]+)(-?\d+)? ?", rtf[i:])
            if m:
                word = m.group(1)
                if skip_depth is None and word in ("par", "line", "tab"):
                    out.append("\n" if word != "tab" else " ")
                i += m.end()
            elif rtf[i + 1:i + 2] == "'":
                if skip_depth is None:
                    out.append(bytes([int(rtf[i + 2:i + 4], 16)]).decode("cp1252"))
                i += 4
            else:
                if skip_depth is None and i + 1 < n and rtf[i + 1] in "\\{}":
                    out.append(rtf[i + 1])
                i += 2
        else:
            if skip_depth is None and c not in "\r\n":
                out.append(c)
            i += 1
    lines = [re.sub(r"\s+", " ", l).strip() for l in "".join(out).split("\n")]
    # Each paragraph ends with a pause: a full stop where it has no punctuation.
    spoken = []
    for l in lines:
        if not l:
            continue
        if l[-1] not in ".!?:;":
            l += "."
        spoken.append(l)
    return "\n".join(spoken)


def make(page_id, workdir):
    path = os.path.join(STRINGS, "%d.rtf" % page_id)
    if not os.path.exists(path):
        return False
    with open(path, encoding="utf-8") as f:
        text = rtf_to_text(f.read())
    if not text:
        return False
    wav = os.path.join(workdir, "%d.wav" % page_id)
    subprocess.run(["espeak-ng", "-v", VOICE, "-s", WORDS_PER_MINUTE, "-w", wav, text], check=True)
    os.makedirs(OUT, exist_ok=True)
    subprocess.run(LAME + [wav, os.path.join(OUT, "res%d.mp3" % page_id)], check=True)
    return True


def main():
    pages = [int(a) for a in sys.argv[1:]] or range(1401, 1458)
    made = 0
    with tempfile.TemporaryDirectory() as workdir:
        for page_id in pages:
            if make(page_id, workdir):
                made += 1
    print("%d narration files in %s" % (made, OUT))


if __name__ == "__main__":
    main()
