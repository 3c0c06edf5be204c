// The uniform picker on a synthetic cartridge: each team's sets as far as
// their images are kept, ten at most, appended in records of 256 bytes;
// the set counts and the parameter block beside the picker's code; team
// select's two words changed. Nothing goes in without console RAM or with
// other words where the picker's calls go.
#include "cart_code.hpp"
#include "cart_picker.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/cart_checksum.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using quarn::cart::BaseParts;
using quarn::cart::PickerTeams;
using velmor_test::big_endian_word;
using velmor_test::game_data::put32;
using Parts = std::array<uint16_t, 10>;

// The sets each team offers, as the running game gives them.
std::vector<std::vector<Parts>> offered;
// Holds the RAM pointer offered_parts was last called with, so a test can tell that the picker
// passed on the one it was given. Null means no set has been asked for since SetUp.
uint8_t* asked_with = nullptr;

// Ten part numbers in a row from `first`: parts_of(9) is 9 to 18. A set's highest part is
// therefore first + 9, which decides whether it stays under a file list count.
Parts parts_of(uint16_t first) {
    Parts parts{};
    for (uint16_t p = 0; p < 10; ++p)
        parts[p] = static_cast<uint16_t>(first + p);
    return parts;
}

int offered_count(int team) { return static_cast<int>(offered[static_cast<std::size_t>(team)].size()); }

// Writes ten parts to `out`, so the caller must have room for ten. The base parts it is handed are
// ignored, and the team and set must be within `offered`.
void offered_parts(uint8_t* rdram, int team, int set, const uint16_t*, uint16_t* out) {
    asked_with = rdram;
    const Parts& parts = offered[static_cast<std::size_t>(team)][static_cast<std::size_t>(set)];
    std::copy(parts.begin(), parts.end(), out);
}

constexpr uint32_t team_select_call = 0x0C0072F4; // the CPU opponent's reset, installed before

// The size 0x129A98 is 8 bytes short of a multiple of 16, so appending has to pad first. Filler
// elsewhere makes a stray write show up; the two calls go in after it, since the filler would
// overwrite them.
std::vector<uint8_t> team_select_image() {
    std::vector<uint8_t> image(0x129A98); // appended data starts at the next 16 bytes
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = velmor_test::game_data::filler(i);
    put32(image, 0xE8170, 0x0C09CF33);
    put32(image, 0xE6AC0, team_select_call);
    return image;
}

// `base` takes its length from `offered`, so this must run after SetUp has filled it.
PickerTeams picker_teams(uint32_t file_list_count) {
    PickerTeams teams;
    teams.base.assign(offered.size(), BaseParts{});
    teams.file_list_count = file_list_count;
    teams.set_count = offered_count;
    teams.set_parts = offered_parts;
    return teams;
}

class CartPicker : public testing::Test {
protected:
    void SetUp() override {
        // Team 0: twelve sets that all pass. Team 1: its second set has a
        // part past the kept files. Team 2: its own home and away only.
        offered = {{}, {parts_of(1), parts_of(40), parts_of(5), parts_of(9)}, {parts_of(2), parts_of(3)}};
        // Sets start at parts 1 to 12, two sets more than the ten a team may have, so the limit is
        // reached.
        for (uint16_t s = 0; s < 12; ++s)
            offered[0].push_back(parts_of(static_cast<uint16_t>(1 + s)));
        asked_with = nullptr;
    }
    uint8_t ram_[16]{};
};

// A set takes 24 bytes: ten big-endian halfwords, then four zero bytes. Part 12, for example, is
// stored as 00 0C.
void expect_set(const std::vector<uint8_t>& image, std::size_t at, const Parts& parts) {
    for (std::size_t p = 0; p < 10; ++p)
        EXPECT_EQ(image[at + 2 * p] << 8 | image[at + 2 * p + 1], parts[p]) << std::hex << at << " part " << p;
    for (std::size_t z = 20; z < 24; ++z)
        EXPECT_EQ(image[at + z], 0) << std::hex << at;
}

