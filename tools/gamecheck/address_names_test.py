"""Each console address has one name: the game-code check finds a second
name however it is spelled, in the game and in the product (tests
included), the product declares no console address of its own, and its own
code (not its tests, which plant records at free places) writes none but by
a name of the game's."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_fixture import run_check  # noqa: E402

OVERLAY = "#pragma once\n#include <ovl_a/names.hpp>\n#include <main_segment/names.hpp>\n#include <array>\nnamespace ovl_a {\n"
# Second names of the match overlay's play_clock (0x80330000) or of the main
# segment's match_record (0x802EA420), each on line 6 of its header.
SECOND_NAMES = [
    ("a brace initialiser", "inline constexpr uint32_t clock_word{0x80330000};\n"),
    ("indented", "    inline constexpr uint32_t clock_word = play_clock;\n"),
    ("an offset of zero", "inline constexpr uint32_t clock_word = play_clock + 0;\n"),
    ("an enumerator", "enum Words : uint32_t { clock_word = 0x80330000 };\n"),
    ("a macro", "#define CLOCK_WORD 0x80330000\n"),
    ("a cast", "inline constexpr uint32_t clock_word = static_cast<uint32_t>(0x80330000);\n"),
    ("a digit separator", "inline constexpr uint32_t clock_word = 0x8033'0000;\n"),
    ("a function's return value", "constexpr uint32_t clock_word() { return 0x80330000; }\n"),
    ("a resident segment's word again", "inline constexpr uint32_t match_words = main_segment::match_record;\n"),
    ("a local constant", "inline uint32_t clock() { const uint32_t clock_word = 0x80330000; return clock_word; }\n"),
    ("a local constexpr", "inline uint32_t clock() { constexpr uint32_t clock_word = 0x8033'0000; return clock_word; }\n"),
    ("a variable template", "template <typename Word> inline constexpr uint32_t clock_word = 0x80330000;\n"),
    ("a table at namespace scope", "inline constexpr uint32_t watched[] = {0x80330000, 0x80330004};\n"),
    ("a local table", "inline uint32_t clock() { const uint32_t words[] = {0x80330000}; return words[0]; }\n"),
    ("a std::array", "inline constexpr std::array<uint32_t, 2> watched = {0x80330004, 0x80330000};\n"),
]


class GameNames(unittest.TestCase):
    def test_refuses_every_spelling_of_a_second_name(self):
        files = {f"ovl_a/include/ovl_a/second_{i}.hpp": OVERLAY + text + "}\n"
                 for i, (_, text) in enumerate(SECOND_NAMES)}
        files.update({f"ovl_a/src/user_{i}.cpp": f"#include <ovl_a/second_{i}.hpp>\n" for i in range(len(SECOND_NAMES))})
        _, found = run_check(files)
        for i, (title, _) in enumerate(SECOND_NAMES):
            with self.subTest(title):
                lines = [(line, message) for path, line, message in found
                         if path == f"game/ovl_a/include/ovl_a/second_{i}.hpp"]
                self.assertEqual([line for line, _ in lines], [6], found)
                self.assertRegex(lines[0][1], "declared twice|second name")

    def test_an_overlay_may_reuse_another_overlays_address_and_a_local_copy_is_no_name(self):
        # Two tables may list one word, and a table of names lists them.
        files = {"ovl_b/include/ovl_b/names.hpp": "#pragma once\n#include <cstdint>\nnamespace ovl_b {\n"
                                                 "inline constexpr uint32_t menu_clock = 0x80330000;\n"
                                                 "inline constexpr uint32_t near_lists[] = {0x80340000, 0x80340010};\n"
                                                 "inline constexpr uint32_t far_lists[] = {0x80340000, menu_clock};\n}\n",
                 "ovl_b/src/user.cpp": "#include <ovl_b/names.hpp>\n#include <main_segment/names.hpp>\n"
                                       "uint32_t f() {\n    const uint32_t record = main_segment::match_record;\n"
                                       "    return record + ovl_b::menu_clock;\n}\n"
                                       "inline constexpr uint32_t match_words_end = main_segment::match_record + 0x170;\n"}
        _, found = run_check(files)
        self.assertEqual(found, [])


# Product code and how many problems it has in a test (src/ui/tests/) and in
# the product's own code (src/presentation/src/), which writes a console
# address only by a name of the game's. 0x802EA420 is the fixture's
# main_segment::match_record; 0x8028BF50, 0x80123450 and 0x80100000 are free
# places that no name gives.
PRODUCT = [
    ("an address of its own", "inline constexpr uint32_t game_phase_word = 0x802EA420;", 1, 1),
    ("one in a function of a test", "TEST(A, B) {\n    constexpr uint32_t phase = 0x802EA420u;\n}", 1, 1),
    ("an address plus an offset", "constexpr uint32_t score = 0x802EA43C + 4;", 1, 1),
    ("two in one declaration", "constexpr uint32_t ball_x = 0x80364B38, ball_z = 0x80364B40;", 2, 2),
    ("a table of addresses", "constexpr uint32_t words[] = {\n    0x802EA420,\n    0x802EA424};", 2, 2),
    ("a table of two dimensions", "constexpr uint32_t pairs[2][1] = {{0x802EA420}, {0x802EA424}};", 2, 2),
    ("a digit separator and a brace", "constexpr uint32_t phase{0x802E'A420};", 1, 1),
    ("an enumerator", "enum Words : uint32_t { phase = 0x802EA420 };", 1, 1),
    ("a macro", "#define PHASE_WORD 0x802EA420", 1, 1),
    ("a function's return value", "constexpr uint32_t phase() { return 0x802EA420; }", 1, 1),
    ("a second name", "inline constexpr uint32_t phase = main_segment::match_record;", 1, 1),
    ("a second name indented, with an offset of zero", "namespace q {\n    constexpr uint32_t phase = "
                                                       "main_segment::match_record + 0;\n}", 1, 1),
    ("a second name through using", "using main_segment::match_record;\n"
                                    "constexpr uint32_t phase = static_cast<uint32_t>(match_record);", 1, 1),
    ("the name taken by using", "using main_segment::match_record;", 0, 0),
    ("an address beside a name", "inline constexpr uint32_t score = main_segment::match_record + 0x1C;", 0, 0),
    ("a buffer at a place of RAM", "constexpr uint32_t buffer = dideve::memory::console_base + 0x100000;", 0, 1),
    ("a word of the game and a free place in a comment or a string",
     "// 0x802EA420, 0x8028BF50\n/* 0x8028BF50 */\nvoid f() { run(\"PEEK 0x802EA420 0x8028BF50\"); }", 0, 0),
    ("a word of the game handed to a call", "uint32_t f(uint8_t* rdram) { return peek(rdram, 0x802EA420); }", 1, 1),
    ("a word of the game formed from numbers in a call",
     "uint32_t f(uint8_t* rdram) { return peek(rdram, 0x40175210u * 2); }", 1, 1),
    ("a word of the game reached from the RAM's base in a call",
     "void f(Ram& ram) { ram.write_word(dideve::memory::console_base + 0x2EA420, 1); }", 1, 1),
    ("a word of the game reached from a local copy of the RAM's base",
     "uint32_t f(uint8_t* rdram) {\n    auto base = dideve::memory::console_base;\n    return peek(rdram, base + 0x2EA420);\n}", 1, 1),
    ("pointer arithmetic into the RAM",
     "uint32_t f(uint8_t* rdram) { return *(uint32_t*)(rdram + (0x802EA420 - 0x80000000)); }", 1, 2),
    ("a hook table of records", "struct Hook { uint32_t at; };\ninline Hook hooks[] = {{0x802EA420}};", 1, 1),
    ("a free place handed to a call", "void f(Ram& ram) { ram.write_word(0x80100000, 1); }", 0, 1),
    ("an offset from a word's name in a call", "void f(Ram& ram) { ram.write_word(main_segment::match_record + 4, 1); }",
     0, 0),
    ("the RAM's base as a number", "constexpr uint32_t edges[] = {0, 1u << 31};\n"
     "void f(Ram& ram) { ram.read_bytes(0x80000000, 4); }", 0, 2),
    ("an attribute before a declaration", "[[maybe_unused]] constexpr uint32_t chosen = 0x80123450;", 1, 1),
    ("an attribute before an offset from the RAM's base to a word of the game",
     "[[maybe_unused]] constexpr uint32_t chosen = dideve::memory::console_base + 0x2EA420;", 1, 1),
    ("a std::array of addresses", "constexpr std::array<uint32_t, 2> watched = {0x80123450, 0x80123454};", 2, 2),
    ("a table of the game's words by their names",
     "constexpr uint32_t sides[] = {main_segment::match_record, main_segment::match_record + 4};", 0, 0),
    ("a number outside console RAM", "constexpr uint32_t colour = 0xFFA3A300, hook = 0xC1000010;", 0, 0),
    ("a table of test cases", "const struct { const char* name; uint32_t address; } cases[] = {{\"a\", 0x80123450}};", 0, 1),
    ("a table of test cases holding a word of the game",
     "const struct { const char* name; uint32_t address; } cases[] = {{\"a\", 0x802EA420}};", 1, 1),
    ("an offset from the RAM's base to a word of the game",
     "constexpr uint32_t chosen = dideve::memory::console_base + 0x2EA420;", 1, 1),
    ("an address formed from numbers", "constexpr uint32_t chosen = 0x40145FA6 * 2;", 1, 1),
    ("an offset from the RAM's base through a function taking parameters",
     "constexpr uint32_t ram_word(uint32_t offset) { return dideve::memory::console_base + offset; }\n"
     "constexpr uint32_t chosen = ram_word(0x2EA420);", 1, 1),
    ("a function taking parameters that returns an address", "constexpr uint32_t phase(int) { return 0x802EA420; }", 1, 1),
    ("a variable template", "template <typename Word> constexpr uint32_t phase = main_segment::match_record;", 1, 1),
    ("a free place through a function", "constexpr uint32_t ram_word(uint32_t offset) {\n"
     "    return dideve::memory::console_base + offset;\n}\nconstexpr uint32_t buffer = ram_word(0x100000);", 0, 1),
    ("the RAM's base, which a game's flag shares", "constexpr uint64_t ram_start = dideve::memory::console_base;", 0, 0),
    ("a function that computes from its parameters", "bool is_site(uint32_t call) { return call == 0x802FBD80; }", 0, 1),
    ("an attribute before a declaration of a word of the game",
     "[[maybe_unused]] constexpr uint32_t chosen_word = 0x802EA420;", 1, 1),
    ("an attribute before an offset from the RAM's base to a free place",
     "[[maybe_unused]] constexpr uint32_t chosen_word = console_base + 0x28BF50;", 0, 1),
    ("a free place handed to a call in a return statement",
     "uint32_t f(uint8_t* rdram) { return peek(rdram, 0x8028BF50); }", 0, 1),
    ("a free place in decimal handed to a call", "uint32_t f(uint8_t* rdram) { return peek(rdram, 2150154064ul); }",
     0, 1),
    ("a free place formed from numbers in a call",
     "uint32_t f(uint8_t* rdram) { return peek(rdram, 0x40145FA8u * 2); }", 0, 1),
    ("a free place reached from a local copy of the RAM's base",
     "uint32_t f(uint8_t* rdram) {\n    uint32_t base = console_base;\n"
     "    return peek(rdram, base + 0x28BF50);\n}", 0, 1),
    ("a free place reached from the RAM's base in a call",
     "uint32_t f(uint8_t* rdram) { return peek(rdram, dideve::memory::console_base + 0x28BF50); }", 0, 1),
    ("a free place reached from the RAM's base by a constant of the file",
     "constexpr uint32_t offset = 0x28BF50;\n"
     "uint32_t f(uint8_t* rdram) { return peek(rdram, dideve::memory::console_base + offset); }", 0, 1),
    ("pointer arithmetic into the RAM at a free place",
     "uint32_t f(uint8_t* rdram) { return *(uint32_t*)(rdram + (0x8028BF50 - 0x80000000)); }", 0, 2),
    ("a hook table of records at a free place", "struct Hook { uint32_t at; };\ninline Hook hooks[] = {{0x8028BF50}};",
     0, 1),
    ("a std::array of a word of the game and a free place",
     "constexpr std::array<uint32_t, 2> watched_words = {0x802EA420, 0x8028BF50};", 2, 2),
    ("a std::array of hook records", "struct Hook { uint32_t at; };\n"
     "constexpr std::array<Hook, 2> hooks = {{{0x802EA420}, {0x8028BF50}}};", 1, 2),
    ("a free place in a macro's body", "#define AT(offset) (0x8028BF50 + (offset))", 0, 1),
    ("a word of the game by its name in a call",
     "using main_segment::match_record;\nuint32_t f(uint8_t* rdram) { return peek(rdram, match_record); }", 0, 0),
    ("a place reached from the RAM's base at run time, and the RAM's end",
     "uint8_t* at(uint8_t* rdram, uint32_t address) { return rdram + (address - dideve::memory::console_base); }\n"
     "constexpr uint32_t console_end = dideve::memory::console_base + dideve::memory::console_memory_size;", 0, 0),
]


class ProductNames(unittest.TestCase):
    def test_product_code_takes_the_games_names_of_console_addresses(self):
        product = {}
        for i, (_, text, _, _) in enumerate(PRODUCT):
            product[f"src/ui/tests/case_{i}_test.cpp"] = text + "\n"
            product[f"src/presentation/src/case_{i}.cpp"] = text + "\n"
        product["dideveui/src/words.hpp"] = "constexpr uint32_t phase = main_segment::match_record;\n"
        # The other product folder has its own code and its tests too.
        free_place = "void f(Ram& ram) { ram.write_word(0x80100000, 1); }\n"
        product["dideveui/src/free_place.cpp"] = product["dideveui/tests/free_place_test.cpp"] = free_place
        # A flag of the game whose value is the RAM's base.
        flag = {"ovl_a/include/ovl_a/flags.hpp": "#pragma once\n#include <cstdint>\nnamespace ovl_a {\n"
                                                "inline constexpr uint32_t relocated_bit = 0x80000000u;\n}\n",
                "ovl_a/src/flags.cpp": "#include <ovl_a/flags.hpp>\n"}
        _, found = run_check(flag, product=product)
        self.assertLessEqual({path for path, _, _ in found}, set(product), found)
        for i, (title, _, in_test, in_product) in enumerate(PRODUCT):
            for path, expected in ((f"src/ui/tests/case_{i}_test.cpp", in_test),
                                   (f"src/presentation/src/case_{i}.cpp", in_product)):
                with self.subTest(title, path=path):
                    problems = [problem for problem in found if problem[0] == path]
                    self.assertEqual(len(problems), expected, problems)
        self.assertEqual([(path, line, "second name of main_segment::match_record" in message)
                          for path, line, message in found if path.startswith("dideveui")],
                         [("dideveui/src/free_place.cpp", 1, False), ("dideveui/src/words.hpp", 1, True)])

    def test_reads_a_part_of_a_source_whatever_its_name(self):
        product = {"src/ui/src/hooks.cpp": "#include \"hooks.ipp\"\n",
                   "src/ui/src/hooks.ipp": "\nconstexpr uint32_t chosen = 0x802EA420;\n",
                   "src/ui/src/unread.data": "constexpr uint32_t chosen = 0x802EA420;\n"}
        _, found = run_check({}, product=product)
        self.assertEqual([(path, line) for path, line, _ in found], [("src/ui/src/hooks.ipp", 2)], found)


if __name__ == "__main__":
    unittest.main()
