// The option starters and screen wrappers headless on the process manager:
// which screen each runs with which arguments, the restart each starter
// leaves behind, and what a wrapper shows while its screen runs and after.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "save_file_pak.hpp"
#include "season_pak_fakes.hpp"
#include "started_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace main_segment;
using season_test::season;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t player = 3;
// The player whose own port has the pak.
constexpr uint32_t pak_player = 0;
constexpr uint32_t plain_image = 0x0A000500;

// A process that stands for the button legend for five frames.
void legend_stand_in(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = 5;
    process_sleep(rdram, ctx);
}

class OptionStarters : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        menu_test::plant_menu_data(console, {{plain_image, 16, 16}});
        console.call(func_8025A19C);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_word(boot::tick_rate, 60);
        ram().write_string(0x802ABCB8, "NO SEASON");
        pak_test::prepare(console);
    }
    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Starts the member as an option process and runs frames until it is
    // gone (at most 200); `first` runs on the scheduler's side before, `each_frame` after
    // every frame with its number.
    void run_member(uint32_t member, std::function<void(Scheduler&)> first = {},
                    std::function<void(uint32_t)> each_frame = {}) {
        console.run([&](Scheduler& scheduler) {
            // The controllers' thread, for the pak requests of the screens:
            // started apart from the processes, as the boot starts it, since
            // a starter's scene reset ends every process.
            if (with_controllers)
                scheduler.call(pak_test::start_controllers, {});
            if (first)
                first(scheduler);
            scheduler.call(func_802740D4, {process_name, 0x1234, member, player}, {0, 0, 0});
            for (uint32_t frame = 0; frame < 200 && exists(scheduler, 0x1234); ++frame) {
                menu_test::frames(scheduler, 1);
                if (each_frame)
                    each_frame(frame);
            }
            EXPECT_FALSE(exists(scheduler, 0x1234));
            restart_arguments = menu_test::started(rdram(), restart_id).arguments;
            scheduler.call(func_80275058, {restart_id, 0xFFFFFFFF});
            if (with_controllers)
                scheduler.call(pak_test::stop_controllers, {});
        });
    }

    bool exists(Scheduler& scheduler, uint32_t id) { return scheduler.call(func_80274DD4, {id, 0xFFFFFFFF}) != 0; }

    // Runs a member that opens the pak choice screen: its fixed lines are
    // read on the third frame, then the player backs out.
    std::vector<std::string> run_port_choice(uint32_t member) {
        ram().write_word(main_segment::game_mode, 1); // a title for each mode
        ram().write_string(0x802AC870, "\x1b%dc\x1b%dcMODE 0");
        ram().write_string(0x802AC89C, "\x1b%dc\x1b%dcMODE 1");
        ram().write_string(0x802AC8C8, "\x1b%dc\x1b%dcPLAYER %d");
        std::vector<std::string> lines;
        with_controllers = true;
        run_member(member, {}, [&](uint32_t frame) {
            if (frame != 2)
                return;
            for (const auto& text : menu_test::texts_of(rdram(), 0x7000))
                lines.push_back(text.string);
            menu_test::set_switches(rdram(), player, 0, 2);
        });
        menu_test::set_switches(rdram(), player, 0, 0);
        return std::vector<std::string>(lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 2));
    }

    std::vector<uint32_t> restart_arguments;
    // Whether the member's screens make pak requests.
    bool with_controllers = false;
    MainConsole console{{legend_stand_in, pak_test::controllers_process}};
};

