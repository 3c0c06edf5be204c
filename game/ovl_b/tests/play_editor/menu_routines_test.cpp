// The play editor's menu routines headless on the process manager: a menu
// built from its record and its labels greyed by their disabled words, the
// cursor run by the user port's presses and held repeat until a confirm,
// the help lines, the confirm flash, the banner, and the play panel with its
// title or prompt and its figures; and a snapshot while the cursor waits
// and the flash runs resumes into the same run.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <game_code.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t port = 1;
constexpr uint32_t menu = 2;
// A record is 60 bytes: count, cursor, eleven disabled words from 8 to 0x33, then the label table
// at 0x34 and the help table at 0x38. The eleven words are the limit on a menu's size, since a
// twelfth would fall on the label table's address.
constexpr uint32_t record = 0x8032F1A0 + 60 * menu;
constexpr uint32_t labels = 0x806E0000;
constexpr uint32_t help_table = 0x806E0040;
constexpr uint32_t help_records = 0x806E0080;
constexpr uint32_t strings = 0x806E0200;
// An arbitrary tag handed to the menu builder, by which the tests find the sprites and texts it
// made.
constexpr uint32_t owner = 0x777;

constexpr uint32_t previous = 0x01;
constexpr uint32_t next = 0x02;
constexpr uint32_t confirm = 0x10;

// The half is there on purpose: labels are printed at a whole x, so item 0's button stands at
// 100.5 and its label at 100.
float item_x(uint32_t item) { return 100.5f + 10.0f * static_cast<float>(item); }
float item_y(uint32_t item) { return 300.0f - 20.0f * static_cast<float>(item); }
std::string label(uint32_t item) { return "ITEM " + std::to_string(item); }

// Menu 2 of `count` items with their places, labels and helps (item i's
// help has two lines when i is odd); the formats; the flash's pictures.
void plant_menu(main_test::MainConsole& console, uint32_t count, uint32_t cursor,
                const std::map<uint32_t, uint32_t>& disabled = {}) {
    uint8_t* rdram = console.rdram();
    console.ram().write_string(0x8033B370, "\x1b%dc%s");
    console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    word(rdram, 0x802EA414) = menu;
    word(rdram, ovl_b::user_port) = port;
    word(rdram, record) = count;
    word(rdram, record + 4) = cursor;
    // All eleven places are filled whatever `count` says, so a record that claims more items than
    // it has still finds a position, a label and a help for each one. It also resets disabled
    // words left by an earlier case.
    for (uint32_t item = 0; item < 11; ++item) {
        const auto found = disabled.find(item);
        word(rdram, record + 8 + 4 * item) = found == disabled.end() ? 0 : found->second;
        game_code::write_float(rdram, ovl_b::menu_item_positions + 8 * item, item_x(item));
        game_code::write_float(rdram, ovl_b::menu_item_positions + 8 * item + 4, item_y(item));
        // Each item has 0x40 bytes of text: the label at 0, the first help line at 0x10 and the
        // second at 0x20.
        const uint32_t text = strings + 0x40 * item;
        console.ram().write_string(text, label(item));
        console.ram().write_string(text + 0x10, "HELP " + std::to_string(item));
        console.ram().write_string(text + 0x20, "MORE " + std::to_string(item));
        word(rdram, labels + 4 * item) = text;
        word(rdram, help_table + 4 * item) = help_records + 8 * item;
        word(rdram, help_records + 8 * item) = text + 0x10;
        // A zero second pointer marks a help of one line.
        word(rdram, help_records + 8 * item + 4) = item % 2 == 1 ? text + 0x20 : 0;
    }
    word(rdram, record + 0x34) = labels;
    word(rdram, record + 0x38) = help_table;
    // Ten different pictures, 20 to 29, so the flash test can tell which one is shown in each
    // tick.
    for (uint32_t j = 0; j < 10; ++j)
        word(rdram, 0x80283BF8 + 4 * j) = picture(20 + j);
}

