// The screen adjust drop-down headless on the process manager, driven by
// scripted switches: its rows, the help panel over the adjusters, the
// picture pair moved every frame a direction is held as far as the video
// layer takes it, what confirming and backing out leave in the options
// block, and the reset to the defaults.
#include "dropdown_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace main_test;
using namespace dropdown_test;

// The tests find the help panel by this tag on its sprites and by the owner below on its texts.
// Both lookups must come back empty once the adjuster has closed.
constexpr uint32_t help_tag = 0x5F85;
constexpr uint32_t help_owner = 0x7904;
constexpr uint32_t marker_images[4] = {0x0A000500, 0x0A000501, 0x0A000502, 0x0A000503};

// The scene is constructed with this list. It has to hold the six help images and the four marker
// images, because the first adjuster test looks each of them up by number among the sprites on
// screen.
std::vector<menu_test::Picture> pictures() {
    std::vector<menu_test::Picture> found{{0x482, 16, 16}};
    for (uint32_t image : {0x0A0004C6u, 0x0A0004CAu, 0x0A0004C7u, 0x0A0004C8u, 0x0A000444u, 0x0A000445u})
        found.push_back({image, 16, 16});
    for (uint32_t image : marker_images)
        found.push_back({image, 8, 8});
    return found;
}

// Items 8 to 11 as the options block keeps them.
int32_t item(velmor_test::ConsoleView& ram, uint32_t number) {
    constexpr uint32_t places[4] = {0x802B87F4, 0x802B87F8, 0x802B87EC, 0x802B87F0};
    return static_cast<int32_t>(ram.read_word(places[number - 8]));
}
// Reads a position as signed, so that a stored 0xFFFFFFD2 compares as -46.
int32_t layer_word(velmor_test::ConsoleView& ram, uint32_t address) {
    return static_cast<int32_t>(ram.read_word(address));
}

class ScreenDropDown : public testing::Test {
protected:
    void SetUp() override {
        // The row labels are reached through three pointer words, filled here with SCREENA,
        // SCREENB and SCREENC.
        for (uint32_t r = 0; r < 3; ++r)
            ram().write_word(0x8028BE34 + 4 * r, scene.string(std::string("SCREEN") + static_cast<char>('A' + r)));
        for (uint32_t format : {0x802AC138u, 0x802AC154u, 0x802AC170u, 0x802AC184u, 0x802AC198u, 0x802AC1B4u})
            ram().write_string(format, "\x1b%dc\x1b%dcHELP");
        ram().write_string(0x802AC1D4, "LEGEND");
        // Each marker gets an image word and a 12-byte entry of three floats, the first two of
        // which are its x and y. Marker 1 gets 10 * (1 + 0) = 10 and 10 * (1 + 1) = 20, the place
        // the first test expects.
        for (uint32_t i = 0; i < 4; ++i) {
            ram().write_word(0x8028BE40 + 4 * i, marker_images[i]);
            for (uint32_t k = 0; k < 3; ++k)
                dideve::memory::single(scene.rdram(), 0x8028BE50 + 12 * i + 4 * k) = 10.0f * static_cast<float>(i + k);
        }
        // The video layer's base picture: both pairs start at 0; the first
        // pair's horizontal value is taken up to 71, its vertical one up to
        // 64, the second pair's from -47 to 76 and -29 to 64.
        ram().write_word(boot::video_base_h_start, 128);
        ram().write_word(boot::video_base_h_end, 688);
        ram().write_word(boot::video_base_v_start, 40);
        ram().write_word(boot::video_base_v_end, 450);
    }

