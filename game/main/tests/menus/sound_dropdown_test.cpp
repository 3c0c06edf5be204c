// The sound levels drop-down headless on the process manager, driven by
// scripted switches: the bars of its three rows, the levels handed to the
// sound layer while it runs, the previews, and the option items and sound
// levels that each input sequence leaves behind.
#include "dropdown_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace dropdown_test;

constexpr uint32_t items = 0x802B87E8; // items 4, 5, 6 and 7, a byte each
// The two segment pictures, as they are stored in a sprite's source id; picture() compares that
// field with both.
constexpr uint32_t full = 0x0A0002F2;
constexpr uint32_t empty = 0x0A0002F3;

// Items 4 to 7 and the sound layer's effects, music, second and third
// levels.
using Levels = std::array<uint32_t, 4>;

// The parameter counts from 0, not from 4: index 0 is item 4 and index 3 is item 7. There is no
// range check, so callers keep to 0 to 3, the order that Levels uses.
uint32_t layer_level(uint32_t item) {
    constexpr uint32_t levels[4] = {boot::effects_level, boot::music_level, boot::spare_level, boot::category5_level};
    return levels[item];
}

// Must run before the drop-down starts. A level of 9 becomes the byte 9 in the items and the word
// 90 in the sound layer, so both sides agree at the start and a later difference comes from the
// drop-down.
void plant_levels(DropDownConsole& scene, const Levels& levels) {
    for (uint32_t r = 0; r < 3; ++r)
        scene.ram().write_word(0x8028BE28 + 4 * r, scene.string(std::string("LEVEL") + static_cast<char>('A' + r)));
    for (uint32_t i = 0; i < 4; ++i) {
        scene.ram().write_byte(items + i, static_cast<uint8_t>(levels[i]));
        // The sound layer plays at the stored levels.
        scene.ram().write_word(layer_level(i), levels[i] * 10);
    }
}

// U, D, L, R: the direction held for a frame, then released; A and B:
// confirm and back pressed.
void play(DropDownConsole& scene, Scheduler& scheduler, const std::string& steps) {
    // Only the six letters U, D, L, R, A and B may appear in a script, since any other letter has
    // no position in the lookup below and would give no valid shift.
    for (char step : steps) {
        if (step == 'A' || step == 'B') {
            scene.input(scheduler, 0, step == 'A' ? 1 : 2, 2);
            continue;
        }
        // The position in the string gives the direction bit: U is 1, D is 2, L is 4 and R is 8.
        scene.input(scheduler, 1u << std::string("UDLR").find(step));
        // The release separates equal steps, so that "RRR" arrives as three presses instead of one
        // long hold.
        scene.input(scheduler, 0);
    }
}

class SoundDropDown : public testing::Test {
protected:
    // A segment's picture: a changed picture keeps its id as it was given.
    uint32_t picture(const menu_test::Sprite& sprite) {
        const uint32_t given = scene.ram().read_word(sprite.record + main_segment::sprite::source_id);
        // The source id decides when it is one of the two segment pictures; for other sprites the
        // image is returned, so they can share the tag without being taken for segments.
        return given == full || given == empty ? given : sprite.image;
    }
    Levels stored() {
        Levels levels{};
        for (uint32_t i = 0; i < 4; ++i)
            levels[i] = scene.ram().read_byte(items + i);
        return levels;
    }
    Levels layer() {
        Levels levels{};
        for (uint32_t i = 0; i < 4; ++i)
            levels[i] = scene.ram().read_word(layer_level(i));
        return levels;
    }

    // How many segments of each bar show the full picture; the bars in row
    // order, each left to right.
    std::array<uint32_t, 3> filled() {
        std::array<uint32_t, 3> counts{};
        for (const auto& sprite : menu_test::sprites_tagged(scene.rdram(), box_tag)) {
            // Sprites under the same tag that are not bar segments are left out of the count.
            if (picture(sprite) != full && picture(sprite) != empty)
                continue;
            // Bars lie 40 apart from y 247 downwards: 247 gives bar 0, 207 bar 1 and 167 bar 2.
            // The division rounds, so the next line checks that the segment sits exactly on its
            // bar; y 230 would give bar 0 and fail there.
            const int32_t bar = (247 - static_cast<int32_t>(sprite.y)) / 40;
            EXPECT_EQ(static_cast<int32_t>(sprite.y), 247 - 40 * bar);
            // A bar outside 0 to 2 makes at() throw instead of writing past the counts.
            if (picture(sprite) == full)
                ++counts.at(static_cast<size_t>(bar));
        }
        return counts;
    }

    DropDownConsole scene;
};

