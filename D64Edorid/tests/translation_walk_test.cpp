// The order of operations the translation walk hands a generator: delay
// slots in both paths, likely branches skipping their second copy, calls
// returning past it, tail calls, events, jump tables, and the refusals.
#include <velmor_test/elf_context.hpp>
#include "recording_generator.hpp"

#include <D64Edorid/translation.hpp>

#include <velmor_test/mips_elf.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

using Log = std::vector<std::string>;
using velmor_test::GameSection;

constexpr GameSection game_section{0x1000, 0x80100000, 0x1000};

// An addiu as the recording shows it: the row that adds words, with its
// immediate.
std::string addiu(int immediate) {
    return "binary " + std::to_string(static_cast<int>(D64Edorid::BinaryOpType::AddWord)) + " imm " +
           std::to_string(immediate);
}

struct Walk {
    explicit Walk(const char* fixture = "walk_patterns")
        : elf(std::string(MIPS_FIXTURES "/") + fixture + ".elf"),
          context(velmor_test::context_from_elf(elf, std::span(&game_section, 1))) {}

    uint32_t address_of(const std::string& symbol) const { return elf.symbol(symbol).value().value; }
    std::string label_of(const std::string& symbol, uint32_t offset = 0) const {
        char name[16];
        std::snprintf(name, sizeof(name), "L_%08X", address_of(symbol) + offset);
        return name;
    }

    // The walk of one function; its log, or nothing after a failure (the
    // standard error then holds the walk's message).
    bool run(const std::string& function, Log& log, std::string& errors) {
        Log comments;
        return run(function, log, comments, errors);
    }
    bool run(const std::string& function, Log& log, Log& comments, std::string& errors) {
        const std::size_t index = velmor_test::function_named(context, function);
        d64_test::RecordingGenerator generator;
        std::ostringstream text;
        std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
        testing::internal::CaptureStderr();
        const bool ok = D64Edorid::dideveile_function_custom(generator, context, index, text, static_funcs, true);
        errors = testing::internal::GetCapturedStderr();
        log = generator.log;
        comments = generator.comments;
        return ok;
    }

    velmor_test::MipsElf elf;
    D64Edorid::Context context;
};

TEST(TranslationWalk, ABranchAsTheLastInstructionHasNoDelaySlot) {
    Walk walk;
    Log log;
    std::string errors;
    ASSERT_TRUE(walk.run("ends_in_branch", log, errors));
    EXPECT_EQ(log, (Log{"start ends_in_branch 0", "label " + walk.label_of("ends_in_branch"), addiu(1), "if",
                        "goto " + walk.label_of("ends_in_branch"), "endif", "end"}));
}

TEST(TranslationWalk, ALikelyBranchSkipsTheSecondCopyOfItsDelaySlot) {
    Walk walk;
    Log log;
    Log comments;
    std::string errors;
    ASSERT_TRUE(walk.run("likely_first", log, comments, errors));
    const std::string target = walk.label_of("likely_first", 12);
    // A branch is described with its target's label.
    char branch[48];
    std::snprintf(branch, sizeof(branch), "0x%08X: beql a0,a1,%s", walk.address_of("likely_first"), target.c_str());
    EXPECT_EQ(comments.front(), branch);
    EXPECT_EQ(log, (Log{"start likely_first 1", "if", addiu(1), "goto " + target, "endif", "goto skip_0", addiu(1),
                        "label skip_0", addiu(2), "label " + target, addiu(3), "return", addiu(3), "end"}));
}

TEST(TranslationWalk, CallsRunTheirDelaySlotFirstAndReturnPastItsSecondCopy) {
    Walk walk;
    Log log;
    Log comments;
    std::string errors;
    ASSERT_TRUE(walk.run("two_calls", log, comments, errors));
    // Each instruction is described once per copy: a call by its target's
    // address.
    char call[48];
    std::snprintf(call, sizeof(call), "0x%08X: jal 0x%08X", walk.address_of("two_calls"), walk.address_of("callee"));
    EXPECT_EQ(comments.front(), call);
    const std::string callee = "call " + std::to_string(velmor_test::function_named(walk.context, "callee"));
    EXPECT_EQ(log, (Log{"start two_calls 2", addiu(1), callee, "goto after_0", addiu(1), "label after_0", addiu(2),
                        callee, "goto after_1", addiu(2), "label after_1", "return", "end"}));
}

// For a generator that takes them so, a delay slot that no label reaches
// runs once: a likely branch's inside its block, another's before its
// branch when it writes nothing the branch reads (then a conditional goto).
TEST(TranslationWalk, DelaySlotsThatNoLabelReachesRunOnce) {
    Walk walk;
    const std::size_t index = velmor_test::function_named(walk.context, "moved_slots");
    d64_test::RecordingGenerator generator;
    generator.moves_slots = true;
    std::ostringstream text;
    ASSERT_TRUE(D64Edorid::dideveile_function_custom(generator, walk.context, index, text, {}, true));
    const std::string exit = "goto " + walk.label_of("moved_slots", 40);
    const std::string loop = walk.label_of("moved_slots", 28);
    // The loop's branch, whose slot is a nop that writes nothing.
    EXPECT_EQ(generator.log, (Log{"start moved_slots " + std::to_string(index),
                                  // the first slot, then its branch
                                  addiu(1), "if " + exit,
                                  // a slot that writes the branch's a0: in both paths
                                  "if", addiu(2), exit, "endif", addiu(2),
                                  // a likely branch's slot, in its block only
                                  "if", addiu(3), exit, "endif",
                                  // a slot that the loop below reaches: in both paths
                                  "if", addiu(4), exit, "endif", "label " + loop, addiu(4), "if goto " + loop,
                                  "label " + walk.label_of("moved_slots", 40), "return", "end"}));
}

