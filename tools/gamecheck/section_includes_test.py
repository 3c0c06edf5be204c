"""The game-code check keeps each section to its own headers and those of
the sections below it, through any chain of includes, as the preprocessor
resolved them."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_fixture import run_check  # noqa: E402
from section_includes import section_order  # noqa: E402

NEIGHBOURS = {
    # A main header that carries the overlays' declarations, and one that
    # an overlay includes, which reaches it.
    "main/include/main_segment/neighbours.hpp": "#pragma once\n#include <ovl_a/functions.hpp>\n",
    "main/include/main_segment/flow_functions.hpp": "#pragma once\n#include <main_segment/neighbours.hpp>\n",
}

REFUSED = [
    ("a quoted relative path", "ovl_b", "#include \"../../ovl_a/include/ovl_a/names.hpp\"\n", 1),
    ("a comment before the bracket", "ovl_b", "#include /* the match's words */ <ovl_a/names.hpp>\n", 1),
    ("through another header, two deep", "ovl_b", "#include <cstdint>\n#include <main_segment/flow_functions.hpp>\n", 2),
    ("a higher section's header", "boot", "#include \"../../main/include/main_segment/names.hpp\"\n", 1),
    ("an overlay's words in the main segment", "main", "#include <ovl_a/names.hpp>\n", 1),
    ("a peer overlay's declarations", "ovl_b", "#include <ovl_a/functions.hpp>\n", 1),
]

ACCEPTED = [
    ("own and lower sections' headers", "ovl_b", "#include <ovl_b/functions.hpp>\n#include <main_segment/names.hpp>\n"
                                                 "#include <boot/names.hpp>\n#include <game_code.hpp>\n"),
    ("the overlays' declarations in the main segment, directly and through a main header", "main",
     "#include <ovl_a/functions.hpp>\n#include <main_segment/flow_functions.hpp>\n"),
    ("a commented-out include", "ovl_b", "// #include <ovl_a/names.hpp> once took the match's words\n"),
]


class SectionIncludes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        files = dict(NEIGHBOURS)
        for kind, cases in (("refused", REFUSED), ("accepted", ACCEPTED)):
            for i, (_, section, text, *_) in enumerate(cases):
                files[f"{section}/src/{kind}_{i}.cpp"] = text
        cls.code, cls.found = run_check(files)

    def problems(self, kind, i, section):
        return [(line, message) for path, line, message in self.found if path == f"game/{section}/src/{kind}_{i}.cpp"]

    def test_refuses_a_higher_or_a_peer_sections_header_at_the_include(self):
        for i, (title, section, _, line) in enumerate(REFUSED):
            with self.subTest(title):
                found = self.problems("refused", i, section)
                self.assertEqual([at for at, _ in found], [line], self.found)
                self.assertIn("does not lie below " + section, found[0][1])

    def test_names_the_chain_of_headers(self):
        found = self.problems("refused", 2, "ovl_b")
        self.assertIn("ovl_a/include/ovl_a/functions.hpp is a header of ovl_a", found[0][1])
        self.assertIn("through main/include/main_segment/flow_functions.hpp -> "
                      "main/include/main_segment/neighbours.hpp", found[0][1])

    def test_accepts_own_and_lower_sections_headers(self):
        for i, (title, section, _) in enumerate(ACCEPTED):
            with self.subTest(title):
                self.assertEqual(self.problems("accepted", i, section), [])


class SectionOrder(unittest.TestCase):
    TABLE = """
set(VELMOR_KNOWN_LINKS
  game_main:game_boot
  game_ovl_a:game_main game_ovl_a:game_boot)
set(VELMOR_KNOWN_INCLUDES
  game_main:game/ovl_a game_names:game/main)
"""

    def test_reads_the_order_from_the_layer_table(self):
        below, declarations = section_order(self.TABLE)
        self.assertEqual(below, {"code": set(), "boot": {"code"}, "main": {"code", "boot"},
                                 "ovl_a": {"code", "boot", "main"}})
        self.assertEqual(declarations, {"code": set(), "boot": set(), "main": {"ovl_a"}, "ovl_a": set()})

    def test_a_table_without_the_lists_is_refused(self):
        with self.assertRaisesRegex(ValueError, "VELMOR_KNOWN_LINKS"):
            section_order("set(VELMOR_KNOWN_INCLUDES game_main:game/ovl_a)")


if __name__ == "__main__":
    unittest.main()
