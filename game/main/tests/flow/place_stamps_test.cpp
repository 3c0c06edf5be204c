// Place stamps on a record card headless on the process manager: the three
// waves and their pauses, the burst over each stamp, and the matrix scaling
// routine.
#include "screen_fixture.hpp"

#include <main_segment/match_end_screens.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <bit>
#include <utility>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

// Runs the stamp routine for one port's card at a time, and the burst and matrix routines on their
// own, over tables planted in memory. The planted positions encode port and ranking, so a stamp
// sprite's x tells which ranking it belongs to. Sprites are watched on every tick, since the
// timing of the waves and the burst's frames can be seen only while the routine runs; the stamps
// themselves stay and are read again after it ends.
constexpr uint32_t place_table = 0x802B2D00;
constexpr uint32_t stamp_positions = 0x802847D4;
constexpr uint32_t burst_frames = 0x802849B4;
constexpr uint32_t arguments = 0x806E9000;
// The image ids do not follow the order of the waves: the second wave uses 0x0A000634 and the
// third 0x0A000633.
constexpr uint32_t first_place = 0x0A000632;
constexpr uint32_t top_five = 0x0A000634;
constexpr uint32_t top_ten = 0x0A000633;

class PlaceStamps : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (uint32_t k = 0; k < 8; ++k)
            word(rdram(), burst_frames + 4 * k) = picture(40 + k);
        // Positions are x and y pairs, four ports to a 32-byte row and one row per ranking. Port
        // 1, ranking 3 lies 104 bytes in and gets (63.25, 103.5). The fractions make a truncated
        // position differ from an exact one.
        for (uint32_t port = 0; port < 4; ++port)
            for (uint32_t i = 0; i < 12; ++i) {
                single(rdram(), stamp_positions + 8 * port + 32 * i) =
                    20.75f * static_cast<float>(i) + static_cast<float>(port);
                single(rdram(), stamp_positions + 8 * port + 32 * i + 4) = 100.5f + static_cast<float>(i);
            }
    }

    // Writes all twelve words of the port's 48-byte row, filling a short list with 0, which earns
    // no stamp.
    void set_places(uint32_t port, const std::vector<uint32_t>& places) {
        for (uint32_t i = 0; i < 12; ++i)
            word(rdram(), place_table + 48 * port + 4 * i) = i < places.size() ? places[i] : 0;
    }
};

