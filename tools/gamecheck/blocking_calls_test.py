"""The game-code check knows which functions can block or halt their thread,
through the calls each body makes, and refuses an unrecorded call of one."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from blocking_calls import Program  # noqa: E402
from source_text import strip  # noqa: E402

# The resident pieces the snippets lean on: a halt handed to QUARN_BLOCK, a
# heading that halts on a bad point, a sound stop that yields two calls
# down, a heap wait, and functions that only compute.
RESIDENT = {
    "code/game_code.hpp": "inline void halt_for_good(uint8_t* rdram, dideve_context*) { pause_self(rdram); }\n"
                          "inline uint32_t call_with(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function) {\n"
                          "    function(rdram, ctx); return low(ctx->r2); }\n",
    "main/angles.cpp": "extern \"C\" void func_802811EC(uint8_t* rdram, dideve_context* ctx) {\n"
                       "    QUARN_RESUMABLE(func_802811EC, 0x802811EC) { QUARN_BLOCK(halt, halt_for_good); } }\n"
                       "extern \"C\" void func_8028092C(uint8_t* rdram, dideve_context* ctx) {\n"
                       "    QUARN_RESUMABLE(func_8028092C, 0x8028092C) { QUARN_CALL(arc_sine, func_802811EC); } }\n",
    "boot/sound.cpp": "extern \"C\" void func_80004D60(uint8_t* rdram, dideve_context* ctx) {\n"
                      "    QUARN_RESUMABLE(func_80004D60, 0x80004D60) { QUARN_BLOCK(wait, quarn_osYieldThread); } }\n",
    "main/cues.cpp": "extern \"C\" void func_8027C4B4(uint8_t* rdram, dideve_context* ctx) {\n"
                     "    QUARN_RESUMABLE(func_8027C4B4, 0x8027C4B4) { QUARN_CALL(stop, func_80004D60); } }\n",
    "boot/heap.cpp": "extern \"C\" void heap_alloc(uint8_t* rdram, dideve_context* ctx) {\n"
                     "    QUARN_RESUMABLE(heap_alloc, 0x800026A8) { QUARN_CALL(wait, process_sleep); } }\n"
                     "extern \"C\" void process_sleep(uint8_t* rdram, dideve_context* ctx) {\n"
                     "    QUARN_RESUMABLE(process_sleep, 0x80273CCC) { QUARN_PARK(stop, quarn_osStopThread); } }\n",
    "main/fonts.cpp": "extern \"C\" void func_80279100(uint8_t* rdram, dideve_context* ctx) {\n"
                      "    QUARN_RESUMABLE(func_80279100, 0x80279100) { QUARN_CALL(record, heap_alloc); } }\n"
                      "extern \"C\" void func_802796A4(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, 0); }\n",
    "main/menus.cpp": "extern \"C\" void option_starter(uint8_t* rdram, dideve_context* ctx) {\n"
                      "    QUARN_RESUMABLE(option_starter, 0xC1000020) { QUARN_CALL(sleep, process_sleep); } }\n"
                      "extern \"C\" void func_8024A0A0(uint8_t* rdram, dideve_context* ctx) {\n"
                      "    QUARN_RESUMABLE(func_8024A0A0, 0x8024A0A0) {\n"
                      "        QUARN_CALL_INDIRECT(handler, word(rdram, 0x80290000)); } }\n",
}

# The shapes the game had, each with the calls it must refuse (caller,
# callee).
FLAGGED = [
    ("a blocking call through call_with (the play editor's music stop)",
     "void ovl_b_func_80306780(uint8_t* rdram, dideve_context* ctx) {\n"
     "    QUARN_RESUMABLE(ovl_b_func_80306780, 0x80306780) { call_with(rdram, ctx, func_8027C4B4, 1); } }",
     [("ovl_b_func_80306780", "func_8027C4B4")]),
    ("a helper that reaches the heap's wait (the records screen's font)",
     "namespace {\nuint32_t ranking_font(uint8_t* rdram, dideve_context* ctx) {\n"
     "    return call_with(rdram, ctx, func_80279100, 1, 14) != 0 ? 14 : 10; }\n}\n"
     "void ovl_b_func_802F1614(uint8_t* rdram, dideve_context* ctx) {\n"
     "    QUARN_RESUMABLE(ovl_b_func_802F1614, 0x802F1614) { word(rdram, 0) = ranking_font(rdram, ctx); } }",
     [("ranking_font", "func_80279100"), ("ovl_b_func_802F1614", "ranking_font")]),
    ("a direct call of a function that halts, through a header's helper (the behaviours' heading)",
     "inline void steer_to_record(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t other) {\n"
     "    steer_along(rdram, call_with(rdram, ctx, func_8028092C, record, other)); }\n"
     "extern \"C\" void ovl_a_func_80312BC4(uint8_t* rdram, dideve_context* ctx) {\n"
     "    steer_to_record(rdram, ctx, low(ctx->r4), 0); }",
     [("steer_to_record", "func_8028092C"), ("ovl_a_func_80312BC4", "steer_to_record")]),
    ("a plain call and a pointer handed on",
     "void f(uint8_t* rdram, dideve_context* ctx) { func_8028092C(rdram, ctx); run(rdram, ctx, heap_alloc); }",
     [("f", "func_8028092C"), ("f", "heap_alloc")]),
    ("the halt adapter called directly",
     "void f(uint8_t* rdram, dideve_context* ctx) { if (low(ctx->r4) == 0) halt_for_good(rdram, ctx); }",
     [("f", "halt_for_good")]),
]

ACCEPTED = [
    ("recorded calls",
     "void f(uint8_t* rdram, dideve_context* ctx) { QUARN_RESUMABLE(f, 0xC10A0000) {\n"
     "    QUARN_CALL(heading, func_8028092C); QUARN_CALL(music, func_8027C4B4); } }"),
    ("a label named for its callee", "void g(uint8_t* rdram, dideve_context* ctx) { QUARN_RESUMABLE(g, 0xC1000000) {\n"
                                     "    QUARN_CALL(option_starter, option_starter); } }"),
    ("calls that only compute", "void f(uint8_t* rdram, dideve_context* ctx) { call_with(rdram, ctx, func_802796A4); }"),
    ("a call through a console address makes no function block",
     "void f(uint8_t* rdram, dideve_context* ctx) { call_with(rdram, ctx, func_8024A0A0); }"),
    ("another file's own helper of the same name",
     "namespace {\nuint32_t ranking_font(uint8_t*, dideve_context*) { return 10; }\n}\n"
     "void f(uint8_t* rdram, dideve_context* ctx) { word(rdram, 0) = ranking_font(rdram, ctx); }"),
]

OWN_HELPER = ("records.cpp", "namespace {\nuint32_t ranking_font(uint8_t* rdram, dideve_context* ctx) {\n"
                             "    return call_with(rdram, ctx, func_80279100); }\n}\n")


def unrecorded(snippet):
    sources = [(path, strip(text)) for path, text in RESIDENT.items()]
    sources.append(OWN_HELPER[:1] + (strip(OWN_HELPER[1]),))
    sources.append(("under_test.cpp", strip(snippet)))
    program = Program(sources)
    found = []
    for path, line, message in program.unrecorded_calls():
        if path != "under_test.cpp":
            continue
        callee, _, rest = message.partition(" can block or halt its thread: ")
        found.append((rest.split(" calls it")[0], callee))
    return found


class BlockingCalls(unittest.TestCase):
    def test_refuses_each_unrecorded_call_of_a_function_that_can_block(self):
        for name, snippet, expected in FLAGGED:
            with self.subTest(name):
                self.assertEqual(sorted(unrecorded(snippet)), sorted(expected))

    def test_accepts_recorded_calls_and_calls_that_cannot_block(self):
        for name, snippet in ACCEPTED:
            with self.subTest(name):
                self.assertEqual(unrecorded(snippet), [])

    def test_knows_what_blocks_transitively(self):
        program = Program([(path, strip(text)) for path, text in RESIDENT.items()])
        blocking = {f.name for f in program.functions if program.can_block(f)}
        self.assertEqual(blocking, {"halt_for_good", "func_802811EC", "func_8028092C", "func_80004D60", "func_8027C4B4",
                                    "process_sleep", "heap_alloc", "func_80279100", "option_starter"})

    def test_a_call_through_a_named_address_blocks_where_its_function_can(self):
        # The boot segment's heap sleeps through the main segment's
        # process_sleep by its address; the font that allocates then blocks.
        # A name two addresses share, or an address read from RAM, is no
        # known function.
        sources = {
            "boot/names.hpp": "inline constexpr uint32_t process_sleep_routine = 0x80273CCC;\n"
                              "inline constexpr uint32_t draw_routine = 0x8027B2BC;\n"
                              "namespace a { inline constexpr uint32_t entry = 0x80273CCC; }\n"
                              "namespace b { inline constexpr uint32_t entry = 0x80249000; }\n",
            "boot/heap.cpp": "extern \"C\" void heap_alloc(uint8_t* rdram, dideve_context* ctx) {\n"
                             "    QUARN_RESUMABLE(heap_alloc, 0x800026A8) {\n"
                             "        QUARN_CALL_INDIRECT(wait, process_sleep_routine); } }\n"
                             "extern \"C\" void frame(uint8_t* rdram, dideve_context* ctx) {\n"
                             "    QUARN_RESUMABLE(frame, 0x8000F218) { QUARN_CALL_INDIRECT(scene, boot::draw_routine); } }\n"
                             "extern \"C\" void start(uint8_t* rdram, dideve_context* ctx) {\n"
                             "    QUARN_RESUMABLE(start, 0x80004970) { QUARN_CALL_INDIRECT(first, entry);\n"
                             "        QUARN_CALL_INDIRECT(read, word(rdram, process_sleep_routine)); } }\n",
            "main/process.cpp": "extern \"C\" void process_sleep(uint8_t* rdram, dideve_context* ctx) {\n"
                                "    QUARN_RESUMABLE(process_sleep, 0x80273CCC) { QUARN_PARK(stop, quarn_osStopThread); } }\n"
                                "extern \"C\" void func_8027B2BC(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, 0); }\n",
            "main/fonts.cpp": "extern \"C\" void func_80279100(uint8_t* rdram, dideve_context* ctx) {\n"
                              "    call_with(rdram, ctx, heap_alloc); }\n",
        }
        program = Program([(path, strip(text)) for path, text in sources.items()])
        blocking = {f.name for f in program.functions if program.can_block(f)}
        self.assertEqual(blocking, {"process_sleep", "heap_alloc", "func_80279100"})
        self.assertEqual([message.split(" can block")[0] for _, _, message in program.unrecorded_calls()],
                         ["heap_alloc"])

    def test_reports_the_line(self):
        found = list(Program([("a.cpp", strip(RESIDENT["main/angles.cpp"] + "\n\nvoid f(uint8_t* rdram, "
                                                                          "dideve_context* ctx) {\n"
                                                                          "    func_8028092C(rdram, ctx); }"))])
                     .unrecorded_calls())
        self.assertEqual([line for _, line, _ in found], [8])


if __name__ == "__main__":
    unittest.main()
