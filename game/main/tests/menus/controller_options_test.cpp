// The controller options drop-down and the controller select headless on
// the process manager, driven by scripted switches: the drop-down's rows,
// the reset of every button map, and the configuration wrapper with its
// port assignment around the controller select, in and out of a match's
// pause menu.
#include "dropdown_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace dropdown_test;
using menu_test::Sprite;
using menu_test::Text;

constexpr uint32_t tags[4] = {0x5C00, 0x5C01, 0x5C02, 0x5C03};
constexpr uint32_t owners[4] = {0x6C00, 0x6C01, 0x6C02, 0x6C03};
// A port has two pictures, one for its plain row and one for the highlight laid over it. Distinct
// ids per port let the tests see which port's highlight is shown.
constexpr uint32_t highlights[4] = {0x0A000460, 0x0A000461, 0x0A000462, 0x0A000463};
constexpr uint32_t port_rows[4] = {0x0A000470, 0x0A000471, 0x0A000472, 0x0A000473};
constexpr uint32_t chain_id = 0x6712;
constexpr uint32_t menu_owner = 0x200;
constexpr uint32_t caption_owner = 0x687;
constexpr Cue menu_cue{Bank::menu, 0x11, 0xFF};
constexpr Cue select_cue{Bank::menu, 0x1C, 0xFF};
// The assignment when the options open: word 0 holds player 1.
const std::vector<uint32_t> assignment{1, 0, 3, 2};
// The plain assignment, in which each index names the controller of the same number. The wrapper
// puts it in force while the select and the configuration run.
const std::vector<uint32_t> identity{0, 1, 2, 3};

std::vector<menu_test::Picture> pictures() {
    std::vector<menu_test::Picture> found{{0x481, 16, 16}};
    for (uint32_t image : {0x0A000446u, 0x0A000447u, 0x0A000448u, 0x0A00044Cu, 0x0A000444u, 0x0A000445u})
        found.push_back({image, 16, 16});
    for (uint32_t i = 0; i < 4; ++i) {
        found.push_back({highlights[i], 64, 32});
        found.push_back({port_rows[i], 64, 32});
    }
    return found;
}

class ControllerOptions : public testing::Test {
protected:
    // Port 2 is the only one without a controller, which gives the select one port that shows the
    // notice and refuses to be configured.
    void SetUp() override {
        ram().write_word(0x8028BE80, scene.string("CONFIGURE"));
        ram().write_word(0x8028BE84, scene.string("DEFAULTS"));
        for (uint32_t format :
             {0x802AC204u, 0x802AC280u, 0x802AC2B0u, 0x802AC2CCu, 0x802AC2E4u, 0x802AC2F8u, 0x802AC334u})
            ram().write_string(format, "\x1b%dc\x1b%dcTEXT");
        // Unlike the other formats this one prints its third argument, so the row texts reveal the
        // port number, counted from 1.
        ram().write_string(0x802AC310, "\x1b%dc\x1b%dcPORT %d");
        for (uint32_t name : {0x802AC29Cu, 0x802AC2A8u, 0x802AC328u})
            ram().write_string(name, "CHAIN");
        for (uint32_t i = 0; i < 4; ++i) {
            ram().write_word(0x8028BEBC + 4 * i, tags[i]);
            ram().write_word(0x8028BECC + 4 * i, owners[i]);
            ram().write_word(0x8028BEDC + 8 * i, highlights[i]);
            ram().write_word(0x8028BEDC + 8 * i + 4, port_rows[i]);
            // A controller in every port but port 2.
            ram().write_byte(boot::port_flags + i, i == 2 ? 0 : 1);
        }
        ram().write_words(boot::port_players, assignment);
        ram().write_words(boot::default_mapping, std::vector<uint32_t>{0x10, 0x20, 0x40, 0, 0, 0, 0, 0, 0});
        // Each map starts with a value of its own, 0x70 to 0x73, none of which occurs in the
        // default mapping. A map the reset passed over would therefore be noticed.
        for (uint32_t c = 0; c < 4; ++c)
            ram().write_words(boot::custom_mappings + 36 * c, std::vector<uint32_t>(9, 0x70 + c));
    }

