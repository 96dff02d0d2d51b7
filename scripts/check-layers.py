#!/usr/bin/env python3
"""Fails on an include of the check's sources that runs up or sideways.

The layers and what each may include are the check_layer() calls of
check/CMakeLists.txt: a layer includes its own folder's headers and those
of the layers below it, each named with its folder ("model/outcome.hpp").
cli/ holds only the main()s and may include any layer; the unit tests too,
and their own headers beside them.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
check = root / "check"
src = check / "src"

below = {}
for name, rest in re.findall(r"^check_layer\((\w+)((?:\s+BELOW(?:\s+\w+)+)?)\)",
                             (check / "CMakeLists.txt").read_text(), re.M):
    below[name] = rest.split()[1:]


def reach(layer, seen=None):
    seen = set() if seen is None else seen
    for lower in below.get(layer, []):
        if lower not in seen:
            seen.add(lower)
            reach(lower, seen)
    return seen


include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
faults = []
folders = sorted(p.name for p in src.iterdir() if p.is_dir())
for folder in folders:
    if folder not in below and folder != "cli":
        faults.append(f"check/src/{folder}/ is no layer of check/CMakeLists.txt")
allowed_all = set(below)
files = sorted(src.glob("*/*.[ch]pp")) + sorted((check / "tests").glob("*.[ch]pp"))
for path in files:
    own = path.parent.name
    if path.parent == src / own:
        may = allowed_all if own == "cli" else reach(own) | {own}
    else:
        may = allowed_all
    text = path.read_text(encoding="utf-8")
    for line_no, header in ((text.count("\n", 0, m.start()) + 1, m.group(1))
                            for m in include.finditer(text)):
        where = f"{path.relative_to(root)}:{line_no}"
        if "/" not in header:
            if path.parent != src / own and (path.parent / header).exists():
                continue  # a unit test's own header
            faults.append(f'{where}: "{header}" names no folder: write "<layer>/{header}"')
            continue
        layer, _, rest = header.partition("/")
        if layer not in below:
            faults.append(f'{where}: "{header}" is in no layer')
        elif layer not in may:
            faults.append(f'{where}: {own}/ may not include "{header}": '
                          f"{layer}/ is not below {own}/")
        elif not ((src / header).exists() or (src / (header + ".in")).exists()):
            faults.append(f'{where}: "{header}" does not exist')

for fault in faults:
    print(fault)
if faults:
    sys.exit(1)
print(f"layers: {len(files)} files include only downward")
