// The rule and screen changes on a synthetic cartridge that holds the
// supported ROM's words: each changes exactly its words, names itself in the
// feature list, and leaves a word it does not recognise as it is.
#include "cart_code.hpp"
#include "cart_rules.hpp"

#include <velmor_test/cart_checksum.hpp>
#include <main_segment/flow_names.hpp>
#include <ovl_a/names.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using quarn::ExportRules;
using quarn::cart::RulesChoice;
using velmor_test::game_data::put32;

// A ROM offset and the 32-bit word at it, stored big-endian by put32.
struct Word {
    std::size_t rom;
    uint32_t value;
};

// The game's words the changes look for.
constexpr Word game_words[] = {
    {0xE7204, 0x27BDFF98}, {0xE7208, 0xAFBF0050}, {0xD04E8, 0x24070005}, {0xD050C, 0x24070009}, {0xA557C, 0x2442001E},
    {0xA5788, 0x2442001E}, {0xA5888, 0x2442001E}, {0xA59F4, 0x2442001E}, {0xA5D50, 0x2442001E}, {0xA5D8C, 0x2442001E},
    {0xA5DF8, 0x2442001E}, {0xA5E38, 0x24050046}, {0xA58DC, 0x24040032}, {0xA58C0, 0x24020014}, {0xA5AA0, 0x2402005A},
    {0xD0F1C, 0x28420002}, {0xD0F30, 0x28420003}, {0xA616C, 0x24020006}, {0x325A0, 0x0000A021},
};

// Filler first, then the game's words over it. The tests compare whole images against a second
// call of this, so it must give the same bytes each time.
std::vector<uint8_t> supported_image() {
    std::vector<uint8_t> image(0x129A90);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = velmor_test::game_data::filler(i);
    for (const Word& word : game_words)
        put32(image, word.rom, word.value);
    return image;
}

// An abbreviation it does not know gives 0, which "XX" in the list below brings about.
uint32_t venue_of(const std::string& abbreviation) {
    if (abbreviation == "HOU")
        return 7;
    return abbreviation == "GB" ? 1 : 0;
}

// The order counts: the venues are written in this order, so GB, XX and HOU give the bytes 1, 0
// and 7 from 0x1DFC1 on.
const std::vector<std::string> abbreviations = {"GB", "XX", "HOU"};

struct Patched {
    std::vector<uint8_t> image;
    std::vector<std::string> features;
};

// Takes the image by value, so the caller's copy stays as it was and can be compared with the
// result. The features start empty and keep the order in which install_rules adds them.
Patched run(std::vector<uint8_t> image, const RulesChoice& choice, const ExportRules& rules) {
    Patched result{std::move(image), {}};
    quarn::cart::install_rules(result.image, choice, rules, abbreviations, venue_of, result.features);
    return result;
}

// The last flag, the CPU opponent, stays off because supported_image does not plant the words it
// looks for; opponent_only covers it with an image of its own.
constexpr RulesChoice everything{true, true, true, true, true, false};

// The values differ from those in the game's words (a first down of 20 against 30, a two-point
// value of 80 against 90), so a word that was not rewritten shows up as a difference.
ExportRules all_rules() {
    ExportRules rules;
    rules.codes = {ovl_a::tournament_code, ovl_a::hide_holder_option};
    rules.season_off_codes = {main_segment::b_three_flag};
    rules.home_field = true;
    rules.field_game_decides = true;
    rules.weather_game_decides = true;
    rules.play_clock = 15;
    rules.first_down = 20;
    rules.touchback = 25;
    rules.two_point = 80;
    rules.pat_miss = true;
    rules.overtime_one = true;
    return rules;
}

