#!/usr/bin/env python3
"""Prints the translation units scripts/tidy checks: every project .cpp file of the
compilation database that writes a coroutine itself, and for each project header that
writes one, a file including it (the header's findings are reported through any file that
includes it). A file without co_await, co_yield or co_return, in it or in what it
includes, holds no coroutine, so parsing it would find nothing.

tidy_sources.py ROOT BUILD_DIR [--all]"""
import json
import os
import re
import sys

root, build = sys.argv[1], sys.argv[2]
every = "--all" in sys.argv[3:]
own = re.compile("^" + re.escape(root) + r"/(engine|framework|game|app|tests|bench|tools)/.*\.cpp$")
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
coroutine = re.compile(r"\bco_(await|yield|return)\b")

with open(os.path.join(build, "compile_commands.json")) as f:
    units = sorted({entry["file"] for entry in json.load(f) if own.match(entry["file"])})
if every:
    print("\n".join(units))
    sys.exit(0)

texts = {}


def text(path):
    if path not in texts:
        with open(path, encoding="utf-8", errors="replace") as f:
            texts[path] = f.read()
    return texts[path]


def direct_includes(path):
    # Project headers are included from the layer's root ("engine/...") or, rarely, beside the file.
    for name in include.findall(text(path)):
        for candidate in (os.path.join(root, name), os.path.join(os.path.dirname(path), name)):
            if os.path.isfile(candidate):
                yield os.path.realpath(candidate)
                break


closures = {}


def closure(path):
    if path not in closures:
        seen, stack = set(), [path]
        while stack:
            for header in direct_includes(stack.pop()):
                if header not in seen:
                    seen.add(header)
                    stack.append(header)
        closures[path] = seen
    return closures[path]


selected = [unit for unit in units if coroutine.search(text(unit))]
covered = set().union(*(closure(unit) for unit in selected)) if selected else set()
for unit in units:
    headers = {h for h in closure(unit) if h not in covered and coroutine.search(text(h))}
    if headers:
        selected.append(unit)
        covered |= closure(unit)
print("\n".join(sorted(selected)))
