// The season engine's header filled from a season, and the engine appended
// for the boot loader.
#include "season_image.hpp"

#include <boot/names.hpp>

#include <velmor_test/cart_checksum.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using quarn::SeasonData;
using velmor_test::big_endian_word;

// Adding 100 keeps the names at three digits, F100 to F131. The index `i`, not the name, is what
// the engine's header holds.
std::string franchise(int i) { return "F" + std::to_string(100 + i); }

std::vector<std::string> franchises() {
    std::vector<std::string> names;
    for (int i = 0; i < 32; ++i)
        names.push_back(franchise(i));
    return names;
}

// Division d holds franchises 4d + 3 - j (reversed, so that an index is not
// its place); week 0 has 17 games, the others 2.
SeasonData season() {
    SeasonData s;
    // The names cover the shortening to the last word in capitals: "NFC north" becomes NORTH,
    // "Extraordinarily long" becomes LONG, and "Pacific" has no space to cut at.
    s.division_names = {"AFC East", "AFC North", "Pacific",   "Extraordinarily long",
                        "NFC East", "NFC north", "NFC South", "NFC West"};
    // For example, division 1 starts with 4 * 1 + 3 - 0 = 7, that is F107, and ends with F104.
    for (int d = 0; d < 8; ++d)
        for (int j = 0; j < 4; ++j)
            s.division_teams[d][j] = franchise(4 * d + 3 - j);
    s.schedule.resize(18);
    for (int g = 0; g < 17; ++g)
        s.schedule[0].emplace_back(franchise(g), franchise(31 - g));
    for (int w = 1; w < 18; ++w) {
        s.schedule[w].emplace_back(franchise(w), franchise(w + 1));
        s.schedule[w].emplace_back(franchise(30), franchise(0));
    }
    return s;
}

std::vector<uint8_t> engine() {
    std::vector<uint8_t> bytes(quarn::cart::season_engine_size);
    // Neighbouring bytes differ, so overwritten or shifted bytes are noticed. Byte 63, for
    // instance, is 63 * 13 + 7 = 826, cut to 58.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + 7);
    return bytes;
}

std::string text_at(const std::vector<uint8_t>& image, std::size_t offset, std::size_t field) {
    std::string text(reinterpret_cast<const char*>(&image[offset]), field);
    // Without a zero byte find returns npos and the whole field is kept, which is how the four
    // letters at 64 are read.
    return text.substr(0, text.find('\0'));
}

TEST(SeasonImage, TheHeaderTellsTheEngineTheDivisionsScheduleAndRounds) {
    const SeasonData s = season();
    const std::vector<uint8_t> original = engine();
    const std::optional<std::vector<uint8_t>> filled = quarn::cart::engine_with_season(original, &s, franchises());
    ASSERT_TRUE(filled.has_value());
    const std::vector<uint8_t>& image = *filled;
    ASSERT_EQ(image.size(), 39832u);
    EXPECT_EQ(text_at(image, 64, 4), "QNLG");
    EXPECT_EQ(big_endian_word(image, 68), 0x800EE700u);
    // The header's parts follow one another: 32 division bytes from 72, a game count per week from
    // 104, 32 bytes of games per week from 124, eight names of 12 bytes from 700, and 22 round
    // names of 14 bytes from 796 up to 1104.
    for (int d = 0; d < 8; ++d)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(image[72 + 4 * d + j], 4 * d + 3 - j) << d << "," << j;
    EXPECT_EQ(image[104], 16) << "a week of 17 games counts 16";
    for (int g = 0; g < 16; ++g) {
        EXPECT_EQ(image[124 + 2 * g], g);
        EXPECT_EQ(image[124 + 2 * g + 1], 31 - g);
    }
    EXPECT_EQ(image[104 + 17], 2);
    // A week has room for 16 games of two bytes. The 17th of week 0 would land at 124 + 32 = 156,
    // the first byte of week 1, and put 16 there instead of 1.
    EXPECT_EQ(image[124 + 32 * 1], 1) << "the 17th game never reaches week 1's";
    EXPECT_EQ(image[124 + 32 * 17 + 2], 30);
    EXPECT_EQ(image[124 + 32 * 17 + 3], 0);
    const struct {
        std::size_t offset;
        std::size_t field;
        const char* text;
    } names[] = {
        {700, 12, "EAST"},
        {712, 12, "NORTH"},
        {724, 12, "PACIFIC"},
        {736, 12, "LONG"},
        {760, 12, "NORTH"},
        {796, 14, "Week 1"},
        {796 + 14 * 17, 14, "Week 18"},
        {796 + 14 * 18, 14, "Wildcard"},
        {796 + 14 * 19, 14, "Divisional"},
        {796 + 14 * 20, 14, "Championship"},
        {796 + 14 * 21, 14, "SuperBowl"},
    };
    for (const auto& n : names)
        EXPECT_EQ(text_at(image, n.offset, n.field), n.text) << n.offset;
    // 796 + 14 * 22 = 1104 is the first byte after the round names; byte 63 below is the last one
    // before the header.
    EXPECT_EQ(image[796 + 14 * 22], original[796 + 14 * 22]) << "the engine's own bytes follow the header";
    EXPECT_EQ(image[63], original[63]);
}