TEST(CartRules, EveryExtraChangesExactlyItsWords) {
    const Patched result = run(supported_image(), everything, all_rules());
    std::vector<uint8_t> expected = supported_image();
    // At 0xE7204 the routine's opening becomes a return with a no-op behind it, so it does
    // nothing. Seven adds of 30 become adds of 20, and the 70 at 0xA5E38 becomes 60, which is 40
    // more than the first down. The call at 0x325A0 goes to 0x7410 * 4 = 0x1D040, in the ROM
    // 0x1DC40, where the rules block starts.
    const Word changes[] = {
        {0xE7204, 0x03E00008}, {0xE7208, 0x00000000}, {0xD04E8, 0x2407000F}, {0xD050C, 0x2407000F},
        {0xA557C, 0x24420014}, {0xA5788, 0x24420014}, {0xA5888, 0x24420014}, {0xA59F4, 0x24420014},
        {0xA5D50, 0x24420014}, {0xA5D8C, 0x24420014}, {0xA5DF8, 0x24420014}, {0xA5E38, 0x2405003C},
        {0xA58DC, 0x24440014}, {0xA58C0, 0x0C007449}, {0xA5AA0, 0x24020050}, {0xD0F1C, 0x28420000},
        {0xD0F30, 0x28420006}, {0xA616C, 0x24020004}, {0x325A0, 0x0C007410},
    };
    for (const Word& word : changes)
        put32(expected, word.rom, word.value);
    // The tens digit of the first down's 20 yards in the screen's text; the digit after it is left
    // alone.
    expected[0xDC0EC] = '2';
    std::copy_n("1 PT", 4, expected.begin() + 0xDBE54);
    // The block goes in before the lists and values that follow, because they lie inside its range
    // and would be overwritten by it.
    const std::span<const uint8_t> block = quarn::cart::rules_code();
    std::copy(block.begin(), block.end(), expected.begin() + 0x1DC40);
    put32(expected, 0x1DF00, ovl_a::tournament_code);
    put32(expected, 0x1DF04, ovl_a::hide_holder_option);
    put32(expected, 0x1DF60, main_segment::b_three_flag);
    expected[0x1DFC0] = 3;
    expected[0x1DFC1] = 1;
    expected[0x1DFC2] = 0;
    expected[0x1DFC3] = 7;
    // The touchback is kept as a word of data in the block, while the first down is written into
    // the instructions themselves.
    put32(expected, 0x1DFE4, 25);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(result.image[i], expected[i]) << std::hex << "byte " << i;
    // Two codes in one list and one in the other are told as a single count of three.
    EXPECT_EQ(result.features, (std::vector<std::string>{"no Rumble Pak screen", "15-second play clock",
                                                         "Realism rules", "3 Quarn codes", "Home Field"}));
}

