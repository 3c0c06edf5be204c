// A code mod compiled from C by the cross gcc with its default flags and
// loaded through the mod pipeline. The fixture's link script gives its
// read-only data a section of its own, which the placement puts 0x400 bytes
// further from the code than it was linked: the jump tables there must still
// lead each switch where the C source goes (the same source compiled for
// the host says where), and the trap after a division ends the program with
// a message when the divisor is zero.
#include "mod_test_files.hpp"
#include "mod_test_game.hpp"

#include <dideve/mods/mod_context.hpp>

#include <velmor_test/elf_context.hpp>
#include <velmor_test/mod_code_fixture.hpp>

#include <algorithm>
#include <cstdio>

namespace host {
#include "switch_callee.c"
#include "switch_mod.c"
#include "switch_tables.c"
} // namespace host

namespace {

using dideve::mods::ModLoadErrorDetails;
using velmor_test::ZipEntry;

constexpr velmor_test::GameSection game_section{mod_test::game_rom, mod_test::game_vram, mod_test::game_size};
constexpr uint32_t link_address = 0x80800000;

class CompiledMod : public testing::Test {
protected:
    CompiledMod() : elf(std::string(MIPS_FIXTURES) + "/switch_mod.elf"), code(elf, std::span(&game_section, 1)) {
        context.register_game(mod_test::game_id);
    }
    ~CompiledMod() override {
        context.unload_mods();
        context.close_mods();
    }

    void SetUp() override {
        data.add_folder_mod("switches", mod_test::manifest_json("switches"),
                            {{"mod_syms.bin", code.symbol_file()}, {"mod_binary.bin", code.binary()}});
        testing::internal::CaptureStdout();
        context.scan_mod_folder(data.mods());
        context.enable_mod("switches", true, false);
        uint32_t ram_used = 0;
        const std::vector<ModLoadErrorDetails> errors = game.load_mods(context, ram_used);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(errors.empty()) << dideve::mods::error_to_string(errors[0].error) << " (" << errors[0].error_param
                                    << ")";
        ASSERT_EQ(code.context().sections[1].name, ".rodata") << "the tables lie in a section of their own";
    }

    // The code section is the mod's first, placed at the load address.
    uint32_t placed(const std::string& function) const {
        return mod_test::mod_load_address + elf.symbol(function)->value - link_address;
    }
    uint32_t call(const std::string& function, std::initializer_list<uint32_t> arguments) {
        return game.call_at(placed(function), arguments);
    }

    const velmor_test::MipsElf elf;
    const velmor_test::ModCodeFixture code;
    mod_test::DataFolder data;
    mod_test::TestGame game;
    dideve::mods::ModContext context;
};

uint32_t word(int value) { return static_cast<uint32_t>(value); }

TEST_F(CompiledMod, SwitchesGoWhereTheSourceSays) {
    for (int x = -2; x <= 9; x++) {
        EXPECT_EQ(call("pick", {word(x)}), word(host::pick(x))) << "dense " << x;
        EXPECT_EQ(call("falling_switch", {word(x)}), word(host::falling_switch(x))) << "falling " << x;
    }
    for (int x = 97; x <= 115; x++) {
        EXPECT_EQ(call("sparse_switch", {word(x)}), word(host::sparse_switch(x))) << "sparse " << x;
    }
    for (const auto& [x, y] : {std::pair{0, 10}, std::pair{3, 13}, std::pair{5, 15}, std::pair{6, 12}, std::pair{1, 9},
                               std::pair{4, 14}, std::pair{2, 11}, std::pair{-1, 16}}) {
        EXPECT_EQ(call("twice", {word(x), word(y)}), word(host::twice(x, y))) << "two tables " << x << ", " << y;
    }
}

TEST_F(CompiledMod, DivisionsRunPastTheirZeroCheck) {
    EXPECT_EQ(call("quotient", {42, 5}), 8u);
    EXPECT_EQ(call("quotient", {word(-42), 5}), word(-8));
}

using CompiledModDeathTest = CompiledMod;

// The function is not exported, so the symbol file gives it no name: the
// message names it by its section and linked address.
TEST_F(CompiledModDeathTest, ADivisionByZeroEndsTheProgramNamingTheFunction) {
    const D64Edorid::Function& quotient =
        code.context().functions[velmor_test::function_named(code.context(), "quotient")];
    const auto instructions = velmor_test::decode_function(quotient);
    const auto trap = std::find_if(instructions.begin(), instructions.end(),
                                   [](const r4300::Instruction& i) { return i.id() == r4300::InstrId::teq; });
    ASSERT_NE(trap, instructions.end()) << "the compiler checks the divisor";
    char expected[200];
    std::snprintf(expected, sizeof(expected),
                  "Fatal error in mod \"Mod switches\": trap in function \"mod_section_0_func_%08X\" at 0x%08X "
                  "\\(division by zero\\)\\.",
                  quotient.vram, trap->vram());
    EXPECT_EXIT(call("quotient", {1, 0}), testing::ExitedWithCode(1), expected);
}

} // namespace
