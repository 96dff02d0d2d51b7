"""Prints the learner check's --timings JSON as a table: each stage's wall
time, and each step of the compiles, runs and memcheck runs in ms a run."""
import json
import sys

STEPS = ["sandbox", "scratch", "namespaces", "proc", "exec", "program", "ending", "drain", "prompt", "judge"]

t = json.load(open(sys.argv[1]))
print("stage      seconds")
for name, seconds in t["stages"].items():
    print(f"{name:10} {seconds:7.2f}")
print(f"{'ms a run':10} " + " ".join(f"{s:>10}" for s in ["count"] + STEPS))
for kind in ["compiles", "runs", "memcheck"]:
    k = t[kind]
    n = max(k["count"], 1)
    print(f"{kind:10} {k['count']:>10} " + " ".join(f"{1000 * k[s] / n:10.3f}" for s in STEPS))
