#!/usr/bin/env python3
"""Fails where a Czech text a learner can meet is held by no test row.

Each text of the catalogue (messages_text.cpp) and each Czech text of the case
table (tests/cases.json: hints, line names, case titles) is looked for, in
each of its forms, in the quoted strings of the rows that run the check in
Czech (tests/check_verdicts_cs.cmake and tests/CMakeLists.txt) and in the
string literals of the unit tests (check/tests/*_test.cpp, adjacent ones
joined), its placeholders standing for any text within a line and {v},
{z}... for the preposition in either form. A unit test's Czech literal
counts because the unit tests compare their Czech with what the check
says; one that only feeds a test (an input, a name) must not be the sole
holder of a text. A text no row holds must be in
tests/czech_not_pinned.txt with who meets it:

  instructor  only an instructor meets it (--verbose, a class's options,
              the instructor's cases, the machine the check runs on)
  platform    only a grading platform's report or a class report shows it
  learner     a learner can meet it and no row holds it yet: the list of
              what is still to pin

It fails on a text in neither, on a name of the list that is no text, and
on a listed text that a row now holds (the list stays true). It also fails
where a Czech text puts v, s, z or k before a placeholder by hand rather
than as {v}, {s}, {z} or {k}, whose form follows the word filled in.

usage: scripts/czech-pinned.py [--list]   (--list: the learner texts not
pinned, one a line)
"""

import pathlib
import re
import sys
import types

ROOT = pathlib.Path(__file__).resolve().parent.parent
ROWS = [ROOT / "tests" / "check_verdicts_cs.cmake", ROOT / "tests" / "CMakeLists.txt"]
UNIT_TESTS = ROOT / "check" / "tests"
NOT_PINNED = ROOT / "tests" / "czech_not_pinned.txt"
KINDS = ("instructor", "platform", "learner")
MARK = re.compile(r"\{([vszkVSZK])\}")
BARE = re.compile(r"(?<![\w{])[vszkVSZK]e? \{[1-9n]\}")

# czech-coverage.py's reader of the catalogue, loaded as a module of its own
# (its name has a dash, so no import takes it).
COVERAGE = ROOT / "scripts" / "czech-coverage.py"
coverage = types.ModuleType("coverage")
coverage.__file__ = str(COVERAGE)
exec(compile(COVERAGE.read_text(encoding="utf-8"), str(COVERAGE), "exec"), coverage.__dict__)

SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}
RAW = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\(')


def literals(source):
    """The string literals of a C++ source, adjacent ones joined, escapes
    and raw strings read as the compiler reads them (bytes as UTF-8)."""
    out, joined, at, n = [], None, 0, len(source)

    def close():
        nonlocal joined
        if joined is not None:
            out.append(bytes(joined).decode("utf-8", "replace"))
            joined = None

    while at < n:
        ch = source[at]
        raw = RAW.match(source, at)
        if source.startswith("//", at):
            at = source.find("\n", at)
            at = n if at < 0 else at
        elif source.startswith("/*", at):
            at = source.index("*/", at) + 2
        elif raw and (at == 0 or not (source[at - 1].isalnum() or source[at - 1] == "_")):
            end = source.index(")" + raw.group(1) + '"', raw.end())
            joined = (joined or bytearray()) + source[raw.end():end].encode()
            at = end + len(raw.group(1)) + 2
        elif ch == '"':
            at += 1
            text = bytearray() if joined is None else joined
            while source[at] != '"':
                if source[at] != "\\":
                    text += source[at].encode()
                    at += 1
                elif source[at + 1] == "x":
                    digits = re.match(r"[0-9a-fA-F]+", source[at + 2:]).group(0)
                    text.append(int(digits, 16) & 0xFF)
                    at += 2 + len(digits)
                elif source[at + 1] in "01234567":
                    digits = re.match(r"[0-7]{1,3}", source[at + 1:]).group(0)
                    text.append(int(digits, 8))
                    at += 1 + len(digits)
                else:
                    text += SIMPLE.get(source[at + 1], source[at + 1]).encode()
                    at += 2
            joined = text
            at += 1
        elif ch == "'" and at > 0 and source[at - 1].isalnum():
            at += 1  # a digit separator
        elif ch == "'":
            at = source.index("'", at + (3 if source[at + 1] == "\\" else 2)) + 1
            close()
        elif ch.isspace():
            at += 1
        else:
            close()
            at += 1
    close()
    return out


def pattern(text):
    """The text as a regular expression: each placeholder any text within a
    line, each preposition's mark either of its forms. A row's text cannot
    hold a ; (CMake parts a list there), so a text's last ; is left out."""
    parts = coverage.PLACEHOLDER.split(text.rstrip(";"))
    while len(parts) > 1 and parts[0] == "":
        parts.pop(0)
    while len(parts) > 1 and parts[-1] == "":
        parts.pop()

    def escaped(part):
        out, at = "", 0
        for mark in MARK.finditer(part):
            out += re.escape(part[at:mark.start()]) + f"(?:{mark.group(1)}e?)"
            at = mark.end()
        out += re.escape(part[at:])
        # A space may be where the console broke the line.
        return out.replace(r"\ ", r"(?: |\n +)")

    return re.compile("([^\n]*?)".join(escaped(p) for p in parts))


def listed():
    """{name: kind} of tests/czech_not_pinned.txt, and its faults."""
    entries, faults = {}, []
    for number, line in enumerate(NOT_PINNED.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        kind, _, name = line.partition(" ")
        name = name.strip()
        if kind not in KINDS or not name:
            faults.append(f"{NOT_PINNED.name}:{number}: not \"<{'|'.join(KINDS)}> <name>\": {line}")
            continue
        if name in entries:
            faults.append(f"{NOT_PINNED.name}:{number}: {name} listed twice")
        entries[name] = kind
    return entries, faults


def main(argv):
    strings = [s for path in ROWS for s in coverage.cmake_strings(path)]
    strings += [s for path in sorted(UNIT_TESTS.glob("*_test.cpp"))
                for s in literals(path.read_text(encoding="utf-8"))]
    path, entries = coverage.catalogue()
    # The names of the lines, one name for all of a program's: each by its
    # English too.
    entries += [(f"{name} {en[0]}" if name.endswith(" line") else name, en, cs)
                for name, en, cs in coverage.table_texts()]
    not_pinned, faults = listed()
    names = set()
    unlisted, stale, learner = [], [], []
    for name, _, cs_forms in entries:
        names.add(name)
        for form in cs_forms:
            for bare in BARE.findall(form):
                faults.append(f"{name}: \"{bare}\" by hand: write {{{bare[0]}}} before the placeholder")
        if all(coverage.own_length(t) < coverage.SHORTEST for t in cs_forms):
            continue  # too short to tell apart: found anywhere
        patterns = [pattern(t) for t in cs_forms]
        pinned = any(p.search(s) for s in strings for p in patterns)
        if pinned and name in not_pinned:
            stale.append(name)
        elif not pinned and name not in not_pinned:
            unlisted.append((name, cs_forms[0]))
        elif not pinned and not_pinned[name] == "learner":
            learner.append(name)
    for name in not_pinned:
        if name not in names:
            faults.append(f"{NOT_PINNED.name}: {name} is no text of the catalogue or the table")
    if "--list" in argv:
        print("\n".join(learner))
        return 0
    for name in stale:
        faults.append(f"{name}: a row holds it now: take it off {NOT_PINNED.name}")
    for name, text in unlisted:
        faults.append(f"{name}: no Czech row holds \"{text}\", nor does {NOT_PINNED.name} say who meets it")
    print(f"{len(entries)} texts of {path.relative_to(ROOT)} and tests/cases.json; "
          f"{sum(1 for k in not_pinned.values() if k != 'learner')} only an instructor's or a platform's, "
          f"{len(learner)} a learner's not pinned yet")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
