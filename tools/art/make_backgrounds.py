#!/usr/bin/env python3
"""Writes the main-window background bundles, assets/streaming/backgrounds/<n>, one per
project in the order of assets/data/projects.json, from the scene descriptions in scenes/.

    python3 tools/art/make_backgrounds.py [--check]

--check only compares: it fails when a committed bundle differs from what the scenes make.
"""
import importlib
import json
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.path.insert(0, str(HERE))


def bundles():
    order = json.loads((REPO / "assets/data/projects.json").read_text())["projects"]
    for number, file_name in enumerate(order, start=1):
        project = json.loads((REPO / "assets/data/projects" / file_name).read_text())
        scene = importlib.import_module("scenes." + pathlib.Path(file_name).stem)
        yield number, json.dumps(scene.build(project), ensure_ascii=False, indent=1) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    out_dir = REPO / "assets/streaming/backgrounds"
    stale = []
    for number, text in bundles():
        target = out_dir / str(number)
        if check:
            if not target.exists() or target.read_text() != text:
                stale.append(str(target))
        else:
            target.write_text(text)
            print(f"wrote {target.relative_to(REPO)} ({len(text.encode())} bytes)")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
