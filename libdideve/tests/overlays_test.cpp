// Sections, overlays and function lookup over a synthetic section table laid
// out like the game's: a boot segment whose 1 MiB copy brings main and two
// overlays along, and overlays sharing one console address.
#include <velmor_test/console_ram.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <dideve/overlays.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each instantiation leaves its own number in r2 and has its own address, so a lookup can be
// checked either by calling the result or by comparing pointers.
template <int n>
void game_function(uint8_t*, dideve_context* ctx) {
    ctx->r2 = n;
}

// Console addresses from 0x80000000 up become negative in the signed parameter get_function takes.
// The null RAM pointer is fine only because game_function never touches memory. An address without
// a function ends the process with exit code 1, so such calls belong inside EXPECT_EXIT.
int call(uint32_t vram) {
    dideve_context ctx{};
    get_function(static_cast<int32_t>(vram))(nullptr, &ctx);
    return static_cast<int>(ctx.r2);
}

constexpr uint32_t boot_rom = 0x1000;
constexpr uint32_t boot_ram = 0x80000400;
constexpr uint32_t main_ram = 0x80100000;
constexpr uint32_t overlay_ram = 0x80200000;

class Overlays : public testing::Test {
protected:
    void SetUp() override {
        // The order of these calls fixes the section indexes that the lookup test uses: boot is 0,
        // main 1, and the overlays at ROM 0x3000, 0x4000 and 0x9000 are 2, 3 and 4.
        sections.add_section(boot_rom, boot_ram, 0x1000, {{0x0, game_function<1>}, {0x50, game_function<2>}});
        sections.add_section(0x2000, main_ram, 0x800, {{0x0, game_function<10>}, {0x100, game_function<11>}});
        sections.add_section(0x3000, overlay_ram, 0x400,
                             {{0x0, game_function<20>}, {0x40, game_function<21>}, {0x80, game_function<22>}});
        sections.add_section(0x4000, overlay_ram, 0x200, {{0x0, game_function<30>}, {0x40, game_function<31>}});
        sections.add_section(0x9000, overlay_ram, 0x100, {{0x0, game_function<40>}});
        // The copy below covers ROM 0x1000 to 0x4FFF, so the section at 0x9000 stays unloaded. A
        // section lands at boot_ram plus its ROM distance from 0x1000: main at 0x80001400, the
        // overlays at 0x80002400 and 0x80003400.
        sections.install();
        // The game start's copy: ROM 0x1000 onwards to the entry point.
        sections.load(boot_rom, boot_ram, 0x4000);
    }

    velmor_test::SyntheticSections sections;
};

using OverlaysDeathTest = Overlays;

TEST_F(OverlaysDeathTest, TheBootCopyRegistersEverySectionWhollyInsideItWhereItLanded) {
    EXPECT_EQ(call(boot_ram + 0x50), 2);
    EXPECT_EQ(call(boot_ram + 0x1000), 10) << "main as it lies in the copy";
    // 0x4000 - 0x1000 + 0x40 gives 0x3040, the second function of the overlay at ROM 0x4000.
    EXPECT_EQ(call(boot_ram + 0x3040), 31) << "ovl_b as it lies in the copy";
    // Main is not callable where it was linked until the game copies it there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(call(main_ram + 0x100), testing::ExitedWithCode(1), "Failed to find function at 0x80100100\n");
    sections.load(0x2000, main_ram, 0x800);
    EXPECT_EQ(call(main_ram + 0x100), 11);
}

TEST_F(Overlays, LoadingAnOverlayOverAnotherKeepsTheOthersFunctionsItDoesNotReplace) {
    sections.load(0x3000, overlay_ram, 0x400);
    sections.load(0x4000, overlay_ram, 0x200);
    EXPECT_EQ(call(overlay_ram), 30);
    EXPECT_EQ(call(overlay_ram + 0x40), 31);
    // Offset 0x80 lies within the second overlay's 0x200 bytes, but that overlay has no function
    // starting there, so the first one's entry survives.
    EXPECT_EQ(call(overlay_ram + 0x80), 22);
}

TEST_F(OverlaysDeathTest, UnloadingForgetsWholeSectionsOnlyAndAPartialUnloadIsFatal) {
    sections.load(0x3000, overlay_ram, 0x400);
    // A range that ends where the overlay begins leaves it alone.
    unload_overlays(static_cast<int32_t>(overlay_ram - 0x100), 0x100);
    EXPECT_EQ(call(overlay_ram + 0x80), 22);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The range covers 0x200 of the section's 0x400 bytes. The exit happens in the death test's
    // child process, so the overlay is still loaded here for the full unload that follows.
    EXPECT_EXIT(unload_overlays(static_cast<int32_t>(overlay_ram), 0x200), testing::ExitedWithCode(1),
                "Cannot partially unload section\n  rom: 0x00003000 size: 0x00000400 loaded_addr: 0x80200000\n"
                "  unloaded_ram: 0x80200000 unloaded_size : 0x00000200\n");

    unload_overlays(static_cast<int32_t>(overlay_ram), 0x400);
    EXPECT_EXIT(call(overlay_ram + 0x80), testing::ExitedWithCode(1), "Failed to find function at 0x80200080");
    // Unloading goes by the address range, not by the ROM section: the same overlay's other copy,
    // at 0x3000 - 0x1000 + 0x80 = 0x2080 into the boot range, remains callable.
    EXPECT_EQ(call(boot_ram + 0x2080), 22) << "the copy inside the boot range stays";
}