    velmor_test::ConsoleView& ram() { return scene.ram(); }
    std::vector<Text> texts(uint32_t owner) { return menu_test::texts_of(scene.rdram(), owner); }
    std::vector<Sprite> sprites(uint32_t tag) { return menu_test::sprites_tagged(scene.rdram(), tag); }
    std::vector<uint32_t> ports() { return ram().read_words(boot::port_players, 4); }
    uint32_t colour(const Text& text) { return ram().read_word(text.sprite + main_segment::sprite::colour); }
    bool chain(Scheduler& scheduler) { return scheduler.call(func_80274DD4, {chain_id, 0xFFFFFFFF}) != 0; }
    // The highlight of controller c's select, among its port rows.
    Sprite highlight(uint32_t c) {
        // The port rows carry the same tag, so the highlight is recognised by its depth of 49.
        for (const Sprite& sprite : sprites(tags[c]))
            if (sprite.z == 49.0f)
                return sprite;
        // ADD_FAILURE records the failure without leaving the test, so an empty sprite is returned
        // to let the caller's remaining checks run.
        ADD_FAILURE() << "no highlight";
        return {};
    }
    // The highlight's picture changes as the selection moves. The source id in the sprite's record
    // is preferred when it is one of the four highlights; otherwise the image found for the sprite
    // is used.
    uint32_t picture(const Sprite& sprite) {
        const uint32_t given = ram().read_word(sprite.record + main_segment::sprite::source_id);
        return std::find(std::begin(highlights), std::end(highlights), given) != std::end(highlights) ? given
                                                                                                      : sprite.image;
    }
    Sprite cursor() {
        for (const Sprite& sprite : sprites(box_tag))
            if (sprite.image == 0x0A00058F)
                return sprite;
        ADD_FAILURE() << "no cursor";
        return {};
    }
    // The notice is found by its colour, because its text exists even while hidden. A missing text
    // is a test failure, while a hidden one simply gives false.
    bool notice_shown() {
        for (const Text& text : texts(menu_owner))
            if (colour(text) == 0xFFC00000)
                return !text.hidden;
        ADD_FAILURE() << "no notice";
        return false;
    }

    DropDownConsole scene{pictures()};
};

// Walks the two rows of the drop-down, runs the reset from row 1 and leaves by pressing up on row
// 0.
TEST_F(ControllerOptions, RowsMoveAndTheResetPutsEveryMapBackForTwoSeconds) {
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025E1EC);
        scene.input(scheduler, 0, 0, 3);
        const auto labels = texts(row_owner);
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[1].y, 247.0f);
        EXPECT_EQ(colour(labels[0]), 0xFFFFFF00u);
        for (const Sprite& sprite : sprites(box_tag))
            if (sprite.image == 0x0A000058) {
                EXPECT_EQ(dideve::memory::single(scene.rdram(), sprite.record + main_segment::sprite::scale_y), 4.0f);
            }

        // Down moves the cursor from row 0 to row 1, at y 245; the later up returns it to 265, so
        // the rows are 20 apart.
        scene.input(scheduler, 2);
        EXPECT_EQ(scene.cues(), std::vector<Cue>{menu_cue});
        EXPECT_EQ(cursor().y, 245.0f);
        // The release makes the next down a new press. Without it the silence on row 1 could just
        // mean that a held direction does not repeat.
        scene.input(scheduler, 0);
        scene.input(scheduler, 2);
        EXPECT_TRUE(scene.cues().empty()) << "down on row 1";
        scene.input(scheduler, 0, 1);
        for (uint32_t c = 0; c < 4; ++c)
            EXPECT_EQ(ram().read_words(boot::custom_mappings + 36 * c, 9),
                      (std::vector<uint32_t>{0x10, 0x20, 0x40, 0, 0, 0, 0, 0, 0}))
                << c;
        // The reset's message is added to the same owner as the two labels, so it is the third
        // text and its lifetime can be followed by counting.
        auto shown = texts(row_owner);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[2].x, 60.0f);
        EXPECT_EQ(shown[2].y, 225.0f);
        EXPECT_EQ(shown[2].z, 5.0f);
        // Brackets the end of the message: it must still be there after 119 more frames and be
        // gone two frames later.
        scene.input(scheduler, 0, 0, 119);
        EXPECT_EQ(texts(row_owner).size(), 3u);
        scene.input(scheduler, 0, 0, 2);
        EXPECT_EQ(texts(row_owner).size(), 2u);
        ASSERT_TRUE(scene.running());

        scene.input(scheduler, 1);
        EXPECT_EQ(scene.cues(), std::vector<Cue>{menu_cue});
        EXPECT_EQ(cursor().y, 265.0f);
        ASSERT_TRUE(scene.running());
        scene.input(scheduler, 0);
        // Up on row 0 closes the drop-down instead of being ignored as down on row 1 is, and it
        // still plays the menu cue.
        scene.input(scheduler, 1, 0, 2);
        EXPECT_EQ(scene.cues(), std::vector<Cue>{menu_cue});
        EXPECT_FALSE(scene.running());
    });
    EXPECT_TRUE(sprites(box_tag).empty());
    EXPECT_TRUE(texts(row_owner).empty());
}

