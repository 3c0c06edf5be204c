"""The game-code check refuses a function list that is not ascending and
unique or gives an entry no bytes, and a header that declares a function
twice."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from function_lists import double_declarations, function_list_problems  # noqa: E402
from source_text import strip  # noqa: E402


def overlay_list(*entries, size="0x40"):
    rows = "\n".join(f"    {{{address}, ovl_a_func_{address[2:]}}}," for address in entries)
    return (f"constexpr game_code::SectionFunction functions[] = {{\n{rows}\n}};\n"
            f"game_code::Section ovl_a::section() {{ return {{0x93EC0, 0x80300000, {size}, functions}}; }}\n")


def problems(texts):
    return list(function_list_problems([(section, path, strip(text)) for section, path, text in texts]))


class FunctionLists(unittest.TestCase):
    def test_refuses_the_lists_that_give_an_entry_no_bytes(self):
        cases = [
            # The match overlay's list had a run of three twice: the first
            # copy's last entry got the wrapped size 0xFFFFEF8C.
            ("a run listed twice", ("0x80300000", "0x80300010", "0x80300020", "0x80300010", "0x80300020"),
             ["0x80300020 gets no bytes", "0x80300010 is listed twice", "not ascending", "0x80300020 is listed twice"]),
            ("two out of order", ("0x80300000", "0x80300020", "0x80300010"),
             ["0x80300020 gets no bytes", "not ascending"]),
            ("the last beyond the section's end", ("0x80300000", "0x80300040"), ["0x80300040 gets no bytes"]),
            ("one before the section", ("0x802FFFF0", "0x80300000"), ["lies before its section"]),
        ]
        for name, entries, expected in cases:
            with self.subTest(name):
                found = problems([("ovl_a", "ovl_a/src/function_list.cpp", overlay_list(*entries))])
                self.assertEqual(len(found), len(expected), found)
                for (_, _, message), part in zip(found, expected):
                    self.assertIn(part, message)

    def test_accepts_ascending_lists_with_bounds_from_constants(self):
        texts = [
            ("ovl_a", "ovl_a/src/function_list.cpp", overlay_list("0x80300000", "0x80300010", "0x8030003C")),
            # The resident segments' bounds are constants, one defined by
            # another section's name.
            ("boot", "boot/include/boot/names.hpp", "inline constexpr uint32_t main_code = 0x80248F00;\n"
                                                    "inline constexpr uint32_t main_size = 0x100;\n"),
            ("main", "main/include/main_segment/functions.hpp",
             "inline constexpr uint32_t section_ram = boot::main_code;\n"
             "inline constexpr uint32_t section_size = boot::main_size;\n"),
            ("main", "main/src/function_list.cpp",
             "constexpr game_code::SectionFunction functions[] = {{0x80248F00, func_80248F00}, "
             "{0x80248F58, func_80248F58}};\n"),
            ("stadiums", "stadiums/include/stadiums/functions.hpp", "inline constexpr uint32_t section_ram = 0x80377D20;\n"),
            ("stadiums", "stadiums/src/function_lists.cpp",
             "constexpr game_code::SectionFunction stadium1[] = {{stadiums::section_ram, ovl_stadium1_func_80377D20}};\n"
             "std::array<game_code::Section, 1> stadiums::sections() { return {{{0x12E860, section_ram, 0x320, "
             "stadium1}}}; }\n"),
        ]
        self.assertEqual(problems(texts), [])

    def test_a_bound_found_in_another_section_is_not_taken(self):
        texts = [
            ("boot", "boot/include/boot/functions.hpp", "inline constexpr uint32_t section_ram = 0x80000400;\n"
                                                        "inline constexpr uint32_t section_size = 0x10;\n"),
            ("main", "main/src/function_list.cpp",
             "constexpr game_code::SectionFunction functions[] = {{0x80248F00, func_80248F00}};\n"),
        ]
        self.assertEqual(problems(texts), [])

    def test_refuses_a_function_declared_twice_in_a_header(self):
        header = ("GAME_FUNCTION(ovl_a_func_803282A8);\nGAME_FUNCTION(ovl_a_func_80328DA8);\n"
                  "// The forward pass.\nGAME_FUNCTION(ovl_a_func_803282A8);\n")
        found = list(double_declarations([("ovl_a", "ovl_a/include/ovl_a/functions.hpp", strip(header))]))
        self.assertEqual([(line, "ovl_a_func_803282A8 is declared twice" in message) for _, line, message in found],
                         [(4, True)])
        # Another header may declare a neighbour again, as its owner does.
        self.assertEqual(list(double_declarations([("main", "a.hpp", strip("FLOW_FUNCTION(func_80264A20);")),
                                                   ("main", "b.hpp", strip("FLOW_FUNCTION(func_80264A20);"))])), [])


if __name__ == "__main__":
    unittest.main()
