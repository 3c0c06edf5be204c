"""The game-code check keeps each section to its own headers and those of
the sections below it, through any chain of includes, as the preprocessor
resolved them."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_fixture import run_check  # noqa: E402
from section_includes import section_order  # noqa: E402

NEIGHBOURS = {
    # A main header that carries the overlays' declarations, and one that
    # an overlay includes, which reaches it.
    "main/include/main_segment/neighbours.hpp": "#pragma once\n#include <ovl_a/functions.hpp>\n",
    "main/include/main_segment/flow_functions.hpp": "#pragma once\n#include <main_segment/neighbours.hpp>\n",
    "ovl_b/include/ovl_b/names.hpp": "#pragma once\n#include <cstdint>\n",
}
# Files of the tree outside the game, by their paths from its top: the
# runtime's (a layer the game stands on), two of whose headers lead to the
# front end's words, and the product's and the tests' (layers above it).
OUTSIDE = {
    "libdideve/include/dideve/clock.hpp": "#pragma once\n#include <cstdint>\n",
    "libdideve/include/dideve/relay.hpp": "#pragma once\n#include <ovl_b/names.hpp>\n",
    "libdideve/include/dideve/relay_of_relay.hpp": "#pragma once\n#include \"relay.hpp\"\n",
    "src/saves/include/saves/rescue.hpp": "#pragma once\n",
    "tests/support/include/support/ram.hpp": "#pragma once\n",
}

REFUSED = [
    ("a quoted relative path", "ovl_b", "#include \"../../ovl_a/include/ovl_a/names.hpp\"\n", 1),
    ("a comment before the bracket", "ovl_b", "#include /* the match's words */ <ovl_a/names.hpp>\n", 1),
    ("through another header, two deep", "ovl_b", "#include <cstdint>\n#include <main_segment/flow_functions.hpp>\n", 2),
    ("a higher section's header", "boot", "#include \"../../main/include/main_segment/names.hpp\"\n", 1),
    ("an overlay's words in the main segment", "main", "#include <ovl_a/names.hpp>\n", 1),
    ("a peer overlay's declarations", "ovl_b", "#include <ovl_a/functions.hpp>\n", 1),
    ("a peer overlay's words through a header outside the game", "ovl_a",
     "#include <cstdint>\n#include \"../../../libdideve/include/dideve/relay.hpp\"\n", 2),
    ("and through two", "ovl_a", "#include \"../../../libdideve/include/dideve/relay_of_relay.hpp\"\n", 1),
]
# Files of layers above the game's, each at its first line.
ABOVE = [
    ("a product header by a relative path", "main/src/flow/season_start.cpp",
     "#include \"../../../../src/saves/include/saves/rescue.hpp\"\n", "src/saves/include/saves/rescue.hpp"),
    ("a test header", "ovl_c/src/ram.cpp", "#include \"../../../tests/support/include/support/ram.hpp\"\n",
     "tests/support/include/support/ram.hpp"),
]

ACCEPTED = [
    ("own and lower sections' headers", "ovl_b", "#include <ovl_b/functions.hpp>\n#include <main_segment/names.hpp>\n"
                                                 "#include <boot/names.hpp>\n#include <game_code.hpp>\n"),
    ("the overlays' declarations in the main segment, directly and through a main header", "main",
     "#include <ovl_a/functions.hpp>\n#include <main_segment/flow_functions.hpp>\n"),
    ("a commented-out include", "ovl_b", "// #include <ovl_a/names.hpp> once took the match's words\n"),
    ("a header of a layer below the game's", "ovl_c", "#include \"../../../libdideve/include/dideve/clock.hpp\"\n"),
]


class SectionIncludes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        files = dict(NEIGHBOURS)
        for kind, cases in (("refused", REFUSED), ("accepted", ACCEPTED)):
            for i, (_, section, text, *_) in enumerate(cases):
                files[f"{section}/src/{kind}_{i}.cpp"] = text
        files.update({path: text for _, path, text, _ in ABOVE})
        cls.code, cls.found = run_check(files, product=OUTSIDE)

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

    def test_names_a_chain_through_headers_outside_the_game(self):
        found = self.problems("refused", 7, "ovl_a")
        self.assertIn("ovl_b/include/ovl_b/names.hpp is a header of ovl_b", found[0][1])
        self.assertIn("through libdideve/include/dideve/relay_of_relay.hpp -> libdideve/include/dideve/relay.hpp",
                      found[0][1])

    def test_refuses_a_file_of_a_layer_above_the_games_by_the_file_it_finds(self):
        for title, path, _, header in ABOVE:
            with self.subTest(title):
                found = [(line, message) for at, line, message in self.found if at == f"game/{path}"]
                self.assertEqual([line for line, _ in found], [1], self.found)
                self.assertIn(f"{header} is a file of the layer", found[0][1])

    def test_accepts_own_and_lower_sections_headers(self):
        for i, (title, section, _) in enumerate(ACCEPTED):
            with self.subTest(title):
                self.assertEqual(self.problems("accepted", i, section), [])


# A header of the match that wins the main segment's search for the boot
# segment's names, as a forwarding header: it declares nothing of its own.
SHADOW = {"ovl_a/include/boot/names.hpp": "#pragma once\n#include \"../../../boot/include/boot/names.hpp\"\n"}
USER = {"main/src/user.cpp": "#include <boot/names.hpp>\n"}


class CachedVerdict(unittest.TestCase):
    def test_a_header_that_newly_wins_an_include_changes_the_verdict_of_a_warm_cache(self):
        with tempfile.TemporaryDirectory() as cache:
            self.assertEqual(run_check(USER, cache=cache), (0, []))
            warm = run_check({**USER, **SHADOW}, cache=cache)
        cold = run_check({**USER, **SHADOW})
        self.assertEqual(warm, cold)
        self.assertIn(("game/main/src/user.cpp", 1), [(path, line) for path, line, _ in warm[1]])
        self.assertTrue(all("ovl_a/include/boot/names.hpp is a header of ovl_a" in message
                            for _, _, message in warm[1]), warm)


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
