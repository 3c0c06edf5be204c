// The console pieces as the cross assembler placed them: each entry at the
// offset the game's changed words jump to, and the program's copy equal to
// the assembled bytes.
#include "cart_code.hpp"

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Compares the machine code the program carries with fixture files made from the cross-assembled
// pieces. Each piece has a .symbols file, which labels_of turns into a map from label to address,
// and a .text file, which text_of reads as raw bytes. One test checks addresses, one checks the
// bytes and their lengths, and the last checks the starting values of data inside two pieces. A
// piece that is assembled again needs its fixtures, its carried bytes and the expected addresses
// changed together.
std::string fixture(const std::string& name, const char* kind) { return std::string(MIPS_FIXTURES "/") + name + kind; }

// Labels from the cross objdump's symbol table of the linked piece.
std::map<std::string, uint32_t> labels_of(const std::string& name) {
    // A missing file raises no error here: the map stays empty and the caller's check for the
    // label fails.
    std::ifstream in(fixture(name, ".symbols"));
    std::map<std::string, uint32_t> labels;
    std::string line;
    while (std::getline(in, line)) {
        // Headings and symbols of other sections are skipped, so the first field of a line that
        // remains can be read as an address.
        if (line.find(".text") == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string address;
        fields >> address;
        // The label is the last field of the line, whatever number of columns comes before it.
        const std::string label = line.substr(line.find_last_of(" \t") + 1);
        // The cast keeps the low 32 bits, so an address printed sign-extended to 64 bits, such as
        // ffffffff80024f6c, still compares as 0x80024F6C where unsigned long has 64 bits.
        labels[label] = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
    }
    return labels;
}

// A missing file gives an empty vector, which the length check in the byte test then reports.
std::vector<uint8_t> text_of(const std::string& name) {
    std::ifstream in(fixture(name, ".text"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Jumps into these pieces hold fixed addresses, so an instruction added before a label moves it
// and breaks each jump to it. The distances show table sizes too: from order to inverse is 0x20
// bytes in cart32_code (0x800F127E to 0x800F129E) and 0x1F in order_orig_code (0x80024FFE to
// 0x8002501D), which matches 32 and 31 teams.
TEST(CartCode, EntriesLieWhereTheChangedWordsReachThem) {
    const struct {
        const char* piece;
        const char* label;
        // Where the program has a constant in boot for the address, the row uses it, so the
        // constant is checked against the assembled piece as well. The other rows give the number
        // itself.
        uint32_t address;
    } cases[] = {
        {"cart32_boot", "cart32_boot", boot::cartridge_boot_loader},
        {"cart32_boot", "p1", 0x80024F6C},
        {"cart32_boot", "p2", 0x80024F78},
        {"cart32_code", "team_order", boot::cartridge_team_order_code},
        {"cart32_code", "reset", 0x800F1164},
        {"cart32_code", "store", 0x800F118C},
        {"cart32_code", "back_from_fp", 0x800F1200},
        {"cart32_code", "back_from_s3", 0x800F120C},
        {"cart32_code", "on_from_fp", 0x800F1218},
        {"cart32_code", "on_from_s1", 0x800F1224},
        {"cart32_code", "clash", 0x800F1248},
        {"cart32_code", "saved", 0x800F1278},
        {"cart32_code", "remembered", 0x800F127C},
        {"cart32_code", "order", 0x800F127E},
        {"cart32_code", "inverse", 0x800F129E},
        {"order_orig_code", "reset", 0x80024F14},
        {"order_orig_code", "store", 0x80024F3C},
        {"order_orig_code", "back_from_fp", 0x80024FB0},
        {"order_orig_code", "back_from_s3", 0x80024FBC},
        {"order_orig_code", "on_from_fp", 0x80024FC8},
        {"order_orig_code", "on_from_s1", 0x80024FD4},
        {"order_orig_code", "saved", 0x80024FF8},
        {"order_orig_code", "order", 0x80024FFE},
        {"order_orig_code", "inverse", 0x8002501D},
        {"rules_code", "rules", boot::house_rules_code},
        {"rules_code", "touchback", 0x8001D124},
        {"lookup40_code", "name_lookup", boot::file_lookup_code},
        {"lookup_code", "name_lookup", boot::file_lookup_code},
        // The CPU opponent: the entries team select's changed words call,
        // the state the uniform picker reads, and the entries one piece
        // reaches in another.
        {"opp_code", "reset", boot::opponent_chooser_code},
        {"opp_code", "opp_qualifies", boot::opponent_qualifies_routine},
        {"opp_code", "controller_mask", 0x8001CC94},
        {"opp_code", "opp_show_banner", boot::opponent_banner_routine},
        {"opp_code2", "state", boot::opponent_choice_state},
        {"opp_code2", "banner", 0x8001D174},
        {"opp_code2", "step_direction", 0x8001D1B8},
        {"opp_code2", "step_buttons", 0x8001D1C4},
        {"opp_code2", "step_done", 0x8001D1D0},
        {"opp_code2", "panel_ports", 0x8001D200},
        {"opp_code2", "pick_done", 0x8001D23C},
        {"opp_code2", "banner_text", boot::opponent_banner_text},
        {"opp_code2", "commit", 0x8001D2A0},
        {"opp_code3", "opp_first_step", boot::opponent_first_step_code},
        // The uniform picker: its step, data and the two routines.
        {"picker_code", "picker_step", boot::uniform_picker_code},
        {"picker_code", "set_counts", boot::uniform_set_counts},
        {"picker_code", "shown", boot::uniform_shown_teams},
        {"picker_code", "index", boot::uniform_shown_sets},
        {"picker_code", "buttons", boot::uniform_picker_buttons},
        {"picker_code", "parameters", boot::uniform_sets_rom},
        {"picker_code", "buffer", boot::uniform_set_buffer},
        {"picker_code2", "uniforms_back", boot::uniforms_back_code},
        {"picker_code3", "picker_reset", boot::picker_reset_code},
    };
    for (const auto& c : cases) {
        const std::map<std::string, uint32_t> labels = labels_of(c.piece);
        // Asserted first because at() throws on a label that is missing. A wrong address only
        // marks the test as failed, so the remaining rows are still checked.
        ASSERT_TRUE(labels.contains(c.label)) << c.piece << " " << c.label;
        EXPECT_EQ(labels.at(c.label), c.address) << c.piece << " " << c.label;
    }
    EXPECT_FALSE(labels_of("order_orig_code").contains("clash")) << "31 teams keep the game's clash lookup";
}

// The carried bytes must have exactly the listed length, while the fixture may be longer; the
// comparison covers the carried part. For example, 95 words are 380 bytes.
TEST(CartCode, TheProgramCarriesTheAssembledBytesAtTheirLengths) {
    const struct {
        const char* piece;
        std::span<const uint8_t> carried;
        // Lengths are in 32-bit instruction words. Those written as a division start from a size
        // in bytes: 0x2A0 / 4 is 168 words.
        std::size_t words;
    } cases[] = {
        {"cart32_boot", quarn::cart::cart32_boot_code(), 95},    {"cart32_code", quarn::cart::cart32_team_code(), 108},
        {"order_orig_code", quarn::cart::order_orig_code(), 95}, {"rules_code", quarn::cart::rules_code(), 0x3C0 / 4},
        {"lookup40_code", quarn::cart::lookup40_code(), 35},     {"lookup_code", quarn::cart::lookup_code(), 35},
        {"opp_code", quarn::cart::opp_code(), 0x2A0 / 4},        {"opp_code2", quarn::cart::opp_code2(), 0x1A0 / 4},
        {"opp_code3", quarn::cart::opp_code3(), 0xC0 / 4},       {"picker_code", quarn::cart::picker_code(), 224},
        {"picker_code2", quarn::cart::picker_code2(), 57},       {"picker_code3", quarn::cart::picker_code3(), 32},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> text = text_of(c.piece);
        // This stops the test before std::equal could read past the end of a fixture that is too
        // short or missing.
        ASSERT_GE(text.size(), c.words * 4) << c.piece;
        EXPECT_EQ(c.carried.size(), c.words * 4) << c.piece;
        EXPECT_TRUE(std::equal(c.carried.begin(), c.carried.end(), text.begin())) << c.piece;
    }
}

// The data the pieces start with: the CPU opponent idle with no team, the
// picker remembering no team for either side, and the picker's first word
// the one the export looks for before it clears the opponent's state.
TEST(CartCode, PiecesStartIdle) {
    const auto word = [](std::span<const uint8_t> bytes, std::size_t at) {
        // Console words are big-endian. The first byte is widened before the shift because a byte
        // of 0x80 or more moved up by 24 bits does not fit a signed int.
        return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    const std::span<const uint8_t> state = quarn::cart::opp_code2();
    // The state lies at the very start of opp_code2, so these are its first 20 bytes. Two of the
    // words are all ones, so a state that is merely zero-filled does not pass as idle.
    const uint32_t idle[] = {0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(word(state, 4 * i), idle[i]) << "state word " << i;
    const std::span<const uint8_t> picker = quarn::cart::picker_code();
    // This word is the instruction addiu sp, sp, -48. A change to the size of the routine's stack
    // frame would change it, and the word the export looks for would have to follow.
    EXPECT_EQ(word(picker, 0), 0x27BDFFD0u);
    // The two 0xFF bytes are the teams shown for the two sides and the two zero bytes after them
    // are their sets.
    EXPECT_EQ(word(picker, 0x300), 0xFFFF0000u) << "no team shown, set 0";
    // 32 bytes, one count for each team, all zero in the carried piece.
    for (std::size_t at = 0x2E0; at < 0x300; ++at)
        EXPECT_EQ(picker[at], 0) << "set count " << at - 0x2E0;
    // The range runs to the end of the piece, as 224 words are 0x380 bytes. The word at 0x304 is
    // not checked.
    for (std::size_t at = 0x308; at < 0x380; ++at)
        EXPECT_EQ(picker[at], 0) << std::hex << at;
}

} // namespace
