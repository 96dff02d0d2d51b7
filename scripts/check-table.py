#!/usr/bin/env python3
"""Checks JSON files against a JSON Schema, of the part of it the check's
schemas use (docs/table.schema.json, docs/cases.schema.json): type, enum,
required, properties, additionalProperties, items, minItems, minimum,
pattern, anyOf and $ref, within the file or to another beside it.

Usage: check-table.py SCHEMA FILE...
Prints each file's first fault with its JSON pointer, and ends with status
1 where any file has one.
"""
import json
import pathlib
import re
import sys

TYPES = {
    "object": lambda v: isinstance(v, dict),
    "array": lambda v: isinstance(v, list),
    "string": lambda v: isinstance(v, str),
    "integer": lambda v: isinstance(v, int) and not isinstance(v, bool),
    "number": lambda v: isinstance(v, (int, float)) and not isinstance(v, bool),
    "boolean": lambda v: isinstance(v, bool),
}
KNOWN = {"$schema", "$defs", "title", "description", "type", "enum", "required",
         "properties", "additionalProperties", "items", "minItems", "minimum",
         "pattern", "anyOf", "$ref"}


class Fault(Exception):
    def __init__(self, pointer, sentence):
        super().__init__(f"{pointer or '/'}: {sentence}")


class Schemas:
    def __init__(self, path):
        self.files = {}
        self.first = self.load(pathlib.Path(path).resolve())

    def load(self, path):
        if path not in self.files:
            self.files[path] = json.loads(path.read_text(encoding="utf-8"))
        return path, self.files[path]

    def resolve(self, base, ref):
        file, _, fragment = ref.partition("#")
        path = (base.parent / file).resolve() if file else base
        path, node = self.load(path)
        for part in filter(None, fragment.split("/")):
            node = node[part]
        return path, node

    def check(self, base, schema, value, pointer):
        unknown = set(schema) - KNOWN
        if unknown:
            raise SystemExit(f"{base}: the validator does not know {sorted(unknown)}")
        if "$ref" in schema:
            path, target = self.resolve(base, schema["$ref"])
            self.check(path, target, value, pointer)
        if "anyOf" in schema:
            faults = []
            for option in schema["anyOf"]:
                try:
                    self.check(base, option, value, pointer)
                    break
                except Fault as fault:
                    faults.append(str(fault))
            else:
                raise Fault(pointer, "none of its shapes fits: " + "; ".join(faults))
        if "type" in schema and not TYPES[schema["type"]](value):
            raise Fault(pointer, f"not of type {schema['type']}: {json.dumps(value)[:60]}")
        if "enum" in schema and value not in schema["enum"]:
            raise Fault(pointer, f"{json.dumps(value)} is none of {schema['enum']}")
        if "pattern" in schema and isinstance(value, str) and not re.search(schema["pattern"], value):
            raise Fault(pointer, f"{json.dumps(value)} does not match {schema['pattern']}")
        if "minimum" in schema and TYPES["number"](value) and value < schema["minimum"]:
            raise Fault(pointer, f"{value} is below {schema['minimum']}")
        if isinstance(value, list):
            if len(value) < schema.get("minItems", 0):
                raise Fault(pointer, f"fewer than {schema['minItems']} items")
            if "items" in schema:
                for i, item in enumerate(value):
                    self.check(base, schema["items"], item, f"{pointer}/{i}")
        if isinstance(value, dict):
            for name in schema.get("required", []):
                if name not in value:
                    raise Fault(pointer, f"lacks the field {json.dumps(name)}")
            properties = schema.get("properties", {})
            extra = schema.get("additionalProperties", True)
            for name, item in value.items():
                where = pointer + "/" + name.replace("~", "~0").replace("/", "~1")
                if name in properties:
                    self.check(base, properties[name], item, where)
                elif extra is False:
                    raise Fault(where, f"no field {json.dumps(name)} is known here")
                elif isinstance(extra, dict):
                    self.check(base, extra, item, where)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    schemas = Schemas(sys.argv[1])
    base, schema = schemas.first
    faulty = False
    for name in sys.argv[2:]:
        try:
            schemas.check(base, schema, json.loads(pathlib.Path(name).read_text(encoding="utf-8")), "")
        except Fault as fault:
            print(f"{name}: {fault}")
            faulty = True
        except (OSError, ValueError) as error:
            print(f"{name}: {error}")
            faulty = True
    sys.exit(1 if faulty else 0)


if __name__ == "__main__":
    main()
