// Jump tables found by the function analysis in assembled and compiled
// fixtures, and the analysis' refusals.
#include <velmor_test/elf_context.hpp>

#include <D64Edorid/analysis.hpp>

#include <velmor_test/mips_elf.hpp>
#include <velmor_test/objdump_listing.hpp>

#include <gtest/gtest.h>

namespace {

using D64Edorid::FunctionStats;
using D64Edorid::JumpTable;

struct Fixture {
    explicit Fixture(const char* name)
        : elf(std::string(MIPS_FIXTURES "/") + name + ".elf"), context(velmor_test::context_from_elf(elf)) {}

    uint32_t address_of(const std::string& symbol) const { return elf.symbol(symbol).value().value; }
    const D64Edorid::Function& function(const std::string& name) const {
        return context.functions[velmor_test::function_named(context, name)];
    }
    bool analyze(const std::string& name, FunctionStats& stats) const {
        const D64Edorid::Function& f = function(name);
        const auto instructions = velmor_test::decode_function(f);
        return D64Edorid::analyze_function(context, f, instructions, stats);
    }

    velmor_test::MipsElf elf;
    D64Edorid::Context context;
};

constexpr uint8_t t0 = 8;

TEST(JumpTables, LuiWithTheLowHalfAsLoadOffset) {
    const Fixture fixture("analysis_patterns");
    FunctionStats stats;
    ASSERT_TRUE(fixture.analyze("lui_then_load_offset", stats));
    ASSERT_EQ(stats.tables.size(), 1u);
    const JumpTable& table = stats.tables[0];
    const uint32_t start = fixture.address_of("lui_then_load_offset");
    EXPECT_EQ(table.vram, fixture.address_of("table_load_offset"));
    EXPECT_EQ(table.index_reg, t0);
    EXPECT_EQ(table.add_vram, start + 8);
    EXPECT_EQ(table.load_vram, start + 12);
    EXPECT_EQ(table.jump_vram, start + 16);
    // The image starts at .text.
    EXPECT_EQ(table.rom, table.vram - fixture.address_of("analysis_text_start"));
    // The table belongs to the section that holds it, not to the code's.
    const D64Edorid::Section& holder = fixture.context.sections[table.section_index];
    EXPECT_EQ(holder.name, ".rodata");
    EXPECT_NE(table.section_index, fixture.function("lui_then_load_offset").section_index);
    EXPECT_FALSE(table.got_slot_offset.has_value());
    EXPECT_EQ(table.targets, (std::vector<uint32_t>{start + 24, start + 32, start + 40}));
}

TEST(JumpTables, LuiAndAddiuWithLoadOffsetZero) {
    const Fixture fixture("analysis_patterns");
    FunctionStats stats;
    ASSERT_TRUE(fixture.analyze("lui_addiu_then_load", stats));
    ASSERT_EQ(stats.tables.size(), 1u);
    const uint32_t start = fixture.address_of("lui_addiu_then_load");
    EXPECT_EQ(stats.tables[0].vram, fixture.address_of("table_addiu"));
    EXPECT_EQ(stats.tables[0].index_reg, t0);
    EXPECT_EQ(stats.tables[0].targets, (std::vector<uint32_t>{start + 28, start + 36}));

    // A load offset on top of the addiu is no table pattern.
    FunctionStats offset_stats;
    EXPECT_TRUE(fixture.analyze("addiu_and_load_offset", offset_stats));
    EXPECT_TRUE(offset_stats.tables.empty());
}

TEST(JumpTables, StateSurvivesAStackSlot) {
    const Fixture fixture("analysis_patterns");
    FunctionStats stats;
    ASSERT_TRUE(fixture.analyze("through_the_stack", stats));
    ASSERT_EQ(stats.tables.size(), 1u);
    const uint32_t start = fixture.address_of("through_the_stack");
    EXPECT_EQ(stats.tables[0].vram, fixture.address_of("table_stack"));
    EXPECT_EQ(stats.tables[0].index_reg, t0);
    EXPECT_EQ(stats.tables[0].add_vram, start + 16);
    EXPECT_EQ(stats.tables[0].load_vram, start + 32);
    EXPECT_EQ(stats.tables[0].targets, (std::vector<uint32_t>{start + 44, start + 52}));
}

TEST(JumpTables, AFirstTableEndsWhereTheNextBegins) {
    const Fixture fixture("analysis_patterns");
    FunctionStats stats;
    ASSERT_TRUE(fixture.analyze("two_tables", stats));
    ASSERT_EQ(stats.tables.size(), 2u);
    const uint32_t start = fixture.address_of("two_tables");
    EXPECT_EQ(stats.tables[0].vram, fixture.address_of("table_first"));
    EXPECT_EQ(stats.tables[0].targets, (std::vector<uint32_t>{start + 24, start + 24}));
    EXPECT_EQ(stats.tables[1].vram, fixture.address_of("table_second"));
    EXPECT_EQ(stats.tables[1].index_reg, 9); // t1
    EXPECT_EQ(stats.tables[1].targets, (std::vector<uint32_t>{start + 48, start + 56, start + 48}));
}

TEST(JumpTables, TablesReachedThroughTheGot) {
    Fixture fixture("analysis_patterns");
    const uint16_t section = fixture.function("through_the_got").section_index;
    // Without a gp value the gp-relative load is not followed.
    FunctionStats without_gp;
    ASSERT_TRUE(fixture.analyze("through_the_got", without_gp));
    EXPECT_TRUE(without_gp.tables.empty());

    fixture.context.sections[section].gp_address = fixture.address_of("gp_anchor");
    FunctionStats stats;
    ASSERT_TRUE(fixture.analyze("through_the_got", stats));
    ASSERT_EQ(stats.tables.size(), 1u);
    const JumpTable& table = stats.tables[0];
    EXPECT_EQ(table.got_slot_offset, std::optional<uint32_t>(4));
    EXPECT_EQ(table.vram, fixture.address_of("table_got"));
    EXPECT_EQ(table.jump_vram, fixture.address_of("through_the_got") + 20);
    EXPECT_EQ(table.targets, (std::vector<uint32_t>{fixture.address_of("got_case0"), fixture.address_of("got_case1")}));
}

TEST(JumpTables, ATableWithoutEntriesInTheFunctionFails) {
    const Fixture fixture("analysis_patterns");
    FunctionStats stats;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(fixture.analyze("table_outside", stats));
    char expected[120];
    std::snprintf(expected, sizeof expected,
                  "Failed to determine size of jump table at 0x%08X for instruction at 0x%08X\n",
                  fixture.address_of("table_elsewhere"), fixture.address_of("table_outside") + 16);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

TEST(JumpTables, StackOffsetsThatCannotBeFollowed) {
    const Fixture fixture("analysis_patterns");
    const std::pair<const char*, const char*> cases[] = {
        {"lw_misaligned", "Invalid alignment on offset for lw from stack: 18\n"},
        {"lw_negative", "Negative offset for lw from stack: -4\n"},
        {"sw_misaligned", "Invalid alignment on offset for sw to stack: 6\n"},
        {"sw_negative", "Negative offset for sw to stack: -8\n"},
    };
    for (const auto& [function, message] : cases) {
        FunctionStats stats;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(fixture.analyze(function, stats)) << function;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), message);
    }
}