// Follows the assignment through the select's whole life: saved and replaced by the plain one on
// entry, untouched while ports are chosen, and put back on leaving.
TEST_F(ControllerOptions, TheSelectRunsUnderThePlainAssignmentAndBackingOutRestoresIt) {
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025E1EC);
        scene.input(scheduler, 0, 0, 3);
        // Pressing on row 0 starts the wrapper and then the select. The extra frames give both
        // time to start and draw before anything is read.
        scene.input(scheduler, 0, 1, 8);
        ASSERT_TRUE(chain(scheduler));
        EXPECT_EQ(ports(), identity);
        EXPECT_EQ(ram().read_words(0x8028BF20, 4), assignment) << "the saved assignment";
        EXPECT_TRUE(cursor().hidden) << "every sprite was hidden";
        const auto caption = texts(caption_owner);
        ASSERT_EQ(caption.size(), 1u);
        EXPECT_EQ(caption[0].x, 256.0f);
        EXPECT_EQ(caption[0].y, 362.0f);

        // The select of player 1: port rows of controller 1's tag and owner.
        const auto rows = texts(owners[1]);
        ASSERT_EQ(rows.size(), 4u);
        // Port 1 is the selected row because the select opens on player 1's controller. Rows go
        // down by 40 from 221, so port 2's text is at 141, one above its picture at 140.
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(rows[i].string, "PORT " + std::to_string(i + 1));
            EXPECT_EQ(rows[i].x, 88.0f);
            EXPECT_EQ(rows[i].y, 221.0f - 40.0f * static_cast<float>(i));
            EXPECT_EQ(colour(rows[i]), i == 1 ? 0xFFFFFF00u : 0xFFA3A300u);
        }
        std::vector<float> row_ys;
        // The highlight shares this tag, so only sprites with a port row picture are collected.
        for (const Sprite& sprite : sprites(tags[1]))
            if (std::find(std::begin(port_rows), std::end(port_rows), sprite.image) != std::end(port_rows))
                row_ys.push_back(sprite.y);
        EXPECT_EQ(row_ys, (std::vector<float>{220.0f, 180.0f, 140.0f, 100.0f}));
        EXPECT_EQ(highlight(1).y, 180.0f);
        EXPECT_EQ(picture(highlight(1)), highlights[1]);
        EXPECT_EQ(sprites(0x500).size(), 4u);
        EXPECT_FALSE(notice_shown());
        EXPECT_EQ(ram().read_word(0x8028BF30), 1u);
        // Discards the sounds made while the screens opened, so that the next comparison sees only
        // the move.
        scene.cues();

        // Onto port 2, which has no controller: the notice shows; away, it hides.
        scene.input(scheduler, 2);
        EXPECT_EQ(scene.cues(), std::vector<Cue>{menu_cue});
        EXPECT_EQ(highlight(1).y, 140.0f);
        EXPECT_EQ(picture(highlight(1)), highlights[2]);
        EXPECT_TRUE(notice_shown());
        EXPECT_EQ(colour(texts(owners[1])[2]), 0xFFFFFF00u);
        // The select cue plays even though the port is refused, so the sound alone does not show
        // that a configuration started. The direction is also released here, which makes the next
        // down count.
        scene.input(scheduler, 0, 1, 2);
        EXPECT_EQ(scene.cues(), std::vector<Cue>{select_cue});
        EXPECT_TRUE(chain(scheduler)) << "a port without a controller cannot be configured";
        scene.input(scheduler, 2);
        EXPECT_FALSE(notice_shown());
        scene.input(scheduler, 0);
        scene.input(scheduler, 2);
        // Two downs were pressed with a release between them but only one cue came: port 3 is the
        // last, and the selection does not wrap round.
        EXPECT_EQ(scene.cues(), std::vector<Cue>{menu_cue}) << "onto port 3 only";
        // Three ups lead from port 3 over 2 and 1 to 0. The fourth, after the loop, has nowhere to
        // go, hence three cues for four presses.
        for (int i = 0; i < 3; ++i) {
            scene.input(scheduler, 1);
            scene.input(scheduler, 0);
        }
        scene.input(scheduler, 1);
        scene.input(scheduler, 0);
        EXPECT_EQ(scene.cues().size(), 3u) << "up on port 0 is silent";
        EXPECT_EQ(ram().read_word(0x8028BF30), 0u);

        // Backing out ends only the select and its wrapper. The options drop-down was waiting
        // below with its sprites hidden, and shows them again and keeps running until the second
        // back.
        scene.input(scheduler, 0, 2, 3);
        EXPECT_EQ(scene.cues(), std::vector<Cue>{select_cue});
        EXPECT_FALSE(chain(scheduler));
        EXPECT_EQ(ports(), assignment);
        EXPECT_EQ(ram().read_word(main_segment::strip_redraw), 1u);
        EXPECT_FALSE(cursor().hidden) << "every sprite shown again";
        EXPECT_TRUE(texts(caption_owner).empty());
        EXPECT_TRUE(texts(owners[1]).empty());
        EXPECT_TRUE(sprites(tags[1]).empty());
        EXPECT_TRUE(texts(menu_owner).empty());
        EXPECT_TRUE(scene.running());
        scene.input(scheduler, 0, 2, 2);
        EXPECT_FALSE(scene.running());
    });
}

