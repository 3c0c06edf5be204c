// The rule settings drop-down headless on the process manager, driven by
// scripted switches: its rows and values read back from console RAM, the
// value picker beside them, and the rule halfword of the current game mode
// as each input sequence leaves it.
#include "dropdown_scene.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace dropdown_test;
using menu_test::Text;

// Rule halfwords of records 1 to 3, two bytes apart; halfword() takes the record number counted
// from 1, so record 2 is at 0x802B87E2.
constexpr uint32_t halfwords = 0x802B87E0;
// One entry of eight bytes per row: the address of its array of names, then the count of values.
constexpr uint32_t value_lists = 0x8028BE08;
constexpr uint32_t inset_names = 0x8028BDE8;
constexpr Cue menu_cue{Bank::menu, 0x11, 0xFF};

std::vector<std::string> strings(const std::vector<Text>& texts) {
    std::vector<std::string> found;
    for (const Text& text : texts)
        found.push_back(text.string);
    return found;
}

// Builds the four-row drop-down in console RAM and reads it back through the texts and sprites it
// draws. The helpers rely on drawing order: the four labels come first, followed by either the
// rows' current values or, while a picker is open, that picker's values and its marker.
class RuleDropDown : public testing::Test {
protected:
    void SetUp() override { renew(); }

    // A scene of its own for each case of a table.
    void renew() {
        // Dropping the old console before making the next keeps two from existing at once; a plain
        // assignment would build the new one first.
        owned_.reset();
        owned_ = std::make_unique<DropDownConsole>();
        const std::array<std::string, 4> labels{"LENGTH", "DIFFICULTY", "FUMBLES", "PENALTIES"};
        for (uint32_t r = 0; r < 4; ++r) {
            scene().ram().write_word(0x8028BDCC + 4 * r, scene().string(labels[r]));
            scene().ram().write_word(0x802AC0AC + 4 * r, r);
        }
        // Row 0's names lie where the game puts the list whose first value
        // sits further in.
        plant_list(0, {"3 MIN", "5 MIN", "8 MIN"}, inset_names);
        plant_list(1, {"V0", "V1", "V2", "V3", "V4"});
        plant_list(2, {"ON", "OFF"});
        plant_list(3, {"YES", "NO"});
    }

    // Writes the names, then the marker "<" in the slot after the last one, then the row's entry
    // in value_lists. The count leaves the marker out. Default arrays are 0x40 bytes apart, room
    // for 16 words, so a list may have at most 15 names before it runs into the next row's.
    void plant_list(uint32_t row, const std::vector<std::string>& names, uint32_t at = 0) {
        const uint32_t array = at != 0 ? at : 0x806F6000 + 0x40 * row;
        for (uint32_t i = 0; i < names.size(); ++i)
            scene().ram().write_word(array + 4 * i, scene().string(names[i]));
        scene().ram().write_word(array + 4 * static_cast<uint32_t>(names.size()), scene().string("<"));
        scene().ram().write_word(value_lists + 8 * row, array);
        scene().ram().write_word(value_lists + 8 * row + 4, static_cast<uint32_t>(names.size()));
    }

    uint16_t halfword(uint32_t record) { return scene().ram().read_half(halfwords + 2 * (record - 1)); }
    std::vector<Text> texts() { return menu_test::texts_of(scene().rdram(), row_owner); }
    // The cut to four drops values or picker contents; with fewer texts up, the result is just
    // shorter.
    std::vector<Text> labels() {
        std::vector<Text> found = texts();
        found.resize(std::min<size_t>(found.size(), 4));
        return found;
    }
    // Needs the four labels on screen, since it erases them unconditionally. With a picker open it
    // returns the picker's values and marker instead of the rows' values.
    std::vector<std::string> values() {
        std::vector<Text> found = texts();
        found.erase(found.begin(), found.begin() + 4);
        return strings(found);
    }
    uint32_t colour(const Text& text) { return scene().ram().read_word(text.sprite + main_segment::sprite::colour); }
    // Entry 0 is the cursor of the rows; a second entry exists while a picker is open and is the
    // picker's.
    std::vector<menu_test::Sprite> cursors() {
        std::vector<menu_test::Sprite> found;
        for (const auto& sprite : menu_test::sprites_tagged(scene().rdram(), box_tag))
            if (sprite.image == 0x0A00058F)
                found.push_back(sprite);
        return found;
    }
    // The picker's x position is derived from this width, so tests compute it from the drawn
    // labels. Returns -1 when there are none.
    int32_t widest_label() {
        int32_t widest = -1;
        for (const Text& label : labels())
            widest = std::max<int32_t>(widest, static_cast<int16_t>(scene().ram().read_half(
                                                   label.sprite + main_segment::sprite::image_width)));
        return widest;
    }

