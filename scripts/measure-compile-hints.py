#!/usr/bin/env python3
"""How well the check's compile hints name a known fix.

Reads a JSON Lines file of programs that do not compile, each with the
one-line edit after which it compiles (fields: id, sourceText, targetText,
lineNums_Text, sourceLineText, targetLineText; the two line texts with their
tokens apart by spaces). Puts each program in as a learner's
rect_area/main.cpp of one class, runs the built check on the class once
(--lang en --json) and sorts each program by its first hint:

  right   the hint names the fix's line and the kind of its edit
  span    a hint of the fix's kind that names a span of lines holding the
          fix's line, not the line itself (the braces, an else's if)
  wrong   a hint that names another line or another kind
  none    no hint

A program that still fails as C++ once fixed fails only because C++ is
stricter than C: it is counted apart.

  scripts/measure-compile-hints.py PROGRAMS.jsonl [--check build/default/learner_check]
      [--target host|windows-x86]   (the check's target: its compiler's messages)
      [--list FILE]   (each program's id, figure, hint and edit, one a line)

A check built with Clang (the dev-clang preset) measures Clang's messages.
"""

import argparse
import collections
import concurrent.futures
import difflib
import json
import os
import re
import subprocess
import sys
import tempfile

IDENT = re.compile(r"^[A-Za-z_][A-Za-z_0-9]*$")

# The kinds of edit each hint stands for.
HINT_KINDS = {
    "missing_semicolon": {"semicolon"},
    "missing_brace": {"brace"},
    "extra_brace": {"brace"},
    "no_stdio": {"include"},
    "no_header": {"include"},
    "misspelt": {"name"},
    "undeclared": {"name", "declaration"},
    "void_main": {"name"},
    "windows_function": {"name"},
    "windows_api": {"name"},
    "vs_header": {"include"},
    "windows_header": {"include"},
    "missing_before": {"insert", "comma", "semicolon", "operator", "removed"},
    "missing_paren": {"paren"},
    "extra_paren": {"paren"},
    "for_semicolons": {"semicolon", "semicolon_removed"},
    "comment_end": {"removed"},
    "split_operator": {"operator"},
    "after_string": {"comma", "quote"},
    "outside_quotes": {"quote"},
    "missing_operand": {"operand", "operator", "removed"},
    "else_without_if": {"semicolon_removed", "brace"},
    "assign_for_compare": {"operator"},
    "not_a_variable": {"operator", "name"},
    "stray_character": {"stray", "quote", "removed"},
    "empty_character": {"quote"},
    "declared_twice": {"name", "removed"},
    "not_a_function": {"operator", "insert", "name"},
    "return_value": {"operand", "name"},
    "void_return_value": {"operand", "name", "removed"},
    "missing_quote": {"quote"},
    "too_few_arguments": {"operand", "name"},
    "too_many_arguments": {"operand", "name"},
    "c_only_gets": {"name"},
    "missing_brace_after": {"brace"},
    "semicolon_after_if": {"semicolon_removed"},
    "missing_brace_in": {"brace"},
    "brace_closes_nothing": {"brace"},
    "else_alone": {"name", "removed"},
    "else_condition": {"name", "insert"},
    "condition_closed": {"paren"},
    "lone_word": {"name", "removed"},
    "declaration_cut": {"comma", "semicolon_removed"},
    "condition_parens": {"paren"},
    "power_operator": {"operator", "name", "operand"},
    "comma_before_ampersand": {"comma"},
    "c_only_declaration": {"declaration", "name"},
    "c_only_void_pointer": {"name", "paren"},
    "declaration_differs": {"operand", "name", "comma", "removed", "insert"},
}

# Hints that name a span of lines, its first line in the hint's name: the
# mistake lies somewhere between it and the hint's line.
SPANS = {"extra_brace", "brace_closes_nothing", "missing_brace_in", "missing_brace_after",
         "else_without_if"}

# Hints whose edit lies elsewhere by what they say: an #include at the
# start, a declaration before the use.
ELSEWHERE = {"no_header": "include", "no_stdio": "include", "undeclared": "declaration"}


def tokens(line):
    return line.split()


