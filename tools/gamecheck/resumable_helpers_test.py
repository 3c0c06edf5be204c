"""The game-code check keeps the made-up addresses of resumable helpers in
their section's range, and off the function lists."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from resumable_helpers import helper_address_problems  # noqa: E402
from source_text import strip  # noqa: E402


def problems(section, body, function_list=""):
    texts = [(section, f"{section}/src/helper.cpp", strip(body))]
    if function_list:
        texts.append((section, f"{section}/src/function_list.cpp", strip(function_list)))
    return [message for _, _, message in helper_address_problems(texts)]


def resumable(symbol, address):
    return f"extern \"C\" void {symbol}(uint8_t* rdram, dideve_context* ctx) {{ QUARN_RESUMABLE({symbol}, {address}) {{ }} }}"


class ResumableHelpers(unittest.TestCase):
    def test_accepts_console_functions_and_helpers_in_their_sections_range(self):
        for section, symbol, address in [("ovl_a", "ovl_a_func_80312BC4", "0x80312BC4"),
                                         ("ovl_a", "hit_tackle", "0xC10A6850"), ("main", "process_kill", "0xC1000000"),
                                         ("boot", "fs_helper", "0xC1000200"), ("ovl_c", "statistics_page", "0xC10C0010")]:
            with self.subTest(symbol):
                self.assertEqual(problems(section, resumable(symbol, address)), [])

    def test_refuses_another_sections_range_an_address_of_its_own_and_a_listed_helper(self):
        cases = [
            ("ovl_a", resumable("hit_tackle", "0xC10B6850"), "", "outside 0xC10A0000-0xC10AFFFF"),
            ("ovl_b", resumable("records_title", "0xDEAD0000"), "", "outside 0xC10B0000-0xC10BFFFF"),
            ("ovl_b", resumable("records_title", "0xC10B6000"),
             "constexpr game_code::SectionFunction functions[] = {{0xC10B6000, records_title}};", "a function list"),
        ]
        for section, body, function_list, expected in cases:
            with self.subTest(expected):
                found = problems(section, body, function_list)
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])


if __name__ == "__main__":
    unittest.main()