// One word at a time is made unknown. The two words at 0xE7204 and 0xE7208 go in together or not
// at all, while the play clock and the first down still change their other words and keep their
// names in the list.
TEST(CartRules, AWordNotRecognisedIsLeftWithItsGroup) {
    const struct {
        std::size_t changed;
        std::vector<std::size_t> kept; // words that stay as the game's
        std::vector<std::string> features;
    } cases[] = {
        {0xE7204, {0xE7204, 0xE7208}, {"15-second play clock", "Realism rules", "3 Quarn codes", "Home Field"}},
        {0xE7208, {0xE7204, 0xE7208}, {"15-second play clock", "Realism rules", "3 Quarn codes", "Home Field"}},
        {0xD04E8,
         {0xD04E8},
         {"no Rumble Pak screen", "15-second play clock", "Realism rules", "3 Quarn codes", "Home Field"}},
        {0xA5888,
         {0xA5888},
         {"no Rumble Pak screen", "15-second play clock", "Realism rules", "3 Quarn codes", "Home Field"}},
        {0x325A0,
         {0x325A0},
         {"no Rumble Pak screen", "15-second play clock", "Realism rules", "3 Quarn codes", "Home Field",
          "(codes left out: unknown ROM)"}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> image = supported_image();
        put32(image, c.changed, 0x12345678);
        // The capture wraps the run alone, and reading it ends it, so each case sees only its own
        // log.
        testing::internal::CaptureStderr();
        const Patched result = run(image, everything, all_rules());
        const std::string log = testing::internal::GetCapturedStderr();
        // The result is used without a check for the end of the table, so a new case must name an
        // offset that game_words holds.
        const Word* game = std::find_if(std::begin(game_words), std::end(game_words),
                                        [&](const Word& word) { return word.rom == c.changed; });
        char line[80];
        // For 0xA5888 this gives "[export] 0A5888 is 12345678, not 2442001E: left as is". The
        // offset is padded to six digits.
        std::snprintf(line, sizeof line, "[export] %06zX is 12345678, not %08X: left as is\n", c.changed, game->value);
        EXPECT_NE(log.find(line), std::string::npos) << log;
        // Compared with the image as it went in, so the spoiled word must still be 12345678 and
        // its partner still the game's word.
        for (const std::size_t kept : c.kept)
            EXPECT_EQ(velmor_test::big_endian_word(result.image, kept), velmor_test::big_endian_word(image, kept))
                << std::hex << c.changed << " " << kept;
        EXPECT_EQ(result.features, c.features) << std::hex << c.changed;
    }
}

// Only these two rules are set and both their words are zeroed. "Realism rules" may be named only
// if something changed, so the list must stay empty; the second run has the words in place and
// names it.
TEST(CartRules, TwoPointAndOvertimeCountOnlyWhenTheirWordChanged) {
    ExportRules rules;
    rules.two_point = 80;
    rules.overtime_one = true;
    std::vector<uint8_t> image = supported_image();
    put32(image, 0xA5AA0, 0);
    put32(image, 0xA616C, 0);
    EXPECT_TRUE(run(image, {false, false, true, false, false, false}, rules).features.empty());
    EXPECT_EQ(run(supported_image(), {false, false, true, false, false, false}, rules).features,
              std::vector<std::string>{"Realism rules"});
}

TEST(CartRules, EdgesOfTheRulesValues) {
    // The second flag, the play clock, is on as well, so the first block below also shows that a
    // play clock of 0 leaves its two words alone.
    const RulesChoice realism_only{false, true, true, false, false, false};
    {
        ExportRules rules;
        rules.play_clock = 0;
        const Patched result = run(supported_image(), realism_only, rules);
        EXPECT_EQ(result.image, supported_image()) << "the game's own rules change nothing";
        EXPECT_TRUE(result.features.empty());
    }
    // The marker is 40 more than the first down, held at 100: 10 gives 50 (0x32), and 80 would
    // give 120 but gives 100 (0x64). The digit is the tens digit of the yards.
    const struct {
        int32_t first_down;
        uint32_t add;
        uint32_t marker;
        uint8_t digit;
    } downs[] = {{10, 0x2442000A, 0x24050032, '1'}, {80, 0x24420050, 0x24050064, '8'}};
    for (const auto& d : downs) {
        ExportRules rules;
        rules.first_down = d.first_down;
        const Patched result = run(supported_image(), realism_only, rules);
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0xA59F4), d.add);
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0xA5E38), d.marker);
        // The game loads a fixed 50 here, which is its touchback at 20 plus 30 yards. The new word
        // adds the first down to v0 instead, so the sum follows whatever the touchback is.
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0xA58DC),
                  0x24440000u | static_cast<uint32_t>(d.first_down));
        EXPECT_EQ(result.image[0xDC0EC], d.digit);
    }
    {
        ExportRules rules;
        rules.touchback = 30;
        const Patched result = run(supported_image(), realism_only, rules);
        // The 0x1E here is the unchanged first down of 30, not the touchback of 30. The word must
        // change even so, because the fixed 50 would be right only for a touchback at 20.
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0xA58DC), 0x2444001Eu);
        // A call to 0x7449 * 4 = 0x1D124, in the ROM 0x1DD24, inside the rules block. It takes the
        // place of the instruction that loaded 20 into v0.
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0xA58C0), 0x0C007449u);
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0x1DFE4), 30u);
        const std::span<const uint8_t> block = quarn::cart::rules_code();
        // The comparison stops after 0x3A4 bytes because 0x1DC40 + 0x3A4 = 0x1DFE4, where the
        // touchback's own value is written over the block.
        EXPECT_TRUE(std::equal(block.begin(), block.begin() + 0x3A4, result.image.begin() + 0x1DC40))
            << "the rules block goes in for the touchback routine";
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0x325A0), 0x0000A021u) << "no codes, no home field";
        EXPECT_EQ(result.features, std::vector<std::string>{"Realism rules"});
    }
}