    DropDownConsole& scene() { return *owned_; }

private:
    std::unique_ptr<DropDownConsole> owned_;
};

TEST_F(RuleDropDown, ShowsTheModesFieldsAndChoosesValuesInThePicker) {
    scene().ram().write_word(main_segment::game_mode, 1); // record 2
    // Field 0 is bits 0-1, field 2 is bit 2 and field 1 is bits 4-6. The low byte 0x35 thus gives
    // 1, set and 3, while the high byte 0xA5 is there to show that edits leave other bits alone.
    scene().ram().write_half(halfwords + 2, 0xA535);      // field 0 = 1, field 2 set, field 1 = 3
    scene().console.run([&](Scheduler& scheduler) {
        scene().start(scheduler, 0x8025C0E0);
        scene().input(scheduler, 0, 0, 2);
        // A fatal assertion inside this lambda leaves only the lambda, so the checks after the run
        // are still carried out.
        ASSERT_TRUE(scene().running());
        const auto shown = labels();
        ASSERT_EQ(shown.size(), 4u);
        for (uint32_t r = 0; r < 4; ++r) {
            EXPECT_EQ(shown[r].x, 60.0f);
            EXPECT_EQ(shown[r].y, 267.0f - 20.0f * static_cast<float>(r));
            EXPECT_EQ(shown[r].z, 60.0f);
            EXPECT_EQ(colour(shown[r]), r == 0 ? 0xFFFFFF00u : 0xFFA3A300u) << r;
        }
        // Flags list their set value first: field 2 is set and shows "ON", the clear field of row
        // 3 shows the second name, "NO".
        EXPECT_EQ(values(), (std::vector<std::string>{"5 MIN", "V3", "ON", "NO"}));
        EXPECT_EQ(texts()[4].x, 205.0f);
        const auto sprites = menu_test::sprites_tagged(scene().rdram(), box_tag);
        ASSERT_EQ(sprites.size(), 2u);
        const auto box =
            std::find_if(sprites.begin(), sprites.end(), [](const auto& s) { return s.image == 0x0A000058; });
        ASSERT_NE(box, sprites.end());
        EXPECT_EQ(box->x, 25.0f);
        EXPECT_EQ(box->y, 280.0f);
        EXPECT_EQ(box->z, 61.0f);
        EXPECT_EQ(dideve::memory::single(scene().rdram(), box->record + main_segment::sprite::scale_x), 18.0f);
        // Compared as a raw word, so the scale must match bit for bit.
        EXPECT_EQ(scene().ram().read_word(box->record + main_segment::sprite::scale_y), 0x40F9999Au);
        ASSERT_EQ(cursors().size(), 1u);
        EXPECT_EQ(cursors()[0].x, 40.0f);
        // The cursor sits 2 below its row's text: 267 gives 265 here, and row 1 at 247 gives 245
        // after the move.
        EXPECT_EQ(cursors()[0].y, 265.0f);
        EXPECT_TRUE(scene().cues().empty());

        // Down to row 1, right opens its picker beside the widest label.
        scene().input(scheduler, 2);
        // Reading the cues also empties them, so a check covers what was played since the previous
        // read. The bare calls further down use this to discard cues of no interest.
        EXPECT_EQ(scene().cues(), std::vector<Cue>{menu_cue});
        EXPECT_EQ(cursors()[0].y, 245.0f);
        EXPECT_EQ(colour(labels()[1]), 0xFFFFFF00u);
        EXPECT_EQ(colour(labels()[0]), 0xFFA3A300u);
        scene().input(scheduler, 8, 0, 2);
        const float x = static_cast<float>(strip_x + widest_label() + 35);
        auto all = texts();
        // Ten texts leave no room for the rows' values: they are taken down while the picker is
        // open.
        ASSERT_EQ(all.size(), 10u) << "the labels, the five values and the marker";
        EXPECT_EQ(strings({all.begin() + 4, all.end()}), (std::vector<std::string>{"V0", "V1", "V2", "V3", "V4", "<"}));
        for (uint32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(all[4 + i].x, x + 5.0f);
            // The list starts level with the row it belongs to, row 1 at 247. Value 3 is then at
            // 187, with the marker 1 below it at 186 and the cursor 2 below at 185.
            EXPECT_EQ(all[4 + i].y, 247.0f - 20.0f * static_cast<float>(i));
            EXPECT_EQ(colour(all[4 + i]), i == 3 ? 0xFFFFFF00u : 0xFFA3A300u) << i;
        }
        EXPECT_EQ(all[9].x, x + 2.0f);
        EXPECT_EQ(all[9].y, 186.0f) << "the marker at the value current on opening";
        auto picker_cursor = cursors();
        ASSERT_EQ(picker_cursor.size(), 2u);
        EXPECT_EQ(picker_cursor[1].x, x - 15.0f);
        EXPECT_EQ(picker_cursor[1].y, 185.0f);

        // Down inside the list is silent; down on the last value plays the cue.
        scene().input(scheduler, 2);
        EXPECT_TRUE(scene().cues().empty());
        EXPECT_EQ(cursors()[1].y, 165.0f);
        // Releases the switch so that the following down counts as a new push.
        scene().input(scheduler, 0);
        scene().input(scheduler, 2);
        EXPECT_EQ(scene().cues(), std::vector<Cue>{menu_cue});
        EXPECT_EQ(cursors()[1].y, 165.0f);
        EXPECT_EQ(texts()[9].y, 186.0f) << "the marker stays";
        scene().input(scheduler, 0, 1, 2);
        // Bits 4-6 go from 3 to 4, turning 0x35 into 0x45; the high byte and the other fields
        // stay.
        EXPECT_EQ(halfword(2), 0xA545) << "field 1 = 4, the other bits kept";
        EXPECT_EQ(values(), (std::vector<std::string>{"5 MIN", "V4", "ON", "NO"}));
        EXPECT_EQ(cursors().size(), 1u);

        // Row 2: the picker opens on the first value (set); left takes the
        // highlighted second one and clears the flag.
        scene().input(scheduler, 2);
        scene().input(scheduler, 0, 1, 2);
        all = texts();
        ASSERT_EQ(all.size(), 7u);
        EXPECT_EQ(colour(all[4]), 0xFFFFFF00u);
        scene().input(scheduler, 2);
        scene().input(scheduler, 4, 0, 2);
        // The second value, "OFF", stands for a clear flag, so bit 2 drops out: 0x45 becomes 0x41.
        EXPECT_EQ(halfword(2), 0xA541);
        EXPECT_EQ(values(), (std::vector<std::string>{"5 MIN", "V4", "OFF", "NO"}));

        // Row 3: backing out of the picker keeps the field and redraws the values.
        scene().input(scheduler, 0);
        scene().input(scheduler, 2);
        scene().cues();
        // This row's flag is clear, so its picker opens on the second value, and one up is enough
        // to reach the first.
        scene().input(scheduler, 0, 1, 2);
        scene().input(scheduler, 1);
        scene().input(scheduler, 0);
        EXPECT_TRUE(scene().cues().empty()) << "up onto the first value";
        scene().input(scheduler, 1);
        scene().input(scheduler, 0, 2, 2);
        EXPECT_EQ(scene().cues(), std::vector<Cue>{menu_cue}) << "up on the first value";
        // The cursor was on "YES" when the picker closed; moving it writes nothing until a value
        // is taken.
        EXPECT_EQ(halfword(2), 0xA541);
        EXPECT_EQ(values(), (std::vector<std::string>{"5 MIN", "V4", "OFF", "NO"}));

        // Down on the last row is silent; up from row 0 plays the cue and ends.
        scene().input(scheduler, 2);
        EXPECT_TRUE(scene().cues().empty());
        // Three separate pushes climb from row 3 to row 0. The list must still be running there,
        // since only the next up leaves it.
        for (int i = 0; i < 3; ++i) {
            scene().input(scheduler, 1);
            scene().input(scheduler, 0);
        }
        scene().cues();
        ASSERT_TRUE(scene().running());
        scene().input(scheduler, 1, 0, 2);
        EXPECT_EQ(scene().cues(), std::vector<Cue>{menu_cue});
        EXPECT_FALSE(scene().running());
    });
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(menu_test::sprites_tagged(scene().rdram(), box_tag).empty());
    // Mode 1 edits record 2, so its neighbours on both sides must keep the zeros they started
    // with.
    EXPECT_EQ(halfword(1), 0u);
    EXPECT_EQ(halfword(3), 0u);
}

