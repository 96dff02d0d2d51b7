#!/usr/bin/env python3
"""Lists the sentences the English classes print that the Czech table lacks.

Each text of the catalogue (messages_text.cpp), and each hint, line name and
case title of the case table (tests/cases.json), is looked for in what the
English class runs of a build printed (tests/check/*.out and *.err, those
that begin "Checking"), its placeholders standing for any text within a
line; the longest texts first, each found blanking its own words, so that
no shorter text is found inside a longer one. Texts alike in English count
as one. For each one found, its Czech text is looked for, whole, in the
quoted strings of tests/check_verdicts_cs.cmake.

usage: scripts/czech-coverage.py [--verbose] [BUILD] (default BUILD:
build/default, once ctest --preset learner-check has run the classes);
--verbose lists each text reached, where, and whether the table has its
Czech. Exit status 1 where the table lacks any.
"""

import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "tests" / "check_verdicts_cs.cmake"
PLACEHOLDER = re.compile(r"\{[1-9n]\}")
# Texts with less of their own than this, " and ", "FILE" or "{1}", are
# found anywhere: they tell nothing.
SHORTEST = 5


ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def tokens(source):
    """The C++ source's tokens: ("s", text) for a literal, unescaped, and
    (None, text) for a word or a mark; comments left out."""
    at = 0
    while at < len(source):
        ch = source[at]
        if source.startswith("//", at):
            at = source.find("\n", at)
            if at < 0:
                return
        elif source.startswith("/*", at):
            at = source.index("*/", at) + 2
        elif ch == '"':
            at += 1
            text = []
            while source[at] != '"':
                if source[at] == "\\":
                    text.append(ESCAPES[source[at + 1]])
                    at += 2
                else:
                    text.append(source[at])
                    at += 1
            at += 1
            yield "s", "".join(text)
        elif ch.isalnum() or ch == "_":
            word = re.match(r"\w+", source[at:]).group(0)
            at += len(word)
            yield None, word
        elif ch.isspace():
            at += 1
        else:
            at += 1
            yield None, ch


def catalogue():
    """(name, English forms, Czech forms) of each text of the catalogue."""
    path = next((ROOT / "check" / "src").rglob("messages_text.cpp"))
    stream = list(tokens(path.read_text(encoding="utf-8")))
    entries = []
    namespace = ""
    for i, (kind, word) in enumerate(stream):
        if kind is None and word == "namespace" and stream[i + 1][0] is None:
            namespace = stream[i + 1][1]
            continue
        if kind is not None or word not in ("Words", "Counted") or i < 1 or stream[i - 1][1] != "constexpr":
            continue
        name = stream[i + 1][1]
        if stream[i + 2][1] != "{":
            continue
        # The literals up to the closing brace, adjacent ones joined.
        texts, current, j = [], None, i + 3
        while stream[j][1] != "}" or stream[j][0] is not None:
            if stream[j][0] == "s":
                current = (current or "") + stream[j][1]
            elif stream[j][1] == ",":
                texts.append(current)
                current = None
            j += 1
        texts.append(current)
        if word == "Words":
            en, cs = texts[:1], texts[1:]
        else:
            en, cs = texts[:2], texts[2:]
        entries.append((f"{namespace}::{name}", en, cs))
    return path, entries


def table_texts():
    """The case table's own texts: its hints, the names of its lines and
    the titles of its cases."""
    table = json.loads((ROOT / "tests" / "cases.json").read_text(encoding="utf-8"))
    entries = []
    for program in table["programs"]:
        name = program["name"]
        for hint in program.get("hints", []):
            entries.append((f"cases.json {name} hint {hint['id']}", [hint["en"]], [hint["cs"]]))
        lines = program.get("lines", {})
        for en, cs in zip(lines.get("en", []), lines.get("cs", [])):
            entries.append((f"cases.json {name} line", [en], [cs]))
        for case in program.get("cases", []):
            if "title" in case:
                entries.append((f"cases.json {name}.{case['name']} title", [case["title"]["en"]],
                                [case["title"]["cs"]]))
    return entries


