"""The game-code check knows which functions can block or halt their thread,
through the calls each body makes as the compiler resolves them, and refuses
an unrecorded call of one, however it is spelled."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_fixture import run_check  # noqa: E402

PRELUDE = "#include \"main_code.hpp\"\nusing namespace main_segment;\n"

# Each case: a source of the main segment and the lines the check refuses.
FLAGGED = [
    ("a receive whose first argument is not spelt rdram",
     "extern \"C\" void f1(uint8_t* ram, dideve_context* ctx) {\n    osRecvMesg_dideve(ram, ctx);\n"
     "    set_result(ctx, 0);\n}\n", [4]),
    ("a receive in parentheses",
     "extern \"C\" void f2(uint8_t* rdram, dideve_context* ctx) {\n    (osRecvMesg_dideve)(rdram, ctx);\n"
     "    set_result(ctx, 0);\n}\n", [4]),
    ("a namespace-scope constant pointer to a receive",
     "namespace {\nconstexpr auto receive = osRecvMesg_dideve;\n}\n"
     "extern \"C\" void f3(uint8_t* rdram, dideve_context* ctx) { receive(rdram, ctx); }\n", [4]),
    ("a call of a waiting function behind a macro",
     "#define WAIT_FRAME func_8025C924(rdram, ctx)\n"
     "extern \"C\" void f4(uint8_t* rdram, dideve_context* ctx) {\n    WAIT_FRAME;\n}\n", [5]),
    ("a call through get_function of a constant address",
     "extern \"C\" void f5(uint8_t* rdram, dideve_context* ctx) {\n"
     "    get_function(static_cast<int32_t>(0x8025C924))(rdram, ctx);\n}\n", [4]),
    ("the boot segment's routine caller handed process_sleep's address",
     "extern \"C\" void f6(uint8_t* rdram, dideve_context* ctx) {\n"
     "    boot::call_routine(rdram, ctx, process_sleep_routine);\n}\n", [4]),
    ("a blocking call through call_with (the play editor's music stop)",
     "extern \"C\" void f7(uint8_t* rdram, dideve_context* ctx) {\n"
     "    call_with(rdram, ctx, func_8025C924, 1);\n}\n", [4]),
    ("a helper that reaches a wait, and its caller",
     "namespace {\nuint32_t ranking_font(uint8_t* rdram, dideve_context* ctx) {\n"
     "    return call_with(rdram, ctx, process_sleep, 1) != 0 ? 14 : 10;\n}\n}\n"
     "extern \"C\" void f8(uint8_t* rdram, dideve_context* ctx) {\n"
     "    word(rdram, match_record) = ranking_font(rdram, ctx);\n}\n", [5, 9]),
    ("a pointer handed on and the halt adapter called directly",
     "void run(uint8_t*, dideve_context*, dideve_func_t*);\n"
     "extern \"C\" void f9(uint8_t* rdram, dideve_context* ctx) {\n    run(rdram, ctx, process_sleep);\n"
     "    if (low(ctx->r4) == 0)\n        halt_for_good(rdram, ctx);\n}\n", [5, 7]),
    ("a blocking adapter called through the virtual function it overrides",
     "struct Waiter {\n    virtual void wait(uint8_t* rdram, dideve_context* ctx) = 0;\n};\n"
     "struct FrameWaiter : Waiter {\n"
     "    void wait(uint8_t* rdram, dideve_context* ctx) override { osRecvMesg_dideve(rdram, ctx); }\n};\n"
     "void f10(uint8_t* rdram, dideve_context* ctx, Waiter& waiter) {\n    waiter.wait(rdram, ctx);\n}\n", [10]),
    ("a lambda adapter held in a function pointer",
     "extern \"C\" void f11(uint8_t* rdram, dideve_context* ctx) {\n"
     "    void (*nap)(uint8_t*, dideve_context*) = [](uint8_t* r, dideve_context* c) { process_sleep(r, c); };\n"
     "    nap(rdram, ctx);\n}\n", [4]),
    ("a lambda adapter held in auto",
     "extern \"C\" void f12(uint8_t* rdram, dideve_context* ctx) {\n"
     "    auto nap = [](uint8_t* r, dideve_context* c) { process_sleep(r, c); };\n    nap(rdram, ctx);\n}\n", [4]),
]

ACCEPTED = ("namespace {\n"
            "uint32_t computed(uint8_t* rdram, dideve_context* ctx) { return call_with(rdram, ctx, func_80250000); }\n"
            "}\n"
            "extern \"C\" void func_80251000(uint8_t* rdram, dideve_context* ctx) {\n"
            "    QUARN_RESUMABLE(func_80251000, 0x80251000) {\n"
            "        QUARN_CALL(frame, func_8025C924);\n"
            "        QUARN_CALL(sleep, process_sleep);\n"
            "        QUARN_CALL_INDIRECT(sleep_again, process_sleep_routine);\n"
            "        QUARN_CALL_INDIRECT(handler, word(rdram, match_record));\n"
            "        QUARN_BLOCK(halt, halt_for_good);\n"
            "        word(rdram, match_record) = computed(rdram, ctx);\n"
            "    }\n}\n"
            "inline void idle(uint8_t* rdram, dideve_context*) { pause_self(rdram); }\n")


class BlockingCalls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        files = {f"main/src/flagged_{i}.cpp": PRELUDE + text for i, (_, text, _) in enumerate(FLAGGED)}
        files["main/src/accepted.cpp"] = PRELUDE + ACCEPTED
        cls.code, cls.found = run_check(files)

    def lines_in(self, path):
        return sorted(line for found, line, _ in self.found if found == path)

    def test_refuses_each_unrecorded_call_of_a_function_that_can_block_at_its_line(self):
        for i, (name, _, lines) in enumerate(FLAGGED):
            with self.subTest(name):
                self.assertEqual(self.lines_in(f"game/main/src/flagged_{i}.cpp"), lines, self.found)
        self.assertEqual(self.code, 1)

    def test_accepts_recorded_calls_adapters_and_calls_that_cannot_block(self):
        self.assertEqual(self.lines_in("game/main/src/accepted.cpp"), [], self.found)
        self.assertEqual([problem for problem in self.found if "flagged" not in problem[0]], [])

    def test_names_the_function_and_the_address(self):
        messages = [message for path, _, message in self.found if path.endswith(("flagged_4.cpp", "flagged_5.cpp"))]
        self.assertTrue(any("0x8025C924 is func_8025C924" in message for message in messages), messages)
        self.assertTrue(any("0x80273CCC is process_sleep" in message and "boot::call_routine" in message
                            for message in messages), messages)


if __name__ == "__main__":
    unittest.main()