TEST_F(RuleDropDown, EachModeEditsItsOwnHalfwordAndThePickerTakesTheInsetFirstValue) {
    struct Case {
        uint32_t mode;
        uint32_t record;
    };
    // Modes 0 to 2 use records 1 to 3 in turn, and mode 3 shares record 1 with mode 0.
    for (const Case test : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 1}}) {
        // A fresh console gives each case zeroed halfwords; without it an earlier case's result
        // would show up in the checks of the other records.
        renew();
        scene().ram().write_word(main_segment::game_mode, test.mode);
        scene().console.run([&](Scheduler& scheduler) {
            scene().start(scheduler, 0x8025C0E0);
            scene().input(scheduler, 0, 0, 2);
            // Row 0 opens on its field's value 0; the first value sits 8 in.
            scene().input(scheduler, 0, 1, 2);
            const auto all = texts();
            ASSERT_EQ(all.size(), 8u);
            const float x = static_cast<float>(strip_x + widest_label() + 35);
            // The indent of 8 goes to the first value alone and depends on the list lying at
            // inset_names; the second value has the usual 5.
            EXPECT_EQ(all[4].x, x + 8.0f);
            EXPECT_EQ(all[5].x, x + 5.0f);
            // Two downs with a release between reach the third value, so field 0 becomes 2.
            scene().input(scheduler, 2);
            scene().input(scheduler, 0);
            scene().input(scheduler, 2);
            scene().input(scheduler, 0, 1, 2);
            // Row 2: the first value sets the flag.
            scene().input(scheduler, 2);
            scene().input(scheduler, 0);
            scene().input(scheduler, 2);
            scene().input(scheduler, 0);
            scene().input(scheduler, 0, 1, 2);
            // The clear flag opened the picker on "OFF"; up moves to "ON", and the confirm after
            // it sets bit 2. With field 0 at 2 the halfword is 2 + 4 = 0x0006.
            scene().input(scheduler, 1);
            scene().input(scheduler, 0, 1, 2);
            scene().input(scheduler, 0, 2, 2);
            EXPECT_FALSE(scene().running());
        });
        for (uint32_t record = 1; record <= 3; ++record)
            EXPECT_EQ(halfword(record), record == test.record ? 0x0006 : 0)
                << "mode " << test.mode << " record " << record;
    }
}