TEST_F(PlaceStamps, StampsComeInThreeWavesWithAPauseOnlyAfterAWaveThatPlacedOne) {
    struct Case {
        const char* name;
        std::vector<uint32_t> places;
        // The rankings stamped with each image, and the tick each image's
        // stamps appear after the first stamp (-1: none).
        std::map<uint32_t, std::vector<uint32_t>> stamped;
        int32_t top_five_after;
        int32_t top_ten_after;
    };
    // In the first case places 1, 5 and 2, and 6 and 10 fall into the three waves, while 0, 11 and
    // 12 get nothing. The last case includes 0xFFFFFFFF, which would be -1 if read as signed and
    // must still not count as a top place.
    const Case cases[] = {
        {"every wave",
         {1, 0, 6, 1, 11, 5, 0, 10, 2, 0, 0, 12},
         {{first_place, {0, 3}}, {top_five, {5, 8}}, {top_ten, {2, 7}}},
         50,
         100},
        {"no first place: the second wave at once",
         {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7},
         {{top_five, {1}}, {top_ten, {11}}},
         0,
         50},
        {"only places six to ten", {0, 0, 9}, {{top_ten, {2}}}, -1, 0},
        {"nothing in the top ten", {0, 11, 12, 0xFFFFFFFF, 100}, {}, -1, -1},
    };
    // A port a case: the stamps stay on the cards.
    uint32_t port = 0;
    // The port also selects the sprite tag, 65 to 68, which keeps the cases apart. Positions are
    // planted for four ports, so a fifth case would need another arrangement.
    for (const Case& test : cases) {
        set_places(port, test.places);
        word(rdram(), arguments) = port;
        std::map<uint32_t, uint32_t> first_seen;
        std::map<uint32_t, std::vector<uint32_t>> stamped;
        each_tick = [&](uint32_t tick) {
            // try_emplace keeps the first tick an image was seen and ignores later sightings.
            for (const menu_test::Sprite& stamp : menu_test::sprites_tagged(rdram(), 65 + port))
                first_seen.try_emplace(stamp.image, tick);
        };
        const uint32_t ticks = run_entry(func_80252CC4, arguments);
        for (const menu_test::Sprite& stamp : menu_test::sprites_tagged(rdram(), 65 + port)) {
            // A stamp placed after the last observed tick is missing from the map, so it takes the
            // length of the run as its time.
            first_seen.try_emplace(stamp.image, ticks);
            // Undoes the planted formula: x 63.25 on port 1 gives 62.25 / 20.75 = 3. These values
            // are exact in a float, so the cast does not drop to the ranking below.
            const auto ranking = static_cast<uint32_t>((stamp.x - static_cast<float>(port)) / 20.75f);
            EXPECT_EQ(stamp.y, 100.5f + static_cast<float>(ranking)) << test.name;
            EXPECT_EQ(stamp.z, 15.0f) << test.name;
            stamped[stamp.image].push_back(ranking);
        }
        // Sorted so that the comparison does not depend on the order in which sprites are listed.
        for (auto& [image, rankings] : stamped)
            std::sort(rankings.begin(), rankings.end());
        EXPECT_EQ(stamped, test.stamped) << test.name;
        if (!first_seen.empty()) {
            // Times count from the earliest stamp of any image, so with only places six to ten the
            // third wave itself is at 0.
            const uint32_t first = std::min_element(first_seen.begin(), first_seen.end(), [](auto a, auto b) {
                                       return a.second < b.second;
                                   })->second;
            const auto since = [&](uint32_t image) {
                return first_seen.contains(image) ? static_cast<int32_t>(first_seen[image] - first) : -1;
            };
            EXPECT_EQ(since(top_five), test.top_five_after) << test.name;
            EXPECT_EQ(since(top_ten), test.top_ten_after) << test.name;
        } else {
            EXPECT_LE(ticks, 2u) << test.name << ": no stamp, no wait";
        }
        port += 1;
    }
}

