#!/usr/bin/env python3
"""Rewrites includes of kivu/ headers that moved in the layer split.

  python3 scripts/rewrite_moved_includes.py FILE...

For code written against the old directories (kivu/core, display, link,
maps, tx): every #include "kivu/<old>" listed in scripts/moved_headers.txt
becomes the header's place in its layer.  Prints each file it changed.
"""
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
moves = {}
with open(os.path.join(here, "moved_headers.txt")) as table:
    for line in table:
        if line.strip() and not line.startswith("#"):
            old, new = line.split()
            moves[old] = new
include = re.compile(r'(#\s*include\s+")(kivu/[^"]+)(")')
for path in sys.argv[1:]:
    with open(path, errors="replace") as source:
        text = source.read()
    fixed = include.sub(lambda m: m.group(1) + moves.get(m.group(2), m.group(2)) + m.group(3), text)
    if fixed != text:
        with open(path, "w") as source:
            source.write(fixed)
        print(path)
