// The live generator's module: switch error exits per function, calls of
// imports and of the game bound after loading, functions that never
// started, hooks at entry and return, refusals, shims, and registers kept
// in host registers across a loop of calls.
#include <velmor_test/elf_context.hpp>

#include <D64Edorid/live_generator.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/mips_elf.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using D64Edorid::LiveGeneratorInputs;
using D64Edorid::LiveGeneratorOutput;
using velmor_test::GameSection;

constexpr GameSection game_section{0x1000, 0x80100000, 0x1000};

struct SwitchErrorReport {
    std::string function;
    uint32_t jump_vram;
    uint32_t table_vram;
};

void report_switch_error(const char* function, uint32_t jump_vram, uint32_t table_vram) {
    throw SwitchErrorReport{function, jump_vram, table_vram};
}

struct HookCall {
    std::size_t slot;
    uint64_t a0;
};
std::vector<HookCall> hook_calls;
void record_hook(uint8_t*, dideve_context* ctx, std::size_t slot) { hook_calls.push_back({slot, ctx->r4}); }

int import_calls = 0;
void count_import(uint8_t*, dideve_context* ctx) {
    import_calls++;
    ctx->r2 = static_cast<uint64_t>(import_calls);
}

class Module {
public:
    explicit Module(const char* fixture)
        : elf_(std::string(MIPS_FIXTURES "/") + fixture + ".elf"),
          context_(velmor_test::context_from_elf(elf_, std::span(&game_section, 1))), ram_(16 * 1024 * 1024) {
        context_.treat_reference_sections_as_relocatable = true;
        for (const D64Edorid::Section& section : context_.sections) {
            section_addresses_.push_back(static_cast<int32_t>(section.ram_addr));
        }
        inputs.switch_error = report_switch_error;
        inputs.run_hook = record_hook;
        inputs.section_addresses = section_addresses_.data();
        inputs.reference_section_addresses = &game_address_;
    }

    std::size_t index_of(const std::string& name) const { return velmor_test::function_named(context_, name); }
    uint32_t address_of(const std::string& symbol) const { return elf_.symbol(symbol).value().value; }
    D64Edorid::Context& context() { return context_; }

    // Translates the named functions (all when none are named); false when
    // one of them fails the walk.
    bool translate(std::vector<std::string> names = {}) {
        if (names.empty()) {
            for (const D64Edorid::Function& function : context_.functions) {
                names.push_back(function.name);
            }
        }
        D64Edorid::LiveGenerator generator(context_.functions.size(), inputs);
        std::ostream discarded(nullptr);
        bool walked = true;
        for (const std::string& name : names) {
            walked =
                D64Edorid::dideveile_function_live(generator, context_, index_of(name), discarded, {}, true) && walked;
        }
        output = generator.finish();
        return walked;
    }

    dideve_context run(const std::string& name, uint64_t a0) {
        dideve_context ctx = velmor_test::make_context();
        ctx.r4 = a0;
        ctx.r29 = 0xFFFFFFFF80300000;
        output.functions[index_of(name)](ram_.rdram(), &ctx);
        return ctx;
    }
    uint64_t call(const std::string& name, uint64_t a0) { return run(name, a0).r2; }
    void set_game_address(uint32_t address) { game_address_ = static_cast<int32_t>(address); }

    LiveGeneratorInputs inputs;
    LiveGeneratorOutput output;

private:
    velmor_test::MipsElf elf_;
    D64Edorid::Context context_;
    std::vector<int32_t> section_addresses_;
    int32_t game_address_ = static_cast<int32_t>(game_section.vram);
    velmor_test::ConsoleRam ram_;
};

TEST(LiveModule, EachSwitchReportsAnIndexOutOfRangeWithItsOwnFunction) {
    Module module("live_module_patterns");
    ASSERT_TRUE(module.translate({"unchecked_switch_a", "unchecked_switch_b"}));
    ASSERT_TRUE(module.output.succeeded);
    ASSERT_TRUE(module.output.make_executable());
    EXPECT_EQ(module.output.switch_tables.size(), 2u);
    EXPECT_EQ(module.output.literals.size(), 2u);

    EXPECT_EQ(module.call("unchecked_switch_a", 1), 2u);
    EXPECT_EQ(module.call("unchecked_switch_b", 0), 3u);
    const struct {
        const char* function;
        uint64_t index;
        uint32_t jump_offset;
        const char* table;
    } cases[] = {{"unchecked_switch_a", 2, 16, "table_a"},
                 {"unchecked_switch_a", static_cast<uint64_t>(-1), 16, "table_a"},
                 {"unchecked_switch_b", 8, 12, "table_b"},
                 {"unchecked_switch_b", 2, 12, "table_b"}}; // between two entries
    for (const auto& c : cases) {
        try {
            module.call(c.function, c.index);
            ADD_FAILURE() << c.function << " ran past its table with " << c.index;
        } catch (const SwitchErrorReport& report) {
            EXPECT_EQ(report.function, c.function);
            EXPECT_EQ(report.jump_vram, module.address_of(c.function) + c.jump_offset);
            EXPECT_EQ(report.table_vram, module.address_of(c.table));
        }
    }
}

