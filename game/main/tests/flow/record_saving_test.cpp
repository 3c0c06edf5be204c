// The record saving screen headless on the process manager with scripted
// input: four port processes side by side over crafted player records, the
// question each player answers, the pak chooser (a fake), the record writes
// into the game's file on an in-memory pak in port 0, and the pak status
// dialog on a failed write.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_records_fakes.hpp"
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
using pak_records_test::records;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t running_ports = 0x802B8A60;
constexpr uint32_t port_records = 0x802ADE30;
constexpr uint32_t saved_records = 0x802AD1F0;
constexpr uint32_t record_size = 60;
constexpr uint32_t record_paks = 0x802AD970;
constexpr uint32_t record_slots = 0x802AD990;
constexpr uint32_t companions = 0x8002ADF0;
constexpr uint32_t panel_owner = 0x6100; // + port
constexpr uint32_t text_owner = 0x6200;
constexpr uint32_t name_owner = 0x6300;
constexpr uint32_t dialog_owner = 0x6400;

constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;

// Where the game's file keeps a record slot and its companion.
constexpr uint32_t file_records = 0x900;
constexpr uint32_t file_companions = 0xCC0;
constexpr uint32_t companion_size = 0x24;

void record_screen(uint8_t* rdram, dideve_context* ctx) {
    func_80266B80(rdram, ctx);
    note("done");
}

// The screen with the controller thread up for its pak requests.
void record_screen_with_controllers(uint8_t* rdram, dideve_context* ctx) {
    cont_init(rdram, ctx);
    record_screen(rdram, ctx);
    osDestroyThread(rdram, static_cast<int32_t>(boot::controller_thread_record));
}

// Only the first controller is connected, with no pak in it.
divederirid::input::ConnectedDeviceInfo first_controller_alone(int controller) {
    return controller == 0 ? divederirid::input::ConnectedDeviceInfo{1, 0}
                           : divederirid::input::ConnectedDeviceInfo{0, 0};
}

float column_x(uint32_t port) { return 100.0f + 100.0f * static_cast<float>(port); }
float text_x(uint32_t port) { return 110.0f + 100.0f * static_cast<float>(port); }

