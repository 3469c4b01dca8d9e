#!/usr/bin/env python3
"""The layer check on a small tree: which includes it reports and its exit code."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layers"))
import check_layers  # noqa: E402

# (file under src/, its include, the report or None when allowed)
CASES = [
    ("floor/a.cpp", '#include "state/game.h"', None),
    ("floor/b.cpp", '#include "view/view.h"', None),
    ("view/c.h", '#include "floor/floor.h"', None),
    ("shell/d.cpp", '#include "d.h"', None),
    ("platform/qt/e.cpp", "#include <QImage>", None),
    ("app/f.cpp", "#include <SDL.h>", None),
    ("state/g.cpp", '#include "shell/shell.h"', "includes shell/shell.h: state may not include shell"),
    ("platform/headless/h.cpp", '#include "state/game.h"', "includes state/game.h: platform may not include state"),
    ("view/i.cpp", "  #  include <QPainter>", "includes <QPainter>: only platform/qt, platform/audio, app may include Qt or SDL headers"),
    ("platform/j.cpp", "#include <SDL_mixer.h>", "includes <SDL_mixer.h>: only platform/qt, platform/audio, app may include Qt or SDL headers"),
    ("tools/k.cpp", '#include "app/window.h"', "includes app/window.h: tools is not in the layers"),
]


class CheckLayersTest(unittest.TestCase):
    def run_on(self, cases, allowed=()):
        with tempfile.TemporaryDirectory() as root:
            for path, line, _ in cases:
                full = os.path.join(root, "src", path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as f:
                    f.write("// first line\n%s\n" % line)
            out = io.StringIO()
            saved, check_layers.ALLOWED = check_layers.ALLOWED, list(allowed)
            try:
                with contextlib.redirect_stdout(out):
                    code = check_layers.main(["--root", root])
            finally:
                check_layers.ALLOWED = saved
        return code, out.getvalue().splitlines()

    def test_reports_each_forbidden_include(self):
        code, lines = self.run_on(CASES)
        self.assertEqual(code, 1)
        expected = ["src/%s:2 %s" % (path, report) for path, _, report in CASES if report]
        self.assertEqual(sorted(lines[:-1]), sorted(expected))
        # floor and view include each other; shell and state only one way.
        self.assertEqual(lines[-1], "game folders that include each other both ways: 1 floor<->view")

    def test_passes_allowed_includes(self):
        code, lines = self.run_on([c for c in CASES if c[2] is None])
        self.assertEqual((code, len(lines)), (0, 1))

    def test_exceptions_silence_only_their_include(self):
        cases = [c for c in CASES if c[0] in ("state/g.cpp", "platform/headless/h.cpp", "view/i.cpp")]
        allowed = [("src/state/g.cpp", "shell/shell.h", "moving"), ("src/view/i.cpp", "<QPainter>", "moving")]
        code, lines = self.run_on(cases, allowed)
        self.assertEqual((code, lines[:-1]), (1, ["src/platform/headless/h.cpp:2 " + cases[1][2]]))
        code, lines = self.run_on(cases[0:1] + cases[2:3], allowed)
        self.assertEqual((code, len(lines)), (0, 1))

if __name__ == "__main__":
    unittest.main()