TEST_F(SoundDropDown, ShowsTheBarsAndTheEffectsRowPreviewsBeforeTheLevelIsApplied) {
    // Four different levels, so that a row bound to the wrong item shows up in the bar counts.
    plant_levels(scene, {9, 5, 8, 10});
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025CCE0);
        scene.input(scheduler, 0, 0, 6);
        const auto labels = menu_test::texts_of(scene.rdram(), row_owner);
        // The labels are indexed below, so a wrong count has to end the lambda here. The checks
        // after the run are still made.
        ASSERT_EQ(labels.size(), 3u);
        for (uint32_t r = 0; r < 3; ++r) {
            EXPECT_EQ(labels[r].x, 60.0f);
            EXPECT_EQ(labels[r].y, 267.0f - 40.0f * static_cast<float>(r));
        }
        std::vector<float> xs;
        for (const auto& sprite : menu_test::sprites_tagged(scene.rdram(), box_tag))
            if (picture(sprite) == full || picture(sprite) == empty)
                xs.push_back(sprite.x);
        // Three bars of ten segments each. The leftmost at 55 and the rightmost at 235 are 180
        // apart, which leaves nine steps of 20.
        ASSERT_EQ(xs.size(), 30u);
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs.front(), 55.0f);
        EXPECT_EQ(xs.back(), 235.0f);
        // The rows do not follow the item order: music (5) comes first, then effects (9), then the
        // third level (10). The second level (8) has no bar.
        EXPECT_EQ(filled(), (std::array<uint32_t, 3>{5, 9, 10}));

        play(scene, scheduler, "D");
        // The volume follows the effects level of 90: 255 * 90 / 100 is 229 in integer arithmetic.
        EXPECT_EQ(scene.cues(), (std::vector<Cue>{{Bank::menu, 0x11, 255 * 90 / 100}}));
        // The preview sounds at the old effects level; then both move.
        scene.input(scheduler, 8);
        EXPECT_EQ(scene.cues(), (std::vector<Cue>{{Bank::effects_preview, 2, 255 * 90 / 100}}));
        // One step right takes effects from 90 to 100 and the second level along from 80 to 90.
        EXPECT_EQ(layer(), (Levels{100, 50, 90, 100}));
        EXPECT_EQ(filled(), (std::array<uint32_t, 3>{5, 10, 10}));
        EXPECT_EQ(stored(), (Levels{9, 5, 8, 10})) << "the block waits for the confirmation";
        scene.input(scheduler, 0);
        // Effects is already at 10, so this press must leave the second level at 90 as well,
        // although that one still has room to rise.
        scene.input(scheduler, 8);
        EXPECT_TRUE(scene.cues().empty()) << "no preview at 10";
        EXPECT_EQ(layer(), (Levels{100, 50, 90, 100}));
        play(scene, scheduler, "A");
        EXPECT_FALSE(scene.running());
    });
    // Confirming writes back the coupled item too: item 6 goes from 8 to 9 although no row shows
    // it.
    EXPECT_EQ(stored(), (Levels{10, 5, 9, 10}));
    EXPECT_EQ(layer(), (Levels{100, 50, 90, 100}));
}

TEST(SoundDropDownSequences, LeaveTheItemsAndTheSoundLayerAsTheRulesSay) {
    struct Case {
        const char* name;
        Levels before; // items 4, 5, 6, 7
        std::string steps;
        std::vector<std::pair<Bank, uint32_t>> cues;
        Levels after; // items 4, 5, 6, 7
    };
    using B = Bank;
    // Effects and the second level move together: from 6 and 5, two steps left give 4 and 3. A
    // step against the end of the range gives no preview. In the case "RU" the up step itself
    // closes the list and keeps the 6, so its script needs no A.
    const std::vector<Case> cases{
        {"music up three then back", {5, 5, 5, 5}, "RRRB", {}, {5, 5, 5, 5}},
        {"music up three then confirm", {5, 5, 5, 5}, "RRRA", {}, {5, 8, 5, 5}},
        {"music left at 0", {5, 0, 5, 5}, "LA", {}, {5, 0, 5, 5}},
        {"music right at 10", {5, 10, 5, 5}, "RA", {}, {5, 10, 5, 5}},
        {"up on the first row accepts", {5, 5, 5, 5}, "RU", {{B::menu, 0x11}}, {5, 6, 5, 5}},
        {"effects at 10 right", {10, 5, 9, 5}, "DRA", {{B::menu, 0x11}}, {10, 5, 9, 5}},
        {"effects left keeps the difference",
         {6, 5, 5, 5},
         "DLLA",
         {{B::menu, 0x11}, {B::effects_preview, 2}, {B::effects_preview, 2}},
         {4, 5, 3, 5}},
        {"effects at 0 left", {0, 5, 3, 5}, "DLA", {{B::menu, 0x11}}, {0, 5, 3, 5}},
        {"third at 10 right, then left",
         {5, 5, 5, 10},
         "DDRLA",
         {{B::menu, 0x11}, {B::menu, 0x11}, {B::third_preview, 0xB}},
         {5, 5, 5, 9}},
        {"down on the last row is silent", {5, 5, 5, 5}, "DDDB", {{B::menu, 0x11}, {B::menu, 0x11}}, {5, 5, 5, 5}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new console for each case, so that no level, cue or sprite carries over from the case
        // before.
        DropDownConsole fresh;
        plant_levels(fresh, test.before);
        fresh.console.run([&](Scheduler& scheduler) {
            fresh.start(scheduler, 0x8025CCE0);
            fresh.input(scheduler, 0, 0, 2);
            play(fresh, scheduler, test.steps);
            // Each script has to close the drop-down by its last step, with A, with B or with U on
            // the first row.
            EXPECT_FALSE(fresh.running());
        });
        // The volume is dropped from the comparison; the table lists just the bank and the cue.
        std::vector<std::pair<Bank, uint32_t>> played;
        for (const Cue& cue : fresh.cues())
            played.emplace_back(cue.bank, cue.cue);
        EXPECT_EQ(played, test.cues);
        // Both places are compared, which matters after a back: in "RRRB" the music item must read
        // 5 and the layer must be at 50 again.
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(fresh.ram().read_byte(items + i), test.after[i]) << "item " << i + 4;
            EXPECT_EQ(fresh.ram().read_word(layer_level(i)), test.after[i] * 10)
                << "the layer plays the stored item " << i + 4;
        }
        EXPECT_TRUE(menu_test::sprites_tagged(fresh.rdram(), box_tag).empty());
        EXPECT_TRUE(menu_test::texts_of(fresh.rdram(), row_owner).empty());
    }
}

} // namespace
