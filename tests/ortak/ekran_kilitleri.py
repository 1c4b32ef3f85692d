#!/usr/bin/env python3
"""Every window test holds the lock of its lane's display.

Two window tests on one display at once take each other's keyboard focus
and grabs, so each (the English runs too) must carry a RESOURCE_LOCK.
Reads what ctest itself will run: `ctest --show-only=json-v1` in the build
folder (the tests' lists are already made when the run starts)."""
import json
import subprocess
import sys

ctest, build = sys.argv[1], sys.argv[2]
out = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                     capture_output=True, text=True).stdout
faults = []
window_tests = 0
for t in json.loads(out)["tests"]:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    if "gui" not in props.get("LABELS", []):
        continue
    window_tests += 1
    locks = props.get("RESOURCE_LOCK", [])
    if len(locks) != 1 or not locks[0].startswith("x_ekrani_"):
        faults.append(f"{t['name']}: lock {locks}, properties {sorted(props)}")
print(f"{window_tests} window tests")
for f in faults[:20]:
    print(f)
if faults:
    print(f"{len(faults)} window tests without their display's lock")
    sys.exit(1)
