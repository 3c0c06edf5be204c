// The Controller Pak check on the real process manager with the controller
// thread up: the pak library answers each port's requests over the
// in-memory pak image in the first port (the other ports are empty).
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_image.hpp"

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/neighbours.hpp>

#include <divederirid/input.hpp>
#include <divederirid/threads.hpp>

#include <memory_pak.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using menu_test::calls_starting;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t player = 0;
constexpr uint32_t dialog_owner = 0x500;
constexpr uint32_t dialog_panel_owner = 0x501;

// The dialogs' strings and formats, as the game's data holds them.
constexpr uint32_t damaged_caption = 0x802ABE50;
constexpr uint32_t damaged_port_format = 0x802ABE70;
constexpr uint32_t damaged_port_text = 0x802ABE80;
constexpr uint32_t damaged_choices[3] = {0x802ABE9C, 0x802ABEC4, 0x802ABEDC};
constexpr uint32_t no_pak_after_retry = 0x802ABEE4;
constexpr uint32_t pak_after_retry = 0x802ABEF8;
constexpr uint32_t left_as_it_is = 0x802ABF08;
constexpr uint32_t port_format = 0x802ABD9C;
constexpr uint32_t port_text = 0x802ABDAC;
constexpr uint32_t port_caption_after = 0x802ABDBC;
constexpr uint32_t question_lines[2] = {0x802ABDD0, 0x802ABDE4};
constexpr uint32_t unusable_choices[2] = {0x802ABE20, 0x802ABE30};
constexpr uint32_t no_pak_captions[2] = {0x802ABF24, 0x802ABF38};
constexpr uint32_t no_pak_label = 0x802ABF48;
constexpr uint32_t no_pak_icon = 0xA000444;
constexpr uint32_t panel_tile = 0x482;

constexpr uint32_t choice_colour = 0xFFA3A300;
constexpr uint32_t chosen_colour = 0xFFFFFF00;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;

bool pak_in_slot = true;

// Only the first controller is connected, with a pak in its slot unless the
// test takes it out.
divederirid::input::ConnectedDeviceInfo device_info(int controller) {
    if (controller != 0)
        return {0, 0};
    return {1, pak_in_slot ? 1u : 0u};
}

// The checking process: the controllers start, the check runs for player 0,
// and the controller thread ends with it.
void checker(uint8_t* rdram, dideve_context* ctx) {
    cont_init(rdram, ctx);
    ctx->r4 = player;
    func_8025B08C(rdram, ctx);
    note("checked");
    osDestroyThread(rdram, static_cast<int32_t>(boot::controller_thread_record));
}

class PakCheck : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        boot_test::fakes().yield_waits = true;
        pak_in_slot = true;
        divederirid::input::set_callbacks({nullptr, nullptr, nullptr, device_info});
        menu_test::plant_menu_data(console, {{no_pak_icon, 16, 16}, {panel_tile, 16, 16}});
        plant_dialog_strings();
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_byte(boot::inode_cache_bank, boot::inode_cache_empty);
        ram().write_string(boot::pak_entry_format, "%s");
        ram().write_string(boot::pak_check_name, "");
        ram().write_string(boot::pak_probe_name, "");
        // The game's file is named in its note descriptor.
        ram().write_word(0x8028BFE0, 0x4E514F45);
        ram().write_half(0x8028BFE4, 0x3031);
        ram().write_string(0x8028BFE8, "QUARN SAVE");
        console.call(func_80263C20);
    }
    void TearDown() override {
        divederirid::input::set_callbacks({});
        memory_pak::remove_image();
    }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    void plant_dialog_strings() {
        const std::pair<uint32_t, const char*> strings[] = {{damaged_caption, "DAMAGED"},
                                                            {damaged_port_text, "PORT"},
                                                            {damaged_choices[0], "TRY AGAIN"},
                                                            {damaged_choices[1], "USE AS IS"},
                                                            {damaged_choices[2], "LEAVE"},
                                                            {no_pak_after_retry, "NO PAK"},
                                                            {pak_after_retry, "PAK FOUND"},
                                                            {left_as_it_is, "LEFT"},
                                                            {port_text, "PORT"},
                                                            {port_caption_after, "CANNOT BE USED"},
                                                            {question_lines[0], "QUESTION A"},
                                                            {question_lines[1], "QUESTION B"},
                                                            {no_pak_captions[0], "NO PAK IN"},
                                                            {no_pak_captions[1], "ANY PORT"},
                                                            {no_pak_label, "PRESS A"}};
        for (const auto& [address, text] : strings)
            menu_test::write_string(console, address, text);
        ram().write_string(damaged_port_format, "\x1b%dc\x1b%dc%s %d");
        ram().write_string(port_format, "\x1b%dc\x1b%dc%s %d");
        ram().write_string(unusable_choices[0], "\x1b%dc\x1b%dcBACK");
        ram().write_string(unusable_choices[1], "\x1b%dc\x1b%dcGO ON");
    }

    void start_check(Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(checker), 0}, {0, 0, 0});
    }

    void input(Scheduler& scheduler, uint32_t direction, uint32_t pressed = 0, uint32_t frames = 1) {
        menu_test::set_switches(rdram(), player, direction, pressed);
        menu_test::frames(scheduler, frames);
        menu_test::set_switches(rdram(), player, 0, 0);
        menu_test::frames(scheduler, 1);
    }

    bool checked() { return journal().events.size() == 1; }

    std::vector<uint32_t> colours_of(const std::vector<std::string>& strings) {
        std::vector<uint32_t> colours;
        for (const auto& text : menu_test::texts_of(rdram(), dialog_owner))
            if (std::ranges::find(strings, text.string) != strings.end())
                colours.push_back(ram().read_word(text.sprite + main_segment::sprite::colour));
        return colours;
    }

    void expect_dialog_gone() {
        EXPECT_TRUE(dialog_texts().empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), dialog_panel_owner).empty());
    }

    std::vector<std::string> dialog_texts() {
        std::vector<std::string> strings;
        for (const auto& text : menu_test::texts_of(console.rdram(), dialog_owner))
            strings.push_back(text.string);
        return strings;
    }

    MainConsole console{{checker}};
};