    velmor_test::ConsoleView& ram() { return scene.ram(); }
    // Both pair readers return what the video layer shows now, while item() returns what the
    // options block has stored. The tests rely on the two differing while an adjuster is open.
    std::pair<int32_t, int32_t> first_pair() {
        return {layer_word(ram(), boot::screen_size_width), layer_word(ram(), boot::screen_size_height)};
    }
    std::pair<int32_t, int32_t> second_pair() {
        return {layer_word(ram(), boot::screen_offset_x), layer_word(ram(), boot::screen_offset_y)};
    }
    // The box and the adjuster's backdrop share both tag and image, so x = 25 is what tells the
    // box apart. A missing box fails the test here, as the returned false alone would read as a
    // visible box.
    bool box_hidden() {
        for (const auto& sprite : menu_test::sprites_tagged(scene.rdram(), box_tag))
            if (sprite.image == 0x0A000058 && sprite.x == 25.0f)
                return sprite.hidden;
        ADD_FAILURE() << "no box";
        return false;
    }
    // Whatever carries the box tag but is neither at the box's x nor the excluded image belongs to
    // the adjuster. The result is a snapshot, so it has to be taken again after more frames have
    // run.
    std::vector<menu_test::Sprite> adjuster_sprites() {
        std::vector<menu_test::Sprite> found;
        for (const auto& sprite : menu_test::sprites_tagged(scene.rdram(), box_tag))
            if (sprite.x != 25.0f && sprite.image != 0x0A00058F)
                found.push_back(sprite);
        return found;
    }

    DropDownConsole scene{pictures()};
};