// The lists start 0x60 bytes apart, which is room for 24 words: 23 codes and the zero that ends
// the list. Of the 30 and 25 codes given here, 23 each go in, while the text counts 30 + 25 = 55.
TEST(CartRules, CodeListsHoldTwentyThreeEachAndTheTextCountsAll) {
    ExportRules rules;
    // Addresses rise by four, so each slot has a value of its own and a code in the wrong slot is
    // noticed.
    for (uint32_t i = 0; i < 30; ++i)
        rules.codes.push_back(0x80280000 + 4 * i);
    for (uint32_t i = 0; i < 25; ++i)
        rules.season_off_codes.push_back(0x80290000 + 4 * i);
    const Patched result = run(supported_image(), {false, false, false, true, false, false}, rules);
    for (uint32_t i = 0; i < 23; ++i) {
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0x1DF00 + 4 * i), 0x80280000 + 4 * i);
        EXPECT_EQ(velmor_test::big_endian_word(result.image, 0x1DF60 + 4 * i), 0x80290000 + 4 * i);
    }
    EXPECT_EQ(velmor_test::big_endian_word(result.image, 0x1DF00 + 4 * 23), 0u) << "list A ends";
    EXPECT_EQ(velmor_test::big_endian_word(result.image, 0x1DF60 + 4 * 23), 0u) << "list B ends";
    EXPECT_EQ(result.features, std::vector<std::string>{"55 Quarn codes"});

    // With the flag on but both lists empty, neither the block nor the call to it is written, and
    // no feature is named.
    const Patched empty = run(supported_image(), {false, false, false, true, false, false}, ExportRules{});
    EXPECT_EQ(empty.image, supported_image()) << "no codes: no rules block";
    EXPECT_TRUE(empty.features.empty());
}

// Team select's words that choosing the CPU's team takes the place of, as
// the supported ROM holds them, with the words that go in: calls of the
// routines at 0x8001CBD0, 0x8001CC94, 0x8001D174, 0x8001D1B8, 0x8001D1C4,
// 0x8001D1D0, 0x8001D200, 0x8001D23C and 0x8001D2A0, and no-ops for the
// second word of a replaced two-word load.
struct OpponentWord {
    std::size_t rom;
    uint32_t game;
    uint32_t placed;
};
// The first call, 0x0C0072F4, goes to 0x72F4 * 4 = 0x1CBD0, in the ROM 0x1D7D0, where opp_code
// starts. The no-ops are needed because the word after a call runs before the routine is entered;
// half of the old load left there would read through a register that was never set up.
constexpr OpponentWord opponent_words[] = {
    {0xE6AC0, 0x0C092BA9, 0x0C0072F4}, {0xE7658, 0x8C42A418, 0x0C007325}, {0xE76D8, 0x3C03802C, 0x0C00745D},
    {0xE76DC, 0x9463D864, 0x00000000}, {0xE7EFC, 0x0C093578, 0x0C00746E}, {0xE7F08, 0x0C093552, 0x0C007471},
    {0xE7F14, 0x0C09355F, 0x0C007474}, {0xE3DEC, 0x3C02802F, 0x0C007480}, {0xE3DF0, 0x8C42A418, 0x00000000},
    {0xE6EA4, 0x3C02802C, 0x0C00748F}, {0xE6EA8, 0x8442D864, 0x00000000}, {0xE70A8, 0x0C09EE54, 0x0C0074A8},
};

// supported_image with the opponent's twelve words added, so both the rules and the opponent can
// be installed on it.
std::vector<uint8_t> opponent_image() {
    std::vector<uint8_t> image = supported_image();
    for (const OpponentWord& word : opponent_words)
        put32(image, word.rom, word.game);
    return image;
}