// A formatted pak without the game's file can be used: the check asks
// every port, finds no damage and no foreign file, and opens no dialog.
TEST_F(PakCheck, AFormattedPakWithoutTheGamesFileIsUsableWithoutADialog) {
    memory_pak::insert_image(boot_test::PakImage::formatted().bytes());
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(checker), 0}, {0, 0, 0});
        menu_test::frames(scheduler, 2);
        EXPECT_EQ(journal().events.size(), 1u) << "the check is over";
    });
    EXPECT_TRUE(dialog_texts().empty());
    EXPECT_TRUE(menu_test::sprites_tagged(console.rdram(), dialog_panel_owner).empty());
    boot_test::PakImage after;
    after.bytes() = memory_pak::image();
    EXPECT_TRUE(boot_test::PakImage::id_sums_valid(after.block(1)));
}

} // namespace

namespace {

const std::vector<std::string> damaged_dialog{"DAMAGED", "PORT 1", "TRY AGAIN", "USE AS IS", "LEAVE"};
const std::vector<std::string> damaged_choice_texts{"TRY AGAIN", "USE AS IS", "LEAVE"};

// A blank pak has no identification to repair: its dialog opens at the
// first choice, up there and down at the last change nothing, and the
// second choice takes the pak as it is.
TEST_F(PakCheck, ABlankPakUsedAsItIsIsLeftUntouched) {
    const boot_test::PakImage blank;
    memory_pak::insert_image(blank.bytes());
    console.run([&](Scheduler& scheduler) {
        start_check(scheduler);
        menu_test::frames(scheduler, 40);
        EXPECT_EQ(dialog_texts(), damaged_dialog);
        EXPECT_EQ(colours_of(damaged_choice_texts),
                  (std::vector<uint32_t>{chosen_colour, choice_colour, choice_colour}));
        input(scheduler, up);
        EXPECT_EQ(colours_of(damaged_choice_texts),
                  (std::vector<uint32_t>{chosen_colour, choice_colour, choice_colour}));
        input(scheduler, down);
        input(scheduler, down);
        input(scheduler, down);
        EXPECT_EQ(colours_of(damaged_choice_texts),
                  (std::vector<uint32_t>{choice_colour, choice_colour, chosen_colour}));
        input(scheduler, up);
        EXPECT_EQ(colours_of(damaged_choice_texts),
                  (std::vector<uint32_t>{choice_colour, chosen_colour, choice_colour}));
        input(scheduler, 0, confirm, 1);
        menu_test::frames(scheduler, 2);
        EXPECT_TRUE(checked());
    });
    expect_dialog_gone();
    EXPECT_EQ(memory_pak::image(), blank.bytes()) << "a pak taken as it is is not written";
}

// Trying again probes the port: a blank pak is not a ready pak, so the
// dialog does not repair it and shows the probe's outcome for 120 ticks;
// then the port's turn starts over, and its repair request writes the
// identification the blank pak lacked.
TEST_F(PakCheck, TryingABlankPakAgainShowsTheProbesOutcomeAndStartsThePortOver) {
    memory_pak::insert_image(boot_test::PakImage().bytes());
    console.run([&](Scheduler& scheduler) {
        start_check(scheduler);
        menu_test::frames(scheduler, 40);
        ASSERT_EQ(dialog_texts(), damaged_dialog);
        input(scheduler, 0, confirm);
        EXPECT_EQ(dialog_texts(), std::vector<std::string>{"NO PAK"});
        menu_test::frames(scheduler, 110);
        EXPECT_EQ(dialog_texts(), std::vector<std::string>{"NO PAK"}) << "the outcome stays up for 120 ticks";
        EXPECT_FALSE(checked());
        menu_test::frames(scheduler, 12);
        EXPECT_TRUE(checked());
    });
    expect_dialog_gone();
    boot_test::PakImage after;
    after.bytes() = memory_pak::image();
    EXPECT_TRUE(boot_test::PakImage::id_sums_valid(after.block(1)));
}

// With no pak in any port only the notice is shown; it waits for a confirm
// and its release, then probes the ports again: a port's state byte without
// a pak on record is rewritten (no controller there: 0).
TEST_F(PakCheck, WithNoPakTheNoticeWaitsForAConfirmAndProbesThePortsAgain) {
    pak_in_slot = false;
    console.run([&](Scheduler& scheduler) {
        start_check(scheduler);
        menu_test::frames(scheduler, 40);
        EXPECT_EQ(dialog_texts(),
                  (std::vector<std::string>{"NO PAK IN", "ANY PORT", "QUESTION A", "QUESTION B", "PRESS A"}));
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), dialog_panel_owner).size(), 1u) << "the icon";
        ram().write_byte(boot::port_flags + 3, 0x40);
        menu_test::set_switches(rdram(), player, 0, confirm);
        menu_test::frames(scheduler, 3);
        EXPECT_EQ(ram().read_byte(boot::port_flags + 3), 0x40u) << "not before the confirm is released";
        menu_test::set_switches(rdram(), player, 0, 0);
        menu_test::frames(scheduler, 3);
        EXPECT_TRUE(checked());
    });
    EXPECT_EQ(ram().read_byte(boot::port_flags + 3), 0u);
    expect_dialog_gone();
}