class RecordSaving : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        pak_records_test::reset_records();
        boot_test::fakes().yield_waits = true;
        menu_test::plant_menu_data(
            console, {{0x0A000312, 16, 16}, {0x0A00043A, 16, 16}, {0x0A000590, 16, 16}, {0x0A000591, 16, 16}});
        ram().write_word(0x80294260, 0x0A000590);
        ram().write_word(0x80294264, 0x0A000590);
        for (uint32_t k = 0; k < 22; ++k)
            ram().write_word(0x802841B8 + 4 * k, 0x0A000591);
        console.call(func_8025A19C);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        for (uint32_t port = 0; port < 4; ++port) {
            dideve::memory::single(rdram(), 0x80294380 + 4 * port) = column_x(port);
            dideve::memory::single(rdram(), 0x8032DB40 + 4 * port) = text_x(port);
            ram().write_word(0x802943B0 + 4 * port, panel_owner + port);
            ram().write_word(0x802943C0 + 4 * port, text_owner + port);
            ram().write_word(0x80283D50 + 4 * port, name_owner + port);
            ram().write_word(0x802943D0 + 4 * port, dialog_owner + port);
            ram().write_byte(boot::pak_usable + port, 1);
            ram().write_string(0x802AC7B0 + 8 * port, "PORT" + std::to_string(port));
        }
        // Messages as the game's data holds them; some lie 12 bytes apart,
        // so they are plain.
        const std::pair<uint32_t, const char*> messages[] = {{0x802AC798, "RECORDS"},
                                                             {0x802AC7D0, "WILL SAVE"},
                                                             {0x802AC7E4, "KEEP PAK"},
                                                             {0x802AC7F8, "IN"},
                                                             {0x802AC804, "SAVING"},
                                                             {0x802AC818, "SAVED"},
                                                             {0x802AC828, "THANKS"},
                                                             {0x802AC83C, "NO RECORD"},
                                                             {0x802AC850, "FOR"},
                                                             {0x802AC860, "THIS PORT"},
                                                             {0x802ACB80, "\x1b%dc\x1b%dcOTHER"}};
        for (const auto& [address, text] : messages)
            ram().write_string(address, text);
        for (uint32_t i = 0; i < 32; ++i)
            ram().write_byte(record_slots + i, 0xFF);
        for (uint32_t i = 0; i < 4 * companion_size; ++i)
            ram().write_byte(companions + i, static_cast<uint8_t>(0x11 * (i / companion_size + 1) + i));
        pak_test::prepare(console);
        pak_test::insert_pak(console, std::vector<uint8_t>(pak_test::file_size, 0));
    }
    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // A player record: the name space-padded to six characters, then four
    // more key characters.
    void write_record(uint32_t address, const std::string& name) {
        std::string key = name;
        key.resize(6, ' ');
        key += "0001";
        for (uint32_t i = 0; i < key.size(); ++i)
            ram().write_byte(address + i, static_cast<uint8_t>(key[i]));
    }
    void sign_in(uint32_t port, const std::string& name) { write_record(port_records + record_size * port, name); }
    void save(uint32_t index, const std::string& name, uint8_t pak, uint8_t slot) {
        write_record(saved_records + record_size * index, name);
        ram().write_byte(record_paks + index, pak);
        ram().write_byte(record_slots + index, slot);
    }

    void answer_yes(Scheduler& scheduler, std::vector<uint32_t> ports) {
        for (uint32_t port : ports)
            menu_test::set_switches(rdram(), port, up, 0);
        menu_test::frames(scheduler, 2);
        for (uint32_t port : ports)
            menu_test::set_switches(rdram(), port, 0, confirm);
        menu_test::frames(scheduler, 1);
        for (uint32_t port : ports)
            menu_test::set_switches(rdram(), port, 0, 0);
    }

    std::vector<std::string> lines(uint32_t owner) {
        std::vector<std::string> found;
        for (const auto& text : menu_test::texts_of(rdram(), owner))
            found.push_back(text.string);
        return found;
    }

    bool done() { return !journal().events.empty(); }

    // Record slot `slot` of the game's file in port 0 as ten key characters,
    // and its companion.
    std::string key_on_pak(uint32_t slot) {
        const std::vector<uint8_t> file = pak_test::file_on_pak(console);
        return std::string(file.begin() + file_records + 60 * slot, file.begin() + file_records + 60 * slot + 10);
    }
    std::vector<uint8_t> companion_on_pak(uint32_t slot) {
        const std::vector<uint8_t> file = pak_test::file_on_pak(console);
        const auto at = file.begin() + file_companions + companion_size * slot;
        return {at, at + companion_size};
    }
    std::vector<uint8_t> companion_of(uint32_t port) {
        return ram().read_bytes(companions + companion_size * port, companion_size);
    }

    void start(Scheduler& scheduler, dideve_func_t* screen = record_screen) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(screen), 0}, {0, 0, 0});
        menu_test::frames(scheduler, 5);
    }

    // Runs frames until the screen has ended, at most `limit`.
    void finish(Scheduler& scheduler, uint32_t limit) {
        for (uint32_t frame = 0; frame < limit && !done(); ++frame)
            menu_test::frames(scheduler, 1);
    }

    void expect_screen_cleared() {
        EXPECT_EQ(ram().read_word(running_ports), 0u);
        EXPECT_TRUE(lines(0x7000).empty());
        for (uint32_t port = 0; port < 4; ++port) {
            EXPECT_TRUE(lines(text_owner + port).empty()) << port;
            EXPECT_TRUE(lines(name_owner + port).empty()) << port;
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), panel_owner + port).empty()) << port;
        }
    }

    MainConsole console{{record_screen, record_screen_with_controllers}};
};

// Port 0 has no player, port 1's player has no saved record: both show the
// notice and end. Port 2's record has a slot on port 0's pak: the player
// says yes and it is written there with the port's companion record. Port
// 3's record has no slot yet: its player picks a pak and the front end's
// slot screen takes over. The screen ends once every port is done.
TEST_F(RecordSaving, EachPortSavesItsOwnRecordSideBySide) {
    sign_in(1, "GHOST");
    sign_in(2, "ALICE");
    sign_in(3, "BOB");
    save(4, "ALICE", 0, 5);
    save(7, "BOB", 0xFF, 0xFF);
    records().chosen_port[3] = 1;
    std::vector<std::string> notices[2];
    uint32_t running = 0;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, record_screen_with_controllers);
        running = ram().read_word(running_ports);
        notices[0] = lines(name_owner + 0);
        notices[1] = lines(name_owner + 1);
        answer_yes(scheduler, {2, 3});
        finish(scheduler, 300);
    });
    EXPECT_EQ(running, 0xFu);
    for (const auto& notice : notices)
        EXPECT_EQ(notice, (std::vector<std::string>{"NO RECORD", "FOR", "THIS PORT"}));
    EXPECT_EQ(records().calls,
              (std::vector<std::string>{"choose 3 " + std::to_string(static_cast<int32_t>(text_x(3))) + " 242 15",
                                        "slot screen 3 1 1"}));
    EXPECT_EQ(key_on_pak(5), "ALICE 0001");
    EXPECT_EQ(companion_on_pak(5), companion_of(2));
    EXPECT_EQ(key_on_pak(6), std::string(10, '\0')) << "the other slots untouched";
    EXPECT_TRUE(done());
    expect_screen_cleared();
}

