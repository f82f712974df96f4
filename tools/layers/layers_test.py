#!/usr/bin/env python3
"""The layer check finds upward, sideways and unlisted includes in a small tree."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import layers  # noqa: E402

TABLE = """# layer | folder | what it holds
1 | src/core | core
2 | src/a | a
2 | src/b | b
3 | src/top | top
"""


def make_tree(root, files, table=TABLE):
    with open(os.path.join(root, "layers.txt"), "w") as f:
        f.write(table)
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)
    with open(os.path.join(root, "README.md"), "w") as f:
        f.write(f"x\n{layers.README_BEGIN}\n{layers.README_END}\n")
    layers.write_readme(root)


class LayerCheck(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, files)
            return [f for f in layers.check(root) if "holds no sources" not in f]

    def test_downward_includes_pass(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {"src/core/Log.h": "", "src/a/A.h": "", "src/b/B.h": "",
                             "src/top/T.h": ""})
            self.assertEqual(layers.check(root), [])
        self.assertEqual(self.faults({
            "src/core/Log.h": "",
            "src/a/A.h": '#include "core/Log.h"\n',
            "src/b/B.h": '#include "core/Log.h"\n',
            "src/top/T.cpp": '#include "a/A.h"\n#include "T.h"\n',
            "src/top/T.h": "",
        }), [])

    def test_faults_are_named(self):
        cases = [
            ({"src/core/Log.h": '#include "a/A.h"\n', "src/a/A.h": ""}, "from above"),
            ({"src/a/A.h": '#include "b/B.h"\n', "src/b/B.h": ""}, "sideways"),
            ({"src/core/Log.h": "", "src/new/N.h": ""}, "not in layers.txt"),
            ({"src/core/Log.h": '#include "core/Gone.h"\n'}, "not in the tree"),
        ]
        for files, words in cases:
            with self.subTest(words=words):
                found = self.faults(files)
                self.assertTrue(any(words in f for f in found), found)

    def test_desktop_forms_stay_with_those_who_choose_them(self):
        table = TABLE + "2 | src/engine/sdl | sdl\n2 | src/platform/store | store\n" \
                        "2 | server | server\n4 | src/game/shop | shop\n5 | app/main | main\n"
        base = {"src/engine/sdl/SdlApp.h": "#include <SDL2/SDL.h>\n",
                "src/platform/store/DesktopTestStore.h": '#include "platform/store/Store.h"\n',
                "src/platform/store/Store.h": "", "src/game/shop/Shop.h": "",
                "server/BackendServer.h": "",
                "app/main/Game.cpp": '#include "engine/sdl/SdlApp.h"\n'
                                     '#include "platform/store/DesktopTestStore.h"\n'}
        cases = [
            ('#include "platform/store/Store.h"\n', None),
            ('#include "platform/store/DesktopTestStore.h"\n', "desktop form"),
            ('#include "engine/sdl/SdlApp.h"\n', "desktop form"),
            ('#include "server/BackendServer.h"\n', "desktop form"),
            ("#include <SDL.h>\n", "SDL outside"),
            ("#include <SDL_timer.h>\n", "SDL outside"),
            ("#include <SDL2/SDL_events.h>\n", "SDL outside"),
        ]
        for text, words in cases:
            for name in ("src/game/shop/Shop.cpp", "src/game/shop/Shop_test.cpp"):
                with self.subTest(text=text, name=name):
                    with tempfile.TemporaryDirectory() as root:
                        make_tree(root, dict(base, **{name: text}), table)
                        found = [f for f in layers.check(root) if "holds no sources" not in f]
                    expected = words if name.endswith("Shop.cpp") else None
                    if expected is None:
                        self.assertEqual(found, [])
                    else:
                        self.assertTrue(any(expected in f and name in f for f in found), found)

    def test_readme_out_of_step(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {"src/core/Log.h": ""})
            with open(os.path.join(root, "layers.txt"), "a") as f:
                f.write("4 | src/more | more\n")
            os.makedirs(os.path.join(root, "src/more"))
            open(os.path.join(root, "src/more/M.h"), "w").close()
            self.assertTrue(any("README.md" in f for f in layers.check(root)))

    def test_the_repository_passes(self):
        result = subprocess.run([sys.executable, os.path.join(HERE, "layers.py")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
