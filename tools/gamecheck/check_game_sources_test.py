"""The game-source check flags what breaks save states or thread teardown and
nothing that game code legitimately writes."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_game_sources import check_text, main  # noqa: E402
from source_text import source_files  # noqa: E402

FLAGGED = [
    ("catch-all", "void f() { try { g(); } catch (...) { } }"),
    ("catch-all spaced", "void f() { try { g(); } catch ( ... ) { } }"),
    ("noexcept function", "extern \"C\" void f(uint8_t* rdram) noexcept;"),
    ("global counter", "int frame_count = 0;"),
    ("static global", "static uint32_t last_seen;"),
    ("pointer to const is still mutable", "const char* name = \"x\";"),
    ("inside a namespace", "namespace game { namespace detail { bool ready; } }"),
    ("inside extern C", "extern \"C\" {\nint selected;\n}"),
    ("after a function", "void f() { int local = 1; (void)local; }\nfloat scale = 1.0f;"),
    ("declarator after a struct", "struct Cache { int a; } cache;"),
    ("brace initialised table", "uint32_t table[] = {1, 2, 3};"),
    ("thread local", "thread_local int depth;"),
    ("extern declaration", "extern int shared_word;"),
    ("unrecorded send", "void f(uint8_t* rdram, dideve_context* ctx) {\n  set(ctx);\n"
                        "  osSendMesg_dideve(rdram, ctx);\n}"),
    ("unrecorded start", "void f(uint8_t* rdram, dideve_context* ctx) { g(); quarn_osStartThread(rdram, ctx); }"),
    ("unrecorded idle", "void f(uint8_t* rdram, dideve_context* ctx) { for (;;) { g(); yield_self_1ms(rdram); } }"),
    ("bare frame word", "void f(uint8_t* rdram, dideve_context* ctx) { frame_word(rdram, ctx, 0x10) = 1; }"),
    ("bare decimal frame word", "uint32_t f(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, 24); }"),
    ("stack pointer plus a number", "void f(uint8_t* rdram, dideve_context* ctx) { word(rdram, low(ctx->r29) + 0x14) = 0; }"),
    ("stack pointer minus a number", "void f(dideve_context* ctx) { ctx->r29 = sign_extend(low(ctx->r29) - 32); }"),
    ("bare frame size", "void f(dideve_context* ctx) { open_frame(ctx, 0x28); }"),
    ("bare scratch frame", "void f(dideve_context* ctx) { const ScratchFrame frame(ctx, 0x18 + size); }"),
    ("bare scratch offset", "uint32_t f(dideve_context* ctx) { const ScratchFrame frame(ctx, size); return frame.at(16); }"),
    ("the frame accessor under another name",
     "uint32_t& at(uint8_t* rdram, dideve_context* ctx, uint32_t offset) { return frame_word(rdram, ctx, offset); }"),
    ("and one that returns the word",
     "inline uint32_t local(uint8_t* rdram, dideve_context* ctx, uint32_t slot) { return frame_word(rdram, ctx, slot); }"),
]

ACCEPTED = [
    ("constants", "constexpr uint32_t match_mode = 0x802EA420;\nconst float half = 0.5f;\n"
                  "static const char* const names[] = {\"a\", \"b\"};\ninline constexpr int n{3};"),
    ("locals and statics in functions are not namespace scope",
     "void f() { int a = 0; for (int i = 0; i < 3; ++i) { a += i; } }"),
    ("function declarations", "extern \"C\" void func_80001000(uint8_t* rdram, dideve_context* ctx);"),
    ("types", "struct Record { int32_t score; uint8_t flags[3]; };\nenum class Kind { a, b };\n"
              "using Table = std::array<int, 3>;\nnamespace names = dideve::memory;"),
    ("words in comments and strings", "// catch (...) and noexcept\nvoid f() { log(\"noexcept\"); }\n"
                                      "/* int counter = 0; */"),
    ("macros", "#define STEP(x) int x = 0;\nQUARN_NATIVE_SITE(func_802FBBE4, 0x802FBBE4, week);"),
    ("catching one exception type", "void f() { try { g(); } catch (const std::exception&) { throw; } }"),
    ("recorded calls", "void f(uint8_t* rdram, dideve_context* ctx) { QUARN_BLOCK(receive, osRecvMesg_dideve);\n"
                       "QUARN_BLOCK(start, quarn_osStartThread); }"),
    ("an adapter for the macro", "inline void idle(uint8_t* rdram, dideve_context*) { pause_self(rdram); }"),
    ("declarations", "void quarn_osStartThread(uint8_t* rdram, dideve_context* ctx);\n"
                     "[[noreturn]] void pause_self(uint8_t* rdram);"),
    ("stopping another thread", "void f(uint8_t* rdram, dideve_context* ctx) { quarn_osStopThread(rdram, ctx); }"),
    ("named stack slots", "void f(uint8_t* rdram, dideve_context* ctx) { open_frame(ctx, frame_size);\n"
                          "frame_word(rdram, ctx, frame_port) = 1; outgoing_argument(rdram, ctx, fifth_argument) = 2;\n"
                          "word(rdram, low(ctx->r29) + stack_slot(second_argument)) = 3;\n"
                          "frame_word(rdram, ctx, frame_texts + 4 * i) = 4; }"),
    ("helpers that read a named slot of the frame",
     "uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }\n"
     "inline uint32_t& outgoing_argument(uint8_t* rdram, dideve_context* ctx, StackArgument argument) {\n"
     "    return frame_word(rdram, ctx, stack_slot(argument)); }"),
    ("numbers elsewhere", "void f(uint8_t* rdram, dideve_context* ctx) { word(rdram, base + 0x10) = 16; set_result(ctx, 0x28); }"),
]


class GameSourceCheck(unittest.TestCase):
    def test_flags_each_broken_rule(self):
        for name, text in FLAGGED:
            with self.subTest(name):
                self.assertEqual(len(list(check_text(text))), 1, text)

    def test_accepts_ordinary_game_code(self):
        for name, text in ACCEPTED:
            with self.subTest(name):
                self.assertEqual(list(check_text(text)), [], text)

    def test_reports_the_line(self):
        self.assertEqual([line for line, _ in check_text("void f();\n\nint counter;\n")], [3])

    def test_test_games_keep_numbered_stack_slots(self):
        text = "void f(uint8_t* rdram, dideve_context* ctx) { frame_word(rdram, ctx, 0x10) = 1; }"
        self.assertEqual(list(check_text(text, layout=False)), [])

    def test_an_address_has_one_declaration_among_the_resident_sections_and_each_overlay(self):
        cases = [
            ("two files of one segment", {"main/src/a.cpp": "quit_word", "main/src/b.cpp": "pause_quit"}, 1),
            ("two names in one header", {"main/include/names.hpp": "quit_word", "main/include/more.hpp": "quit"}, 1),
            ("a resident segment and another", {"boot/include/names.hpp": "quit_word", "main/src/a.cpp": "quit"}, 1),
            ("an overlay naming a resident word", {"main/include/names.hpp": "quit_word", "ovl_a/src/a.cpp": "quit"}, 1),
            ("one address in two overlays", {"ovl_a/src/a.cpp": "match_state", "ovl_b/src/b.cpp": "menu_state"}, 0),
            ("a test game beside the game", {"main/src/a.cpp": "quit_word", "../own_game/game.cpp": "quit"}, 0),
        ]
        for name, files, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, constant in files.items():
                    full = os.path.normpath(os.path.join(root, "game", path))
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(f"inline constexpr uint32_t {constant} = 0x8028BFC4;\n")
                with contextlib.redirect_stdout(io.StringIO()) as out:
                    failed = main([os.path.join(root, "game"), "--test-games", os.path.join(root, "own_game")])
                self.assertEqual(out.getvalue().count("declared twice"), expected, out.getvalue())
                self.assertEqual(failed, 1 if expected else 0)

    def test_an_address_has_no_second_name(self):
        named = "inline constexpr uint32_t match_record = 0x802EA420;\n"
        cases = [
            ("an alias in a header", "inline constexpr uint32_t game_phase = match_record;", 1),
            ("an alias from another namespace", "inline constexpr uint32_t match_mode = main_segment::match_record;", 1),
            ("an alias in a source", "namespace {\nconstexpr uint32_t hit_bank = match_record;\n}", 1),
            ("the name taken by using", "using main_segment::match_record;", 0),
            ("an address beside it", "inline constexpr uint32_t match_words_end = match_record + 0x170;", 0),
            ("a local copy in a function", "void f() {\n    const uint32_t record = match_record;\n}", 0),
            ("a count named after a count", "inline constexpr uint32_t score_periods = periods;", 0),
        ]
        for name, text, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, code in (("main/include/names.hpp", named), ("ovl_a/src/a.cpp", text)):
                    full = os.path.join(root, "game", path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(code + "\n")
                with contextlib.redirect_stdout(io.StringIO()) as out:
                    main([os.path.join(root, "game")])
                self.assertEqual(out.getvalue().count("second name"), expected, out.getvalue())

    def test_product_code_takes_the_games_names_of_console_addresses(self):
        named = "inline constexpr uint32_t match_record = 0x802EA420;\n"
        cases = [
            ("an address of its own", "inline constexpr uint32_t game_phase_word = 0x802EA420;", 1),
            ("one in a function of a test", "TEST(A, B) {\n    constexpr uint32_t phase = 0x802EA420u;\n}", 1),
            ("an address plus an offset", "constexpr uint32_t score = 0x802EA43C + 4;", 1),
            ("two in one declaration", "constexpr uint32_t ball_x = 0x80364B38, ball_z = 0x80364B40;", 2),
            ("a table of addresses", "constexpr uint32_t words[] = {\n    0x802EA420,\n    0x802EA424};", 2),
            ("a table of two dimensions", "constexpr uint32_t pairs[2][1] = {{0x802EA420}, {0x802EA424}};", 2),
            ("a second name", "inline constexpr uint32_t phase = main_segment::match_record;", 1),
            ("the name taken by using", "using main_segment::match_record;", 0),
            ("an address beside a name", "inline constexpr uint32_t score = main_segment::match_record + 0x1C;", 0),
            ("a buffer at a place of RAM", "constexpr uint32_t buffer = dideve::memory::console_base + 0x100000;", 0),
            ("a literal in a call or a comment", "// 0x802EA420\nvoid f() { ram.write_word(0x802EA420, 1); }", 0),
            ("a number outside console RAM", "constexpr uint32_t colour = 0xFFA3A300, hook = 0xC1000010;", 0),
        ]
        for name, text, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, code in (("game/main/include/names.hpp", named), ("src/ui/tests/a_test.cpp", text)):
                    full = os.path.join(root, path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(code + "\n")
                with contextlib.redirect_stdout(io.StringIO()) as out:
                    failed = main([os.path.join(root, "game"), "--product", os.path.join(root, "src")])
                self.assertEqual(out.getvalue().count("a_test.cpp"), expected, out.getvalue())
                self.assertEqual(failed, 1 if expected else 0)

    def test_a_private_header_may_not_take_the_shared_preludes_name(self):
        for path, expected in [("game/ovl_a/src/game_code.hpp", 1), ("game/ovl_a/src/ovl_a_code.hpp", 0),
                               ("game/code/include/game_code.hpp", 0)]:
            with self.subTest(path), tempfile.TemporaryDirectory() as root:
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full))
                open(full, "w").close()
                with contextlib.redirect_stdout(io.StringIO()) as out:
                    main([os.path.join(root, "game")])
                self.assertEqual(out.getvalue().count("hides the shared one"), expected, out.getvalue())

    def test_skips_test_folders_below_a_root_but_not_a_named_one(self):
        with tempfile.TemporaryDirectory() as root:
            for path in ("game/boot/src/a.cpp", "game/boot/tests/stand_in.cpp", "game/main/tests/own_game/b.cpp"):
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                open(os.path.join(root, path), "w").close()
            found = source_files([os.path.join(root, "game"), os.path.join(root, "game/main/tests/own_game")])
            self.assertEqual([os.path.relpath(path, root) for path in found],
                             ["game/boot/src/a.cpp", "game/main/tests/own_game/b.cpp"])


if __name__ == "__main__":
    unittest.main()
