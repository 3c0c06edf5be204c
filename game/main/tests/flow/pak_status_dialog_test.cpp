// The Controller Pak status dialog on the real process manager with the
// controller thread up: the pak library answers the pak port's requests
// over an in-memory pak image in port 1 (the asking player sits at port 2),
// and the player answers with scripted input.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_image.hpp"
#include "save_file_pak.hpp"

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/pak_screens.hpp>

#include <divederirid/input.hpp>
#include <divederirid/threads.hpp>

#include <memory_pak.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;

constexpr uint32_t process_name = 0x806F0100;
// The kind, a pak state byte to plant, a state byte to plant in the port
// without a controller.
constexpr uint32_t dialog_arguments = 0x806F0300;
constexpr uint32_t player = 1;
constexpr uint32_t pak_port = 0;
constexpr uint32_t empty_port = 3;
// A state byte no controller's probe leaves: the sign that the port was
// probed again is that it is gone.
constexpr uint8_t unprobed = 0x40;
constexpr uint32_t dialog_x = 256;
constexpr uint32_t dialog_y = 200;
constexpr uint32_t dialog_z = 5;
constexpr uint32_t dialog_owner = 0x7105;
constexpr uint32_t text_owners = 0x802943D0;
constexpr uint32_t idle_timer = 0x8028BB60;

constexpr uint32_t bright = 0xFFFFFF00;
constexpr uint32_t dim = 0xFFA3A300;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;

// The message lines as the game's data holds them, by what they say (short:
// some lie 16 bytes apart).
const std::pair<uint32_t, const char*> messages[] = {
    {0x802AC7E4, "PAK"},   {0x802AC7F8, "GONE"}, {0x802ACACC, "PICK"},  {0x802ACAE0, "RETRY"}, {0x802ACAF0, "GO ON"},
    {0x802ACB80, "OTHER"}, {0x802ACB98, "IN"},   {0x802ACBB0, "USE"},   {0x802ACBC4, "NOFIL"}, {0x802ACBD8, "MAKE"},
    {0x802ACC24, "FULL"},  {0x802ACC34, "MNG"},  {0x802ACB10, "BAD"},   {0x802ACB24, "FIX?"},  {0x802ACB38, "FIX"},
    {0x802ACBE8, "MAKIN"}, {0x802ACBFC, "WAIT"}, {0x802ACC10, "MADE?"}, {0x802ACB5C, "OK"},    {0x802ACB70, "FAIL"},
    {0x802ACB48, "FIXIN"}};
constexpr uint32_t port_line = 0x802ACB00;

const std::vector<std::string> no_pak_screen{"PAK", "GONE", "PICK", "RETRY", "GO ON"};
const std::vector<std::string> damaged_screen{"PAK", "P1", "BAD", "FIX?", "FIX", "GO ON", "RETRY"};
const std::vector<std::string> full_screen{"PAK", "P1", "FULL", "MNG", "GO ON"};
const std::vector<std::string> file_screen{"NOFIL", "PICK", "MAKE", "GO ON"};

bool pak_in_slot = true;

divederirid::input::ConnectedDeviceInfo device_info(int controller) {
    if (controller != static_cast<int>(pak_port))
        return {0, 0};
    return {1, pak_in_slot ? 1u : 0u};
}

// The asking process: the controllers start, the dialog runs for the kind
// planted in RAM (with the pak port's state byte as planted, when one is),
// and the controller thread ends with it.
void asker(uint8_t* rdram, dideve_context* ctx) {
    cont_init(rdram, ctx);
    if (const uint32_t state = dideve::memory::word(rdram, dialog_arguments + 4); state != 0)
        dideve::memory::byte(rdram, boot::port_flags + pak_port) = static_cast<uint8_t>(state);
    if (const uint32_t state = dideve::memory::word(rdram, dialog_arguments + 8); state != 0)
        dideve::memory::byte(rdram, boot::port_flags + empty_port) = static_cast<uint8_t>(state);
    const uint32_t result =
        call_game(rdram, ctx, func_80268F38,
                  {player, pak_port, dideve::memory::word(rdram, dialog_arguments), dialog_x}, {dialog_y, dialog_z});
    note("result " + std::to_string(result));
    osDestroyThread(rdram, static_cast<int32_t>(boot::controller_thread_record));
}