TEST(SeasonImage, ADivisionNameWithoutASpaceIsCutToElevenLetters) {
    SeasonData s = season();
    s.division_names[2] = "Transcontinental";
    const std::optional<std::vector<uint8_t>> filled = quarn::cart::engine_with_season(engine(), &s, franchises());
    ASSERT_TRUE(filled.has_value());
    // The field has 12 bytes, 724 to 735, and the last must stay zero to end the text, which
    // leaves eleven letters.
    EXPECT_EQ(text_at(*filled, 724, 12), "TRANSCONTIN");
    EXPECT_EQ((*filled)[735], 0);
}

TEST(SeasonImage, ASeasonTheEngineCannotBeToldLeavesItOut) {
    // Each refused season is a copy of this good one with a single change, so a refusal can have
    // only that cause.
    const SeasonData whole = season();
    SeasonData short_season = whole;
    short_season.schedule.resize(17);
    SeasonData stranger_in_division = whole;
    stranger_in_division.division_teams[5][2] = "XXX";
    SeasonData stranger_in_game = whole;
    // The last game of a middle week, so a check of only the first week or the first games would
    // miss it.
    stranger_in_game.schedule[9][1].second = "YYY";
    std::vector<std::string> thirty_one = franchises();
    thirty_one.pop_back();
    const std::vector<uint8_t> small_engine(100);
    const struct {
        const char* what;
        const SeasonData* season;
        std::vector<std::string> franchises;
        std::span<const uint8_t> engine;
    } cases[] = {
        {"no season", nullptr, franchises(), {}},
        {"17 weeks", &short_season, franchises(), {}},
        {"a division's name unknown", &stranger_in_division, franchises(), {}},
        {"a game's name unknown", &stranger_in_game, franchises(), {}},
        {"31 franchises", &whole, thirty_one, {}},
        {"an engine of another size", &whole, franchises(), small_engine},
    };
    const std::vector<uint8_t> full_engine = engine();
    for (const auto& c : cases) {
        // An empty span in the table stands for the full engine.
        const std::span<const uint8_t> used = c.engine.empty() ? std::span<const uint8_t>(full_engine) : c.engine;
        // The odd size makes even added padding visible: a refusal must come before the image is
        // touched at all.
        std::vector<uint8_t> image(0x100005, 0xAB);
        const std::vector<uint8_t> before = image;
        EXPECT_FALSE(quarn::cart::install_cart_season(image, {used, boot::expansion_memory}, c.season, c.franchises))
            << c.what;
        EXPECT_EQ(image, before) << c.what;
    }
    std::vector<uint8_t> image(0x100005, 0xAB);
    EXPECT_FALSE(quarn::cart::install_cart_season(image, quarn::cart::season_engine(true), &whole, franchises()))
        << "this build carries no engine";
    EXPECT_EQ(image.size(), 0x100005u);
}

TEST(SeasonImage, TheEngineIsAppendedOnABoundaryAndTheLoaderToldWhere) {
    const SeasonData s = season();
    const std::vector<uint8_t> full_engine = engine();
    // Two addresses, to show that the loader is given the one passed in and not a fixed one.
    for (const uint32_t address : {0x800E4700u, boot::expansion_memory}) {
        std::vector<uint8_t> image(0x100005, 0xAB);
        ASSERT_TRUE(quarn::cart::install_cart_season(image, {full_engine, address}, &s, franchises()));
        // 0x100005 rounded up to the next multiple of 16 is 0x100010. The three words from 0x25B78
        // give the engine's place in the image, its address in memory and its size.
        EXPECT_EQ(big_endian_word(image, 0x25B78), 0x100010u);
        EXPECT_EQ(big_endian_word(image, 0x25B7C), address);
        EXPECT_EQ(big_endian_word(image, 0x25B80), 39832u);
        EXPECT_EQ(image[0x100005], 0) << "zeros up to the boundary";
        // The end is rounded up as well: 39832 is 8 over a multiple of 16, so 8 more bytes follow
        // the engine.
        EXPECT_EQ(image.size(), (0x100010u + 39832u + 15) / 16 * 16);
        EXPECT_EQ(image[0x100010 + 64], 'Q');
        EXPECT_EQ(image[0x100010 + 2000], full_engine[2000]) << "past the header";
    }
}

} // namespace
