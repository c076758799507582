#!/usr/bin/env python3
"""Reads the gcov counts that scripts/reach gathered and prints, per source file of the
chosen folders, the functions that no real run executed, marking those a test executes.

A function is counted once per place in its source file (file, line, column): the copies of
a header's inline function in many objects and the instantiations of a template are one
function, reached when any copy ran. Only files under the chosen folders count, so the
engine's headers and the system's are left out.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
from collections import defaultdict


def find_notes(build, skip):
    """Every .gcno file of the build, but none under the folder of the counts."""
    notes = []
    for folder, dirs, files in os.walk(build):
        if os.path.abspath(folder) == skip:
            dirs[:] = []
            continue
        notes.extend(os.path.join(folder, f) for f in files if f.endswith(".gcno"))
    return sorted(os.path.abspath(n) for n in notes)


def mirror(notes, counts):
    """Links each notes file beside the counts the runs wrote under their GCOV_PREFIX (the
    object's absolute path below it): gcov looks for both in one folder. Answers the linked
    paths."""
    linked = []
    for note in notes:
        target = counts + note
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if not os.path.lexists(target):
            os.symlink(note, target)
        linked.append(target)
    return linked


def run_gcov(root, batch):
    """The JSON documents gcov prints for a batch of notes files, one a line. A notes file
    with no counts beside it (an object nothing ran) reads as all zeros. Only sources below
    the root or named relatively are printed (--source-prefix, --relative-only): the system's
    headers would be nine tenths of the text."""
    out = subprocess.run(["gcov", "--json-format", "--stdout", "--source-prefix", root,
                          "--relative-only", *batch], check=True, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def source_of(path, cwd, root):
    """The real path of a source gcov names: relative to the compiler's folder when the
    compiler was given it so (ccache's base_dir does that), else relative to the root, whose
    prefix gcov took off."""
    beside = os.path.join(cwd, path)
    return os.path.realpath(beside if os.path.exists(beside) else os.path.join(root, path))


def read_counts(notes, counts, root, folders, jobs):
    """{(file, line, column): (mangled names, executed)} for the functions of the folders."""
    linked = mirror(notes, counts)
    batches = [linked[i:i + 16] for i in range(0, len(linked), 16)]
    functions = {}
    resolved = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for documents in pool.map(lambda batch: run_gcov(root, batch), batches):
            for document in documents:
                cwd = document.get("current_working_directory", root)
                for entry in document["files"]:
                    path = entry["file"]
                    if path not in resolved:
                        rel = os.path.relpath(source_of(path, cwd, root), root)
                        resolved[path] = rel if rel.split(os.sep)[0] in folders else None
                    rel = resolved[path]
                    if rel is None:
                        continue
                    for fn in entry["functions"]:
                        key = (rel, fn["start_line"], fn["start_column"])
                        names, ran = functions.get(key, (set(), False))
                        names.add(fn["name"])
                        functions[key] = (names, ran or fn["execution_count"] > 0)
    return functions


def demangle(names):
    """Each mangled name to its demangled form, in one call of c++filt."""
    names = sorted(names)
    out = subprocess.run(["c++filt"], input="\n".join(names) + "\n", check=True,
                         stdout=subprocess.PIPE, text=True).stdout.splitlines()
    return dict(zip(names, out))


SPELLED_OUT = {
    "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >": "std::string",
    "std::basic_string_view<char, std::char_traits<char> >": "std::string_view",
}


def closing(text, start):
    """The index of the bracket that closes the one at start."""
    pair = {"(": ")", "<": ">", "{": "}", "[": "]"}[text[start]]
    depth = 0
    for i in range(start, len(text)):
        if text[i] == text[start]:
            depth += 1
        elif text[i] == pair:
            depth -= 1
            if depth == 0:
                return i
    return len(text) - 1


def shorten(name):
    """A demangled name as one reads it: the standard strings by their short names, without
    default allocators and ABI tags, a lambda
    as `{lambda#N}`, without its parameters (its line is shown beside it) nor its call
    operator."""
    for long, short in SPELLED_OUT.items():
        name = name.replace(long, short)
    name = name.replace("[abi:cxx11]", "")
    while (start := name.find(", std::allocator<")) >= 0:
        end = closing(name, start + len(", std::allocator"))
        name = name[:start] + name[end + 1:].replace(" >", ">", 1)
    out = []
    i = 0
    while i < len(name):
        if name.startswith("{lambda(", i):
            end = closing(name, i + len("{lambda"))
            tail = name.find("}", end)
            out.append("{lambda" + name[end + 1:tail + 1])
            i = tail + 1
            if name.startswith("::operator()(", i):
                after = closing(name, i + len("::operator()")) + 1
                if name.startswith(" const", after):
                    after += len(" const")
                if after == len(name) or name.startswith("::", after):
                    i = after
        else:
            out.append(name[i])
            i += 1
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the coverage build folder")
    parser.add_argument("--counts", required=True,
                        help="the folder holding real/ and tests/, the GCOV_PREFIX of the real "
                        "runs and of the test suite (tests/ missing: the tests were not run)")
    parser.add_argument("--root", required=True, help="the source root")
    parser.add_argument("--folders", nargs="+", default=["game", "framework"])
    parser.add_argument("--table", help="write every function, one a line, to this file")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = parser.parse_args()

    root = os.path.realpath(args.root)
    counts = os.path.abspath(args.counts)
    notes = find_notes(args.build, counts)
    if not notes:
        sys.exit("reach: no .gcno file under " + args.build + ": is it a coverage build?")
    folders = set(args.folders)
    real = read_counts(notes, os.path.join(counts, "real"), root, folders, args.jobs)
    ran_tests = os.path.isdir(os.path.join(counts, "tests"))
    tests = read_counts(notes, os.path.join(counts, "tests"), root, folders,
                        args.jobs) if ran_tests else {}
    names = demangle(set().union(*(n for n, _ in real.values())))

    by_file = defaultdict(list)
    for key, (mangled, ran) in real.items():
        tested = tests.get(key, (None, False))[1]
        status = "real" if ran else ("tests" if tested else "none")
        shown = min(shorten(names[m]) for m in mangled)
        by_file[key[0]].append((key[1], key[2], shown, status))

    def tally():
        return {"real": 0, "tests": 0, "none": 0}

    totals = {f: tally() for f in args.folders}
    modules = defaultdict(tally)
    table = []
    for path in sorted(by_file):
        entries = sorted(by_file[path])
        parts = path.split(os.sep)
        module = "/".join(parts[:2]) if len(parts) > 2 else parts[0]
        for line, _, name, status in entries:
            totals[parts[0]][status] += 1
            modules[module][status] += 1
            table.append(f"{status}\t{path}:{line}\t{name}")
        missed = [e for e in entries if e[3] != "real"]
        if not missed:
            continue
        print(f"{path}: {len(missed)} of {len(entries)} not reached by a real run")
        for line, _, name, status in missed:
            mark = "test" if status == "tests" else "    "
            print(f"  {mark}  {line:5d}  {name}")

    if args.table:
        with open(args.table, "w", encoding="utf-8") as out:
            out.write("\n".join(table) + "\n")
    tested = "by tests only" if ran_tests else "by tests only (tests not run)"

    def summary(name, t):
        return (f"{name}/: {sum(t.values())} functions, {t['real']} reached by real runs, "
                f"{t['tests']} {tested}, {t['none']} by neither")

    print()
    for module in sorted(modules):
        print("  " + summary(module, modules[module]))
    for folder in args.folders[::-1]:
        print("reach: " + summary(folder, totals[folder]))

if __name__ == "__main__":
    main()
