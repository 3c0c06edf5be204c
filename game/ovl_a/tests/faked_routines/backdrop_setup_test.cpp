// The match's surroundings at set-up on crafted console RAM: fog and
// weather settled by the mode, the weather and one draw; the stadium overlay
// chosen by the stadium and copied in, its loader run (but for stadium 3);
// the scale matrices; the sky set's images and the field team's.
#include "backdrop_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <boot/console_libraries.hpp>
#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace backdrop_test;
using ovl_a::fog_option;
using ovl_a::sky_set;
using ovl_a::stadium_id;
using ovl_a::weather_kind;

// Builds the sixteen loads of a sky set that keeps the nine shared images: those first, then the
// set's own. The order matters, since expect_loads compares the ids in sequence.
Loads sky_loads(const std::vector<uint32_t>& own) {
    Loads loads = {{0x0A000490, 0x8036D260}, {0x0A00043C, 0x8036DA60}, {0x0A00043D, 0x8036E260},
                   {0x0A00043E, 0x8036F260}, {0x0A00043F, 0x80370260}, {0x0A000440, 0x80371260},
                   {0x0A000441, 0x80372260}, {0x0A000423, 0x80375660}, {0x0A000789, 0x80376660, 0x80376A60}};
    // Where the set's own images go, matched by position, so own may hold at most seven ids. For
    // plain_sky 0x1CB becomes 0x0A0001CB at 0x80369260, and the seventh, 0x46D, goes to
    // 0x80374660.
    const uint32_t places[] = {0x80369260, 0x8036A260, 0x8036B260, 0x8036C260, 0x80373260, 0x80373660, 0x80374660};
    for (size_t i = 0; i < own.size(); ++i)
        loads.push_back({0x0A000000 + own[i], places[i]});
    return loads;
}
// Also what sets 2 and 7 load, as the table in EachSkySetLoadsItsImages shows.
const Loads plain_sky = sky_loads({0x1CB, 0x1CC, 0x1CD, 0x1CE, 0x1CF, 0x468, 0x46D});
const Loads sky_1 = sky_loads({0x1D0, 0x1D1, 0x1D2, 0x1D3, 0x1CF, 0x469, 0x46E});
const Loads sky_4 = sky_loads({0x1D9, 0x1DA, 0x1DB, 0x1DC, 0x1CF, 0x46B, 0x471});
const Loads sky_5 = sky_loads({0x1D4, 0x1D5, 0x1D6, 0x1D7, 0x1D8, 0x46A, 0x470});
// Written out because set 3 loads its own images first and replaces seven of the nine shared ones;
// only 0x0A000423 and 0x0A000789 remain, at the end. The sixteen places are the same as for the
// other sets.
const Loads sky_3 = {
    {0x0A0001DE, 0x80369260}, {0x0A0001DF, 0x8036A260}, {0x0A0001E0, 0x8036B260}, {0x0A0001E1, 0x8036C260},
    {0x0A0001E2, 0x80373260}, {0x0A00046C, 0x80373660}, {0x0A000472, 0x80374660}, {0x0A000498, 0x8036DA60},
    {0x0A000499, 0x8036E260}, {0x0A00049A, 0x8036F260}, {0x0A00049B, 0x80370260}, {0x0A00049C, 0x80371260},
    {0x0A00049D, 0x80372260}, {0x0A00049E, 0x8036D260}, {0x0A000423, 0x80375660}, {0x0A000789, 0x80376660, 0x80376A60},
};

// The first image each stadium overlay loads.
constexpr uint32_t stadium1_first = 0x0A000392;
constexpr uint32_t stadium2_first = 0x0A0000DD;
constexpr uint32_t stadium3_first = 0x0A000133;
constexpr uint32_t stadium4_first = 0x0A0003B8;
constexpr uint32_t stadium5_first = 0x0A000450;

// Matrices of 0x40 bytes in a row. The stadium drawing points a segment at the first or second of
// them, by frame buffer index.
constexpr uint32_t scale_matrices = 0x80377A90;
constexpr uint32_t scale_count = 0x80338A28;

class BackdropSetup : public BackdropTest {
protected:
    void SetUp() override {
        // Every image file a set-up may ask for is there; the stadiums' own
        // are not all, and a loader reads the file's place whatever it holds.
        image_files({plain_sky,
                     sky_1,
                     sky_3,
                     sky_4,
                     sky_5,
                     {{stadium1_first, 0},
                      {stadium2_first, 0},
                      {stadium3_first, 0},
                      {stadium4_first, 0},
                      {stadium5_first, 0}}});
        word(ovl_a::game_phase) = 0;
        word(sky_set) = 0;
        // With stadium 3 the overlay's loader does not run, so a test that leaves this alone sees
        // only the sky's loads.
        word(stadium_id) = 3;
        word(weather_kind) = 0;
        word(fog_option) = 0;
        // A count of zero makes the set-up write no scale matrices.
        word(scale_count) = 0;
    }

