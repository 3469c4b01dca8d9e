#!/usr/bin/env python3
"""Fails when a folder of src/ includes a folder above it in the layers, or when Qt or SDL
headers are included outside the folders that wrap them.

Usage: check_layers.py [--root DIR]   (DIR holds src/; default: the current folder)
"""
import argparse
import os
import re
import sys

# Includes that may break the layers for now: (including file, included header as printed, why).
ALLOWED = [
]

# Bottom first; folders on one level may include each other.
LAYERS = [
    ["platform"],
    ["state"],
    ["floor", "encounters", "view", "ranking"],
    ["script"],
    ["shell"],
    ["app"],
]
LEVEL = {folder: level for level, folders in enumerate(LAYERS) for folder in folders}
GAME_FOLDERS = {"state", "floor", "encounters", "view", "ranking", "script", "shell"}
# The only folders that may see Qt or SDL.
TOOLKIT_FOLDERS = ("platform/qt", "platform/audio", "app")

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
TOOLKIT = re.compile(r"^(Q|SDL)")


def includes(root):
    """Yields (file under src/, line number, quoted header or None, angled header or None)."""
    src = os.path.join(root, "src")
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, src).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            yield rel, number, m.group(1), m.group(2)


def folder_of(path):
    return path.split("/")[0] if "/" in path else None


def offence(rel, quoted, angled):
    """The header as printed and what is wrong with including it, or None."""
    if angled is not None:
        if TOOLKIT.match(angled) and not rel.startswith(tuple(f + "/" for f in TOOLKIT_FOLDERS)):
            return "<%s>" % angled, "only %s may include Qt or SDL headers" % ", ".join(TOOLKIT_FOLDERS)
        return None
    folder, target = folder_of(rel), folder_of(quoted)
    if target is None:
        return None  # beside the including file
    for f in (folder, target):
        if f not in LEVEL:
            return quoted, "%s is not in the layers" % (f or "src")
    if LEVEL[target] > LEVEL[folder]:
        return quoted, "%s may not include %s" % (folder, target)
    return None


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=".", help="folder holding src/")
    root = parser.parse_args(argv).root
    if not os.path.isdir(os.path.join(root, "src")):
        print("no src/ under %s" % root)
        return 2

    allowed = {(f, h) for f, h, _ in ALLOWED}
    failed = False
    edges = set()
    for rel, number, quoted, angled in includes(root):
        found = offence(rel, quoted, angled)
        if found and ("src/" + rel, found[0]) not in allowed:
            print("src/%s:%d includes %s: %s" % (rel, number, *found))
            failed = True
        if quoted:
            edges.add((folder_of(rel), folder_of(quoted)))

    pairs = sorted((a, b) for a, b in edges
                   if a in GAME_FOLDERS and b in GAME_FOLDERS and a < b and (b, a) in edges)
    print("game folders that include each other both ways: %d%s"
          % (len(pairs), "".join(" %s<->%s" % p for p in pairs)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