// With the word at 0x8028BFC0 set, the select belongs to the index whose word holds the player.
// For player 1 and the assignment {1, 0, 3, 2} that is index 0, so its rows appear under owner 0
// and not owner 1.
TEST_F(ControllerOptions, InThePauseMenuTheSelectIsForTheAssignmentSlotAndOnlyTheMenusTagsComeBack) {
    ram().write_word(0x8028BFC0, 1);
    scene.console.run([&](Scheduler& scheduler) {
        scene.start(scheduler, 0x8025E1EC);
        scene.input(scheduler, 0, 0, 3);
        scene.input(scheduler, 0, 1, 8);
        ASSERT_TRUE(chain(scheduler));
        EXPECT_TRUE(texts(caption_owner).empty()) << "no caption over a match";
        EXPECT_EQ(ram().read_word(0x8028BF30), 0u) << "word 0 holds player 1";
        EXPECT_EQ(texts(owners[0]).size(), 4u);
        // The select reads the controller it was started for.
        scene.input_port = 0;
        // The back press has to come from port 0 now; the drop-down itself still listens to the
        // player's port, which is why input_port is switched back before the last press.
        scene.input(scheduler, 0, 2, 3);
        EXPECT_FALSE(chain(scheduler));
        EXPECT_EQ(ports(), assignment);
        EXPECT_TRUE(cursor().hidden) << "the cursor's tag is not among the pause menu's";
        for (const Sprite& sprite : sprites(box_tag))
            if (sprite.image == 0x0A000058) {
                EXPECT_FALSE(sprite.hidden) << "the box";
            }
        scene.input_port = player;
        scene.input(scheduler, 0, 2, 2);
        EXPECT_FALSE(scene.running());
    });
}

} // namespace