TEST_F(PlaceStamps, ABurstShowsItsEightFramesTwoTicksEachAtTheTruncatedPositionThenGoes) {
    // The place stamps start bursts at their stamps' positions truncated.
    set_places(1, {1});
    word(rdram(), arguments) = 1;
    std::vector<menu_test::Sprite> bursts;
    each_tick = [&](uint32_t) {
        // Bursts started by the stamps carry tag 0; the first frame's picture picks them out from
        // other sprites with that tag.
        for (const menu_test::Sprite& burst : menu_test::sprites_tagged(rdram(), 0))
            if (burst.image == picture(40))
                bursts.push_back(burst);
    };
    run_entry(func_80252CC4, arguments);
    ASSERT_FALSE(bursts.empty());
    // Port 1's ranking 0 is planted at (1.0, 100.5), so only y shows the truncation, to 100.
    EXPECT_EQ(bursts[0].x, 1.0f);
    EXPECT_EQ(bursts[0].y, 100.0f);
    EXPECT_EQ(bursts[0].z, 12.0f);

    // The burst alone, with its group word.
    const uint32_t group = 77;
    // The position is passed as whole numbers. The negative x is stored as its two's complement
    // word, 0xFFFFFFE2, and has to come out as -30, not as a huge positive value.
    word(rdram(), arguments) = static_cast<uint32_t>(-30);
    word(rdram(), arguments + 4) = 44;
    word(rdram(), arguments + 8) = group;
    // A swapped image is reported by its full id.
    const auto same_image = [](uint32_t seen, uint32_t id) { return seen == id || seen == id + 0x09FFFFFF; };
    std::vector<uint32_t> shown;
    uint32_t object = 0;
    each_tick = [&](uint32_t) {
        const std::vector<menu_test::Sprite> sprites = menu_test::sprites_tagged(rdram(), group);
        // A failed ASSERT here leaves only this tick's observer; the run and the checks after it
        // still go on.
        ASSERT_LE(sprites.size(), 1u);
        if (sprites.empty())
            return;
        object = sprites[0].record;
        EXPECT_EQ(sprites[0].x, -30.0f);
        EXPECT_EQ(sprites[0].y, 44.0f);
        EXPECT_EQ(single(rdram(), object + main_segment::sprite::scale_x), 2.5f);
        EXPECT_EQ(single(rdram(), object + main_segment::sprite::scale_y), 3.5f);
        EXPECT_EQ(byte(rdram(), object + 0xC0), 1u);
        shown.push_back(sprites[0].image);
    };
    run_entry(func_8025301C, arguments);
    // Each frame in turn, two ticks each (the last one's second tick ends
    // with the sprite deleted).
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    // Collapses the per-tick images into runs: a, a, b, b becomes a twice, b twice, giving both
    // the order and the length of each frame.
    for (uint32_t image : shown) {
        if (runs.empty() || runs.back().first != image)
            runs.emplace_back(image, 0);
        runs.back().second += 1;
    }
    ASSERT_EQ(runs.size(), 8u);
    for (uint32_t k = 0; k < 8; ++k) {
        EXPECT_TRUE(same_image(runs[k].first, picture(40 + k))) << "frame " << k;
        if (k < 7) {
            EXPECT_EQ(runs[k].second, 2u) << "frame " << k;
        }
    }
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), group).empty());
}

// Rows are planted as multiples 1, 2 and 3 of the case's row so that mixed-up rows show. With
// scale 2, the second row's 1.5 becomes 1.5 * 2 * 2 = 6, while its fourth value stays 200.
TEST_F(PlaceStamps, MatrixScalingScalesTheFirstThreeOfEachRowAndKeepsTheFourth) {
    const uint32_t source = 0x806E9100;
    const uint32_t destination = 0x806E9200;
    struct Case {
        float scale;
        float row[4];
    };
    const Case cases[] = {
        {2.0f, {1.5f, -2.0f, 0.25f, 100.0f}}, {0.5f, {8.0f, 3.0f, -1.0f, -7.5f}}, {0.0f, {1.0f, 2.0f, 3.0f, 4.0f}}};
    for (const Case& test : cases) {
        for (uint32_t row = 0; row < 3; ++row)
            for (uint32_t column = 0; column < 4; ++column)
                single(rdram(), source + 16 * row + 4 * column) = test.row[column] * static_cast<float>(row + 1);
        // A translation that is not a number is copied bit for bit.
        word(rdram(), source + 16 * 2 + 12) = 0x7FC12345;
        // The scale travels as the float's bits in an integer argument: 2.0 is passed as
        // 0x40000000, where a plain conversion would pass 2.
        console.call(func_802547BC, {source, std::bit_cast<uint32_t>(test.scale), destination});
        for (uint32_t row = 0; row < 3; ++row) {
            for (uint32_t column = 0; column < 3; ++column)
                EXPECT_EQ(single(rdram(), destination + 16 * row + 4 * column),
                          test.row[column] * static_cast<float>(row + 1) * test.scale);
            // The last row's fourth value is left out because a NaN never equals itself; it is
            // compared as a word below.
            if (row < 2) {
                EXPECT_EQ(single(rdram(), destination + 16 * row + 12), test.row[3] * static_cast<float>(row + 1));
            }
        }
        EXPECT_EQ(word(rdram(), destination + 16 * 2 + 12), 0x7FC12345u);
    }
}

} // namespace