TEST(LiveModule, AnImportCalledFromThreePlacesIsBoundOnce) {
    Module module("live_module_patterns");
    D64Edorid::Context& context = module.context();
    ASSERT_TRUE(context.add_dependency("helper_mod"));
    context.add_import_symbol("imported", 0);
    for (D64Edorid::Reloc& reloc : context.sections[0].relocs) {
        if (reloc.reference_symbol) {
            reloc.target_section = D64Edorid::SectionImport;
            reloc.symbol_index = 0;
        }
    }
    ASSERT_TRUE(module.translate({"three_imports"}));
    ASSERT_TRUE(module.output.succeeded);
    EXPECT_EQ(module.output.import_calls.count(0), 3u);
    EXPECT_EQ(module.output.num_reference_symbol_jumps(), 0u);
    // Not yet bound: the code must not become runnable.
    EXPECT_FALSE(module.output.make_executable());
    ASSERT_TRUE(module.output.populate_import_symbol_jumps(0, count_import));
    ASSERT_TRUE(module.output.make_executable());
    import_calls = 0;
    EXPECT_EQ(module.call("three_imports", 0), 3u);
    EXPECT_EQ(import_calls, 3);
}

TEST(LiveModule, AGameCallWaitsForItsTargetAndCanBeBoundAgain) {
    Module module("live_module_patterns");
    ASSERT_TRUE(module.translate({"three_imports"}));
    ASSERT_EQ(module.output.num_reference_symbol_jumps(), 3u);
    for (std::size_t k = 0; k < 3; k++) {
        const D64Edorid::ReferenceJumpDetails details = module.output.get_reference_symbol_jump_details(k);
        EXPECT_EQ(details.section, 0u);
        EXPECT_EQ(details.section_offset, 0x100u);
        if (k < 2) {
            module.output.set_reference_symbol_jump(k, count_import);
        }
    }
    EXPECT_FALSE(module.output.make_executable());
    module.output.set_reference_symbol_jump(2, count_import);
    ASSERT_TRUE(module.output.make_executable());
    import_calls = 0;
    EXPECT_EQ(module.call("three_imports", 0), 3u);
    // Rebinding executable code opens it for the write and closes it again.
    ASSERT_TRUE(module.output.set_reference_symbol_jump(0, [](uint8_t*, dideve_context* ctx) { ctx->r2 = 77; }));
    EXPECT_TRUE(module.output.code_block->is_executable());
    import_calls = 0;
    EXPECT_EQ(module.call("three_imports", 0), 2u);
}

TEST(LiveModule, ACallToAFunctionThatNeverStartedFailsTheModule) {
    Module module("walk_patterns");
    ASSERT_TRUE(module.translate({"two_calls"}));
    EXPECT_FALSE(module.output.succeeded);
    EXPECT_EQ(module.output.code, nullptr);
    EXPECT_TRUE(module.output.functions.empty());
}

TEST(LiveModule, WithoutSwitchesThereIsNoExitAndNoLiteral) {
    Module module("walk_patterns");
    ASSERT_TRUE(module.translate({"two_calls", "callee", "likely_first"}));
    ASSERT_TRUE(module.output.succeeded);
    EXPECT_TRUE(module.output.literals.empty());
    EXPECT_TRUE(module.output.switch_tables.empty());
    EXPECT_EQ(module.output.functions[module.index_of("self_jump")], nullptr);
    EXPECT_NE(module.output.functions[module.index_of("callee")], nullptr);
}

TEST(LiveModule, RefusedCodeFailsTheModule) {
    {
        // A call into the middle of a function would need a new function.
        Module module("live_module_patterns");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(module.translate({"call_into_middle"}));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("No function found for jal target"), std::string::npos);
    }
    {
        // No system-call service is given to mods.
        Module module("live_module_patterns");
        EXPECT_TRUE(module.translate({"makes_syscall"}));
        EXPECT_FALSE(module.output.succeeded);
    }
}