// The same generator finds a call's and a return's delay slot once: the
// call comes back past nothing.
TEST(TranslationWalk, AJumpsDelaySlotThatNoLabelReachesRunsOnce) {
    Walk walk;
    const std::size_t index = velmor_test::function_named(walk.context, "unreached_slots");
    d64_test::RecordingGenerator generator;
    generator.moves_slots = true;
    std::ostringstream text;
    ASSERT_TRUE(D64Edorid::dideveile_function_custom(generator, walk.context, index, text, {}, true));
    const std::string callee = "call " + std::to_string(velmor_test::function_named(walk.context, "callee"));
    EXPECT_EQ(generator.log,
              (Log{"start unreached_slots " + std::to_string(index), addiu(1), callee, addiu(2), "return", "end"}));
}

TEST(TranslationWalk, ALinkingBranchCallsInsideItsBlock) {
    Walk walk;
    Log log;
    std::string errors;
    ASSERT_TRUE(walk.run("link_branch", log, errors));
    const std::string callee = "call " + std::to_string(velmor_test::function_named(walk.context, "callee"));
    EXPECT_EQ(log, (Log{"start link_branch 3", "if", addiu(3), callee, "goto after_0", "endif", addiu(3),
                        "label after_0", addiu(4), "return", addiu(4), "end"}));
}

TEST(TranslationWalk, AJumpToItselfPausesTheThread) {
    Walk walk;
    Log log;
    std::string errors;
    ASSERT_TRUE(walk.run("self_jump", log, errors));
    EXPECT_EQ(log, (Log{"start self_jump 4", "label " + walk.label_of("self_jump"), "pause", "end"}));
}

TEST(TranslationWalk, ACallRelocatedToTheEventSectionRaisesTheEvent) {
    Walk walk;
    walk.context.add_event_symbol("first");
    walk.context.add_event_symbol("second");
    const uint32_t call = walk.address_of("event_call");
    for (D64Edorid::Reloc& reloc : walk.context.sections[0].relocs) {
        if (reloc.address == call) {
            reloc.target_section = D64Edorid::SectionEvent;
            reloc.symbol_index = 1;
        }
    }
    Log log;
    std::string errors;
    ASSERT_TRUE(walk.run("event_call", log, errors));
    EXPECT_EQ(log, (Log{"start event_call 5", addiu(5), "event 1", "goto after_0", addiu(5), "label after_0", "return",
                        "end"}));

    // An event index the module does not provide goes no further.
    for (D64Edorid::Reloc& reloc : walk.context.sections[0].relocs) {
        if (reloc.address == call) {
            reloc.symbol_index = 2;
        }
    }
    EXPECT_FALSE(walk.run("event_call", log, errors));
    EXPECT_NE(errors.find("Invalid symbol index 2 in relocation"), std::string::npos) << errors;
}

TEST(TranslationWalk, AJumpTableLoadComputesTheEntryAndItsJumpSwitches) {
    Walk walk("analysis_patterns");
    Log log;
    std::string errors;
    ASSERT_TRUE(walk.run("lui_then_load_offset", log, errors));
    const std::string table = walk.label_of("lui_then_load_offset");
    // lui at, hi; addu at, at, t0; lw at, lo(at) (as an addiu); jr at.
    const auto load = std::find(log.begin(), log.end(), "addend 8");
    ASSERT_NE(load, log.end());
    const auto switch_start = std::find(log.begin(), log.end(), "switch 1");
    ASSERT_NE(switch_start, log.end());
    EXPECT_EQ(std::string(*(switch_start + 1)), "case 0 " + walk.label_of("lui_then_load_offset", 24));
    EXPECT_EQ(std::string(*(switch_start + 2)), "case 1 " + walk.label_of("lui_then_load_offset", 32));
    EXPECT_EQ(std::string(*(switch_start + 3)), "case 2 " + walk.label_of("lui_then_load_offset", 40));
    EXPECT_EQ(std::string(*(switch_start + 4)), "switch error");
    EXPECT_EQ(std::string(*(switch_start + 5)), "switch end");
    // The load became an addition: no load row appears before the switch.
    const std::string load_word = "binary " + std::to_string(static_cast<int>(D64Edorid::BinaryOpType::LoadWord));
    EXPECT_TRUE(
        std::none_of(log.begin(), switch_start, [&](const std::string& line) { return line.starts_with(load_word); }));
}

// A conditional trap is a branch block around the trap, which carries the
// instruction's code field.
TEST(TranslationWalk, AConditionalTrapTrapsInsideABranchBlock) {
    Walk walk;
    Log log;
    std::string errors;
    ASSERT_TRUE(walk.run("trap_if_equal", log, errors)) << errors;
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.front().starts_with("start trap_if_equal"));
    EXPECT_EQ(Log(log.begin() + 1, log.end()), (Log{"if", "trap 7", "endif", "return", "end"}));
}

TEST(TranslationWalk, RefusedInstructionsFailTheFunction) {
    Walk walk;
    struct Refusal {
        const char* function;
        const char* message;
    };
    for (const Refusal refusal : {Refusal{"reads_cause", "Unhandled cop0 register in mfc0: 13\n"},
                                  Refusal{"long_truncation", "Unhandled instruction: trunc.l.s\n"},
                                  Refusal{"coprocessor_2_load", "Unhandled instruction: lwc2\n"}}) {
        Log log;
        std::string errors;
        EXPECT_FALSE(walk.run(refusal.function, log, errors)) << refusal.function;
        EXPECT_EQ(errors, std::string(refusal.message) + "Error in dideveiling " + refusal.function +
                              ", clearing output file\n");
    }
}

} // namespace