def pattern(text):
    """The text as a regular expression, each placeholder a group of any
    text within a line (one at either end is left out: it matches nothing as
    well as anything), a word at either end never part of a longer one."""
    parts = PLACEHOLDER.split(text)
    while len(parts) > 1 and parts[0] == "":
        parts.pop(0)
    while len(parts) > 1 and parts[-1] == "":
        parts.pop()
    # {v}, {z}...: the preposition, in either of its forms.
    regex = "([^\n]*?)".join(
        re.sub(r"\\\{([vszkVSZK])\\\}", r"(?:\1e?)", re.escape(p)) for p in parts)
    if re.match(r"\w", parts[0]):
        regex = r"(?<!\w)" + regex
    if re.search(r"\w$", parts[-1]):
        regex += r"(?!\w)"
    return re.compile(regex)


def mask(text, regex):
    """Whether the text holds the pattern, and the text with the pattern's
    own words blanked where it does, so that no shorter text is found in
    them; what its placeholders stand for stays."""
    spans = []
    for match in regex.finditer(text):
        at = match.start()
        for group in range(1, (regex.groups or 0) + 1):
            spans.append((at, match.start(group)))
            at = match.end(group)
        spans.append((at, match.end()))
    if not spans:
        return False, text
    pieces, at = [], 0
    for begin, end in spans:
        pieces.append(text[at:begin])
        pieces.append("\0" * (end - begin))
        at = end
    pieces.append(text[at:])
    return True, "".join(pieces)


def own_length(text):
    return len(PLACEHOLDER.sub("", text).strip())


def cmake_strings(path):
    """The quoted arguments of a CMake file, unescaped, comments left out."""
    strings = []
    for match in re.finditer(r'#[^\n]*|"((?:[^"\\]|\\.)*)"', path.read_text(encoding="utf-8")):
        if match.group(1) is None:
            continue
        strings.append(re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), match.group(1)))
    return strings


def main(argv):
    verbose = "--verbose" in argv
    argv = [a for a in argv if a != "--verbose"]
    build = pathlib.Path(argv[0]) if argv else ROOT / "build" / "default"
    outputs = build / "tests" / "check"
    english = []
    for out in sorted(outputs.glob("*.out")):
        text = out.read_text(encoding="utf-8", errors="replace")
        if not text.startswith("Checking"):
            continue
        err = out.with_suffix(".err")
        if err.exists():
            text += "\n" + err.read_text(encoding="utf-8", errors="replace")
        english.append((out.stem, text))
    if not english:
        print(f"no English class output in {outputs}: run ctest --preset learner-check first")
        return 2
    expectations = cmake_strings(TABLE)
    path, entries = catalogue()
    entries += table_texts()

    # Texts alike in English are one: what was printed cannot tell which of
    # them it was, and the Czech of any of them covers it.
    groups = {}
    for name, en_forms, cs_forms in entries:
        group = groups.setdefault(tuple(en_forms), ([], []))
        group[0].append(name)
        group[1].extend(f for f in cs_forms if f not in group[1])
    # The longest first: a text found blanks its words for the shorter.
    order = sorted(groups.items(), key=lambda g: -max(own_length(t) for t in g[0]))
    texts = dict(english)
    lacking, reached, short = [], 0, []
    for en_forms, (names, cs_forms) in order:
        name = " = ".join(names)
        if all(own_length(t) < SHORTEST for t in en_forms):
            short.append(name)
            continue
        where = []
        for c in texts:
            found_here = False
            for form in en_forms:
                found, texts[c] = mask(texts[c], pattern(form))
                found_here |= found
            if found_here:
                where.append(c)
        if not where:
            continue
        reached += 1
        cs_patterns = [pattern(t) for t in cs_forms]
        found = [x for x in expectations if any(p.search(x) for p in cs_patterns)]
        if verbose:
            print(f"{name}: reached in {', '.join(where)}; Czech {'in the table' if found else 'LACKING'}")
        if not found:
            lacking.append((name, where, cs_forms))

    print(f"{reached} texts of {path.relative_to(ROOT)} and tests/cases.json reached by "
          f"{len(english)} English classes; {len(short)} too short to tell ({', '.join(short)})")
    if not lacking:
        print(f"each has its Czech in {TABLE.relative_to(ROOT)}")
        return 0
    print(f"{len(lacking)} lack their Czech in {TABLE.relative_to(ROOT)}:")
    for name, where, cs_forms in lacking:
        print(f"  {name} (reached in {', '.join(where[:4])}{' ...' if len(where) > 4 else ''})")
        for form in cs_forms:
            print(f"      {form!r}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
