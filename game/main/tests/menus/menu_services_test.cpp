// The menus' shared services: the menu fonts, the game-mode words, the idle
// countdown and the select flash on the real process manager, and the
// button legend's captions and pictures read back from console RAM.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace main_segment;

constexpr uint32_t process_name = 0x806F0100;
// The select flash's eight frames.
constexpr uint32_t flash_image = 0x0A000100;

// Calls the select flash as console code would. The first two floats travel in f12 and f14 and the
// third in the integer register r6, so its bits are copied unchanged; a plain conversion would
// pass the integer 3 instead.
void flash_process(uint8_t* rdram, dideve_context* ctx) {
    ctx->f12.fl = 100.0f;
    ctx->f14.fl = 50.0f;
    ctx->r6 = std::bit_cast<uint32_t>(3.0f);
    func_8025A2A8(rdram, ctx);
    note("flash done");
}

// Sets up only the pictures, the process name and the frame rate that the shared services need.
// Words belonging to one service, such as the tick rate or the captions, are written by the tests
// themselves.
class MenuServices : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        // The two icons have different widths, 20 and 28, which the legend test uses again when it
        // works out where each icon must stand.
        std::vector<menu_test::Picture> pictures{{legend::confirm_icon, 20, 16}, {legend::back_icon, 28, 16}};
        for (uint32_t i = 0; i < 8; ++i)
            pictures.push_back({flash_image + i, 16, 16});
        menu_test::plant_menu_data(console, pictures);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
    }

    uint8_t* rdram() { return console.rdram(); }
    velmor_test::ConsoleView& ram() { return console.ram(); }

    // Walks the linked list of registered fonts from its head until a zero link, so an empty list
    // gives an empty vector.
    std::vector<uint32_t> font_ids() {
        std::vector<uint32_t> ids;
        for (uint32_t at = ram().read_word(font_list); at != 0; at = ram().read_word(at + font::next))
            ids.push_back(ram().read_word(at + font::id));
        return ids;
    }

    // Creates a process of `entry` (a console address) with its arguments.
    static void start(Scheduler& scheduler, uint32_t id, uint32_t entry, uint32_t argument = 0) {
        scheduler.call(func_80274160, {process_name, id, entry, argument}, {0, 0, 0});
    }
    // The front end's start hands over to the overlay's entry routine.
    static const std::vector<std::string>& front_end_entries() { return engine_test::engine().flow_calls; }
    // A nonzero result means a process with this id is still known to the process manager.
    bool exists(Scheduler& scheduler, uint32_t id) { return scheduler.call(func_80274DD4, {id, 0xFFFFFFFF}) != 0; }

    MainConsole console{{flash_process}};
};

TEST_F(MenuServices, MenuFontsAreRegisteredAsASetAndUnregisteredAgain) {
    EXPECT_EQ(console.call(func_8025A19C), 1u);
    EXPECT_EQ(ram().read_word(menu_fonts_registered), 1u);
    // Registration leaves the addresses of the four font records here, in the same order as the
    // ids and descriptors they are compared with.
    const std::vector<uint32_t> records = ram().read_words(menu_font_records, 4);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(records[i], 0u);
        EXPECT_EQ(ram().read_word(records[i] + font::id), menu_font::ids[i]);
        EXPECT_EQ(ram().read_word(records[i] + font::descriptor), menu_font::descriptors[i]);
    }
    console.call(func_8025A21C);
    EXPECT_EQ(ram().read_word(menu_fonts_registered), 0u);
    EXPECT_EQ(font_ids(), (std::vector<uint32_t>{4})) << "only the font registered elsewhere stays";
}

TEST_F(MenuServices, GameModeWordsMapToRuleRecordsAndPanelRequestsKeepTheirOwnWords) {
    // Indexed by mode: modes 0, 3 and 4 share record 1, while modes 1 and 2 have records 2 and 3.
    const uint32_t records[] = {1, 2, 3, 1, 1};
    for (uint32_t mode = 0; mode < 5; ++mode) {
        ram().write_word(game_mode, mode);
        // The function is called directly with a context of the test's own because it returns two
        // values, in r2 and r3, and both are checked.
        dideve_context ctx{};
        func_8025A26C(rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), records[mode]) << mode;
        EXPECT_EQ(static_cast<uint32_t>(ctx.r3), mode) << "v1 carries the raw word";
    }

    // One request value and the three words expected after it, in the order they lie from
    // panel_state.
    struct Case {
        uint32_t value;
        uint32_t panel, instant, selected;
    };
    // The words start as 7, 0, 5 each time, so an untouched word is recognisable. Request 3 sets
    // the second word and leaves 7 in the first; 2 and 1 replace the first; 0 clears the third as
    // well.
    for (const Case& test : {Case{3, 7, 1, 5}, Case{2, 2, 0, 5}, Case{1, 1, 0, 5}, Case{0, 0, 0, 0}}) {
        ram().write_words(panel_state, std::vector<uint32_t>{7, 0, 5});
        console.call(func_8025BF0C, {test.value});
        EXPECT_EQ(ram().read_words(panel_state, 3), (std::vector<uint32_t>{test.panel, test.instant, test.selected}))
            << test.value;
    }

    // The first function stores a value and the second reads it back.
    console.call(func_8025A188, {0x81});
    EXPECT_EQ(console.call(func_8025A17C), 0x81u);
}