uint32_t lit_picture(uint8_t* rdram, uint32_t item) {
    menu_test::Sprite button{};
    // Only the record's address is filled in; the picture is looked up from it.
    button.record = word(rdram, ovl_b::menu_button_sprites + 4 * item);
    return shown_picture(rdram, button);
}

// The menu's buttons (its labels' glyphs have the same owner).
std::vector<menu_test::Sprite> buttons_of(uint8_t* rdram) {
    std::vector<menu_test::Sprite> found;
    for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram, owner))
        if (sprite.image == 0x0A0000D0)
            found.push_back(sprite);
    return found;
}

class MenuRoutines : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.load_overlay(main_test::Overlay::front_end);
        console.call_on_console_thread(func_80250200);
    }
    // The cursor run with the port's new presses at the ticks given (and
    // held directions from `hold_from` on); the item chosen.
    uint32_t choose(std::map<uint32_t, uint32_t> presses, uint32_t held = 0, uint32_t hold_from = 0) {
        // Builds the buttons first, since the cursor routine lights and unlights them, then runs
        // that routine until a confirm ends it. The choice is read from the record's cursor word,
        // as the routine leaves it there.
        run_call(ovl_b_func_80309FBC, {owner});
        const auto first = presses.find(0);
        // Presses of tick 0 have to be in the word before the routine starts, which is how a case
        // presents a confirm that is already down.
        word(rdram(), main_segment::player_presses) = first == presses.end() ? 0 : first->second << (8 * port);
        // Releases what an earlier case still held; otherwise its repeat would go on in this one.
        hold(0);
        each_tick = [this, presses, held, hold_from](uint32_t tick) {
            press_for_tick(rdram(), presses, tick, port);
            if (tick == hold_from)
                hold(held << (8 * port));
        };
        run_call(ovl_b_func_8030A174, {});
        return word(rdram(), record + 4);
    }
};

TEST_F(MenuRoutines, AMenuIsBuiltFromItsRecordAndItsLabelsGreyedByDisabledWords) {
    plant_menu(console, 3, 0, {{1, 1}, {2, 2}});
    run_call(ovl_b_func_80309FBC, {owner});
    run_call(ovl_b_func_80303F88, {});
    const std::vector<menu_test::Sprite> buttons = buttons_of(rdram());
    ASSERT_EQ(buttons.size(), 3u);
    for (uint32_t item = 0; item < 3; ++item) {
        // Buttons are matched by their record's address, so the test does not depend on the order
        // in which `sprites_tagged` lists them.
        const uint32_t sprite = word(rdram(), ovl_b::menu_button_sprites + 4 * item);
        const auto found = std::find_if(buttons.begin(), buttons.end(),
                                        [&](const menu_test::Sprite& button) { return button.record == sprite; });
        ASSERT_NE(found, buttons.end()) << item;
        EXPECT_EQ(found->x, item_x(item));
        EXPECT_EQ(found->y, item_y(item));
        EXPECT_FLOAT_EQ(found->z, 10.0f - 0.1f * static_cast<float>(item));
        EXPECT_FALSE(found->hidden);
    }
    // Printed from the last item up; item 1 (disabled word 1) grey, item 2
    // (word 2) skipped by the cursor but white.
    const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), owner);
    ASSERT_EQ(texts.size(), 3u);
    const uint32_t colours[] = {0xFFFFFFFF, 0xFF505050, 0xFFFFFFFF};
    for (uint32_t item = 0; item < 3; ++item) {
        // The texts come in printing order, last item first: with three items, item 0 is at index
        // 2 and item 2 at index 0.
        const menu_test::Text& text = texts[2 - item];
        EXPECT_EQ(text.string, label(item));
        // The cast drops the fraction as the label's printing does, so item 1's 110.5 is expected
        // as 110.
        EXPECT_EQ(text.x, static_cast<float>(static_cast<int32_t>(item_x(item))));
        EXPECT_EQ(text.y, item_y(item) + 3.0f);
        EXPECT_FLOAT_EQ(text.z, 3.4f);
        EXPECT_EQ(word(rdram(), text.sprite + main_segment::sprite::colour), colours[item]) << item;
    }
}

