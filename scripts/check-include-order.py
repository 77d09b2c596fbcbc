#!/usr/bin/env python3
"""Fails on an #include that runs against the layer order of src/, naming the file and line.

A folder may include its own headers and those of any folder below it; the list runs from the
bottom up and is the one the README's developer section explains.
"""
import pathlib
import re
import sys

LAYERS = ["platform", "session", "workspace", "model", "prep", "expr", "analysis", "plots", "console", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def violations(src):
    rank = {name: i for i, name in enumerate(LAYERS)}
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in rank:
            found.append(f"{path}: folder '{folder}' has no place in the layer order")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in rank and rank[match.group(1)] > rank[folder]:
                found.append(f"{path}:{number}: {folder}/ includes {match.group(1)}/ above it: {line.strip()}")
    return found


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = violations(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the order " + " < ".join(LAYERS))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