TEST_F(MenuServices, TheIdleCountdownFiresAfterSixtyOneWaitsOfTwoSecondsAndStartsTheFrontEnd) {
    ram().write_word(boot::tick_rate, 2); // four ticks a wait
    // The front-end words and the panel state start nonzero, so the zeros found at the end show
    // that firing the countdown cleared them.
    ram().write_words(front_end_words[0], std::vector<uint32_t>{9});
    ram().write_word(front_end_words[1], 9);
    ram().write_word(front_end_words[2], 9);
    ram().write_words(panel_state, std::vector<uint32_t>{1, 0, 3});
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_8025A40C, {});
        // Returns 1 while the countdown runs and 0 once it has ended.
        EXPECT_EQ(scheduler.call(func_8025A464, {}), 1u);
        // The first turn, then 60 wake-ups four frames apart.
        scheduler.retraces(1 + 4 * 60);
        // The count reaches zero without firing; that happens at the following wake-up, four
        // retraces later. In all this makes 61 waits, or 122 seconds of idling.
        EXPECT_EQ(ram().read_word(idle_countdown), 0u);
        EXPECT_TRUE(front_end_entries().empty());
        scheduler.retraces(4);
        EXPECT_EQ(front_end_entries(), (std::vector<std::string>{"front-end entry routine 0"}))
            << "the 61st wake-up fires";
        EXPECT_EQ(scheduler.call(func_8025A464, {}), 0u) << "and the countdown ends";
    });
    EXPECT_EQ(ram().read_word(front_end_words[0]), 0u);
    EXPECT_EQ(ram().read_word(front_end_words[1]), 0u);
    EXPECT_EQ(ram().read_word(front_end_words[2]), 0u);
    EXPECT_EQ(ram().read_words(panel_state, 3), (std::vector<uint32_t>{0, 0, 0}));
}

TEST_F(MenuServices, InputEveryWaitKeepsTheCountdownFromFiringAndAStopEndsIt) {
    // One tick a second makes a wait of two seconds last two retraces.
    ram().write_word(boot::tick_rate, 1);
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_8025A40C, {});
        // A hundred waits are well beyond the 61 after which an untouched countdown fires.
        for (int wait = 0; wait < 100; ++wait) {
            scheduler.retraces(2);
            // Restarts the count and returns the new value, 60, as input from a player would.
            EXPECT_EQ(scheduler.call(func_8025A454, {}), 60u);
        }
        EXPECT_TRUE(exists(scheduler, idle_countdown_id));
        scheduler.call(func_8025A3EC, {});
        EXPECT_EQ(scheduler.call(func_8025A464, {}), 0u);
    });
    EXPECT_TRUE(front_end_entries().empty());
}

TEST_F(MenuServices, TheSelectFlashShowsEachFrameForThreeTicksAndRemovesItsSpriteBeforeTheLastWait) {
    std::vector<uint32_t> images;
    for (uint32_t i = 0; i < 8; ++i)
        images.push_back(flash_image + i);
    ram().write_words(select_flash_images, images);
    // The picture swapped in: its id is kept as it is.
    const auto shown = [&] {
        return ram().read_word(menu_test::sprites_tagged(rdram(), 1).at(0).record + sprite::source_id);
    };
    console.run([&](Scheduler& scheduler) {
        start(scheduler, 0x1234, console.address_of(flash_process));
        scheduler.retraces(1);
        const auto sprites = menu_test::sprites_tagged(rdram(), 1);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].x, 100.0f);
        EXPECT_EQ(sprites[0].y, 50.0f);
        EXPECT_EQ(sprites[0].z, 3.0f);
        EXPECT_EQ(shown(), images[0]);
        // Two retraces after a change the old picture must still be there, and the third brings
        // the next. Seven changes take 21 retraces, which makes 22 with the first.
        for (uint32_t i = 1; i < 8; ++i) {
            scheduler.retraces(2);
            EXPECT_EQ(shown(), images[i - 1]) << "three ticks a frame";
            scheduler.retraces(1);
            EXPECT_EQ(shown(), images[i]);
        }
        // The sprite goes at retrace 25, but the function waits three ticks more before it
        // returns. Its caller's note therefore carries the number 28.
        scheduler.retraces(3);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 1).empty());
        EXPECT_TRUE(journal().events.empty());
        scheduler.retraces(3);
    });
    EXPECT_EQ(journal().events, (std::vector<std::string>{"28 flash done"}));
}