// The cross gcc's switch statements: pick has one table, twice two; gcc
// emits them into .rodata in that order, six words each.
TEST(JumpTables, CompiledSwitchStatements) {
    const Fixture fixture("switch_tables");
    const velmor_test::ElfSection& rodata = *fixture.elf.section(".rodata");
    const auto rodata_words = [&](std::size_t first, std::size_t count) {
        std::vector<uint32_t> words;
        for (std::size_t i = first; i < first + count; i++) {
            const uint8_t* at = rodata.bytes.data() + 4 * i;
            words.push_back(static_cast<uint32_t>(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3]);
        }
        return words;
    };
    const auto listing = velmor_test::read_objdump_listing(MIPS_FIXTURES "/switch_tables.objdump");
    // Addresses of the jumps through a register other than ra.
    const auto indirect_jumps = [&](const D64Edorid::Function& function) {
        std::vector<uint32_t> jumps;
        for (const auto& listed : listing) {
            if (listed.vram >= function.vram && listed.vram < function.vram + 4 * function.words.size() &&
                listed.text.starts_with("jr ") && listed.text != "jr ra") {
                jumps.push_back(listed.vram);
            }
        }
        return jumps;
    };

    FunctionStats pick;
    ASSERT_TRUE(fixture.analyze("pick", pick));
    ASSERT_EQ(pick.tables.size(), 1u);
    EXPECT_EQ(pick.tables[0].vram, rodata.address);
    EXPECT_EQ(pick.tables[0].targets, rodata_words(0, 6));
    EXPECT_EQ(std::vector<uint32_t>{pick.tables[0].jump_vram}, indirect_jumps(fixture.function("pick")));

    FunctionStats twice;
    ASSERT_TRUE(fixture.analyze("twice", twice));
    ASSERT_EQ(twice.tables.size(), 2u);
    EXPECT_EQ(twice.tables[0].vram, rodata.address + 24);
    EXPECT_EQ(twice.tables[0].targets, rodata_words(6, 6));
    EXPECT_EQ(twice.tables[1].vram, rodata.address + 48);
    EXPECT_EQ(twice.tables[1].targets, rodata_words(12, 6));
    auto jumps = indirect_jumps(fixture.function("twice"));
    std::vector<uint32_t> found = {twice.tables[0].jump_vram, twice.tables[1].jump_vram};
    std::sort(jumps.begin(), jumps.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, jumps);
    for (const JumpTable& table : twice.tables) {
        for (const uint32_t target : table.targets) {
            EXPECT_GE(target, fixture.function("twice").vram);
            EXPECT_LT(target, fixture.function("twice").vram + 4 * fixture.function("twice").words.size());
        }
    }

    // The callee has no table.
    FunctionStats callee;
    EXPECT_TRUE(fixture.analyze("callee", callee));
    EXPECT_TRUE(callee.tables.empty());
}

} // namespace