// A question left unanswered for 181 ticks counts as no: nothing is
// written and the screen ends.
TEST_F(RecordSaving, AnUnansweredQuestionIsANo) {
    sign_in(2, "ALICE");
    save(0, "ALICE", 2, 1);
    bool done_early = true;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, record_screen_with_controllers);
        menu_test::frames(scheduler, 170);
        done_early = done();
        finish(scheduler, 100);
    });
    EXPECT_FALSE(done_early);
    EXPECT_TRUE(done());
    EXPECT_TRUE(records().calls.empty());
    EXPECT_EQ(pak_test::file_on_pak(console), std::vector<uint8_t>(pak_test::file_size, 0));
    expect_screen_cleared();
}

// A failed write takes the pak status dialog: the pak takes no writes, so
// trying again fails and brings the dialog back; when the player gives up
// only that port ends, and the other port, answering later once the pak
// takes writes again, still saves.
TEST_F(RecordSaving, AFailedWriteGoesThroughTheDialogAndGivingUpEndsOnlyThatPort) {
    sign_in(2, "ALICE");
    sign_in(3, "BOB");
    save(4, "ALICE", 0, 5);
    save(9, "BOB", 0, 6);
    std::vector<std::string> dialog;
    std::vector<std::string> dialog_again;
    bool done_before_bob = true;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, record_screen_with_controllers);
        // The pak stops taking writes once the controllers' start has found
        // it.
        memory_pak::fail_writes(true);
        answer_yes(scheduler, {2});
        // The answer plays, the messages show, then the write fails.
        for (uint32_t frame = 0; frame < 100 && dialog.empty(); ++frame) {
            menu_test::frames(scheduler, 1);
            dialog = lines(dialog_owner + 2);
        }
        menu_test::set_switches(rdram(), 2, 0, confirm);
        menu_test::frames(scheduler, 1);
        menu_test::set_switches(rdram(), 2, 0, 0);
        menu_test::frames(scheduler, 10);
        dialog_again = lines(dialog_owner + 2);
        menu_test::set_switches(rdram(), 2, down, 0);
        menu_test::frames(scheduler, 1);
        menu_test::set_switches(rdram(), 2, 0, confirm);
        menu_test::frames(scheduler, 1);
        menu_test::set_switches(rdram(), 2, 0, 0);
        menu_test::frames(scheduler, 10);
        memory_pak::fail_writes(false);
        done_before_bob = done();
        answer_yes(scheduler, {3});
        finish(scheduler, 300);
    });
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(dialog.front(), "KEEP PAK") << "a failed write is shown as a missing pak";
    ASSERT_FALSE(dialog_again.empty()) << "trying again failed once more";
    EXPECT_EQ(dialog_again.front(), "KEEP PAK");
    EXPECT_FALSE(done_before_bob);
    EXPECT_EQ(key_on_pak(5), std::string(10, '\0')) << "nothing of ALICE";
    EXPECT_EQ(key_on_pak(6), "BOB   0001");
    EXPECT_EQ(companion_on_pak(6), companion_of(3));
    EXPECT_TRUE(done());
    expect_screen_cleared();
}

// A pak that is not mounted is initialised first; when that fails the
// pak status dialog opens at the port's column, and going on without the
// pak ends that port alone: nothing is written for it.
TEST_F(RecordSaving, APakThatCannotBeMountedTakesTheDialogAndGivingUpWritesNothing) {
    divederirid::input::set_callbacks({nullptr, nullptr, nullptr, first_controller_alone});
    const std::pair<uint32_t, const char*> dialog_lines[] = {
        {0x802AC7E4, "KEEP PAK"}, {0x802ACAE0, "\x1b%dc\x1b%dcRETRY"}, {0x802ACAF0, "\x1b%dc\x1b%dcGO ON"}};
    for (const auto& [address, text] : dialog_lines)
        ram().write_string(address, text);
    memory_pak::remove_image();
    sign_in(2, "ALICE");
    save(4, "ALICE", 0, 5);
    ram().write_byte(boot::pak_usable + 0, 0);
    std::vector<menu_test::Text> dialog;
    console.run([&](Scheduler& scheduler) {
        start(scheduler, record_screen_with_controllers);
        answer_yes(scheduler, {2});
        for (uint32_t frame = 0; frame < 100 && dialog.empty(); ++frame) {
            menu_test::frames(scheduler, 1);
            dialog = menu_test::texts_of(rdram(), dialog_owner + 2);
        }
        menu_test::set_switches(rdram(), 2, 2, 0);
        menu_test::frames(scheduler, 1);
        menu_test::set_switches(rdram(), 2, 0, confirm);
        menu_test::frames(scheduler, 1);
        menu_test::set_switches(rdram(), 2, 0, 0);
        finish(scheduler, 300);
    });
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(dialog.back().string, "GO ON") << "the missing pak's screen";
    EXPECT_TRUE(records().calls.empty());
    EXPECT_TRUE(done());
    expect_screen_cleared();
}

} // namespace
