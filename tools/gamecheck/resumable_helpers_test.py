"""The game-code check keeps the made-up addresses of resumable helpers in
their section's range, and off the function lists."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_fixture import run_check  # noqa: E402


def resumable(symbol, address):
    return (f"extern \"C\" void {symbol}(uint8_t* rdram, dideve_context* ctx) {{\n"
            f"    QUARN_RESUMABLE({symbol}, {address}) {{ QUARN_CALL(sleep, process_sleep); }}\n}}\n")


class ResumableHelpers(unittest.TestCase):
    def test_accepts_console_functions_and_helpers_in_their_sections_range(self):
        files = {"ovl_b/src/helpers.cpp": "#include \"ovl_b_code.hpp\"\n" + resumable("ovl_b_func_802F0000", "0x802F0000")
                 + resumable("records_title", "0xC10B6000"),
                 "main/src/helpers.cpp": "#include \"main_code.hpp\"\n" + resumable("process_kill", "0xC1000000")}
        _, found = run_check(files)
        self.assertEqual(found, [])

    def test_refuses_another_sections_range_an_address_of_its_own_and_a_listed_helper(self):
        listed = ("namespace {\nconstexpr game_code::SectionFunction functions[] = {{0xC10B6000, listed_title}};\n}\n"
                  "game_code::Section ovl_b_section() { return {0xDE350, 0x802EFE70, 0x40, functions}; }\n")
        files = {"ovl_b/src/helpers.cpp": "#include \"ovl_b_code.hpp\"\n" + resumable("hit_tackle", "0xC10A6850")
                 + resumable("records_title", "0xDEAD0000") + resumable("listed_title", "0xC10B6000") + listed}
        _, found = run_check(files)
        helpers = sorted(line for _, line, message in found
                         if "no console function" in message or "a function list holds it" in message)
        self.assertEqual(helpers, [3, 6, 9], found)
        self.assertIn("outside 0xC10B0000-0xC10BFFFF", found[0][2] + found[1][2])
        self.assertTrue(any("a function list holds it" in message for _, _, message in found), found)


if __name__ == "__main__":
    unittest.main()
