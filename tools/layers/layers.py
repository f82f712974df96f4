#!/usr/bin/env python3
"""Checks every include of the source tree against the layer table (layers.txt) and keeps
the README's layout table in step with it.

    layers.py [--root DIR]                 check; exit 1 with one line per fault
    layers.py [--root DIR] --write-readme  rewrite the README's table from layers.txt
"""
import argparse
import os
import re
import sys

SOURCE_ROOTS = ["src", "app", "server", "tools", "tests"]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
# Where quoted includes are looked up, after the including file's own folder.
INCLUDE_BASES = ["src", "app", "."]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"](SDL2?/|SDL[_.])')
# What ties the game to the desktop: SDL itself, the desktop forms of the seams (a header named
# Desktop*, Sdl*, Mpv* or Curl*, or any header of the SDL back end's own folder) and the
# embedded backend. Another platform replaces them below the game, so they are named only
# there, by the program that picks them, by tools and by tests.
SDL_BACK_END = ("src/engine/sdl", "src/engine/media")
DESKTOP_ONLY = ("src/engine/sdl", "server")
DESKTOP_CHOOSERS = ("app/main", "tools", "tests")
TEST_FILE = re.compile(r"(_test|_bench|_benchmark|Fixture)[^/]*$")
README_BEGIN = "<!-- layers: made by tools/layers/layers.py from layers.txt -->"
README_END = "<!-- layers: end -->"


def read_table(root):
    layers = {}
    rows = []
    with open(os.path.join(root, "layers.txt"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) != 3 or not parts[0].isdigit():
                sys.exit(f"layers.txt:{number}: expected 'layer | folder | what it holds'")
            layer, folder, what = int(parts[0]), parts[1], parts[2]
            if folder in layers:
                sys.exit(f"layers.txt:{number}: {folder} is listed twice")
            layers[folder] = layer
            rows.append((layer, folder, what))
    return layers, rows


def source_files(root):
    for top in SOURCE_ROOTS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d not in ("node_modules", "corpus")]
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including, spelled, by_name):
    for base in [os.path.dirname(including)] + INCLUDE_BASES:
        candidate = os.path.normpath(os.path.join(base, spelled))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    # A target's own include folder (a tool's header included by its tests).
    matches = by_name.get(os.path.basename(spelled), [])
    return matches[0] if len(matches) == 1 else None


def check(root):
    layers, _ = read_table(root)
    files = list(source_files(root))
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), []).append(f)
    faults = []
    for folder in sorted({os.path.dirname(f) for f in files} - set(layers)):
        faults.append(f"{folder}: holds sources but is not in layers.txt")
    for folder in sorted(set(layers) - {os.path.dirname(f) for f in files}):
        faults.append(f"{folder}: listed in layers.txt but holds no sources")
    for f in files:
        here = os.path.dirname(f)
        if here not in layers:
            continue
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                if SYSTEM_INCLUDE.match(line) and not may_name_desktop(f, SDL_BACK_END):
                    faults.append(f"{f}:{number}: includes SDL outside the SDL back end")
                    continue
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, f, m.group(1), by_name)
                if target is None:
                    faults.append(f"{f}:{number}: include \"{m.group(1)}\" is not in the tree")
                    continue
                there = os.path.dirname(target)
                if there == here:
                    continue
                if is_desktop_form(target) and not may_name_desktop(f, SDL_BACK_END + ("server",)):
                    faults.append(f"{f}:{number}: includes the desktop form {target}; only "
                                  "app/main, tools and tests choose one")
                    continue
                if there not in layers:
                    faults.append(f"{f}:{number}: includes {target}, whose folder has no layer")
                elif layers[there] == layers[here]:
                    faults.append(f"{f}:{number}: includes {target} sideways (both layer {layers[here]})")
                elif layers[there] > layers[here]:
                    faults.append(f"{f}:{number}: includes {target} from above "
                                  f"(layer {layers[there]} over {layers[here]})")
    readme = os.path.join(root, "README.md")
    current = read_readme_block(readme)
    if current is None:
        faults.append("README.md: no layout table between the layers markers")
    elif current != readme_table(root):
        faults.append("README.md: the layout table differs from layers.txt "
                      "(run tools/layers/layers.py --write-readme)")
    return faults


def within(path, folders):
    return any(path == d or path.startswith(d + "/") for d in folders)


def is_desktop_form(path):
    name = os.path.basename(path)
    return (within(os.path.dirname(path), DESKTOP_ONLY)
            or bool(re.match(r"(Desktop|Sdl|Mpv|Curl)[A-Z]", name)))


def may_name_desktop(path, back_end):
    return (within(os.path.dirname(path), back_end + DESKTOP_CHOOSERS)
            or bool(TEST_FILE.search(path)))


def readme_table(root):
    _, rows = read_table(root)
    out = ["| layer | folder | what it holds |", "|---|---|---|"]
    for layer, folder, what in rows:
        out.append(f"| {layer} | `{folder}/` | {what} |")
    return "\n".join(out)


def read_readme_block(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if README_BEGIN not in text or README_END not in text:
        return None
    return text.split(README_BEGIN, 1)[1].split(README_END, 1)[0].strip()


def write_readme(root):
    path = os.path.join(root, "README.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if README_BEGIN not in text or README_END not in text:
        sys.exit("README.md: add the two layers markers where the table belongs")
    head, rest = text.split(README_BEGIN, 1)
    _, tail = rest.split(README_END, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + README_BEGIN + "\n" + readme_table(root) + "\n" + README_END + tail)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--write-readme", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.write_readme:
        write_readme(root)
        return 0
    faults = check(root)
    for fault in faults:
        print(fault)
    print(f"layers: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