TEST_F(OptionStarters, StartersRunTheirScreenAndLeaveTheRestartBehind) {
    struct Case {
        uint32_t member; // its console address
        std::string screen;
        uint32_t instant_open;
    };
    const std::string with_player = " " + std::to_string(player) + " 0";
    const std::vector<Case> cases{
        {0x8025E664, "screen season a " + std::to_string(player), 1},
        {0x8025E6F0, "screen division " + std::to_string(player), 1},
        {0x8025E77C, "screen season b " + std::to_string(player), 1},
        {0x8025E980, "screen mode 1", 0},
        {0x8025EA08, "screen mode 3", 1},
        {0x8025EA98, "screen mode 2", 1},
    };
    for (const Case& test : cases) {
        season().calls.clear();
        std::vector<uint32_t> running;
        season().during_screen = [&](uint8_t* rdram) {
            running.push_back(dideve::memory::word(rdram, option_running));
        };
        run_member(test.member);
        ASSERT_EQ(season().calls.size(), 1u) << test.screen;
        EXPECT_EQ(season().calls[0].substr(0, test.screen.size()), test.screen);
        EXPECT_EQ(running, std::vector<uint32_t>{1}) << test.screen;
        EXPECT_EQ(ram().read_word(option_running), 0u) << test.screen;
        EXPECT_EQ(restart_arguments, (std::vector<uint32_t>{player, test.instant_open, 0, 0})) << test.screen;
    }

    // The pak choice starter: the screen in mode 0 for the player, who
    // backs out of it.
    EXPECT_EQ(run_port_choice(0x8025EBB4), (std::vector<std::string>{"MODE 0", "PLAYER 4"}));
    EXPECT_EQ(ram().read_word(option_running), 0u);
    EXPECT_EQ(restart_arguments, (std::vector<uint32_t>{player, 1, 0, 0}));
}

// A wrapper started while the legend still runs waits for it; while its
// screen (the record saving, whose ports have no records and end after
// their notice) runs only the wipe's sprites show; afterwards every sprite
// shows, also one hidden before, and the strip is asked to redraw.
TEST_F(OptionStarters, AWrapperHidesTheMenuBehindTheWipeAndShowsEverythingAfter) {
    ram().write_string(0x802AC798, "\x1b%dc\x1b%dcRECORDS");
    std::vector<uint32_t> visible_tags;
    std::vector<std::string> title;
    bool legend_during = true;
    with_controllers = true;
    run_member(
        0x8025EB28,
        [&](Scheduler& scheduler) {
            scheduler.call(func_8027785C, {plain_image, 0, 0, 0}, {0x7000});
            scheduler.call(func_8027785C, {plain_image, 0, 0, 0}, {0x1235});
            const uint32_t hidden = scheduler.call(func_8027785C, {plain_image, 0, 0, 0}, {0x1234});
            scheduler.call(func_802787A8, {hidden});
            scheduler.call(func_802740D4, {process_name, legend_id, console.address_of(legend_stand_in), 0}, {0, 0, 0});
        },
        [&](uint32_t frame) {
            if (frame != 10)
                return;
            for (uint32_t tag : {0x7000u, 0x1234u, 0x1235u})
                for (const auto& sprite : menu_test::sprites_tagged(rdram(), tag))
                    if (!sprite.hidden && sprite.image == plain_image)
                        visible_tags.push_back(tag);
            for (const auto& text : menu_test::texts_of(rdram(), 0x7000))
                title.push_back(text.string);
            dideve_context ctx{};
            ctx.r4 = legend_id;
            ctx.r5 = 0xFFFFFFFF;
            func_80274DD4(rdram(), &ctx);
            legend_during = ctx.r2 != 0;
        });
    EXPECT_EQ(title, std::vector<std::string>{"RECORDS"}) << "the record saving screen runs";
    EXPECT_FALSE(legend_during) << "the legend had ended";
    EXPECT_EQ(visible_tags, std::vector<uint32_t>{0x7000});
    for (uint32_t tag : {0x7000u, 0x1234u, 0x1235u})
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), tag))
            EXPECT_FALSE(sprite.hidden) << tag;
    EXPECT_TRUE(menu_test::texts_of(rdram(), 0x7000).empty());
    EXPECT_EQ(ram().read_word(strip_redraw), 1u);
    EXPECT_EQ(ram().read_word(option_running), 0u);
    EXPECT_TRUE(restart_arguments.empty()) << "a wrapper comes back to the menu";
}