def code_braces(text, brace):
    """How many of a brace a text has outside comments and quotes."""
    text = re.sub(r'"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'', "", text)
    text = re.sub(r"/\*.*?(\*/|$)|//[^\n]*", "", text, flags=re.S)
    return text.count(brace)


def edit_kinds(source_line, target_line):
    """The kinds an edit of one line is, from its tokens before and after."""
    before, after = tokens(source_line), tokens(target_line)
    kinds = set()
    if target_line.lstrip().startswith("#") or source_line.lstrip().startswith("#"):
        kinds.add("include")
    added, removed = [], []
    for op, a1, a2, b1, b2 in difflib.SequenceMatcher(a=before, b=after, autojunk=False).get_opcodes():
        if op in ("delete", "replace"):
            removed += before[a1:a2]
        if op in ("insert", "replace"):
            added += after[b1:b2]
        if op == "insert":
            kinds.add("insert")
    changed = added + removed
    # A brace moved into a comment or out of one leaves the tokens as they were.
    if any(code_braces(source_line, c) != code_braces(target_line, c) for c in "{}"):
        kinds.add("brace")
    if source_line.count('"') != target_line.count('"'):
        kinds.add("quote")
    if after.count(";") < before.count(";"):
        kinds.add("semicolon_removed")
    if removed and not added:
        kinds.add("removed")
    if before == after and source_line != target_line:
        kinds.add("stray")
    if after.count(";") > before.count(";"):
        kinds.add("semicolon")
    if any(IDENT.match(t) for t in changed):
        kinds.add("name")
    if any(t in ("{", "}") for t in changed):
        kinds.add("brace")
    if any(t in ("(", ")") for t in changed):
        kinds.add("paren")
    if "," in added:
        kinds.add("comma")
    if any(t.startswith('"') or t.startswith("'") for t in changed):
        kinds.add("quote")
    if any(t in ("=", "==", "<=", ">=", "!=", "+=", "-=") for t in changed):
        kinds.add("operator")
    if any(IDENT.match(t) or re.match(r"^[0-9.]+$", t) or t == "," for t in changed):
        kinds.add("operand")
    if any(not t.isascii() or t == "\\" for t in changed):
        kinds.add("stray")
    if any(IDENT.match(t) for t in added) and not any(IDENT.match(t) for t in removed):
        kinds.add("declaration")
    return kinds


def fix_lines(program):
    return {int(n) for n in re.findall(r"[0-9]+", str(program["lineNums_Text"]))}


def fails_as_cxx(text, compiler):
    """Whether the fixed program is still no C++ program."""
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        run = subprocess.run([compiler, "-std=c++17", "-fsyntax-only", "-w", name],
                             capture_output=True, timeout=60, check=False)
        return run.returncode != 0
    finally:
        os.unlink(name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", maxsplit=1)[0])
    parser.add_argument("programs")
    parser.add_argument("--check", default="build/default/learner_check")
    parser.add_argument("--compiler", default="g++")
    parser.add_argument("--target", default="host")
    parser.add_argument("--list")
    args = parser.parse_args()

    programs = [json.loads(line) for line in open(args.programs, encoding="utf-8") if line.strip()]
    with concurrent.futures.ThreadPoolExecutor(6) as pool:
        apart = list(pool.map(lambda p: fails_as_cxx(p["targetText"], args.compiler), programs))

    with tempfile.TemporaryDirectory() as work:
        klass = os.path.join(work, "class")
        names = []
        for i, program in enumerate(programs):
            name = f"p{i:04d}"
            names.append(name)
            folder = os.path.join(klass, name, "rect_area")
            os.makedirs(folder)
            with open(os.path.join(folder, "main.cpp"), "w", encoding="utf-8") as f:
                f.write(program["sourceText"])
        report = os.path.join(work, "report.json")
        subprocess.run([args.check, "--lang", "en", "--target", args.target, "--json", report, klass],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(report, encoding="utf-8") as f:
            model = json.load(f)

    hints = {}
    errors = {}
    for learner in model["learners"]:
        for program in learner["programs"]:
            if program.get("name") == "rect_area":
                hints[learner["name"]] = program.get("build_hints", [])
                errors[learner["name"]] = program.get("build_errors", "").split("\n", 1)[0]

    figures = collections.Counter()
    rows = []
    for name, program, cxx_only in zip(names, programs, apart):
        kinds = edit_kinds(program["sourceLineText"], program["targetLineText"])
        given = hints.get(name, [])
        if cxx_only:
            figure = "c_only"
        elif not given:
            figure = "none"
        else:
            first = given[0]
            lines = fix_lines(program)
            # A semicolon's hint names its line and the one before it; a
            # block's, the line after which its } belongs.
            if first.get("id") == "missing_semicolon":
                lines |= {n + 1 for n in lines}
            if first.get("id") == "missing_brace_after":
                lines |= {n - 1 for n in lines}
            hint_id, line = first.get("id"), first.get("line") or 0
            kind = bool(HINT_KINDS.get(hint_id, set()) & kinds)
            # A declaration named twice names both its lines.
            if hint_id == "declared_twice" and str(first.get("other", "")).isdigit():
                lines_named = {line, int(first["other"])}
            else:
                lines_named = {line}
            elsewhere = ELSEWHERE.get(hint_id)
            if elsewhere == "include":
                moved = "include" in kinds
            elif elsewhere == "declaration":
                moved = "declaration" in kinds and all(n < line for n in lines)
            else:
                moved = False
            start = str(first.get("name", ""))
            within = hint_id in SPANS and start.isdigit() and \
                any(int(start) <= n <= line for n in lines)
            if kind and (lines_named & lines or moved):
                figure = "right"
            elif kind and within:
                figure = "span"
            else:
                figure = "wrong"
        figures[figure] += 1
        rows.append((program["id"], figure, ",".join(h["id"] + ":" + str(h.get("line")) for h in given),
                     sorted(fix_lines(program)), sorted(kinds), errors.get(name, "")))

    judged = figures["right"] + figures["span"] + figures["wrong"] + figures["none"]
    for figure, words in (("right", "hint names the fix's line and kind"),
                          ("span", "hint names lines that hold the fix"),
                          ("wrong", "hint misleads (another line or kind)"),
                          ("none", "no hint")):
        share = 100.0 * figures[figure] / judged if judged else 0.0
        print(f"{words:40} {figures[figure]:4} of {judged}  {share:5.1f} %")
    print(f"{'fail only as C++ (counted apart)':40} {figures['c_only']:4}")
    if args.list:
        with open(args.list, "w", encoding="utf-8") as f:
            for row in rows:
                f.write("\t".join(str(x) for x in row) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
