#!/usr/bin/env python3
"""The figures of the station program's layering, from its sources.

  python3 scripts/layer_figures.py [ROOT]

Prints:
  - the include pairs between kivu's directories (A -> B: files of A that
    include a header of B, and how many include lines);
  - the program files (.cpp under kivu/) that include the station header
    directly, and those that reach it through other headers;
  - the functions defined under kivu/ and how many of them take the whole
    Station (a parameter `Station&` or `const Station&`).

Functions are counted as definitions in .cpp files: a line starting in the
first column with a return type and a name, its parameter list (which may run
over several lines) closed and followed by '{'.  Lambdas and member functions
defined inside a class body are not counted.
"""
import os
import re
import sys
from collections import defaultdict

root = sys.argv[1] if len(sys.argv) > 1 else "."
kivu = os.path.join(root, "kivu")
include_re = re.compile(r'^\s*#\s*include\s+"(kivu/[^"]+)"')
station_headers = ("kivu/core/station.h", "kivu/model/station.h")

files = []
for dirpath, _, names in os.walk(kivu):
    for n in names:
        if n.endswith((".cpp", ".h")):
            files.append(os.path.relpath(os.path.join(dirpath, n), root))
files.sort()

def layer_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else "(top)"

includes = {}
for f in files:
    inc = []
    with open(os.path.join(root, f), errors="replace") as fh:
        for line in fh:
            m = include_re.match(line)
            if m:
                inc.append(m.group(1))
    includes[f] = inc

pairs = defaultdict(lambda: [set(), 0])
for f, inc in includes.items():
    for h in inc:
        a, b = layer_of(f), layer_of(h)
        if a != b and a != "(top)":
            pairs[(a, b)][0].add(f)
            pairs[(a, b)][1] += 1
dirs = sorted({layer_of(f) for f in files} - {"(top)"})
print(f"directories: {' '.join(dirs)}")
print(f"include pairs between directories: {len(pairs)} of {len(dirs) * (len(dirs) - 1)} possible")
for (a, b), (fs, n) in sorted(pairs.items()):
    print(f"  {a:8} -> {b:8} {n:4} includes in {len(fs):3} files")

# Transitive reach of the station header.
memo = {}
def reaches(path, seen=()):
    if path in memo:
        return memo[path]
    if path in station_headers:
        return True
    if path in seen:
        return False
    r = any(reaches(h, seen + (path,)) for h in includes.get(path, []))
    memo[path] = r
    return r

cpps = [f for f in files if f.endswith(".cpp")]
direct = [f for f in cpps if any(h in station_headers for h in includes[f])]
through = [f for f in cpps if reaches(f)]
print(f"program files (.cpp): {len(cpps)}; including the station header directly: {len(direct)};"
      f" reaching it through any header: {len(through)}")
hdrs = [f for f in files if f.endswith(".h")]
hdirect = [f for f in hdrs if any(h in station_headers for h in includes[f])]
print(f"headers: {len(hdrs)}; including the station header directly: {len(hdirect)}")

def_re = re.compile(r'^(?!\s)(?!static_assert|return|if|for|while|switch|namespace|struct|class|enum|using|typedef|#)'
                    r'[A-Za-z_][\w:<>,\s\*&]*?\b([A-Za-z_]\w*(?:::\w+)*)\s*\(([^;{}]*?)\)\s*(?:const\s*)?(?:noexcept\s*)?\{',
                    re.M | re.S)
total = 0
whole = 0
mutable = 0
for f in cpps:
    text = open(os.path.join(root, f), errors="replace").read()
    text = re.sub(r'//[^\n]*', '', text)
    for m in def_re.finditer(text):
        name, params = m.group(1), m.group(2)
        if name in ("if", "for", "while", "switch"):
            continue
        total += 1
        if re.search(r'\bStation\s*&', params):
            whole += 1
            if not re.search(r'\bconst\s+Station\s*&', params):
                mutable += 1
print(f"functions defined: {total}; taking the whole Station: {whole} ({mutable} of them as Station&, the rest const)")