TEST_F(MenuRoutines, ARecordClaimingMoreThanElevenItemsKeepsToTheWordsItHas) {
    // The count says 40, while the record and the table of label texts have room for 11.
    plant_menu(console, 40, 0);
    const uint32_t after_texts = ovl_b::menu_label_texts + 4 * 11;
    // A marker in the first word after the eleven label texts, which a twelfth label would
    // overwrite.
    word(rdram(), after_texts) = 0xABCDABCD;
    // Writes its argument into the menu's disabled words. It runs before the build, so the build
    // below also meets a record with every item disabled.
    run_call(ovl_b_func_8030A814, {7});
    for (uint32_t item = 0; item < 11; ++item)
        EXPECT_EQ(word(rdram(), record + 8 + 4 * item), 7u) << item;
    // Item 11's disabled word would be at 8 + 44, which is 0x34: one write too many would replace
    // the label table's address with 7.
    EXPECT_EQ(word(rdram(), record + 0x34), labels) << "the label table stays";
    run_call(ovl_b_func_80309FBC, {owner});
    EXPECT_EQ(buttons_of(rdram()).size(), 11u);
    EXPECT_EQ(word(rdram(), after_texts), 0xABCDABCDu);
}

TEST_F(MenuRoutines, TheCursorStepsByPressWrapsAndPassesOverDisabledItems) {
    struct Case {
        const char* name;
        uint32_t count, cursor;
        std::map<uint32_t, uint32_t> disabled;
        std::map<uint32_t, uint32_t> presses;
        uint32_t chosen;
    };
    // Any disabled word other than 0 is passed over: next from 1 with 2 and 3 disabled lands on 4.
    // Next and previous together cancel out, so 2 stays 2. A confirm is looked at before the step,
    // so next in the same tick is lost. In the last case the held confirm is ignored at tick 2
    // while next steps to 3, and after the release in tick 3 the press at 4 confirms that.
    const Case cases[] = {
        {"confirm at once", 4, 2, {}, {{1, confirm}}, 2},
        {"one item: next and previous stay on it", 1, 0, {}, {{1, next}, {3, previous}, {5, confirm}}, 0},
        {"next from the last wraps", 4, 3, {}, {{1, next}, {3, confirm}}, 0},
        {"previous from the first wraps", 4, 0, {}, {{1, previous}, {3, confirm}}, 3},
        {"two disabled items passed", 5, 1, {{2, 1}, {3, 1}}, {{1, next}, {3, confirm}}, 4},
        {"a disabled word of 2 is passed too", 5, 3, {{2, 2}}, {{1, previous}, {3, confirm}}, 1},
        {"next and previous in one tick", 5, 2, {}, {{1, next | previous}, {3, confirm}}, 2},
        {"other buttons do nothing", 5, 2, {}, {{1, 0x04}, {2, 0x20}, {3, confirm}}, 2},
        {"a step in the confirm's tick comes too late", 5, 2, {}, {{1, next | confirm}}, 2},
        // The confirm held from before the start is no new confirm; only
        // its next press after a release is.
        {"a confirm held at the start", 5, 2, {}, {{0, confirm}, {1, confirm}, {2, confirm | next}, {4, confirm}}, 3},
    };
    for (const Case& test : cases) {
        // The record is planted anew for each case, because the run before has moved its cursor.
        plant_menu(console, test.count, test.cursor, test.disabled);
        EXPECT_EQ(choose(test.presses), test.chosen) << test.name;
        EXPECT_EQ(lit_picture(rdram(), test.chosen), 0x0A0000D1u) << test.name << ": the chosen button is lit";
    }
}

