// Finding the instructions that reach the team tables in the game's code,
// and their words once the tables lie in the 32-team cartridge's block.
#include "address_sites.hpp"
#include "cart_code_fixture.hpp"

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace export_test;
using quarn::cart::AddressSite;

std::vector<uint8_t> blank_code() { return std::vector<uint8_t>(quarn::cart::segments_end, 0); }

// Where the supported ROM's code holds three pairs, by their places in the
// main segment's code and the front end's.
constexpr uint32_t vs_pause_pair = boot::main_segment_code + 0x32D8;
constexpr uint32_t team_table_pair = boot::main_segment_code + 0x35D0;
constexpr uint32_t front_end_pair = main_segment::overlay_region + 0xA08C;
// A place in an overlay's code that the known pairs leave free.
constexpr uint32_t free_code = dideve::memory::console_base + 0x300000;

// The three pairs as the supported ROM's code holds them: vs_pause from
// main by lwc1, the team table + 0x10 from main by addiu, the team table +
// 0x58 from the front end by lw.
void put_known_pairs(std::vector<uint8_t>& rom) {
    put_code(rom, 0, vs_pause_pair, {0x3C01802B, nop, 0xC420AFD8});
    put_code(rom, 0, team_table_pair, {0x3C108034, 0x2610801C});
    put_code(rom, 2, front_end_pair, {0x3C018034, nop, 0x8C228064});
}

struct Expected {
    std::size_t segment;
    uint32_t console;
    uint32_t word;
    uint32_t moved;
};

TEST(AddressSites, PairsThatReachATableAreFoundAndRepointedToTheCartridgeBlock) {
    std::vector<uint8_t> rom = blank_code();
    put_known_pairs(rom);
    // One LUI serving two loads of the select table (slot 2 and slot 5) in
    // the match overlay, with an unrelated LUI whose register is set again
    // before a load, and one whose load comes after the function returns.
    put_code(rom, 1, free_code, {lui(s0, 0x8034), lw(v0, 0x8E88, s0), lh(v1, 0x8EB8, s0)});
    put_code(rom, 1, free_code + 0x100, {lui(at, 0x8034), addiu(at, zero, 5), lw(v0, 0x8064, at)});
    put_code(rom, 1, free_code + 0x200, {lui(at, 0x8034), jr_ra, nop, lw(v0, 0x8064, at)});
    // The uni_away table's slot 30, the last of the game's, from the front end.
    put_code(rom, 2, free_code, {lui(v0, 0x8029), addiu(v0, v0, 0xB438)});

    const std::optional<std::vector<AddressSite>> sites = quarn::cart::find_address_sites(rom);
    ASSERT_TRUE(sites.has_value());
    // Moved words: the cartridge address of each table (team 0x800EE700,
    // select 0x800EF380, uni_away 0x800EFA80, vs_pause 0x800F0000) plus the
    // addend; a high half rounds up when the low half is negative.
    const Expected expected[] = {
        {0, vs_pause_pair, 0x3C01802B, 0x3C01800F},
        {0, vs_pause_pair + 8, 0xC420AFD8, 0xC4200000},
        {0, team_table_pair, 0x3C108034, 0x3C10800F},
        {0, team_table_pair + 4, 0x2610801C, 0x2610E710},
        {1, free_code, lui(s0, 0x8034), 0x3C10800F},
        {1, free_code + 4, lw(v0, 0x8E88, s0), lw(v0, 0xF3A0, s0)},
        {1, free_code + 8, lh(v1, 0x8EB8, s0), lh(v1, 0xF3D0, s0)},
        {2, front_end_pair, 0x3C018034, 0x3C01800F},
        {2, front_end_pair + 8, 0x8C228064, 0x8C22E758},
        {2, free_code, lui(v0, 0x8029), lui(v0, 0x800F)},
        {2, free_code + 4, addiu(v0, v0, 0xB438), addiu(v0, v0, 0xFF30)},
    };
    ASSERT_EQ(sites->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const AddressSite& site = (*sites)[i];
        const Expected& e = expected[i];
        EXPECT_EQ(std::tie(site.segment, site.console, site.expected), std::tie(e.segment, e.console, e.word)) << i;
        EXPECT_EQ(quarn::cart::moved_word(site), e.moved) << std::hex << site.console;
        EXPECT_EQ(site.high, (e.word >> 26) == 0x0F) << i;
    }
    EXPECT_EQ(quarn::cart::site_offset((*sites)[8]), 0xE83E4u) << "the front end's ROM offset";
}

TEST(AddressSites, CodeThatCannotBeMovedSafelyHasNoSites) {
    const struct {
        const char* what;
        std::vector<uint32_t> words;
    } cases[] = {
        {"a low half by ORI", {lui(at, 0x8028), ori(at, at, 0xAAB0)}},
        {"a LUI that also reaches past the tables", {lui(at, 0x8034), lw(v0, 0x8064, at), lw(v1, 0, at)}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> rom = blank_code();
        put_known_pairs(rom);
        put_code(rom, 1, free_code, c.words);
        EXPECT_FALSE(quarn::cart::find_address_sites(rom).has_value()) << c.what;
    }
    EXPECT_FALSE(quarn::cart::find_address_sites(blank_code()).has_value()) << "no site at all";
    std::vector<uint8_t> short_rom = blank_code();
    put_known_pairs(short_rom);
    short_rom.pop_back();
    EXPECT_FALSE(quarn::cart::find_address_sites(short_rom).has_value()) << "an image without the whole code";
}

} // namespace