TEST_F(ScreenDropDown, TheMoveAdjusterShiftsThePictureEveryFrameAndKeepsItOnConfirm) {
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025D4CC);
        // The arguments are the held direction, the pressed button and the number of frames.
        // Directions are 1 up, 2 down, 4 left and 8 right; button 1 confirms and 2 backs out. Zero
        // for both just lets frames pass.
        scene.input(scheduler, 0, 0, 3);
        const auto labels = menu_test::texts_of(scene.rdram(), row_owner);
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[2].y, 227.0f);
        for (const auto& sprite : menu_test::sprites_tagged(scene.rdram(), box_tag)) {
            if (sprite.image == 0x0A000058) {
                // The scale is compared by its bit pattern, which is 4.3 as a single-precision
                // float.
                EXPECT_EQ(ram().read_word(sprite.record + main_segment::sprite::scale_y), 0x4089999Au);
            }
        }

        // The cursor starts on the first row, so confirming here opens the move adjuster.
        scene.input(scheduler, 0, 1, 6);
        EXPECT_TRUE(box_hidden());
        EXPECT_TRUE(menu_test::texts_of(scene.rdram(), main_segment::legend_owner).empty()) << "the legend is cleared";
        EXPECT_EQ(menu_test::texts_of(scene.rdram(), help_owner).size(), 4u) << "three lines and the title";
        auto help = menu_test::sprites_tagged(scene.rdram(), help_tag);
        for (uint32_t image : {0x0A0004C6u, 0x0A0004CAu, 0x0A0004C7u, 0x0A0004C8u, 0x0A000444u, 0x0A000445u})
            EXPECT_EQ(std::count_if(help.begin(), help.end(), [&](const auto& s) { return s.image == image; }), 1)
                << image;
        const auto adjuster = adjuster_sprites();
        ASSERT_EQ(adjuster.size(), 5u) << "the backdrop and the four markers";
        const auto backdrop =
            std::find_if(adjuster.begin(), adjuster.end(), [](const auto& s) { return s.image == 0x0A000058; });
        // The iterator is dereferenced next, so a missing backdrop has to end the test body here.
        ASSERT_NE(backdrop, adjuster.end());
        EXPECT_EQ(backdrop->y, 384.0f);
        EXPECT_EQ(backdrop->z, 2.0f);
        EXPECT_EQ(dideve::memory::single(scene.rdram(), backdrop->record + main_segment::sprite::scale_x), 38.0f);
        const auto marker =
            std::find_if(adjuster.begin(), adjuster.end(), [](const auto& s) { return s.image == marker_images[1]; });
        ASSERT_NE(marker, adjuster.end());
        EXPECT_EQ(marker->x, 10.0f);
        EXPECT_EQ(marker->y, 20.0f);
        EXPECT_EQ(ram().read_half(marker->record + main_segment::sprite_wipe_half), 8);

        scene.input(scheduler, 8, 0, 30);
        EXPECT_EQ(first_pair(), (std::pair<int32_t, int32_t>{30, 0})) << "one unit a frame while held";
        // The vertical value moves two units a frame, so ten frames take it from 0 to 20.
        scene.input(scheduler, 2, 0, 10);
        EXPECT_EQ(first_pair(), (std::pair<int32_t, int32_t>{30, 20}));
        // Sixty more frames would carry the horizontal value from 30 to 90; it stops at 71 and the
        // vertical value stays untouched.
        scene.input(scheduler, 8, 0, 60);
        EXPECT_EQ(first_pair(), (std::pair<int32_t, int32_t>{71, 20})) << "as far as the layer takes it";
        // Moving changes only the layer; the stored item stays 0 until the confirm below.
        EXPECT_EQ(item(ram(), 8), 0);
        // Reading the cues also empties the list, so the next check sees the confirm's sound
        // alone.
        scene.cues();
        scene.input(scheduler, 0, 1, 2);
        EXPECT_EQ(scene.cues(), (std::vector<Cue>{{Bank::menu, 4, 0xFF}}));
        EXPECT_EQ(item(ram(), 8), 71);
        EXPECT_EQ(item(ram(), 9), 20);
        EXPECT_EQ(first_pair(), (std::pair<int32_t, int32_t>{71, 20}));
        EXPECT_TRUE(menu_test::texts_of(scene.rdram(), help_owner).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(scene.rdram(), help_tag).empty());
        EXPECT_TRUE(adjuster_sprites().empty());
        EXPECT_FALSE(box_hidden());
        // The legend is looked for only after two further frames, later than the help panel's
        // removal. The drop-down itself must still be running, as confirming closes the adjuster
        // and not the list.
        scene.input(scheduler, 0, 0, 2);
        EXPECT_FALSE(menu_test::texts_of(scene.rdram(), main_segment::legend_owner).empty()) << "the legend again";
        EXPECT_TRUE(scene.running());

        // Down on the last row is silent; up on the first ends the drop-down.
        scene.input(scheduler, 2);
        // Each press is followed by an input with nothing held, so that the next one counts as a
        // new press. Two downs lead from row 0 to row 2, and their sounds are dropped before the
        // silent third down.
        scene.input(scheduler, 0);
        scene.input(scheduler, 2);
        scene.input(scheduler, 0);
        scene.cues();
        scene.input(scheduler, 2);
        scene.input(scheduler, 0);
        EXPECT_TRUE(scene.cues().empty());
        // From row 2 the three ups go to row 1, to row 0 and out of the list, each with its own
        // sound.
        for (int i = 0; i < 3; ++i) {
            scene.input(scheduler, 1);
            scene.input(scheduler, 0);
        }
        EXPECT_EQ(scene.cues().size(), 3u);
        EXPECT_FALSE(scene.running());
    });
    EXPECT_TRUE(menu_test::sprites_tagged(scene.rdram(), box_tag).empty());
    EXPECT_TRUE(menu_test::texts_of(scene.rdram(), row_owner).empty());
}

