#!/usr/bin/env python3
"""Writes the bundled maps and map lists from the us-atlas and world-atlas
TopoJSON files: python3 bundled_maps.py MAPCONV US_DIR WORLD_DIR STATION_DIR"""
import json, math, os, subprocess, sys

mapconv, us, world, station = sys.argv[1:5]
maps_dir = os.path.join(station, "MAPS")
cities = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cities.csv")
STATES = os.path.join(us, "states-10m.json")
COUNTIES = os.path.join(us, "counties-10m.json")
W10 = os.path.join(world, "countries-10m.json")
W50 = os.path.join(world, "countries-50m.json")
W110 = os.path.join(world, "countries-110m.json")
SKIP = {"Alaska", "Hawaii", "Puerto Rico", "American Samoa", "Guam", "Commonwealth of the Northern Mariana Islands",
        "United States Virgin Islands", "District of Columbia"}
ABBR = {"Alabama": "AL", "Arizona": "AZ", "Arkansas": "AR", "California": "CA", "Colorado": "CO",
        "Connecticut": "CT", "Delaware": "DE", "Florida": "FL", "Georgia": "GA", "Idaho": "ID", "Illinois": "IL",
        "Indiana": "IN", "Iowa": "IA", "Kansas": "KS", "Kentucky": "KY", "Louisiana": "LA", "Maine": "ME",
        "Maryland": "MD", "Massachusetts": "MA", "Michigan": "MI", "Minnesota": "MN", "Mississippi": "MS",
        "Missouri": "MO", "Montana": "MT", "Nebraska": "NE", "Nevada": "NV", "New Hampshire": "NH",
        "New Jersey": "NJ", "New Mexico": "NM", "New York": "NY", "North Carolina": "NC", "North Dakota": "ND",
        "Ohio": "OH", "Oklahoma": "OK", "Oregon": "OR", "Pennsylvania": "PA", "Rhode Island": "RI",
        "South Carolina": "SC", "South Dakota": "SD", "Tennessee": "TN", "Texas": "TX", "Utah": "UT",
        "Vermont": "VT", "Virginia": "VA", "Washington": "WA", "West Virginia": "WV", "Wisconsin": "WI",
        "Wyoming": "WY"}


def state_boxes():
    topo = json.load(open(STATES))
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx; y += dy
            pts.append((y * sy + ty, -(x * sx + tx)))
        arcs.append(pts)
    boxes = {}
    for g in topo["objects"]["states"]["geometries"]:
        name = g["properties"]["name"]
        if name in SKIP:
            continue
        idx = []
        def walk(a):
            if isinstance(a, int): idx.append(~a if a < 0 else a)
            else:
                for b in a: walk(b)
        walk(g["arcs"])
        pts = [p for i in idx for p in arcs[i]]
        boxes[name] = (max(p[0] for p in pts), min(p[0] for p in pts), max(p[1] for p in pts), min(p[1] for p in pts))
    return boxes


def make(name, grid, centre, layers, labels):
    n, s, w, e, dots = grid
    cmd = [mapconv, os.path.join(maps_dir, name + ".MAP"), "--grid", f"{n},{s},{w},{e},{dots}",
           "--centre", "%g,%g,%g" % centre]
    for layer in layers: cmd += ["--layer", layer]
    for label in labels: cmd += label
    subprocess.run(cmd, check=True)


def framed(n, s, w, e, margin):
    """A grid around a box with a margin, and the dots per degree that fill 3600 x 1800."""
    n, s, w, e = n + margin, s - margin, w + margin, e - margin
    dots = math.floor(min(3598 / (w - e), 1798 / (n - s)))
    return (round(n, 2), round(s, 2), round(w, 2), round(e, 2), dots)


def cover_range(n, s, w, e):
    lat = (n + s) / 2
    return math.ceil(max((n - s) / 2 * 60, (w - e) / 2 * 45 * math.cos(math.radians(lat))) + 8)


def main():
    os.makedirs(maps_dir, exist_ok=True)
    entries = []
    make("WORLD", (90, -90, 180, -180, 9.99), (0, 0, 8192),
         [f"{W110}:countries:once:3", f"{W110}:countries:shared:6"],
         [["--area-labels", f"{W110}:countries:4096"]])
    entries.append(("WORLD", 0, 0, 10000, "World: coasts and borders"))
    make("USA", (50, 24, 125, 66, 60), (39, 96, 1800),
         [f"{W50}:countries:once:3", f"{W50}:countries:shared:6", f"{STATES}:states:shared:6"],
         [["--area-labels", f"{STATES}:states:1024"], ["--labels", cities]])
    entries.append(("USA", 39, 96, 1800, "USA: states"))
    boxes = state_boxes()
    for name in sorted(boxes):
        n, s, w, e = boxes[name]
        grid = framed(n, s, w, e, 0.6)
        lat, lon = round((n + s) / 2, 2), round((w + e) / 2, 2)
        rng = cover_range(n, s, w, e)
        make(ABBR[name], grid, (lat, lon, rng),
             [f"{W10}:countries:once:3", f"{W10}:countries:shared:6", f"{STATES}:states:shared:6",
              f"{COUNTIES}:counties:shared:8"],
             [["--area-labels", f"{STATES}:states:512"], ["--labels", cities]])
        entries.append((ABBR[name], lat, lon, rng, name + ": counties"))
    make("DENVER", (41.0, 38.4, 107.0, 103.0, 690), (39.7, 105, 100),
         [f"{STATES}:states:shared:6", f"{COUNTIES}:counties:shared:8"],
         [["--area-labels", f"{COUNTIES}:counties:64"], ["--labels", cities]])
    entries.append(("DENVER", 39.7, 105, 100, "Denver and the Front Range: counties"))
    write_list("MAPLIST.USA", (39, 98, 2048), entries)
    write_world_list()


def write_list(name, default, entries):
    lines = [f" {default[0]}, Default latitude  (DEFAULT: move the cursor to your station)",
             f" {default[1]}, Default longitude (positive west)", f" {default[2]}, Default range in miles",
             " 0, !KIVU1<aUfbYX's><OjRkv", "Maps from large to small: the last map that covers the view is drawn.",
             "* BEGIN *"]
    lines += [f"{n},{lat},{lon},{rng},{c}" for n, lat, lon, rng, c in entries]
    os.makedirs(os.path.join(station, "MAPLISTS"), exist_ok=True)
    with open(os.path.join(station, "MAPLISTS", name), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


CONTINENTS = [("EUROPE", 72, 34, 25, -45), ("AFRICA", 38, -36, 20, -53), ("ASIA", 78, -12, -25, -180),
              ("NAMERICA", 75, 7, 170, 50), ("SAMERICA", 14, -57, 92, 32), ("OCEANIA", 0, -48, -110, -180)]


def write_world_list():
    entries = [("WORLD", 0, 0, 10000, "World: coasts and borders")]
    for name, n, s, w, e in CONTINENTS:
        grid = framed(n, s, w, e, 0)
        lat, lon = (n + s) / 2, (w + e) / 2
        rng = cover_range(n, s, w, e)
        make(name, grid, (lat, lon, rng), [f"{W50}:countries:once:3", f"{W50}:countries:shared:6"],
             [["--area-labels", f"{W50}:countries:2048"]])
        entries.append((name, round(lat, 2), round(lon, 2), rng, name.title()))
    write_list("MAPLIST.WLD", (48, -10, 4096), entries)


main()
