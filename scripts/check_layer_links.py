#!/usr/bin/env python3
"""Fails when a layer library of the station program needs a symbol that only
a higher layer defines (a function declared low and built high, say).

  python3 scripts/check_layer_links.py BUILD_DIR

Reads libkivu_<layer>.a of each layer with nm and prints every such symbol.
"""
import os
import subprocess
import sys

LAYERS = ["model", "decode", "station", "ui", "app"]
build = sys.argv[1] if len(sys.argv) > 1 else "build"


def symbols(library, *flags):
    out = subprocess.run(["nm", "-C", *flags, library], capture_output=True, text=True, check=True).stdout
    return out.splitlines()


defined, undefined = {}, {}
for layer in LAYERS:
    library = os.path.join(build, f"libkivu_{layer}.a")
    defined[layer] = {l.split(" ", 2)[2] for l in symbols(library, "--defined-only")
                      if len(l.split(" ", 2)) == 3 and l.split(" ", 2)[1] in "TDBRW"}
    undefined[layer] = {l.strip()[2:] for l in symbols(library, "-u") if l.strip().startswith("U ")}
faults = 0
for i, layer in enumerate(LAYERS):
    for higher in LAYERS[i + 1:]:
        for name in sorted(undefined[layer] & defined[higher]):
            print(f"the {layer} layer needs {name}, which the {higher} layer defines")
            faults += 1
sys.exit(1 if faults else 0)
