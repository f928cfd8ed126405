#!/usr/bin/env python3
"""Fails when a file of the station program includes a header of a higher layer.

  python3 scripts/check_layers.py [ROOT]

The layers of kivu/, lowest first: model, decode, station, ui, app.  A file
may include headers of its own layer and of the layers below it; decode may
include only model (besides shared/).  Every offending include is printed as
file:line, and the exit status is 1 when there is one.
"""
import os
import re
import sys

LAYERS = ["model", "decode", "station", "ui", "app"]
# What each layer may include, besides shared/ and the standard library.
ALLOWED = {layer: set(LAYERS[: i + 1]) for i, layer in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
kivu = os.path.join(root, "kivu")
faults = 0
for dirpath, _, names in sorted(os.walk(kivu)):
    for name in sorted(names):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(dirpath, name)
        rel = os.path.relpath(path, root)
        parts = rel.split(os.sep)
        if len(parts) < 3 or parts[1] not in ALLOWED:
            print(f"{rel}: not in a layer directory ({', '.join(LAYERS)})")
            faults += 1
            continue
        layer = parts[1]
        with open(path, errors="replace") as text:
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                if not m or not m.group(1).startswith("kivu/"):
                    continue
                target = m.group(1).split("/")
                if len(target) < 3 or target[1] not in ALLOWED[layer]:
                    print(f"{rel}:{number}: the {layer} layer includes {m.group(1)}")
                    faults += 1
if faults:
    print(f"{faults} include(s) break the layering (model <- decode <- station <- ui <- app)")
sys.exit(1 if faults else 0)