class PakStatusDialog : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        boot_test::fakes().yield_waits = true;
        pak_in_slot = true;
        // The game's file descriptor, for the file the dialog creates.
        pak_test::prepare(console);
        divederirid::input::set_callbacks({nullptr, nullptr, nullptr, device_info});
        menu_test::plant_menu_data(console);
        for (const auto& [address, text] : messages)
            ram().write_string(address, std::string("\x1b%dc\x1b%dc") + text);
        ram().write_string(port_line, "\x1b%dc\x1b%dcP%d");
        ram().write_word(text_owners + 4 * player, dialog_owner);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
    }
    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    void start(Scheduler& scheduler, uint32_t kind) {
        ram().write_word(dialog_arguments, kind);
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(asker), 0}, {0, 0, 0});
        menu_test::frames(scheduler, 2);
    }

    // An input held for a frame, then let go for one.
    void input(Scheduler& scheduler, uint32_t direction, uint32_t pressed = 0) {
        menu_test::set_switches(rdram(), player, direction, pressed);
        menu_test::frames(scheduler, 1);
        menu_test::set_switches(rdram(), player, 0, 0);
        menu_test::frames(scheduler, 1);
    }

    std::vector<std::string> shown() {
        std::vector<std::string> strings;
        for (const auto& text : menu_test::texts_of(rdram(), dialog_owner))
            strings.push_back(text.string);
        return strings;
    }

    std::vector<uint32_t> colours() {
        std::vector<uint32_t> found;
        for (const auto& text : menu_test::texts_of(rdram(), dialog_owner))
            found.push_back(ram().read_word(text.sprite + main_segment::sprite::colour));
        return found;
    }

    // The dialog's result, or "" while it has not returned.
    std::string result() {
        for (const std::string& event : journal().events)
            if (const auto at = event.find("result "); at != std::string::npos)
                return event.substr(at + 7);
        return "";
    }

    MainConsole console{{asker}};
};

// Every kind waits on a screen until the player answers, also the kinds
// that have no screen of their own, which are shown as a missing pak; the
// lines stand below the dialog's y by their offsets, messages bright and
// choices dim but the first.
TEST_F(PakStatusDialog, EachKindShowsItsScreenAndTheLastChoiceEndsIt) {
    struct Case {
        uint32_t kind;
        std::vector<std::string> lines;
        std::vector<float> offsets;
        uint32_t choices;
        std::string last_choice_result;
    };
    const std::vector<Case> cases{
        {1, no_pak_screen, {0, 15, 30, 50, 65}, 2, "0"},  {2, {"OTHER", "IN", "RETRY", "USE"}, {0, 15, 35, 50}, 2, ""},
        {5, file_screen, {0, 15, 35, 50}, 2, "0"},        {7, full_screen, {0, 15, 30, 50, 65}, 2, "0"},
        {8, full_screen, {0, 15, 30, 50, 65}, 2, "0"},    {10, damaged_screen, {0, 15, 30, 45, 65, 80, 95}, 3, "1"},
        {3, no_pak_screen, {0, 15, 30, 50, 65}, 2, "0"},  {4, no_pak_screen, {0, 15, 30, 50, 65}, 2, "0"},
        {6, no_pak_screen, {0, 15, 30, 50, 65}, 2, "0"},  {0, no_pak_screen, {0, 15, 30, 50, 65}, 2, "0"},
        {12, no_pak_screen, {0, 15, 30, 50, 65}, 2, "0"}, {0x100, no_pak_screen, {0, 15, 30, 50, 65}, 2, "0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        journal().events.clear();
        memory_pak::insert_image(boot_test::PakImage::formatted().bytes());
        std::vector<std::string> lines;
        std::vector<float> offsets;
        std::vector<uint32_t> colour_list;
        console.run([&](Scheduler& scheduler) {
            start(scheduler, test.kind);
            lines = shown();
            for (const auto& text : menu_test::texts_of(rdram(), dialog_owner))
                offsets.push_back(menu_test::texts_of(rdram(), dialog_owner).front().y - text.y);
            colour_list = colours();
            for (uint32_t i = 1; i < test.choices; ++i)
                input(scheduler, down);
            EXPECT_EQ(result(), "") << "it waits for the answer";
            input(scheduler, 0, confirm);
            // Choice 1 of kind 2 initialises the pak again, which is ready.
            menu_test::frames(scheduler, 2);
        });
        EXPECT_EQ(lines, test.lines);
        EXPECT_EQ(offsets, test.offsets);
        std::vector<uint32_t> expected_colours(test.lines.size() - test.choices, bright);
        expected_colours.push_back(bright);
        expected_colours.resize(test.lines.size(), dim);
        EXPECT_EQ(colour_list, expected_colours);
        EXPECT_EQ(result(), test.last_choice_result.empty() ? "1" : test.last_choice_result);
        EXPECT_TRUE(shown().empty()) << "its texts are gone";
    }
}

// The first choice of a full pak (kinds 7 and 8) opens the front-end
// overlay's Controller Pak manager, a process at its console address, for
// the asking player; once it has ended the front end starts again and the
// asking process ends without the dialog returning.
TEST_F(PakStatusDialog, ManagingAFullPakRunsTheFrontEndsPakManagerAndStartsTheFrontEndAgain) {
    console.load_overlay(Overlay::front_end);
    for (const uint32_t kind : {7u, 8u}) {
        SCOPED_TRACE(kind);
        journal().events.clear();
        menu_test::menu().calls.clear();
        engine_test::engine().flow_calls.clear();
        memory_pak::insert_image(boot_test::PakImage::formatted().bytes());
        console.run([&](Scheduler& scheduler) {
            start(scheduler, kind);
            EXPECT_EQ(shown(), full_screen);
            input(scheduler, 0, confirm);
            menu_test::frames(scheduler, 4);
            // The asking process ended without ending the controller thread.
            osDestroyThread(scheduler.rdram(), static_cast<int32_t>(boot::controller_thread_record));
        });
        EXPECT_EQ(menu_test::calls_starting("overlay"), (std::vector<std::string>{"overlay process 1"}));
        EXPECT_EQ(engine_test::engine().flow_calls, (std::vector<std::string>{"front-end entry routine 0"}));
        EXPECT_EQ(result(), "");
    }
}

// Kind 9 has nothing to show: it says go on without the pak at once.
TEST_F(PakStatusDialog, AFileThatExistsEndsTheDialogAtOnceWithoutAScreen) {
    std::vector<std::string> lines;
    console.run([&](Scheduler& scheduler) {
        ram().write_word(dialog_arguments, 9);
        ram().write_word(dialog_arguments + 8, unprobed);
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(asker), 0}, {0, 0, 0});
        menu_test::frames(scheduler, 1);
        lines = shown();
        menu_test::frames(scheduler, 1);
    });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(ram().read_byte(boot::port_flags + empty_port), unprobed) << "no port probed again";
}