TEST_F(MenuRoutines, AHeldDirectionRepeatsFromTheThirtyFifthTickEverySeventh) {
    // Pressed and held from tick 1: a step then, and again with the words
    // of ticks 36, 43 and 50; a confirm is seen before the tick's step.
    const std::pair<uint32_t, uint32_t> cases[] = {{35, 1}, {36, 1}, {37, 2}, {43, 2}, {44, 3}, {51, 4}};
    // The number of steps tells when the repeats come. A confirm at tick 36 still finds 1 because
    // it is seen before that tick's step; at 37 it finds 2. The next steps, at 43 and 50, show in
    // the same way at 44 and 51.
    for (auto [confirm_tick, steps] : cases) {
        // Eleven items with the cursor on 0, so four steps cannot wrap and the item chosen equals
        // the number of steps taken.
        plant_menu(console, 11, 0);
        EXPECT_EQ(choose({{1, next}, {confirm_tick, confirm}}, next, 1), steps) << "confirm at " << confirm_tick;
    }
}

TEST_F(MenuRoutines, HelpShowsOneLineOrTwoUnderTheMenu) {
    plant_menu(console, 3, 0);
    struct Case {
        uint32_t help;
        std::vector<std::string> strings;
        std::vector<float> y;
    };
    // A single line stands at 358, two lines at 365 and 352, about the same middle. The zero comes
    // last on purpose: it must print nothing and also take away the two lines left by the case
    // before.
    const Case cases[] = {
        {help_records, {"HELP 0"}, {358.0f}},
        {help_records + 8, {"HELP 1", "MORE 1"}, {365.0f, 352.0f}},
        {0, {}, {}},
    };
    for (const Case& test : cases) {
        run_call(ovl_b_func_803068DC, {test.help});
        std::vector<std::string> strings;
        std::vector<float> y;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), 0x1000)) {
            strings.push_back(text.string);
            y.push_back(text.y);
            EXPECT_EQ(text.x, 362.0f);
            EXPECT_EQ(text.z, 5.0f);
            EXPECT_EQ(text.colour, 0xFFFFFF00u);
        }
        EXPECT_EQ(strings, test.strings);
        EXPECT_EQ(y, test.y);
    }
}

TEST_F(MenuRoutines, TheConfirmFlashShowsTenPicturesOverTheButtonInElevenTicks) {
    plant_menu(console, 3, 0);
    std::vector<uint32_t> seen;
    std::vector<menu_test::Sprite> first;
    each_tick = [&](uint32_t) {
        // Looked up again in each tick, because the flash's sprite does not exist before the
        // routine makes it or after it is done.
        const std::vector<menu_test::Sprite> flash = menu_test::sprites_tagged(rdram(), 0x6000);
        if (flash.empty())
            return;
        // The first sighting is kept for the checks of place and size, since the sprite is gone
        // when the run returns.
        if (first.empty())
            first = flash;
        seen.push_back(shown_picture(rdram(), flash[0]));
    };
    // The arguments are the item whose button is covered and the tag for the flash's sprite.
    run_call(ovl_b_func_8030A55C, {1, 0x6000});
    // Picture 20 is seen twice, once as the sprite is made and once as the first of the ten steps,
    // which gives 1 + 10 = 11 ticks.
    std::vector<uint32_t> expected = {picture(20)};
    for (uint32_t j = 0; j < 10; ++j)
        expected.push_back(picture(20 + j));
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].x, item_x(1));
    EXPECT_EQ(first[0].y, item_y(1));
    EXPECT_FLOAT_EQ(first[0].z, 5.4f);
    EXPECT_EQ(single(rdram(), first[0].record + main_segment::sprite::scale_x), 2.0f);
    EXPECT_FLOAT_EQ(single(rdram(), first[0].record + main_segment::sprite::scale_y), 2.4f);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x6000).empty()) << "the flash deletes itself";
}