TEST_F(Overlays, SectionLookupsForModsAnswerByPositionOffsetAndRomAddress) {
    FuncEntry entry{};
    ASSERT_TRUE(dideve::overlays::get_func_entry_by_section_index_function_offset(2, 0x40, entry));
    EXPECT_EQ(entry.func, &game_function<21>);
    EXPECT_EQ(entry.rom_size, 4u);
    // Only the exact start of a function matches: 0x44 is past the start of one, 0x400 equals the
    // section's size, and index 5 is one beyond the last section.
    EXPECT_FALSE(dideve::overlays::get_func_entry_by_section_index_function_offset(2, 0x44, entry));
    EXPECT_FALSE(dideve::overlays::get_func_entry_by_section_index_function_offset(2, 0x400, entry));
    EXPECT_FALSE(dideve::overlays::get_func_entry_by_section_index_function_offset(5, 0, entry));

    EXPECT_EQ(dideve::overlays::get_func_by_section_rom_function_vram(0x2000, main_ram + 0x100), &game_function<11>);
    // ROM 0x2400 lies inside main, but the lookup wants the ROM address where a section starts.
    EXPECT_EQ(dideve::overlays::get_func_by_section_rom_function_vram(0x2400, main_ram), nullptr);
    // This is the address the section was added with, although the fixture's boot copy placed it
    // at 0x80003400.
    EXPECT_EQ(dideve::overlays::get_section_ram_addr(3), overlay_ram);
    EXPECT_EQ(dideve::overlays::get_vrom_to_section_map().at(0x9000), 4u);
    EXPECT_TRUE(dideve::overlays::get_section_relocs(1).empty());
    EXPECT_TRUE(dideve::overlays::get_section_relocs(10).empty());
}

// A mod's code placed at a console address is called there until the
// section it lies in is unloaded.
TEST_F(OverlaysDeathTest, AFunctionPlacedAtAnAddressIsCalledThere) {
    sections.load(0x9000, overlay_ram, 0x100);
    dideve::overlays::add_loaded_function(static_cast<int32_t>(overlay_ram + 0x40), game_function<99>);
    EXPECT_EQ(call(overlay_ram + 0x40), 99);
    EXPECT_EQ(call(overlay_ram), 40);
    unload_overlays(static_cast<int32_t>(overlay_ram), 0x100);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(call(overlay_ram), testing::ExitedWithCode(1), "Failed to find function at 0x80200000");
}

TEST(OverlayRegistries, ExportsKeepTheirFirstFunctionAndTheGameDeclaresNoEventsOrPatches) {
    dideve::overlays::register_base_export("velmor_test_export", game_function<1>);
    // A second registration under a taken name is ignored without an error. Plain and extended
    // exports are separate tables, so the name stays unknown to get_ext_base_export.
    dideve::overlays::register_base_export("velmor_test_export", game_function<2>);
    EXPECT_EQ(dideve::overlays::get_base_export("velmor_test_export"), &game_function<1>);
    EXPECT_EQ(dideve::overlays::get_base_export("velmor_test_missing"), nullptr);
    EXPECT_EQ(dideve::overlays::get_ext_base_export("velmor_test_export"), nullptr);
    EXPECT_EQ(dideve::overlays::num_base_events(), 0u);
    EXPECT_EQ(dideve::overlays::get_base_event_index("velmor_test_unknown"), -1);
    EXPECT_TRUE(dideve::overlays::get_patch_binary().empty());
    EXPECT_TRUE(dideve::overlays::get_base_patched_funcs().empty());
}

TEST(ManualPatchSymbolsDeathTest, AreFoundInTheirSegmentAndADuplicateEndsTheProcess) {
    // The entry with a null function ends the table, which is passed without a length.
    const dideve::overlays::ManualPatchSymbol symbols[] = {{0x8F000010, game_function<60>}, {0, nullptr}};
    dideve::overlays::register_manual_patch_symbols(symbols);
    EXPECT_TRUE(is_manual_patch_symbol(0x8F000010));
    EXPECT_FALSE(is_manual_patch_symbol(0x80000010));
    // Section index 0xFFFE selects the manual patch symbols, and the offset argument then holds
    // the full console address. 0x80000010 shares its low bits with the symbol but lies in another
    // segment, so it finds nothing.
    EXPECT_EQ(dideve::overlays::get_func_by_section_index_function_offset(0xFFFE, 0x8F000010), &game_function<60>);
    EXPECT_EQ(dideve::overlays::get_func_by_section_index_function_offset(0xFFFE, 0x80000010), nullptr);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs this test anew in the child, so the first registration above
    // happens there too and this one is the duplicate. The parentheses are escaped because the
    // expected text is a regular expression.
    EXPECT_EXIT(dideve::overlays::register_manual_patch_symbols(symbols), testing::ExitedWithCode(1),
                "Duplicate manual patch symbol address \\(syms.ld\\)!\nExiting with exit status '1'. Function "
                "register_manual_patch_symbols, at file libdideve/src/overlays:329");
}

} // namespace