    // Runs the whole set-up with the load and copy records emptied first, so that the first, last
    // and number of entries speak of this run alone.
    void set_up_match() {
        forget_loads();
        boot_test::fakes().code_dmas.clear();
        console.call_on_console_thread(ovl_a_func_8032395C);
    }
};

TEST_F(BackdropSetup, FogAndWeatherAreSettledByModeWeatherAndOneDraw) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t sky;
        int32_t weather;
        int32_t fog;
        int32_t draw; // -1: no number is drawn
        int32_t sky_after;
        int32_t weather_after;
        int32_t fog_after;
    };
    // Modes 8 and 9 clear fog and weather, and turn sky 2 or 3 into 0 but keep 5. In mode 0,
    // weather raises fog 0 to 1 and leaves 2 as it is. A number is drawn only when weather and fog
    // are both 0: remainders 0 and 1 give thick fog, 2 to 6 fog, and from 7 on it stays clear.
    const Case cases[] = {
        {"mode 8 clears sky 3, fog and weather", 8, 3, 2, 2, -1, 0, 0, 0},
        {"mode 9 clears sky 2", 9, 2, 1, 0, -1, 0, 0, 0},
        {"mode 8 keeps sky 5", 8, 5, 0, 1, -1, 5, 0, 0},
        {"weather 1 brings fog", 0, 1, 1, 0, -1, 1, 1, 1},
        {"weather 2 brings fog", 0, 4, 2, 0, -1, 4, 2, 1},
        {"thick fog from the set-up stays in weather", 0, 0, 2, 2, -1, 0, 2, 2},
        {"fog from the set-up stays", 0, 0, 0, 2, -1, 0, 0, 2},
        {"draw 0: thick fog", 0, 0, 0, 0, 0, 0, 0, 2},
        {"draw 1: thick fog", 0, 0, 0, 0, 1, 0, 0, 2},
        {"draw 2: fog", 0, 0, 0, 0, 2, 0, 0, 1},
        {"draw 6: fog", 0, 0, 0, 0, 6, 0, 0, 1},
        {"draw 7: clear", 0, 0, 0, 0, 7, 0, 0, 0},
        {"draw 199: clear", 0, 0, 0, 0, 199, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        word(ovl_a::game_phase) = static_cast<uint32_t>(c.mode);
        word(sky_set) = static_cast<uint32_t>(c.sky);
        word(weather_kind) = static_cast<uint32_t>(c.weather);
        word(fog_option) = static_cast<uint32_t>(c.fog);
        // Looks for a seed whose first number leaves the wanted remainder by 200; the second
        // number does not matter here. Rows without a draw take 77, which only has to be found
        // unchanged afterwards.
        const uint32_t seed = c.draw < 0 ? 77 : match_test::seed_where([&](uint32_t first, uint32_t) {
            return first % 200 == static_cast<uint32_t>(c.draw);
        });
        word(boot::rand_state) = seed;
        set_up_match();
        EXPECT_EQ(static_cast<int32_t>(word(sky_set)), c.sky_after);
        EXPECT_EQ(static_cast<int32_t>(word(weather_kind)), c.weather_after);
        EXPECT_EQ(static_cast<int32_t>(word(fog_option)), c.fog_after);
        // Drawing a number moves the generator's state, so an unchanged seed shows that the
        // routine settled the fog without one.
        if (c.draw < 0) {
            EXPECT_EQ(word(boot::rand_state), seed) << "no number drawn";
        } else {
            EXPECT_NE(word(boot::rand_state), seed) << "one number drawn";
        }
    }
}

