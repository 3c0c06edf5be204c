"""The game-source check flags what breaks save states or thread teardown
and nothing that game code legitimately writes, as the compiler reads it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_fixture import run_check  # noqa: E402

PRELUDE = ("#include \"main_code.hpp\"\n#include <array>\n#include <exception>\nusing namespace main_segment;\n"
           "void g();\nvoid log(const char*);\nvoid set(dideve_context*);\n"
           "void quarn_osStartThread(uint8_t*, dideve_context*);\n"
           "constexpr uint32_t frame_size = 0x30, frame_port = 0x20, frame_texts = 0x24, frame_record = 0x28;\n"
           "constexpr uint32_t base = 0x10, size = 8;\n")
PRELUDE_LINES = PRELUDE.count("\n")

FLAGGED = [
    ("catch-all", "void f() { try { g(); } catch (...) { } }"),
    ("catch-all spaced", "void f() { try { g(); } catch ( ... ) { } }"),
    ("noexcept function", "extern \"C\" void f(uint8_t* rdram) noexcept;"),
    ("noexcept behind a macro", "#define NOTHROW noexcept\nvoid f() NOTHROW;"),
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
    ("unrecorded send", "void f(uint8_t* rdram, dideve_context* ctx) {\n  set(ctx);\n  osSendMesg_dideve(rdram, ctx);\n}"),
    ("unrecorded start", "void f(uint8_t* rdram, dideve_context* ctx) { g(); quarn_osStartThread(rdram, ctx); }"),
    ("unrecorded idle", "void f(uint8_t* rdram, dideve_context* ctx) { for (;;) { g(); yield_self_1ms(rdram); } }"),
    ("bare frame word", "void f(uint8_t* rdram, dideve_context* ctx) { frame_word(rdram, ctx, 0x10) = 1; }"),
    ("bare decimal frame word", "uint32_t f(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, 24); }"),
    ("stack pointer plus a number",
     "void f(uint8_t* rdram, dideve_context* ctx) { set_arguments(ctx, low(ctx->r29) + 0x14); g(); }"),
    ("stack pointer minus a number", "void f(dideve_context* ctx) { ctx->r29 = sign_extend(low(ctx->r29) - 32); }"),
    ("a copy of the stack pointer plus a number",
     "void f(dideve_context* ctx) { const uint32_t sp = low(ctx->r29); set_arguments(ctx, sp + 8); }"),
    ("bare frame size", "void f(dideve_context* ctx) { open_frame(ctx, 0x28); }"),
    ("bare frame size of an argument",
     "uint32_t f(uint8_t* rdram, dideve_context* ctx) { return incoming_argument(rdram, ctx, fifth_argument, 0x18); }"),
    ("a frame word read by its address",
     "uint32_t f(uint8_t* rdram, dideve_context* ctx) { g(); return word(rdram, low(ctx->r29) + frame_port); }"),
    ("a frame float written by its address",
     "void f(uint8_t* rdram, dideve_context* ctx) { g(); write_float(rdram, low(ctx->r29) + frame_port, 1.0f); }"),
    ("a frame word read through a copy of the stack pointer",
     "uint32_t f(uint8_t* rdram, dideve_context* ctx) {\n    const uint32_t sp = low(ctx->r29);\n"
     "    return word(rdram, sp + frame_record);\n}"),
    ("a stack slot read by its address",
     "void f(uint8_t* rdram, dideve_context* ctx) { word(rdram, low(ctx->r29) + stack_slot(second_argument)) = 3; }"),
    ("the frame accessor under another name",
     "uint32_t& at(uint8_t* rdram, dideve_context* ctx, uint32_t offset) { return frame_word(rdram, ctx, offset); }"),
    ("and one that returns the word",
     "inline uint32_t local(uint8_t* rdram, dideve_context* ctx, uint32_t slot) { return frame_word(rdram, ctx, slot); }"),
    ("one that adds a cast",
     "inline int32_t signed_at(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {\n"
     "    return as_signed(frame_word(rdram, ctx, offset));\n}"),
    ("one that keeps a register",
     "inline void keep_register(uint8_t* rdram, dideve_context* ctx, uint32_t offset, uint64_t value) {\n"
     "    frame_word(rdram, ctx, offset) = low(value);\n}"),
    ("an indexed slot",
     "uint32_t& handle(uint8_t* rdram, dideve_context* ctx, uint32_t line) {\n"
     "    return frame_word(rdram, ctx, frame_texts + 4 * line);\n}"),
    ("a second helper for an argument",
     "float argument_float(uint8_t* rdram, dideve_context* ctx, StackArgument index) {\n"
     "    return bits_float(incoming_argument(rdram, ctx, index));\n}"),
    ("the frame's addresses under another name",
     "struct Scratch {\n    uint32_t at(uint32_t offset) const { return low(ctx_->r29) + offset; }\n"
     "    dideve_context* ctx_;\n};"),
    ("a lambda for the frame",
     "uint32_t f(uint8_t* rdram, dideve_context* ctx) {\n"
     "    const auto at = [&](uint32_t offset) { return frame_word(rdram, ctx, offset); };\n"
     "    return at(frame_port);\n}"),
]

ACCEPTED = [
    ("constants", "constexpr uint32_t match_mode = 0x802EA500;\nconst float half_value = 0.5f;\n"
                  "static const char* const names[] = {\"a\", \"b\"};\ninline constexpr int n{3};\n"
                  "inline constexpr uint32_t table[2] = {1, 2};"),
    ("locals and statics in functions are not namespace scope",
     "void f() { int a = 0; for (int i = 0; i < 3; ++i) { a += i; } (void)a; }"),
    ("function declarations", "extern \"C\" void func_80001000(uint8_t* rdram, dideve_context* ctx);"),
    ("types", "struct Record { int32_t score; uint8_t flags[3]; };\nenum class Kind { a, b };\n"
              "using Table = std::array<int, 3>;\nnamespace names = dideve::memory;"),
    ("words in comments and strings", "// catch (...) and noexcept\nvoid f() { log(\"noexcept\"); }\n"
                                      "/* int counter = 0; */"),
    ("macros", "#define STEP(x) int x = 0;\nQUARN_NATIVE_SITE(func_802FBBE4, 0x802FBBE4, week);"),
    ("catching one exception type", "void f() { try { g(); } catch (const std::exception&) { throw; } }"),
    ("an adapter for the macro", "inline void idle(uint8_t* rdram, dideve_context*) { pause_self(rdram); }"),
    ("declarations", "[[noreturn]] void pause_self(uint8_t* rdram);"),
    ("stopping another thread", "void f(uint8_t* rdram, dideve_context* ctx) { quarn_osStopThread(rdram, ctx); }"),
    ("named stack slots", "void f(uint8_t* rdram, dideve_context* ctx, uint32_t i) { open_frame(ctx, frame_size);\n"
                          "frame_word(rdram, ctx, frame_port) = 1; outgoing_argument(rdram, ctx, fifth_argument) = 2;\n"
                          "frame_word(rdram, ctx, frame_texts + 4 * i) = 4;\n"
                          "set_arguments(ctx, low(ctx->r29) + frame_record);\n"
                          "frame_word(rdram, ctx, frame_record) = float_bits(bits_float(frame_word(rdram, ctx, frame_port)));\n"
                          "close_frame(ctx, frame_size); }"),
    ("a helper that reads a named slot of the frame",
     "uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }"),
    ("numbers elsewhere", "void f(uint8_t* rdram, dideve_context* ctx) { word(rdram, base + 0x10) = 16; set_result(ctx, 0x28); }"),
    ("a frame buffer's bytes by their address",
     "void f(uint8_t* rdram, dideve_context* ctx) { byte(rdram, low(ctx->r29) + frame_record) = 0; }"),
]


class OwnRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        files = {f"main/src/flagged_{i}.cpp": PRELUDE + text + "\n" for i, (_, text) in enumerate(FLAGGED)}
        files.update({f"main/src/accepted_{i}.cpp": PRELUDE + text + "\n" for i, (_, text) in enumerate(ACCEPTED)})
        cls.code, cls.found = run_check(files)

    def in_file(self, name):
        return [(line, message) for path, line, message in self.found if path == f"game/main/src/{name}"]

    def test_flags_each_breach_at_its_line(self):
        for i, (title, text) in enumerate(FLAGGED):
            with self.subTest(title):
                found = self.in_file(f"flagged_{i}.cpp")
                self.assertTrue(found, self.found)
                for line, message in found:
                    self.assertGreater(line, PRELUDE_LINES, message)
                    self.assertNotIn("could not parse", message)

    def test_accepts_what_game_code_legitimately_writes(self):
        for i, (title, _) in enumerate(ACCEPTED):
            with self.subTest(title):
                self.assertEqual(self.in_file(f"accepted_{i}.cpp"), [])

    def test_a_private_header_may_not_take_the_shared_preludes_name(self):
        code, found = run_check({"ovl_a/src/game_code.hpp": "#pragma once\n"})
        self.assertEqual([(path, "hides the shared one" in message) for path, _, message in found],
                         [("game/ovl_a/src/game_code.hpp", True)])
        self.assertEqual(code, 1)


# What a section compiles wherever its folder is called: each planted twice,
# under its src/ and beside it, where only the tests' scaffolding lies.
OVERLAY_PRELUDE = "#include \"ovl_b_code.hpp\"\nusing namespace ovl_b;\n"
PLANTED = {
    "a mutable global": "int frames_shown = 0;\n",
    "a second name for an address": "inline constexpr uint32_t record_word = 0x802EA420;\n",
    "an unrecorded call of a blocking function":
        "extern \"C\" void f(uint8_t* rdram, dideve_context* ctx) { call_with(rdram, ctx, func_8025C924, 1); }\n",
}


class WhatTheSectionsCompile(unittest.TestCase):
    def test_reads_a_sections_sources_in_folders_named_for_tests_and_skips_its_scaffolding(self):
        files = {}
        for i, text in enumerate(PLANTED.values()):
            for folder in ("src/tests", "src/fuzz", "tests", "fuzz"):
                files[f"ovl_b/{folder}/planted_{i}.cpp"] = OVERLAY_PRELUDE + text
        code, found = run_check(files)
        for i, title in enumerate(PLANTED):
            with self.subTest(title):
                for folder in ("src/tests", "src/fuzz"):
                    self.assertIn(f"game/ovl_b/{folder}/planted_{i}.cpp", {path for path, _, _ in found}, found)
        self.assertEqual([path for path, _, _ in found if "/src/" not in path], [])
        self.assertEqual(code, 1)

    def test_refuses_scaffolding_a_sections_library_compiles(self):
        code, found = run_check({"ovl_b/tests/stand_in.cpp": OVERLAY_PRELUDE},
                                libraries={"ovl_b/tests/stand_in.cpp": "game_ovl_b"})
        self.assertEqual([(path, "game_ovl_b compiles it" in message) for path, _, message in found],
                         [("game/ovl_b/tests/stand_in.cpp", True)])
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