// Up on the first choice and down on the last keep the cursor but still
// count as the player's doing (the idle timer starts over, the move cue
// plays); a confirm ends the choice.
TEST_F(PakStatusDialog, TheCursorStaysInsideTheChoicesAndEveryMoveRestartsTheIdleTimer) {
    memory_pak::insert_image(boot_test::PakImage::formatted().bytes());
    ram().write_word(dialog_arguments + 8, unprobed);
    console.run([&](Scheduler& scheduler) {
        start(scheduler, 1);
        const auto choice_colours = [&] {
            const auto all = colours();
            return std::vector<uint32_t>(all.end() - 2, all.end());
        };
        struct Step {
            uint32_t direction;
            std::vector<uint32_t> colours;
        };
        for (const Step& step :
             {Step{up, {bright, dim}}, Step{down, {dim, bright}}, Step{down, {dim, bright}}, Step{up, {bright, dim}}}) {
            ram().write_word(idle_timer, 0);
            input(scheduler, step.direction);
            EXPECT_EQ(choice_colours(), step.colours) << step.direction;
            EXPECT_EQ(ram().read_word(idle_timer), 60u) << step.direction;
        }
        EXPECT_EQ(ram().read_byte(boot::port_flags + empty_port), unprobed) << "no choice made yet";
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 2);
    });
    EXPECT_EQ(result(), "1") << "try again";
    EXPECT_EQ(ram().read_byte(boot::port_flags + empty_port), 0u)
        << "the missing pak's answer probes the ports without a pak again";
}

// Kind 2's second choice initialises the pak again; with the pak gone the
// init's result, no pak, takes over the dialog without returning.
TEST_F(PakStatusDialog, AFailedReinitialisationShowsTheScreenOfItsResult) {
    pak_in_slot = false;
    std::vector<std::string> after;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, 2);
        input(scheduler, down);
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 2);
        after = shown();
        EXPECT_EQ(result(), "");
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 2);
    });
    EXPECT_EQ(after, no_pak_screen);
    EXPECT_EQ(result(), "1");
}