TEST_F(ScreenDropDown, BackingOutOfTheSizeAdjusterRestoresTheStoredPairAndWritesNothing) {
    // The stored words and the layer's words start out equal at 5 and 6, so any later difference
    // comes from the adjuster.
    ram().write_word(0x802B87EC, 5); // item 10
    ram().write_word(0x802B87F0, 6); // item 11
    ram().write_word(boot::screen_offset_x, 5);
    ram().write_word(boot::screen_offset_y, 6);
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025D4CC);
        scene.input(scheduler, 0, 0, 3);
        // One down selects the second row, whose adjuster works on the second pair and items 10
        // and 11.
        scene.input(scheduler, 2);
        scene.input(scheduler, 0, 1, 6);
        const auto adjuster = adjuster_sprites();
        const auto backdrop =
            std::find_if(adjuster.begin(), adjuster.end(), [](const auto& s) { return s.image == 0x0A000058; });
        ASSERT_NE(backdrop, adjuster.end());
        EXPECT_EQ(ram().read_half(backdrop->record + main_segment::sprite_wipe_half), 8);
        // Left takes the horizontal value from 5 to 1 in four frames, and up takes the vertical
        // one from 6 to 0 in three, at two units a frame.
        scene.input(scheduler, 4, 0, 4);
        scene.input(scheduler, 1, 0, 3);
        EXPECT_EQ(second_pair(), (std::pair<int32_t, int32_t>{1, 0}));
        scene.cues();
        // Backing out has a different cue from confirming, 8 instead of 4, and puts the layer back
        // to 5 and 6.
        scene.input(scheduler, 0, 2, 2);
        EXPECT_EQ(scene.cues(), (std::vector<Cue>{{Bank::menu, 8, 0xFF}}));
        EXPECT_EQ(second_pair(), (std::pair<int32_t, int32_t>{5, 6}));
        EXPECT_EQ(item(ram(), 10), 5);
        EXPECT_EQ(item(ram(), 11), 6);
        EXPECT_TRUE(adjuster_sprites().empty());
        // Confirming at once stores the pair the layer holds.
        scene.input(scheduler, 0, 1, 6);
        scene.cues();
        scene.input(scheduler, 0, 1, 2);
        EXPECT_EQ(scene.cues(), (std::vector<Cue>{{Bank::menu, 4, 0xFF}}));
        EXPECT_EQ(item(ram(), 10), 5);
        EXPECT_EQ(item(ram(), 11), 6);
        // With the adjuster closed, the same button now applies to the list and ends the
        // drop-down.
        scene.input(scheduler, 0, 2, 2);
        EXPECT_FALSE(scene.running());
    });
}

TEST_F(ScreenDropDown, TheResetWritesTheDefaultsAndShowsItsMessageFor120Ticks) {
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025D4CC);
        scene.input(scheduler, 0, 0, 3);
        // Two separate downs reach the third row, the reset; their sounds are dropped so that the
        // reset can be shown to make none.
        scene.input(scheduler, 2);
        scene.input(scheduler, 0);
        scene.input(scheduler, 2);
        scene.cues();
        scene.input(scheduler, 0, 1, 1);
        EXPECT_TRUE(scene.cues().empty());
        // The defaults have to arrive both in the stored items and in the layer within the one
        // frame of the confirm.
        EXPECT_EQ(item(ram(), 8), -46);
        EXPECT_EQ(item(ram(), 9), -30);
        EXPECT_EQ(item(ram(), 10), 25);
        EXPECT_EQ(item(ram(), 11), 20);
        EXPECT_EQ(first_pair(), (std::pair<int32_t, int32_t>{-46, -30}));
        EXPECT_EQ(second_pair(), (std::pair<int32_t, int32_t>{25, 20}));
        EXPECT_NE(ram().read_word(main_segment::display_enabled), 0u) << "the display is back on";
        auto texts = menu_test::texts_of(scene.rdram(), row_owner);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[3].x, 60.0f);
        EXPECT_EQ(texts[3].y, 250.0f);
        // The message is the fourth text, added after the three rows, which stay in place but
        // hidden while it shows.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(texts[i].hidden, i < 3) << i;
        // With the frame of the confirm this makes 120 frames, and the message is still there. Two
        // frames later it is gone and the rows are visible again.
        scene.input(scheduler, 0, 0, 119);
        EXPECT_EQ(menu_test::texts_of(scene.rdram(), row_owner).size(), 4u);
        scene.input(scheduler, 0, 0, 2);
        texts = menu_test::texts_of(scene.rdram(), row_owner);
        ASSERT_EQ(texts.size(), 3u);
        for (const auto& text : texts)
            EXPECT_FALSE(text.hidden);
        scene.input(scheduler, 0, 2, 2);
        EXPECT_FALSE(scene.running());
    });
}

} // namespace