TEST_F(OptionStarters, PortSelectionWrappersPassTheirDirectionAndTwoRedrawTheSeasonLine) {
    struct Case {
        uint32_t member; // its console address
        uint32_t direction;
        bool season_line;
    };
    for (const Case& test : {Case{0x8025E808, 0, true}, Case{0x8025E888, 1, true}, Case{0x8025E908, 1, false}}) {
        ram().write_word(strip_redraw, 0);
        EXPECT_EQ(run_port_choice(test.member),
                  (std::vector<std::string>{"MODE " + std::to_string(test.direction), "PLAYER 4"}));
        const auto line = menu_test::texts_of(rdram(), 0x700);
        EXPECT_EQ(line.size(), test.season_line ? 1u : 0u) << test.direction;
        EXPECT_EQ(ram().read_word(strip_redraw), 1u);
        console.call_on_console_thread(func_8027A010, {0x700, 0xFFFFFFFF});
    }
}

// The pak wrappers run the options-and-rules screen with their direction
// and kind: its title names the kind, confirming the player's own port
// reads or writes that kind of the game's file on the pak there, and the
// wrapper then returns to the strip.
TEST_F(OptionStarters, PakWrappersRunTheOptionsScreenWithTheirDirectionAndKind) {
    ram().write_string(0x802ACA6C, "\x1b%dc\x1b%dcOPTIONS");
    ram().write_string(0x802ACA84, "\x1b%dc\x1b%dcRULES");
    ram().write_byte(boot::pak_usable + pak_player, 1);
    pak_test::prepare(console);
    std::vector<uint8_t> file(pak_test::file_size, 0);
    for (uint32_t i = 0; i < 22; ++i)
        file[i] = static_cast<uint8_t>(0x40 + i);
    const std::vector<uint8_t> default_option_items{50, 1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                    10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    struct Case {
        uint32_t member;
        const char* title;
        uint32_t file_offset; // the part that changed: file or live copy
        uint32_t size;
        bool write;
    };
    for (const Case& test :
         {Case{0x8025EC34, "RULES", 0x14, 2, true}, Case{0x8025ECB0, "RULES", 0x14, 2, false},
          Case{0x8025ED2C, "OPTIONS", 0x00, 20, true}, Case{0x8025EDA8, "OPTIONS", 0x00, 20, false}}) {
        SCOPED_TRACE(test.title + std::string(test.write ? " written" : " read"));
        season().calls.clear();
        pak_test::insert_pak(console, file);
        ram().write_bytes(0x802B87E8, default_option_items);
        ram().write_half(0x802B87E0, 0xBEEF);
        std::string title;
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x4321, console.address_of(pak_test::controllers_process), 0},
                           {0, 0, 0});
            menu_test::frames(scheduler, 1);
            scheduler.call(func_802740D4, {process_name, 0x1234, test.member, pak_player}, {0, 0, 0});
            menu_test::frames(scheduler, 6);
            const auto texts = menu_test::texts_of(rdram(), 0x7000);
            title = texts.empty() ? "" : texts[0].string;
            menu_test::set_switches(rdram(), pak_player, 0, 1);
            menu_test::frames(scheduler, 2);
            menu_test::set_switches(rdram(), pak_player, 0, 0);
            menu_test::frames(scheduler, 140);
            EXPECT_FALSE(exists(scheduler, 0x1234));
            scheduler.call(func_80275058, {legend_id, 0xFFFFFFFF});
            pak_test::stop_controllers_process(rdram());
            menu_test::frames(scheduler, 2);
        });
        EXPECT_EQ(title, test.title);
        EXPECT_TRUE(season().calls.empty()) << "no pak error";
        const std::vector<uint8_t> live = test.size == 2 ? std::vector<uint8_t>{0xBE, 0xEF} : default_option_items;
        const std::vector<uint8_t> stored(file.begin() + test.file_offset, file.begin() + test.file_offset + test.size);
        const std::vector<uint8_t> on_pak = pak_test::file_on_pak(console);
        ASSERT_EQ(on_pak.size(), file.size());
        EXPECT_EQ(
            std::vector<uint8_t>(on_pak.begin() + test.file_offset, on_pak.begin() + test.file_offset + test.size),
            test.write ? live : stored);
        EXPECT_EQ(ram().read_bytes(test.size == 2 ? 0x802B87E0 : 0x802B87E8, test.size), test.write ? live : stored);
        EXPECT_EQ(ram().read_word(strip_redraw), 1u);
        ram().write_word(strip_redraw, 0);
    }
    pak_test::finish();
}

} // namespace
