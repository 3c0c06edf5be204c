"""The game-code check keeps each section's includes to its own headers and
those of the sections below it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from section_includes import section_order, upward_includes  # noqa: E402


def problems(section, text):
    return [message for _, _, message in upward_includes(section, f"{section}/src/file.cpp", text)]


class SectionIncludes(unittest.TestCase):
    def test_accepts_own_and_lower_sections_headers(self):
        for section, text in [
            ("boot", "#include <boot/names.hpp>\n#include <game_code.hpp>\n#include <resumable/resumable.hpp>\n"),
            ("main", "#include <boot/names.hpp>\n#include <main_segment/names.hpp>\n"),
            ("main", "#include <ovl_a/functions.hpp>\n#include <ovl_c/functions.hpp>\n"),
            ("ovl_b", "#include <ovl_b/names.hpp>\n#include <main_segment/names.hpp>\n#include <boot/functions.hpp>\n"),
            ("stadiums", "# include <main_segment/image_loads.hpp>\n"),
            ("ovl_b", "// #include <ovl_a/names.hpp> once took the match's words\n"),
        ]:
            with self.subTest(section=section, text=text):
                self.assertEqual(problems(section, text), [])

    def test_refuses_a_higher_or_a_peer_sections_header(self):
        for section, text, header in [
            ("boot", "#include <main_segment/names.hpp>\n", "<main_segment/names.hpp>"),
            ("boot", "#include <ovl_b/functions.hpp>\n", "<ovl_b/functions.hpp>"),
            ("code", "#include <boot/names.hpp>\n", "<boot/names.hpp>"),
            ("main", "#include <ovl_a/names.hpp>\n", "<ovl_a/names.hpp>"),
            ("ovl_b", "#include <ovl_a/play_menu_names.hpp>\n", "<ovl_a/play_menu_names.hpp>"),
            ("ovl_b", "#include <ovl_a/functions.hpp>\n", "<ovl_a/functions.hpp>"),
            ("ovl_a", "  #include <stadiums/functions.hpp>\n", "<stadiums/functions.hpp>"),
        ]:
            with self.subTest(section=section, header=header):
                found = problems(section, "#include <cstdint>\n" + text)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(header), found[0])

    def test_names_the_line_of_the_include(self):
        found = list(upward_includes("ovl_b", "f.cpp", "#include <ovl_b/names.hpp>\n\n#include <ovl_a/names.hpp>\n"))
        self.assertEqual([(path, line) for path, line, _ in found], [("f.cpp", 3)])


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