// A caption's text and the x it must be drawn at.
struct Caption {
    std::string text;
    float x;
};
// A button picture tied to a caption by its index in the case's caption list.
struct Icon {
    uint32_t image;
    bool after; // placed after its caption, else before it
    size_t caption;
};
// One legend number with what it must draw; empty lists mean that nothing may be left on screen.
struct LegendCase {
    uint32_t number;
    std::vector<Caption> captions;
    std::vector<Icon> icons;
};

// Runs the same test body for each legend on the fixture above, so the fakes and the pictures are
// set up anew for each number.
class ButtonLegend : public MenuServices, public testing::WithParamInterface<LegendCase> {};

TEST_P(ButtonLegend, CaptionsSitOnTheLineWithTheirButtonPicturesBesideThem) {
    const LegendCase& test = GetParam();
    ram().write_string(legend::select_caption, "SELECT");
    ram().write_string(legend::confirm_caption, "OK");
    ram().write_string(legend::back_caption, "BACK");
    ram().write_string(legend::change_caption, "CHANGE");
    console.call(func_8025A19C);
    console.run([&](Scheduler& scheduler) {
        // Legend 2 draws two captions and two icons. If they were not cleared, the exact counts
        // below would be wrong, even for the numbers that draw nothing.
        start(scheduler, legend_id, 0x80259CE0, 2); // an earlier legend is cleared
        scheduler.retraces(1);
        start(scheduler, legend_id, 0x80259CE0, test.number);
        scheduler.retraces(1);
        EXPECT_FALSE(exists(scheduler, legend_id)) << "the process ends after drawing";
    });
    const auto texts = menu_test::texts_of(rdram(), legend_owner);
    ASSERT_EQ(texts.size(), test.captions.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].string, test.captions[i].text);
        EXPECT_EQ(texts[i].x, test.captions[i].x);
        EXPECT_EQ(texts[i].y, 30.0f);
        EXPECT_EQ(texts[i].z, 99.0f);
    }
    const auto icons = menu_test::sprites_tagged(rdram(), legend_tag);
    ASSERT_EQ(icons.size(), test.icons.size());
    for (const Icon& icon : test.icons) {
        // The icon is placed against the caption as it was really drawn, so the position and the
        // width are read from the caption's sprite and not from the test case.
        const uint32_t caption = texts[icon.caption].sprite;
        const float caption_x = dideve::memory::single(rdram(), caption + sprite::x);
        const auto caption_width =
            static_cast<float>(static_cast<int16_t>(ram().read_half(caption + sprite::image_width)));
        const float icon_width = icon.image == legend::confirm_icon ? 20.0f : 28.0f;
        // A gap of 5 separates the two. An icon before its caption must also leave room for its
        // own width: the 20-wide confirm icon starts 25 to the left of the caption.
        const float expected = icon.after ? caption_x + caption_width + 5.0f : caption_x - icon_width - 5.0f;
        // Looked up by image, so the order in which the icons were drawn does not matter.
        const auto found =
            std::find_if(icons.begin(), icons.end(), [&](const auto& s) { return s.image == icon.image; });
        ASSERT_NE(found, icons.end());
        EXPECT_EQ(found->x, expected);
        EXPECT_EQ(found->y, 30.0f);
        EXPECT_EQ(found->z, 99.0f);
    }
}

// The confirm icon follows the first caption and the back icon precedes the second, so both stand
// between the two captions.
const std::vector<Icon> confirm_and_back{{legend::confirm_icon, true, 0}, {legend::back_icon, false, 1}};

// Numbers 2, 4 and 7 give the same legend and 8 differs in its first caption. Numbers 6, 0 and 9
// draw nothing, which leaves an empty line where legend 2 stood.
INSTANTIATE_TEST_SUITE_P(Legends, ButtonLegend,
                         testing::Values(LegendCase{1, {{"SELECT", 256}}, {{legend::confirm_icon, false, 0}}},
                                         LegendCase{2, {{"OK", 158}, {"BACK", 354}}, confirm_and_back},
                                         LegendCase{4, {{"OK", 158}, {"BACK", 354}}, confirm_and_back},
                                         LegendCase{5, {{"BACK", 256}}, {{legend::back_icon, false, 0}}},
                                         LegendCase{7, {{"OK", 158}, {"BACK", 354}}, confirm_and_back},
                                         LegendCase{8, {{"CHANGE", 158}, {"BACK", 354}}, confirm_and_back},
                                         LegendCase{6, {}, {}}, LegendCase{0, {}, {}}, LegendCase{9, {}, {}}),
                         [](const testing::TestParamInfo<LegendCase>& info) {
                             // Test names within a suite must be unique; the legend number makes
                             // them so, as no number is used twice.
                             return "legend_" + std::to_string(info.param.number);
                         });

} // namespace