// A pak whose version word (free space over 256) is not the game's and
// that does not hold the game's file cannot be used: the dialog names the port,
// takes a first confirm to start its choice and returns on the second one.
TEST_F(PakCheck, AnUnusablePakNamesItsPortAndGoingOnReturnsFromTheCheck) {
    boot_test::PakImage pak = boot_test::PakImage::formatted();
    pak.set_note(0, 0x4E414B45, 0x3031, static_cast<uint16_t>(pak.first_page(0)), "OTHER");
    pak.set_entry(0, pak.first_page(0), 1);
    memory_pak::insert_image(pak.bytes());
    console.run([&](Scheduler& scheduler) {
        start_check(scheduler);
        menu_test::frames(scheduler, 40);
        EXPECT_EQ(dialog_texts(),
                  (std::vector<std::string>{"PORT 1", "CANNOT BE USED", "QUESTION A", "QUESTION B", "BACK", "GO ON"}));
        EXPECT_EQ(colours_of({"BACK", "GO ON"}), (std::vector<uint32_t>{chosen_colour, choice_colour}));
        input(scheduler, down);
        EXPECT_EQ(colours_of({"BACK", "GO ON"}), (std::vector<uint32_t>{chosen_colour, choice_colour}))
            << "no choice before the first confirm";
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 32);
        input(scheduler, down);
        EXPECT_EQ(colours_of({"BACK", "GO ON"}), (std::vector<uint32_t>{choice_colour, chosen_colour}));
        EXPECT_FALSE(checked());
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 2);
        EXPECT_TRUE(checked());
    });
    EXPECT_TRUE(calls_starting("overlay").empty());
    expect_dialog_gone();
}

// Going back from the unusable-pak dialog (its first choice) leaves the
// check for the front end: the front-end overlay's Controller Pak manager
// runs as a process at its console address, then the front end starts again
// and the checking process ends without returning from the check.
TEST_F(PakCheck, GoingBackFromAnUnusablePakRunsThePakManagerAndStartsTheFrontEndAgain) {
    boot_test::PakImage pak = boot_test::PakImage::formatted();
    pak.set_note(0, 0x4E414B45, 0x3031, static_cast<uint16_t>(pak.first_page(0)), "OTHER");
    pak.set_entry(0, pak.first_page(0), 1);
    memory_pak::insert_image(pak.bytes());
    console.load_overlay(Overlay::front_end);
    console.run([&](Scheduler& scheduler) {
        start_check(scheduler);
        menu_test::frames(scheduler, 40);
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 32);
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 4);
        // The check's process ended without ending the controller thread.
        osDestroyThread(scheduler.rdram(), static_cast<int32_t>(boot::controller_thread_record));
    });
    EXPECT_EQ(calls_starting("overlay"), (std::vector<std::string>{"overlay process 0"}));
    EXPECT_EQ(engine_test::engine().flow_calls, (std::vector<std::string>{"front-end entry routine 0"}));
    EXPECT_FALSE(checked());
}

} // namespace