// A %hi/%lo pair relocated to a game section gives what lui and addiu give
// on the CPU, 32-bit words sign-extended, whatever the section's address and
// the target's offset (a symbol file cannot bound offsets into the game).
TEST(LiveModule, ARelocatedPairGivesSignExtendedWords) {
    const struct {
        uint32_t section;
        uint32_t offset;
    } cases[] = {{0x80100000, 0x100},      {0x81000000, 0xFFFFFFF0}, {0x7FFFFFF0, 0x10},
                 {0x80000000, 0x7FFF8000}, {0x80108000, 0x7FFF},     {0x80200000, 0x80000000}};
    const auto sign_extend = [](uint32_t word) {
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(word)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.section << " + " << c.offset);
        Module module("live_module_patterns");
        const uint32_t start = module.address_of("relocated_pair");
        for (D64Edorid::Reloc& reloc : module.context().sections[0].relocs) {
            if (reloc.address >= start && reloc.address < start + 12) {
                reloc.target_section_offset = c.offset;
            }
        }
        module.set_game_address(c.section);
        ASSERT_TRUE(module.translate({"relocated_pair"}));
        ASSERT_TRUE(module.output.make_executable());
        // %hi rounds so that adding the sign-extended %lo gives the address.
        const uint32_t address = c.section + c.offset;
        const uint32_t high = (address + 0x8000) & 0xFFFF0000;
        const dideve_context ctx = module.run("relocated_pair", 0);
        EXPECT_EQ(ctx.r3, sign_extend(high));
        EXPECT_EQ(ctx.r2, sign_extend(address));
    }
}

TEST(LiveModule, HooksRunAtEntryAndBeforeEveryReturn) {
    Module module("walk_patterns");
    const std::size_t likely = module.index_of("likely_first");
    module.inputs.entry_hooks = {{likely, 7}};
    module.inputs.return_hooks = {{likely, 9}};
    ASSERT_TRUE(module.translate({"likely_first"}));
    ASSERT_TRUE(module.output.make_executable());
    hook_calls.clear();
    // The return hook sees the registers as they are at the return.
    EXPECT_EQ(module.call("likely_first", 5), 5u);
    ASSERT_EQ(hook_calls.size(), 2u);
    EXPECT_EQ(hook_calls[0].slot, 7u);
    EXPECT_EQ(hook_calls[0].a0, 5u);
    EXPECT_EQ(hook_calls[1].slot, 9u);
}

TEST(LiveModule, ALoopOfCallsFindsAndLeavesItsRegistersInTheFile) {
    Module module("live_module_patterns");
    module.inputs.entry_hooks = {{module.index_of("bump"), 4}};
    ASSERT_TRUE(module.translate({"loop_of_calls", "bump"}));
    ASSERT_TRUE(module.output.make_executable());
    hook_calls.clear();
    const dideve_context ctx = module.run("loop_of_calls", 3);
    // Each call adds 100 and then count + 1 to v1: 5 * 100 + (1 + ... + 5).
    EXPECT_EQ(ctx.r3, 515u);
    EXPECT_EQ(ctx.r2, 515u + 3 * 7);
    // s0 comes back as the caller had it, and sp too.
    EXPECT_EQ(ctx.r16, velmor_test::make_context().r16);
    EXPECT_EQ(ctx.r29, 0xFFFFFFFF80300000u);
    // The callee found each count in a0 when it was entered.
    ASSERT_EQ(hook_calls.size(), 5u);
    for (std::size_t i = 0; i < hook_calls.size(); i++) {
        EXPECT_EQ(hook_calls[i].a0, i);
    }
}

TEST(LiveModule, AShimPassesItsValueAsTheThirdArgument) {
    static std::size_t received = 0;
    static dideve_context* received_context = nullptr;
    const D64Edorid::ShimFunction shim(
        [](uint8_t* rdram, dideve_context* ctx, std::size_t value) {
            received = value + (rdram != nullptr ? 0 : 1000);
            received_context = ctx;
        },
        7);
    ASSERT_NE(shim.entry, nullptr);
    velmor_test::ConsoleRam ram;
    dideve_context ctx = velmor_test::make_context();
    shim.entry(ram.rdram(), &ctx);
    EXPECT_EQ(received, 7u);
    EXPECT_EQ(received_context, &ctx);
}

} // namespace