TEST_F(MenuRoutines, TheBannerShowsItsPictureUntilItIsTakenAway) {
    // The argument is an index into these images from 0, so 2 shows the third, picture 3.
    console.ram().write_words(ovl_b::menu_title_images, std::vector<uint32_t>{picture(1), picture(2), picture(3)});
    run_call(ovl_b_func_8030A890, {2});
    const std::vector<menu_test::Sprite> banner = menu_test::sprites_tagged(rdram(), 0x1070);
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0].image, picture(3));
    EXPECT_EQ(banner[0].x, 113.0f);
    EXPECT_EQ(banner[0].y, 337.0f);
    EXPECT_EQ(banner[0].z, 5.0f);
    run_call(ovl_b_func_8030A8DC, {});
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x1070).empty());
}

// Adds the figures' pictures and the panel's text formats to the menu fixture. The two prompts
// have their words in the format itself, while a title is joined from the two lines of a play's
// name.
class PlayPanel : public MenuRoutines {
protected:
    void SetUp() override {
        MenuRoutines::SetUp();
        plant_figure_pictures(console);
        console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
        console.ram().write_string(0x8033B1DC, "\x1b%dc\x1b%dcNO");
        console.ram().write_string(0x8033B1E8, "\x1b%dc\x1b%dcPICK A PLAY");
        console.ram().write_string(0x8033B204, "%s %s");
    }
    // Collects the strings in the title's place and checks the position of each on the way; the
    // prompts are printed there too and are read by the same method.
    std::vector<std::string> title() {
        std::vector<std::string> found;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), 0x1020)) {
            found.push_back(text.string);
            EXPECT_EQ(text.x, 362.0f);
            EXPECT_EQ(text.y, 331.0f);
        }
        return found;
    }
};

TEST_F(PlayPanel, WithoutAPlayOnlyThePromptShows) {
    const std::pair<uint32_t, std::string> cases[] = {{0, "NO"}, {3, "PICK A PLAY"}};
    for (const auto& [current, prompt] : cases) {
        PlayBuilder play(rdram());
        play.start(0, 5, 6);
        // Stands for an earlier drawing: this sprite and the count of 30 below must both be
        // cleared even though no play is drawn in their place.
        make_sprite(picture(0), 1.0f, 1.0f, 1.0f, ovl_b::panel_owner);
        word(rdram(), ovl_b::path_segment_count) = 30;
        // All ones in the slot means that no play is chosen; the prompt then depends on the
        // current menu, 0 for the short one and 3 for the long one.
        word(rdram(), ovl_b::edit_slot) = 0xFFFFFFFF;
        word(rdram(), 0x802EA414) = current;
        run_call(ovl_b_func_803074B4, {0});
        EXPECT_EQ(title(), std::vector<std::string>{prompt});
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), ovl_b::panel_owner).empty()) << "the old drawing is gone";
        EXPECT_EQ(word(rdram(), ovl_b::path_segment_count), 0u);
        // Without a play there are no path lines to draw, so the routine that starts the canvas
        // must not be hooked in.
        EXPECT_TRUE(hooks_of(rdram(), 0x80308C98).empty());
    }
}