// Overwrites in place and never grows the image, so the whole range must already lie inside it.
void put_bytes(std::vector<uint8_t>& image, std::size_t at, std::span<const uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}

constexpr RulesChoice opponent_only{false, false, false, false, false, true};

TEST(CartRules, TheCpuOpponentGoesInWhole) {
    const Patched result = run(opponent_image(), opponent_only, ExportRules{});
    std::vector<uint8_t> expected = opponent_image();
    for (const OpponentWord& word : opponent_words)
        put32(expected, word.rom, word.placed);
    // Three pieces in three places; the byte comparison below also proves that nothing between
    // them changes.
    put_bytes(expected, 0x1D7D0, quarn::cart::opp_code());
    put_bytes(expected, 0x1DD60, quarn::cart::opp_code2());
    put_bytes(expected, 0x283F0, quarn::cart::opp_code3());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(result.image[i], expected[i]) << std::hex << "byte " << i;
    EXPECT_EQ(result.features, std::vector<std::string>{"Choose CPU Opponent"});

    // Inside the rules block, after its routines and before its lists.
    const Patched with_codes = run(opponent_image(), {false, false, false, true, false, true}, all_rules());
    // The rules block starts at 0x1DC40 and its lists at 0x1DF00, so 0x1DD60 lies between them.
    // With both installed, the opponent's second piece and the first code must each still be
    // there.
    EXPECT_TRUE(std::equal(quarn::cart::opp_code2().begin(), quarn::cart::opp_code2().end(),
                           with_codes.image.begin() + 0x1DD60));
    EXPECT_EQ(velmor_test::big_endian_word(with_codes.image, 0x1DF00), ovl_a::tournament_code);
    EXPECT_EQ(with_codes.features, (std::vector<std::string>{"3 Quarn codes", "Choose CPU Opponent"}));
}

// The opponent goes in with its twelve words or not at all: spoiling any one of them must leave
// the image byte for byte as it was. The log may not say "left as is", since that is the message
// for changes made word by word.
TEST(CartRules, OneUnknownWordLeavesTheCpuOpponentOut) {
    for (const OpponentWord& word : opponent_words) {
        std::vector<uint8_t> image = opponent_image();
        put32(image, word.rom, 0x12345678);
        testing::internal::CaptureStderr();
        const Patched result = run(image, opponent_only, ExportRules{});
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.image, image) << std::hex << word.rom;
        EXPECT_EQ(result.features, std::vector<std::string>{"(CPU opponent left out: unknown ROM)"})
            << std::hex << word.rom;
        EXPECT_EQ(log.find("left as is"), std::string::npos) << log;
    }
}

// Without the opponent's code, the picker's code reads its state words as
// idle: they are cleared where the picker's routine goes.
TEST(CartRules, WithoutTheCpuOpponentItsStateReadsIdle) {
    std::vector<uint8_t> image = opponent_image();
    // This word opens a routine by making room on the stack, and stands for the picker being
    // present. Without it, as in the last check of this test, nothing is cleared.
    put32(image, 0x1CCA0, 0x27BDFFD0);
    std::vector<uint8_t> cleared = image;
    // The 16 bytes at the start of opp_code2's place; with filler in them the picker's code would
    // read a state that nobody set.
    std::fill_n(cleared.begin() + 0x1DD60, 16, 0);
    EXPECT_EQ(run(image, RulesChoice{}, ExportRules{}).image, cleared) << "off";
    // Spoiling one of the opponent's words makes a chosen opponent be left out, and the state must
    // be cleared then too. The reference copy gets the same word so that only the clearing is
    // compared.
    put32(image, 0xE70A8, 0);
    put32(cleared, 0xE70A8, 0);
    EXPECT_EQ(run(image, opponent_only, ExportRules{}).image, cleared) << "left out";
    EXPECT_EQ(run(opponent_image(), RulesChoice{}, ExportRules{}).image, opponent_image())
        << "another word where the picker's routine goes";
}

} // namespace
