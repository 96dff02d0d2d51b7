#!/usr/bin/env python3
"""The tables and instructor's cases of the project and of its docs fit the
schemas of docs/, and a table or cases file spoilt in one way does not, the
validator naming where: a row of the table below each.

Usage: check_schemas.py PROJECT
"""
import json
import pathlib
import subprocess
import sys
import tempfile

root = pathlib.Path(sys.argv[1])
validator = root / "scripts" / "check-table.py"
table_schema = root / "docs" / "table.schema.json"
cases_schema = root / "docs" / "cases.schema.json"


def run(schema, *files):
    done = subprocess.run([sys.executable, str(validator), str(schema), *map(str, files)],
                          capture_output=True, text=True, check=False)
    return done.returncode, done.stdout


faults = []
status, said = run(table_schema, root / "tests" / "cases.json",
                   root / "docs" / "examples" / "teplota.json")
if status != 0:
    faults.append("a table of the project's refused: " + said)
cases = [root / "tests" / name for name in
         ("instructor_cases.json", "hidden_inputs_a.json", "hidden_inputs_b.json",
          "hidden_stored.json", "exercise/teplota_hidden.json")]
status, said = run(cases_schema, *cases)
if status != 0:
    faults.append("an instructor's cases file of the project's refused: " + said)

example = json.loads((root / "docs" / "examples" / "teplota.json").read_text(encoding="utf-8"))


def spoilt(change):
    copy = json.loads(json.dumps(example))
    change(copy)
    return copy


def hint(table):
    return table["programs"][0]["hints"][0]


# (what, schema, document, where the validator must say it fails)
rows = [
    ("a field unknown at the top", table_schema,
     spoilt(lambda t: t.update(program=[])), "/program: no field"),
    ("a field unknown in a program", table_schema,
     spoilt(lambda t: t["programs"][0].update(memchek=True)), "/programs/0/memchek: no field"),
    ("a misspelt hint shape", table_schema,
     spoilt(lambda t: hint(t).update(shape="other_decimal")), "/programs/0/hints/0/shape: none"),
    ("a hint without its Czech", table_schema,
     spoilt(lambda t: hint(t).pop("cs")), "/programs/0/hints/0: lacks the field \"cs\""),
    ("a state of standard input there is none of", table_schema,
     spoilt(lambda t: t["programs"][0]["cases"][0].update(stdin="keyboard")),
     "/programs/0/cases/0/stdin: \"keyboard\" is none of"),
    ("an input recipe of another shape", table_schema,
     spoilt(lambda t: t["programs"][0]["cases"][0].update(input={"repeat": "9"})),
     "/programs/0/cases/0/input: none of its shapes fits"),
    ("a program with no expected output", table_schema,
     spoilt(lambda t: t["programs"][0].pop("expected")), "/programs/0: lacks the field \"expected\""),
    ("a case with no name", cases_schema,
     {"programs": [{"name": "teplota", "cases": [{"input": "1\n"}]}]},
     "/programs/0/cases/0: lacks the field \"name\""),
    ("a field unknown in an instructor's program", cases_schema,
     {"programs": [{"name": "teplota", "case": []}]}, "/programs/0: lacks the field \"cases\""),
]
with tempfile.TemporaryDirectory() as folder:
    for what, schema, document, where in rows:
        path = pathlib.Path(folder) / "spoilt.json"
        path.write_text(json.dumps(document), encoding="utf-8")
        status, said = run(schema, path)
        if status != 1 or f"spoilt.json: {where}" not in said:
            faults.append(f"{what}: status {status}, said {said!r}, not {where!r}")

if faults:
    sys.exit("\n".join(faults))
print(f"the project's tables and cases fit the schemas; {len(rows)} spoilt ones do not")