// A damaged list of more values than a rule field holds: the picker offers
// the first eight and its frame stays whole.
TEST_F(RuleDropDown, APickerOfALongerListOffersTheFirstEightValues) {
    // Replaces the list planted for row 1 during set-up. Ten names and the marker take 11 words,
    // which still fit the row's array.
    plant_list(1, {"V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9"});
    scene().console.run([&](Scheduler& scheduler) {
        scene().start(scheduler, 0x8025C0E0);
        scene().input(scheduler, 0, 0, 2);
        scene().input(scheduler, 2);
        scene().input(scheduler, 0, 1, 2);
        auto all = texts();
        ASSERT_EQ(all.size(), 4u + 8u + 1u);
        EXPECT_EQ(all.back().string, "<");
        // Seven downs go from value 0 to value 7; the two extra ones show that the cursor cannot
        // reach the names beyond the eighth.
        for (int i = 0; i < 9; ++i) {
            scene().input(scheduler, 2);
            scene().input(scheduler, 0);
        }
        scene().input(scheduler, 0, 1, 2);
        // Value 7 fills the three bits of the field, 7 shifted left by 4 being 0x70, and spills
        // into no neighbouring bit.
        EXPECT_EQ(halfword(1), 0x0070) << "field 1 = 7, the last value offered";
        EXPECT_EQ(values(), (std::vector<std::string>{"3 MIN", "V7", "OFF", "NO"}));
        scene().input(scheduler, 0, 2, 2);
        EXPECT_FALSE(scene().running());
    });
}

} // namespace
