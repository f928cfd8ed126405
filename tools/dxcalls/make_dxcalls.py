#!/usr/bin/env python3
"""Writes the station's call-sign prefix table SYSTEM/DXcalls.dat from prefixes.csv.

  make_dxcalls.py [--check] [CSV [OUT]]

The file holds one entry a line: the prefix in quotes, blank-padded to three
characters, then latitude and longitude in whole degrees (longitude west
positive, as the station keeps it), comma-separated; entries in ascending text
order of the prefix; last the entry "END".  The station walks the entries in
order and takes the last one not above the key, so the "END" entry, the last
one walked for keys of the table's last row, carries that row's point.  At
most 450 entries, "END" included.

--check compares OUT with what would be written and exits 1 on a difference.
"""
import csv
import pathlib
import sys

MAX_ENTRIES = 450
HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_CSV = HERE / "prefixes.csv"
DEFAULT_OUT = HERE.parent.parent / "data" / "station" / "SYSTEM" / "DXcalls.dat"
KEY_CHARACTERS = set(" #*,/0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZ")


class TableError(Exception):
    pass


def read_rows(path):
    lines = [line for line in path.read_text(encoding="ascii").splitlines() if not line.startswith("#")]
    rows = list(csv.DictReader(lines))
    for number, row in enumerate(rows, start=1):
        where = f"{path.name} row {number} ({row.get('from')!r})"
        for name in ("from", "to"):
            text = row[name]
            if not 1 <= len(text) <= 3 or not set(text) <= KEY_CHARACTERS:
                raise TableError(f"{where}: {name} must be 1-3 characters of a key")
        if row["to"] < row["from"]:
            raise TableError(f"{where}: 'to' comes before 'from'")
        try:
            row["lat"], row["lon"] = int(row["lat"]), int(row["lon"])
        except ValueError:
            raise TableError(f"{where}: latitude and longitude must be whole degrees")
        if not -90 <= row["lat"] <= 90 or not -180 <= row["lon"] <= 180:
            raise TableError(f"{where}: the point is off the globe")
        if (row["lat"] == 0) != (row["lon"] == 0):
            raise TableError(f"{where}: 0 degrees means no position; give both or neither")
    return rows


def check_order(rows):
    for before, after in zip(rows, rows[1:]):
        start = after["from"].ljust(3)
        if start <= before["from"].ljust(3):
            raise TableError(f"{after['from']!r} is not after {before['from']!r} in text order")
        # Every key the earlier allocation holds begins with text up to its 'to'.
        if start[: len(before["to"])] <= before["to"]:
            raise TableError(f"{after['from']!r} starts inside the allocation ending {before['to']!r}")


def entry(prefix, lat, lon_east):
    lon_west = -lon_east if lon_east else 0
    return f'"{prefix.ljust(3)}",{lat},{lon_west}\r\n'


def table_text(rows):
    check_order(rows)
    if len(rows) + 1 > MAX_ENTRIES:
        raise TableError(f"{len(rows)} rows and END are more than {MAX_ENTRIES} entries")
    text = "".join(entry(row["from"], row["lat"], row["lon"]) for row in rows)
    last = rows[-1]
    return text + entry("END", last["lat"], last["lon"])


def main(argv):
    check = "--check" in argv
    paths = [arg for arg in argv if arg != "--check"]
    source = pathlib.Path(paths[0]) if paths else DEFAULT_CSV
    out = pathlib.Path(paths[1]) if len(paths) > 1 else DEFAULT_OUT
    try:
        text = table_text(read_rows(source))
    except (TableError, OSError, KeyError) as problem:
        print(f"make_dxcalls: {problem}", file=sys.stderr)
        return 2
    if check:
        current = out.read_bytes() if out.exists() else b""
        if current != text.encode("ascii"):
            print(f"make_dxcalls: {out} is not what {source.name} gives; run {pathlib.Path(__file__).name}",
                  file=sys.stderr)
            return 1
        return 0
    out.write_bytes(text.encode("ascii"))
    print(f"make_dxcalls: {out}: {text.count(chr(10))} entries")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