TEST_F(BackdropSetup, TheStadiumPicksItsOverlayWhichLoadsItsImagesButForStadium3) {
    struct Case {
        int32_t stadium;
        uint32_t rom_start;
        uint32_t rom_end;
        uint32_t first_load; // the sky's first when the overlay's loader does not run
    };
    // Overlay 2 is the fallback: stadiums 12 and -1 get it as 0, 1 and 2 do. Stadium 3 has it
    // copied in as well, but its loader is not run, so the first load is already the sky's
    // 0x0A000490.
    const Case cases[] = {
        {0, 0x1348D0, 0x13BEB0, stadium2_first},  {1, 0x1348D0, 0x13BEB0, stadium2_first},
        {2, 0x1348D0, 0x13BEB0, stadium2_first},  {3, 0x1348D0, 0x13BEB0, 0x0A000490},
        {12, 0x1348D0, 0x13BEB0, stadium2_first}, {-1, 0x1348D0, 0x13BEB0, stadium2_first},
        {4, 0x12E860, 0x1348D0, stadium1_first},  {5, 0x12E860, 0x1348D0, stadium1_first},
        {6, 0x12E860, 0x1348D0, stadium1_first},  {7, 0x13BEB0, 0x142B30, stadium3_first},
        {8, 0x142B30, 0x148C60, stadium4_first},  {9, 0x148C60, 0x150490, stadium5_first},
    };
    word(fog_option) = 1; // no draw
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stadium);
        word(stadium_id) = static_cast<uint32_t>(c.stadium);
        set_up_match();
        // Exactly one overlay is copied per set-up, and all of them go to the same address, so the
        // ROM range tells which one came. For stadium 0 the size is 0x13BEB0 - 0x1348D0 = 0x75E0.
        ASSERT_EQ(boot_test::fakes().code_dmas.size(), 1u);
        EXPECT_EQ(boot_test::fakes().code_dmas[0].rom, c.rom_start);
        EXPECT_EQ(boot_test::fakes().code_dmas[0].destination, 0x80377D20u);
        EXPECT_EQ(boot_test::fakes().code_dmas[0].size, c.rom_end - c.rom_start);
        ASSERT_FALSE(boot_test::fakes().loader_enters.empty());
        // The five loaders start at the same address too; the first image id shows that the code
        // run there was the chosen overlay's.
        EXPECT_EQ(boot_test::fakes().loader_enters.front(), c.first_load);
        // The sky set is 0 here, so the last id is the final entry of plain_sky.
        EXPECT_EQ(boot_test::fakes().loader_enters.back(), 0x0A00046Du) << "the sky's images come last";
    }
}

TEST_F(BackdropSetup, ScaleMatricesAreTheCountAndOneMore) {
    // The scale as the console library makes it, at a place of the test's.
    constexpr uint32_t reference = 0x80580000;
    // The factors are passed as the bits of floats: 1.26, 1.2 and 1.15 for x, y and z. Building
    // the reference with the library's own routine spares the test from spelling out the
    // fixed-point matrix.
    console.call(guScale, {reference, 0x3FA147AE, 0x3F99999A, 0x3F933333});
    const uint32_t untouched = 0x5A5A5A5A;
    for (int32_t count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        // Seven matrices are refilled in every pass, two more than the largest count writes, so
        // that a write past the end shows and nothing from an earlier pass counts.
        for (uint32_t w = 0; w < 16 * 7; ++w)
            word(scale_matrices + 4 * w) = untouched;
        word(scale_count) = static_cast<uint32_t>(count);
        console.call(ovl_a_func_80324160);
        // Zero is a case of its own and writes nothing, not one matrix; 1 writes two and 4 writes
        // five.
        const uint32_t scaled = count == 0 ? 0 : static_cast<uint32_t>(count) + 1;
        for (uint32_t m = 0; m < 7; ++m) {
            for (uint32_t w = 0; w < 16; ++w) {
                const uint32_t expected = m < scaled ? word(reference + 4 * w) : untouched;
                EXPECT_EQ(word(scale_matrices + 0x40 * m + 4 * w), expected) << "matrix " << m << " word " << w;
            }
        }
    }
}

TEST_F(BackdropSetup, EachSkySetLoadsItsImages) {
    struct Case {
        int32_t sky;
        const Loads& loads;
    };
    const Case cases[] = {{0, plain_sky}, {1, sky_1}, {2, plain_sky}, {3, sky_3},
                          {4, sky_4},     {5, sky_5}, {7, plain_sky}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sky);
        word(sky_set) = static_cast<uint32_t>(c.sky);
        // Needed in each pass, as expect_loads compares the complete record and would otherwise
        // find the previous set's ids in front.
        forget_loads();
        console.call_on_console_thread(ovl_a_func_8032357C);
        expect_loads(c.loads);
    }
}

TEST_F(BackdropSetup, TheFieldTeamsImagesComeFromItsEntries) {
    constexpr uint32_t team = 5;
    // The first three ids come from the team's entries in the three tables filled below; the
    // fourth is not put in any of them. Each load here has a palette, so expect_loads checks the
    // colours' places too.
    const Loads loads = {{0x0A000610, 0x80366950, 0x80367DA0},
                         {0x0A000620, 0x80376A90, 0x803667A0},
                         {0x0A000630, 0x80367E40, 0x803667E8},
                         {0x0A0006C2, 0x80367980, 0x80366808}};
    image_files({loads});
    // The entries are words indexed by team, so team 5 reads 0x80721A94 in the first table. The
    // other teams get a different id, which makes a wrong index show up as a wrong load.
    for (uint32_t t = 0; t < 8; ++t) {
        word(0x80721A80 + 4 * t) = t == team ? 0x0A000610 : 0x0A000001;
        word(0x80721B00 + 4 * t) = t == team ? 0x0A000620 : 0x0A000001;
        word(0x80721B80 + 4 * t) = t == team ? 0x0A000630 : 0x0A000001;
    }
    forget_loads();
    console.call_on_console_thread(ovl_a_func_803234E0, {team});
    expect_loads(loads);
}

} // namespace
