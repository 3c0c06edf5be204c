"""The cartridge code's console names come from the game's names headers:
a name its section declares once gives its address, any other name stops
the build."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_names import NameProblem, symbols_text  # noqa: E402


class ConsoleNames(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.game = os.path.join(self.folder.name, "game")
        self.header("boot", "boot/names.hpp", "inline constexpr uint32_t pad_records = 0x800311E0; // 6 bytes a port\n"
                    "// inline constexpr uint32_t old_pads = 0x80031000;\n")
        self.header("boot", "boot/audio_names.hpp", "inline constexpr uint32_t twice = 0x80007000;\n")
        self.header("main", "main_segment/flow_names.hpp", "inline constexpr uint32_t twice = 0x80283BE8;\n"
                    "inline constexpr uint32_t codes_clear_routine = 0x8024AEA4;\n")
        self.header("main", "main_segment/names.hpp", "inline constexpr uint32_t twice = 0x80283C68;\n")

    def tearDown(self):
        self.folder.cleanup()

    def header(self, section, name, text):
        path = os.path.join(self.game, section, "include", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def symbols(self, names, linker=False):
        path = os.path.join(self.folder.name, "names.list")
        with open(path, "w", encoding="utf-8") as f:
            f.write("# the names\n" + names)
        return symbols_text(self.game, path, linker).splitlines()[1:]

    def test_each_name_takes_its_sections_address(self):
        self.assertEqual(self.symbols("boot pad_records\nmain codes_clear_routine\nboot twice\n"),
                         ["        .equ pad_records, 0x800311E0", "        .equ codes_clear_routine, 0x8024AEA4",
                          "        .equ twice, 0x80007000"])
        self.assertEqual(self.symbols("main codes_clear_routine\n", linker=True), ["codes_clear_routine = 0x8024AEA4;"])

    def test_a_name_missing_or_declared_twice_in_its_section_is_refused(self):
        for names, said in [("boot old_pads\n", "old_pads is not a console address"),
                            ("main pad_records\n", "pad_records is not a console address"),
                            ("main twice\n", "twice is declared more than once in the main section"),
                            ("ovl_a twice\n", "no section ovl_a"), ("boot\n", "expected `section name`")]:
            with self.subTest(names=names):
                with self.assertRaises(NameProblem) as raised:
                    self.symbols(names)
                self.assertIn(said, str(raised.exception))
                self.assertIn("names.list:2", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