TEST_F(CartPicker, SetsGoInAsFarAsTheirImagesAreKept) {
    std::vector<uint8_t> image = team_select_image();
    const std::vector<uint8_t> before = image;
    // Team 0 is cut from twelve sets to ten. Team 1 loses the set with parts 40 to 49, which lie
    // past a list of 20 files, and team 2 keeps both of its own: 15 in all.
    EXPECT_EQ(quarn::cart::install_picker(image, ram_, picker_teams(20)), 10 + 3 + 2);
    EXPECT_EQ(asked_with, ram_) << "the sets are asked of the running game";

    constexpr std::size_t p = 0x129AA0;
    ASSERT_EQ(image.size(), p + 3 * 256);
    for (std::size_t i = 0x129A98; i < p; ++i)
        EXPECT_EQ(image[i], 0) << "padding " << i;
    for (std::size_t s = 0; s < 10; ++s)
        expect_set(image, p + 24 * s, offered[0][s]);
    // The sets that pass close up: team 1's third set lands in the second slot, so slot numbers
    // are not the game's set numbers.
    expect_set(image, p + 256, offered[1][0]);
    expect_set(image, p + 256 + 24, offered[1][2]);
    expect_set(image, p + 256 + 48, offered[1][3]);
    expect_set(image, p + 512, offered[2][0]);
    expect_set(image, p + 512 + 24, offered[2][1]);
    // Ten sets of 24 bytes fill 240 of a team's 256; the last 16 stay zero.
    for (std::size_t i = p + 240; i < p + 256; ++i)
        EXPECT_EQ(image[i], 0);

    // The whole image is rebuilt from the untouched copy, so a changed byte that is not listed
    // here fails the test. The records are copied from the result because they were checked above.
    std::vector<uint8_t> expected = before;
    expected.resize(image.size(), 0);
    std::copy_n(image.begin() + 0x129AA0, 3 * 256, expected.begin() + 0x129AA0);
    const auto put_piece = [&](std::size_t at, std::span<const uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put_piece(0x1CCA0, quarn::cart::picker_code());
    put_piece(0x1A658, quarn::cart::picker_code2());
    put_piece(0x20490, quarn::cart::picker_code3());
    expected[0x1CF80] = 10;
    expected[0x1CF81] = 3;
    expected[0x1CF82] = 2;
    put32(expected, 0x1CFA8, 0x129AA0);
    put32(expected, 0x1CFAC, boot::opponent_chooser_code);
    put32(expected, 0x1CFB0, main_segment::rom_home_uniforms);
    put32(expected, 0x1CFB4, 0x717D0);
    put32(expected, 0x1CFB8, 0x000004D8);
    // Both words are MIPS calls, whose low 26 bits are the target divided by four: 0x7E24 * 4 =
    // 0x1F890. This code sits 0xC00 further on in the ROM, which gives 0x20490, the start of
    // picker_code3. Likewise 0x7028 leads to 0x1CCA0, the start of picker_code.
    put32(expected, 0xE6AC0, 0x0C007E24);
    put32(expected, 0xE8170, 0x0C007028);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(image[i], expected[i]) << std::hex << "byte " << i;
}

// A file list count of 0 means no limit, so team 1's set with parts 40 to 49 goes in too and takes
// the second slot.
TEST_F(CartPicker, WithoutAKeptFileListEverySetPasses) {
    std::vector<uint8_t> image = team_select_image();
    EXPECT_EQ(quarn::cart::install_picker(image, ram_, picker_teams(0)), 10 + 4 + 2);
    expect_set(image, 0x129AA0 + 256 + 24, offered[1][1]);
}

TEST_F(CartPicker, ThirtyTwoTeamsFindTheTableInTheBlock) {
    std::vector<uint8_t> image = team_select_image();
    PickerTeams teams = picker_teams(0);
    teams.teams32 = true;
    teams.block_offset = 0x140000;
    quarn::cart::install_picker(image, ram_, teams);
    EXPECT_EQ(big_endian_word(image, 0x1CFB0), 0x800EF580u);
    // The table's place follows the block's offset: 0x140000 + 0xE80.
    EXPECT_EQ(big_endian_word(image, 0x1CFB4), 0x140E80u);
    EXPECT_EQ(big_endian_word(image, 0x1CFB8), 0x00000500u);
}

TEST_F(CartPicker, NothingGoesInWithoutItsWordsOrTheGame) {
    const struct {
        const char* what;
        std::size_t rom;
        uint32_t word;
        bool ram;
    } cases[] = {
        {"no console RAM", 0xE8170, 0x0C09CF33, false},
        {"another call where the chooser sleeps", 0xE8170, 0x0C09CF34, true},
        {"no call where team select sets up", 0xE6AC0, 0x24020001, true},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> image = team_select_image();
        // The first case writes back the game's own word, so only the null RAM can stop it. The
        // second calls an address four bytes further on, and the third is no call.
        put32(image, c.rom, c.word);
        const std::vector<uint8_t> before = image;
        EXPECT_EQ(quarn::cart::install_picker(image, c.ram ? ram_ : nullptr, picker_teams(20)), 0) << c.what;
        // Comparing the whole vector also compares its length: a refusal must come before the
        // image grows or a byte is written.
        EXPECT_EQ(image, before) << c.what;
    }
}

} // namespace
