"""The game-code check holds every function list, the main segment's
included, to its section's bounds, keeps it ascending and unique with bytes
for each entry, lists each function at its own address, and refuses a
header that declares a function twice. The compiler evaluates each entry's
address, so that no spelling of one is skipped."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_fixture import RESIDENT, run_check  # noqa: E402

OVERLAY_LIST = ("#include \"ovl_b_code.hpp\"\nnamespace {\n"
                "constexpr game_code::SectionFunction functions[] = {\n@ENTRIES@};\n}\n"
                "game_code::Section ovl_b_section() { return {0xDE350, 0x802EFE70, 0x40, functions}; }\n")
DECLARATIONS = "".join(f"GAME_FUNCTION(ovl_b_func_{0x802EFE60 + 16 * i:08X});\n" for i in range(6))


def overlay(*entries):
    rows = "".join(f"    {{{address}, {name}}},\n" for address, name in entries)
    return {"ovl_b/include/ovl_b/functions.hpp": "#pragma once\n#include <game_code.hpp>\nextern \"C\" {\n" +
            DECLARATIONS + "}\n", "ovl_b/src/function_list.cpp": OVERLAY_LIST.replace("@ENTRIES@", rows)}


def name(address):
    return f"ovl_b_func_{address:08X}"


class FunctionLists(unittest.TestCase):
    def problems(self, files, replace_resident=None):
        _, found = run_check(files, replace_resident=replace_resident)
        return [(line, message) for path, line, message in found if path.endswith("function_list.cpp")]

    def test_refuses_the_lists_that_give_an_entry_no_bytes_or_another_address(self):
        cases = [
            # The match overlay's list had a run of three twice: the first
            # copy's last entry got the wrapped size 0xFFFFEF8C.
            ("a run listed twice", [0x802EFE70, 0x802EFE80, 0x802EFE90, 0x802EFE80, 0x802EFE90],
             {6: ["gets no bytes"], 7: ["listed twice", "not ascending"], 8: ["listed twice"]}),
            ("one beyond the section's end", [0x802EFE70, 0x802EFEB0],
             {5: ["gets no bytes", "lies past its section's end"]}),
            ("one before the section", [0x802EFE60, 0x802EFE70], {4: ["lies before its section"]}),
        ]
        for title, addresses, expected in cases:
            with self.subTest(title):
                found = self.problems(overlay(*[(f"0x{a:08X}", name(a)) for a in addresses]))
                for line, parts in expected.items():
                    messages = [message for at, message in found if at == line]
                    for part in parts:
                        self.assertTrue(any(part in message for message in messages), (line, part, found))
                self.assertEqual(len(found), sum(len(parts) for parts in expected.values()), found)

    def test_evaluates_every_spelling_of_an_entry_and_checks_its_name(self):
        found = self.problems(overlay(("0x802EFE80", name(0x802EFE80)), ("0x802EFE70 + 0", name(0x802EFE70)),
                                      ("0x802EFE90", name(0x802EFEA0))))
        self.assertIn((5, "the function list is not ascending: 0x802EFE70 after 0x802EFE80"), found)
        self.assertIn((6, "ovl_b_func_802EFEA0 is listed at 0x802EFE90: its name gives 0x802EFEA0"), found)

    def test_holds_the_main_segments_list_to_its_section(self):
        main_list = RESIDENT["main/src/function_list.cpp"].replace(
            "    {0x80273CCC, process_sleep},\n", "    {0x80273CCC, process_sleep},\n    {0x802EFE70, func_80250000},\n")
        found = self.problems({}, {"main/src/function_list.cpp": main_list})
        self.assertTrue(any(line == 7 and "lies past its section's end at 0x80288F00" in message
                            for line, message in found), found)
        self.assertTrue(any(line == 7 and "its name gives 0x80250000" in message for line, message in found), found)

    def test_refuses_a_list_no_section_registers(self):
        text = OVERLAY_LIST.replace("@ENTRIES@", "    {0x802EFE70, ovl_b_func_802EFE70},\n").replace(
            "game_code::Section ovl_b_section() { return {0xDE350, 0x802EFE70, 0x40, functions}; }\n",
            "std::span<const game_code::SectionFunction> listed() { return functions; }\n")
        found = self.problems({"ovl_b/include/ovl_b/functions.hpp": overlay()["ovl_b/include/ovl_b/functions.hpp"],
                               "ovl_b/src/function_list.cpp": text})
        self.assertEqual([(line, "registered by no game_code::Section" in message) for line, message in found],
                         [(3, True)])

    def test_accepts_ascending_lists_in_their_bounds(self):
        self.assertEqual(self.problems(overlay(("0x802EFE70", name(0x802EFE70)), ("0x802EFE80", name(0x802EFE80)),
                                               ("0x802EFEA0", name(0x802EFEA0)))), [])

    def test_refuses_a_function_declared_twice_in_a_header(self):
        header = ("#pragma once\n#include <game_code.hpp>\nextern \"C\" {\nGAME_FUNCTION(ovl_a_func_803282A8);\n"
                  "GAME_FUNCTION(ovl_a_func_80328DA8);\n// The forward pass.\nGAME_FUNCTION(ovl_a_func_803282A8);\n}\n")
        _, found = run_check({"ovl_a/include/ovl_a/functions.hpp": header,
                              "ovl_a/src/user.cpp": "#include <ovl_a/functions.hpp>\n"})
        self.assertEqual([(path, line, "ovl_a_func_803282A8 is declared twice" in message) for path, line, message
                          in found], [("game/ovl_a/include/ovl_a/functions.hpp", 7, True)])


if __name__ == "__main__":
    unittest.main()
