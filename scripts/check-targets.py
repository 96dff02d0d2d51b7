#!/usr/bin/env python3
"""Holds every place that names the examples' targets to targets.json: the
presets, their toolchain files, .ci/run's list, scripts/install-deps.sh's
packages, the tables of docs/targets.md and docs/maintainers.md. Prints
each disagreement and fails on any."""
import json
import re
import sys
from pathlib import Path

root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
targets = json.loads((root / "targets.json").read_text(encoding="utf-8"))["targets"]
names = [t["preset"] for t in targets]
problems = []


def differ(where, found, expected):
    if found != expected:
        problems.append(f"{where}: {found} where targets.json has {expected}")


presets = json.loads((root / "CMakePresets.json").read_text(encoding="utf-8"))
configure = {p["name"]: p for p in presets["configurePresets"]}
for kind in ("buildPresets", "testPresets"):
    have = {p["name"] for p in presets[kind]}
    for name in names:
        if name not in have:
            problems.append(f"CMakePresets.json: no {kind[:-7]} preset {name}")
cross = sorted(n for n, p in configure.items() if "toolchainFile" in p)
differ("CMakePresets.json's presets with a toolchain file", cross, sorted(names))
for t in targets:
    preset = configure.get(t["preset"], {})
    toolchain = preset.get("toolchainFile", "").replace("${sourceDir}/", "")
    differ(f"CMakePresets.json: {t['preset']}'s toolchain file", toolchain, t["toolchain"])
    if not (root / t["toolchain"]).is_file():
        problems.append(f"{t['toolchain']}: not there")

ci = (root / ".ci/run").read_text(encoding="utf-8")
listed = re.search(r"^targets=\(([^)]*)\)", ci, re.M)
differ(".ci/run's targets", listed.group(1).split() if listed else None, names)

deps = (root / "scripts/install-deps.sh").read_text(encoding="utf-8")
arms = {}
for arm in re.finditer(r"^\s*([a-z0-9-]+)\) packages\+=\(([^)]*)\)", deps, re.M):
    arms[arm.group(1)] = arm.group(2).split()
differ("scripts/install-deps.sh's presets", sorted(arms), sorted(names))
for t in targets:
    differ(f"scripts/install-deps.sh: {t['preset']}'s packages", arms.get(t["preset"]), t["packages"])

# docs/targets.md: a row a target in its table of presets, beside default's.
doc = (root / "docs/targets.md").read_text(encoding="utf-8")
rows = re.findall(r"^\| `([a-z0-9-]+)`[^|]*\| [^|]+\| [^|]+\| \d", doc, re.M)
differ("docs/targets.md's table of presets", sorted(set(rows) - {"default"}), sorted(names))
shown = re.search(r"^scripts/install-deps\.sh ((?:[a-z0-9-]+ ?)+)$", doc, re.M)
differ("docs/targets.md's install-deps.sh line", shown.group(1).split() if shown else None,
       [n for n in names if n != names[0]])

# docs/maintainers.md: the reference target's row, and the others' in one.
guide = (root / "docs/maintainers.md").read_text(encoding="utf-8")
others = re.search(r"^\| ((?:`[a-z0-9-]+`(?:, )?)+) \| the other targets", guide, re.M)
differ("docs/maintainers.md's other targets", re.findall(r"`([a-z0-9-]+)`", others.group(1)) if others else None,
       names[1:])
if not re.search(rf"^\| `{names[0]}` \| the reference target", guide, re.M):
    problems.append(f"docs/maintainers.md: no row of the reference target {names[0]}")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