// A Rumble Pak in the pak port has no file to create: kind 5 there is a
// missing Controller Pak. Kind 11 is settled by a probe: a Controller Pak
// makes it kind 10, none kind 1.
TEST_F(PakStatusDialog, KindsThatDependOnThePakShowTheScreenOfWhatIsThere) {
    struct Case {
        uint32_t kind;
        bool pak;
        uint32_t state; // the pak state byte before the dialog
        std::vector<std::string> screen;
    };
    for (const Case& test : {Case{5, true, 5, no_pak_screen}, Case{5, true, 3, file_screen},
                             Case{11, true, 1, damaged_screen}, Case{11, false, 3, no_pak_screen}}) {
        SCOPED_TRACE(test.kind);
        journal().events.clear();
        pak_in_slot = test.pak;
        if (test.pak)
            memory_pak::insert_image(boot_test::PakImage::formatted().bytes());
        else
            memory_pak::remove_image();
        std::vector<std::string> lines;
        ram().write_word(dialog_arguments + 4, test.state);
        console.run([&](Scheduler& scheduler) {
            start(scheduler, test.kind);
            lines = shown();
            // Each screen's second choice goes on without the pak.
            input(scheduler, down);
            input(scheduler, 0, confirm);
            menu_test::frames(scheduler, 2);
        });
        EXPECT_EQ(lines, test.screen);
        EXPECT_EQ(result(), "0");
    }
}

// Creating the game's file: a notice while it is made, then its outcome;
// a success tries the caller's operation again, a pak whose pages are all
// taken by another game's note turns into the full pak's screen.
TEST_F(PakStatusDialog, CreatingTheFileReportsItsOutcome) {
    boot_test::PakImage full = boot_test::PakImage::formatted();
    const uint32_t first_page = full.first_page(0);
    for (uint32_t page = first_page; page < 128; ++page)
        full.set_entry(0, page, page == 127 ? 1 : static_cast<uint16_t>(page + 1));
    full.set_note(0, 0x4E4F5448, 0x3939, static_cast<uint16_t>(first_page), "OTHER GAME");
    memory_pak::insert_image(full.bytes());
    std::vector<std::string> creating;
    std::vector<std::string> failed;
    std::vector<std::string> full_shown;
    std::vector<std::string> succeeded;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, 5);
        input(scheduler, 0, confirm);
        creating = shown();
        menu_test::frames(scheduler, 34);
        failed = shown();
        menu_test::frames(scheduler, 61);
        full_shown = shown();
        // Back to the file's screen: the full pak's choice 1 goes on.
        input(scheduler, down);
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 2);
    });
    EXPECT_EQ(creating, (std::vector<std::string>{"MAKIN", "WAIT"}));
    EXPECT_EQ(failed, (std::vector<std::string>{"MADE?", "FAIL"}));
    EXPECT_EQ(full_shown, full_screen);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(memory_pak::image(), full.bytes()) << "the full pak is left as it was";

    journal().events.clear();
    memory_pak::insert_image(boot_test::PakImage::formatted().bytes());
    console.run([&](Scheduler& scheduler) {
        start(scheduler, 5);
        input(scheduler, 0, confirm);
        menu_test::frames(scheduler, 34);
        succeeded = shown();
        EXPECT_EQ(result(), "");
        menu_test::frames(scheduler, 61);
    });
    EXPECT_EQ(succeeded, (std::vector<std::string>{"MADE?", "OK"}));
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(pak_test::file_on_pak(console).size(), pak_test::file_size) << "the game's file is on the pak";
}

// A pak with no valid identification: the repair writes one, the pak is
// initialised again and the dialog says the repair succeeded for 60 ticks
// before it asks the caller to try again.
TEST_F(PakStatusDialog, RepairingADamagedPakWritesItsIdentification) {
    memory_pak::insert_image(boot_test::PakImage().bytes());
    std::vector<std::string> repairing;
    std::vector<std::string> outcome;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, 10);
        ASSERT_EQ(shown(), damaged_screen);
        input(scheduler, 0, confirm);
        repairing = shown();
        menu_test::frames(scheduler, 21);
        outcome = shown();
        menu_test::frames(scheduler, 55);
        EXPECT_EQ(result(), "") << "the outcome stays 60 ticks";
        menu_test::frames(scheduler, 6);
    });
    EXPECT_EQ(repairing, (std::vector<std::string>{"FIXIN", "PAK", "GONE"}));
    EXPECT_EQ(outcome, (std::vector<std::string>{"FIX", "OK"}));
    EXPECT_EQ(result(), "1");
    boot_test::PakImage after;
    after.bytes() = memory_pak::image();
    EXPECT_TRUE(boot_test::PakImage::id_sums_valid(after.block(1)));
    EXPECT_EQ(ram().read_byte(boot::pak_usable + pak_port), 1u) << "initialised after the repair";
}

} // namespace