TEST_F(PlayPanel, APlayShowsItsTitleAndEveryFigure) {
    // The word at 0x802E0438 changes only the plain marker: its picture and its depth, 9.4 when it
    // is 0 and 10.5 when it is 1.
    const std::pair<uint32_t, std::pair<uint32_t, float>> cases[] = {{0, {0x0A000680, 9.4f}}, {1, {0x0A000682, 10.5f}}};
    for (const auto& [switched, plain] : cases) {
        PlayBuilder play(rdram());
        // Seven figures on row 6, five columns apart from 3 to 33.
        for (uint32_t figure = 0; figure < 7; ++figure)
            play.start(figure, static_cast<uint8_t>(3 + 5 * figure), 6);
        play.role(0, 4).point(3, 1, 20, 9, 0);
        console.ram().write_string(ovl_b::play_edit_buffer, "SLANT");
        // A name is two lines of nine bytes, eight characters and an end byte each, so the second
        // starts at offset 9.
        console.ram().write_string(ovl_b::play_edit_buffer + 9, "LEFT");
        word(rdram(), ovl_b::edit_slot) = 3;
        word(rdram(), 0x802E0438) = switched;
        run_call(ovl_b_func_803074B4, {0});
        EXPECT_EQ(title(), std::vector<std::string>{"SLANT LEFT"});
        const std::vector<menu_test::Sprite> sprites = menu_test::sprites_tagged(rdram(), ovl_b::panel_owner);
        ASSERT_EQ(sprites.size(), 8u) << "one plain marker, six figures' markers and one point";
        // Found by its place, so the check does not rest on the order in which the sprites were
        // made.
        const auto plain_marker = std::find_if(sprites.begin(), sprites.end(), [](const menu_test::Sprite& sprite) {
            return sprite.x == 245.0f && sprite.y == 50.0f;
        });
        ASSERT_NE(plain_marker, sprites.end());
        EXPECT_EQ(plain_marker->image, plain.first);
        EXPECT_FLOAT_EQ(plain_marker->z, plain.second);
        // The play has one path point, so one line is drawn, from its figure to that point.
        EXPECT_EQ(segments(rdram()).size(), 1u);
        EXPECT_EQ(hooks_of(rdram(), 0x80308C98), std::vector<uint32_t>{0}) << "the canvas starts every frame";
    }
}

TEST_F(PlayPanel, ANameLineWithoutItsEndByteIsCutAtEightCharacters) {
    PlayBuilder play(rdram());
    const uint8_t full[18] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R'};
    for (uint32_t i = 0; i < 18; ++i)
        dideve::memory::byte(rdram(), ovl_b::play_edit_buffer + i) = full[i];
    word(rdram(), ovl_b::edit_slot) = 0;
    run_call(ovl_b_func_803074B4, {0});
    EXPECT_EQ(title(), std::vector<std::string>{"ABCDEFGH JKLMNOPQ"});
}

// A snapshot while the cursor waits for the user and a flash runs beside it
// resumes into the same run and the same choice.
const main_test::Scenario waiting_cursor{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::front_end);
        plant_menu(console, 5, 0, {{2, 1}});
        // The buttons must exist before the cursor routine starts, as neither of the two routines
        // below builds them.
        console.call_on_console_thread(ovl_b_func_80309FBC, {owner});
        // Must come after `plant_menu`: these two records lie where it puts strings of items 8 and
        // 9, which a menu of five does not show. Each holds a routine's address and then its
        // arguments; the flash's are item 4 and its tag.
        console.ram().write_words(0x806E0420, std::vector<uint32_t>{0x8030A174, 0, 0, 0, 0, 0});
        console.ram().write_words(0x806E0440, std::vector<uint32_t>{0x8030A55C, 4, 0x6000, 0, 0, 0});
    },
    {{0, 0x806E0420}, {0, 0x806E0440}},
    [](uint32_t pass) {
        // Next at pass 6 moves from 0 to 1, next at pass 20 passes over the disabled 2 to 3, and
        // the confirm at pass 40 leaves 3 in the cursor word, the value expected at the end.
        const uint32_t pressed = pass == 6 ? next : pass == 20 ? next : pass == 40 ? confirm : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {record + 4, 3},
};

TEST(MenuRoutinesResume, ResumesWhileTheCursorWaitsAndTheFlashRuns) {
    // Passes 8 to 12 lie after the first step and before the second, so a resumed run has to carry
    // on from item 1 and take both remaining presses itself to end on 3.
    main_test::expect_resumed_run(waiting_cursor, 8, 12, 60);
}

} // namespace
