// The player record operations on an in-memory Controller Pak in port 0,
// run for port 0 with its entry buffer crafted: signing in from the pak's
// record file or the game's own records, storing a record in a slot picked
// from the file's list, and looking a user up among the play editor's
// records. A record signed in goes into the loaded records once, into the
// entry that holds it already when there is one. The file changes only
// where a record is written; a missing pak and a full one each bring the
// pak dialog, and giving up there leaves the pak as it was.
#include "pak_image.hpp"
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "save_file_pak.hpp"
#include "sign_in_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <divederirid/input.hpp>
#include <memory_pak.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace sign_in_test;
using Bytes = std::vector<uint8_t>;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t pak = 0;
constexpr uint32_t file_records = 0x900;
constexpr uint32_t file_entries = 0xCC0;
constexpr uint32_t file_users = 0x2CD8;
constexpr uint32_t user_size = 0x1378;
constexpr uint32_t loaded = 0x802AD1F0;
constexpr uint32_t loaded_count = 32;
constexpr uint32_t loaded_paks = 0x802AD970;
constexpr uint32_t loaded_slots = 0x802AD990;
constexpr uint32_t fixed_block = 0x802AD9B0;
constexpr uint32_t port_records = 0x802ADE30;
constexpr uint32_t pak_entries = 0x8002ADF0; // 36 bytes a pak (or port)
constexpr uint32_t builtin = 0x802828E8;
constexpr uint32_t resident_users = 0x802ADF20;

Bytes entry_of_file(uint32_t slot) {
    Bytes entry(36);
    for (uint32_t i = 0; i < 36; ++i)
        entry[i] = static_cast<uint8_t>(0x40 + 3 * slot + i);
    return entry;
}

// The game's file with the records given at their slots, every slot's
// directory entry distinct and the rest a pattern.
Bytes file_with(const std::vector<std::pair<uint32_t, Bytes>>& records) {
    Bytes file = play_editor_test::byte_pattern(pak_test::file_size, 0x5A);
    std::fill(file.begin() + file_records, file.begin() + file_entries, 0);
    for (uint32_t slot = 0; slot < 16; ++slot) {
        const Bytes entry = entry_of_file(slot);
        std::copy(entry.begin(), entry.end(), file.begin() + file_entries + 36 * slot);
    }
    for (const auto& [slot, record] : records)
        std::copy(record.begin(), record.end(), file.begin() + file_records + 60 * slot);
    return file;
}

// The slot list's question box, and port 0's file entry.
void plant_operations(main_test::MainConsole& console) {
    console.ram().write_string(0x802AC654, "\x1b%dc\x1b%dcOVER");
    console.ram().write_string(0x802AC664, "\x1b%dc\x1b%dcIT?");
    word(console.rdram(), 0x80294260) = screen_test::picture(54);
    word(console.rdram(), 0x80294264) = screen_test::picture(55);
    for (uint32_t i = 0; i < 36; ++i)
        byte(console.rdram(), pak_entries + i) = static_cast<uint8_t>(0xA0 + i);
}

class RecordOperations : public SignIn {
protected:
    void SetUp() override {
        SignIn::SetUp();
        plant_operations(console);
    }

    void type(const std::string& key) {
        console.ram().write_bytes(entry_buffer(port), Bytes(60, 0));
        console.ram().write_bytes(entry_buffer(port), Bytes(key.begin(), key.end()));
    }
    Bytes loaded_record(uint32_t entry) { return console.ram().read_bytes(loaded + 60 * entry, 60); }
    uint32_t entries_holding(const std::string& key) {
        uint32_t count = 0;
        for (uint32_t entry = 0; entry < loaded_count; ++entry)
            count += key_of(loaded + 60 * entry) == key ? 1 : 0;
        return count;
    }
    std::pair<int, int> marks(uint32_t entry) {
        return {static_cast<int8_t>(byte(rdram(), loaded_paks + entry)),
                static_cast<int8_t>(byte(rdram(), loaded_slots + entry))};
    }
    Bytes pak_file() { return pak_test::file_on_pak(console); }
    // The slot list's headings and eight rows are up; the inputs given from
    // then on.
    std::vector<Input> in_slot_list(std::vector<Input> inputs) {
        const Input first{[this] { return strings_of(list_owner(port)).size() == 10; }, 0, 0, 1};
        inputs.insert(inputs.begin(), first);
        return inputs;
    }
    std::vector<std::string> messages() { return strings_of(message_owner(port)); }
};

// Port 0's controller, with a pak in its slot or without one.
divederirid::input::ConnectedDeviceInfo with_pak(int controller) {
    return controller == 0 ? divederirid::input::ConnectedDeviceInfo{1, 1}
                           : divederirid::input::ConnectedDeviceInfo{0, 0};
}
divederirid::input::ConnectedDeviceInfo without_pak(int controller) {
    return controller == 0 ? divederirid::input::ConnectedDeviceInfo{1, 0}
                           : divederirid::input::ConnectedDeviceInfo{0, 0};
}

const std::string bob = "BOB   2222";
const std::string eve = "EVE   5555";

// The cards' saved records are loaded entries 0-3, BOB at 1; 4 is free.
TEST_F(RecordOperations, ARecordOnThePakSignsInIntoTheEntryThatHoldsItOrAFreeOne) {
    struct Case {
        const char* what;
        bool loaded_already;
        uint32_t expected_entry;
    };
    for (const Case& c : {Case{"loaded already", true, 1}, Case{"not loaded yet", false, 4}}) {
        SCOPED_TRACE(c.what);
        if (!c.loaded_already)
            console.ram().write_bytes(loaded + 60 * 1, player_record("OTHER 0000", 0x12));
        const Bytes ours = player_record(bob, 0x21);
        const Bytes file =
            file_with({{2, player_record("ZED   9999", 0x31)}, {5, ours}, {9, player_record(bob, 0x41)}});
        pak_test::insert_pak(console, file);
        // The game's own record of that name loses to the pak's.
        console.ram().write_bytes(builtin + 60 * 3, player_record(bob, 0x51));
        give_record_index(console, bob, 6);
        type(bob);
        const uint32_t result = run_operation(ovl_b_func_802F71C4, {port, pak});
        EXPECT_EQ(result, c.expected_entry);
        EXPECT_EQ(entry_record(), ours) << "the first record of that key on the pak";
        EXPECT_EQ(loaded_record(c.expected_entry), ours);
        EXPECT_EQ(entries_holding(bob), 1u) << "never loaded twice";
        EXPECT_EQ(marks(c.expected_entry), std::make_pair(0, 5));
        EXPECT_EQ(console.ram().read_bytes(port_records, 60), ours);
        EXPECT_EQ(console.ram().read_bytes(pak_entries, 36), entry_of_file(5)) << "the pak's file entry";
        EXPECT_EQ(console.ram().read_bytes(fixed_block, 36), entry_of_file(0));
        EXPECT_EQ(word(rdram(), main_segment::port_selections + 4 * port), 6u);
        EXPECT_EQ(messages(), (std::vector<std::string>{"WELCOME", "DONE"}));
        EXPECT_EQ(pak_file(), file) << "signing in writes nothing";
    }
}

// Only the game's own records know the key: it is taken from there into a
// loaded entry on no pak; a key known nowhere signs no one in.
TEST_F(RecordOperations, TheGamesOwnRecordSignsInWhenThePakHasNoneAndAnUnknownKeyNoOne) {
    pak_test::insert_pak(console, file_with({{0, player_record("ZED   9999", 0x31)}}));
    const Bytes own = player_record(eve, 0x61);
    console.ram().write_bytes(builtin + 60 * 7, own);
    type(eve);
    EXPECT_EQ(run_operation(ovl_b_func_802F71C4, {port, pak}), 1u);
    EXPECT_EQ(entry_record(), own);
    EXPECT_EQ(loaded_record(4), own);
    EXPECT_EQ(marks(4), std::make_pair(-1, -1));
    EXPECT_EQ(console.ram().read_bytes(port_records, 60), own);
    EXPECT_EQ(messages(), (std::vector<std::string>{"WELCOME", "DONE"}));

    const Bytes table = console.ram().read_bytes(loaded, 60 * loaded_count);
    type("NOONE 0000");
    EXPECT_EQ(run_operation(ovl_b_func_802F71C4, {port, pak}), 0xFFFFFFFFu);
    EXPECT_EQ(console.ram().read_bytes(loaded, 60 * loaded_count), table);
    EXPECT_EQ(entry(), "NOONE 0000");
}

// The held direction moves the slot list's pointer a row at a change; the
// slot list shows the records' names and the empty slots' own text.
std::vector<Input> moves(uint8_t direction, int count) {
    std::vector<Input> inputs;
    for (int i = 0; i < count; ++i)
        inputs.push_back({always, 0, direction});
    return inputs;
}

// A new key goes into the slot picked from the list: an empty slot at once,
// the player's port's file entry beside it; every other byte of the file
// stays. The record becomes the port's and a loaded one on that slot.
TEST_F(RecordOperations, ANewRecordIsStoredInTheSlotPickedAndNothingElseOfTheFileChanges) {
    const Bytes file = file_with({{0, player_record("ZED   9999", 0x31)}, {1, player_record("AMY   1234", 0x32)}});
    pak_test::insert_pak(console, file);
    const Bytes ours = player_record(eve, 0x71);
    console.ram().write_bytes(entry_buffer(port), ours);
    give_record_index(console, eve, 3);
    std::vector<std::string> rows;
    observe = [&](uint32_t) {
        const auto shown = strings_of(list_owner(port));
        if (shown.size() == 10)
            rows = shown;
    };
    std::vector<Input> inputs = moves(down, 2);
    inputs.push_back({always, confirm});
    EXPECT_EQ(run_operation(ovl_b_func_802F6840, {port, pak, 0}, in_slot_list(inputs)), 1u);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "PAK");
    EXPECT_EQ(rows[1], "SLOTS");
    EXPECT_EQ(rows[2], "ZED   ");
    EXPECT_EQ(rows[3], "AMY   ");
    EXPECT_EQ(rows[4], "EMPTY");

    Bytes expected = file;
    std::copy(ours.begin(), ours.end(), expected.begin() + file_records + 60 * 2);
    const Bytes port_entry = console.ram().read_bytes(pak_entries, 36);
    std::copy(port_entry.begin(), port_entry.end(), expected.begin() + file_entries + 36 * 2);
    EXPECT_EQ(pak_file(), expected);
    EXPECT_EQ(loaded_record(4), ours);
    EXPECT_EQ(marks(4), std::make_pair(0, 2));
    EXPECT_EQ(console.ram().read_bytes(port_records, 60), ours);
    EXPECT_EQ(word(rdram(), main_segment::port_selections + 4 * port), 3u);
    EXPECT_EQ(messages(), (std::vector<std::string>{"SAVED", "DONE"}));
}

// A key the pak's file holds already is refused: nothing is written, and
// the entry and the pak's record in console RAM are cleared. A key of the
// game's own records keeps that record's progress.
TEST_F(RecordOperations, AKeyOnThePakIsRefusedAndOneOfTheGamesRecordsKeepsItsProgress) {
    const Bytes file = file_with({{4, player_record(bob, 0x31)}});
    pak_test::insert_pak(console, file);
    console.ram().write_bytes(port_records + 60 * pak, player_record("OLD   0000", 0x11));
    type(bob);
    EXPECT_EQ(run_operation(ovl_b_func_802F6840, {port, pak, 0}), 0u);
    EXPECT_EQ(messages(), (std::vector<std::string>{"TAKEN", "NAME", "GONE"}));
    EXPECT_EQ(pak_file(), file);
    EXPECT_EQ(entry_record(), Bytes(60, 0));
    EXPECT_EQ(console.ram().read_bytes(port_records + 60 * pak, 60), Bytes(60, 0));

    const Bytes own = player_record(eve, 0x61);
    console.ram().write_bytes(builtin + 60 * 2, own);
    type(eve);
    EXPECT_EQ(run_operation(ovl_b_func_802F6840, {port, pak, 0}, in_slot_list({{always, confirm}})), 1u);
    const Bytes after = pak_file();
    EXPECT_EQ(Bytes(after.begin() + file_records, after.begin() + file_records + 60), own)
        << "slot 0, the list's first";
}

// Storing from the record saving screen skips both checks: a key on the pak
// goes into the slot picked, and an occupied slot is written over only
// after the player agrees; a no keeps the list open.
TEST_F(RecordOperations, AnOccupiedSlotIsWrittenOverOnlyOnYes) {
    const Bytes file = file_with({{0, player_record(bob, 0x31)}, {1, player_record("AMY   1234", 0x32)}});
    pak_test::insert_pak(console, file);
    const Bytes ours = player_record(bob, 0x99);
    console.ram().write_bytes(entry_buffer(port), ours);
    const auto asking = [this] { return !strings_of(0x692).empty(); };
    std::vector<Input> inputs = moves(down, 1);
    inputs.insert(inputs.end(), {{always, confirm}, {asking, 0, down, 2}, {asking, confirm, down, 1}});
    inputs.insert(inputs.end(), {{always, 0, 0, 40}, {always, confirm}, {asking, 0, up, 2}, {asking, confirm, up, 1}});
    EXPECT_EQ(run_operation(ovl_b_func_802F6840, {port, pak, 1}, in_slot_list(inputs)), 1u);
    Bytes expected = file;
    std::copy(ours.begin(), ours.end(), expected.begin() + file_records + 60 * 1);
    const Bytes port_entry = console.ram().read_bytes(pak_entries, 36);
    std::copy(port_entry.begin(), port_entry.end(), expected.begin() + file_entries + 36 * 1);
    EXPECT_EQ(pak_file(), expected) << "slot 1, after a no and a yes";
}

// The list's pages: down from the first page's last row turns to the second
// page's first, up from there back; up on the first slot and down on the
// last change nothing.
TEST_F(RecordOperations, TheSlotListTurnsItsPagesAtTheirEdgesOnly) {
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        uint32_t slot;
    };
    const auto then = [](std::vector<Input> a, const std::vector<Input>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases{
        {"up on the first slot", moves(up, 2), 0},
        {"down to the second page", moves(down, 8), 8},
        {"and back up", then(moves(down, 8), moves(up, 1)), 7},
        {"down on the last slot", moves(down, 20), 15},
    };
    pak_test::insert_pak(console, file_with({}));
    constexpr uint32_t buffer = 0x806E9000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Input> inputs = c.inputs;
        inputs.push_back({always, confirm});
        const uint32_t slot = run_operation(
            ovl_b_func_802F77E0, {port, pak, std::bit_cast<uint32_t>(100.0f), std::bit_cast<uint32_t>(280.0f)},
            in_slot_list(inputs), {std::bit_cast<uint32_t>(5.0f), buffer});
        EXPECT_EQ(slot, c.slot);
        EXPECT_TRUE(strings_of(list_owner(port)).empty());
    }
}

// A user of the play editor found by name and PIN becomes the port's
// resident user record, the first of two with one key; an unknown one is
// told so. The entry is cleared either way.
TEST_F(RecordOperations, AUserOnThePakBecomesThePortsResidentUser) {
    Bytes file = file_with({});
    const std::vector<Bytes> users{play_editor_test::user_record("ZED   9999", 0x10),
                                   play_editor_test::user_record("AA    1111", 0x20),
                                   play_editor_test::user_record("AA    1111", 0x30), Bytes(user_size, 0)};
    for (uint32_t i = 0; i < 4; ++i)
        std::copy(users[i].begin(), users[i].end(), file.begin() + file_users + user_size * i);
    pak_test::insert_pak(console, file);
    type("AA    1111");
    EXPECT_EQ(run_operation(ovl_b_func_802F6E20, {port, pak}), 0u);
    EXPECT_EQ(console.ram().read_bytes(resident_users, user_size), users[1]);
    EXPECT_EQ(messages(), (std::vector<std::string>{"WELCOME", "DONE"}));
    EXPECT_EQ(entry_record(), Bytes(60, 0));

    type("AA    1112");
    EXPECT_EQ(run_operation(ovl_b_func_802F6E20, {port, pak}), 0u);
    EXPECT_EQ(console.ram().read_bytes(resident_users, user_size), users[1]);
    EXPECT_EQ(messages(), (std::vector<std::string>{"NO USER", "TRY", "AGAIN"}));
    EXPECT_EQ(pak_file(), file);
}

// A missing pak brings the dialog's missing-pak screen as the sign-in asks
// for it, a pak full of another game's notes (so that the game's file
// cannot be made) the full-pak screen as a record is stored; giving up
// signs no one in, stores nothing and clears the entry.
TEST_F(RecordOperations, AMissingPakAndAFullOneBringTheirDialogAndGivingUpLeavesThePak) {
    std::vector<std::vector<std::string>> screens;
    observe = [&](uint32_t) {
        const auto shown = strings_of(0x7100 + port);
        if (!shown.empty() && (screens.empty() || screens.back() != shown))
            screens.push_back(shown);
    };
    const auto dialog = [this] { return !strings_of(0x7100 + port).empty(); };
    const std::vector<Input> give_up{{dialog, 0, down, 2}, {dialog, confirm, down}};

    divederirid::input::set_callbacks({nullptr, nullptr, nullptr, without_pak});
    memory_pak::remove_image();
    byte(rdram(), boot::pak_usable + pak) = 0;
    std::vector<Input> inputs{{question(), up}, {question(), confirm}};
    for (const std::vector<Input>& more : {first_cells(), give_up})
        inputs.insert(inputs.end(), more.begin(), more.end());
    const Bytes table = console.ram().read_bytes(loaded, 60 * loaded_count);
    run_screen(2, inputs);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front(), (std::vector<std::string>{"PAK", "GONE", "PICK", "RETRY", "GO ON"}));
    EXPECT_EQ(entry(), "AAAAAA1111") << "no one signed in";
    EXPECT_EQ(console.ram().read_bytes(loaded, 60 * loaded_count), table);
    EXPECT_EQ(word(rdram(), main_segment::human_slots), 0u);

    boot_test::PakImage full = boot_test::PakImage::formatted();
    const uint32_t first_page = full.first_page(0);
    for (uint32_t page = first_page; page < 128; ++page)
        full.set_entry(0, page, page == 127 ? 1 : static_cast<uint16_t>(page + 1));
    full.set_note(0, 0x4E4F5448, 0x3939, static_cast<uint16_t>(first_page), "OTHER GAME");
    divederirid::input::set_callbacks({nullptr, nullptr, nullptr, with_pak});
    byte(rdram(), boot::pak_usable + pak) = 1;
    memory_pak::insert_image(full.bytes());
    screens.clear();
    type(eve);
    const std::vector<Input> make_then_give_up{{dialog, confirm, 0, 2},
                                               {[this] {
                                                    const auto shown = strings_of(0x7100 + port);
                                                    return std::find(shown.begin(), shown.end(), "FULL") != shown.end();
                                                },
                                                0, down, 2},
                                               {dialog, confirm, down}};
    EXPECT_EQ(run_operation(ovl_b_func_802F6840, {port, pak, 0}, make_then_give_up), 0u);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front(), (std::vector<std::string>{"NOFIL", "PICK", "MAKE", "GO ON"}));
    EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [](const std::vector<std::string>& shown) {
        return std::find(shown.begin(), shown.end(), "FULL") != shown.end();
    })) << "the full pak's screen";
    EXPECT_EQ(memory_pak::image(), full.bytes()) << "the full pak is left as it was";
    EXPECT_EQ(entry_record(), Bytes(60, 0));
    EXPECT_EQ(console.ram().read_bytes(port_records + 60 * pak, 60), Bytes(60, 0));
}

// Save states taken while the operations wait: the slot list for the
// player, and each message for its 120 ticks. The controllers' thread
// serves the pak's reads and the write of the record; from the restore on
// every pass sees the uninterrupted run's RAM, and the port's record is the
// one stored, cleared after the refusal, or the one signed in.
constexpr uint32_t routine_block = 0x806E0400;

// The routine called for port 0 with the pak in port 0 holding `file`; a
// record is stored with the checks of the sign-in.
void plant_resumed_operation(main_test::MainConsole& console, const Bytes& file, uint32_t routine) {
    console.load_overlay(main_test::Overlay::front_end);
    plant_sign_in_scene(console);
    for (uint32_t p = 0; p < 4; ++p)
        byte(console.rdram(), boot::pak_usable + p) = 1;
    plant_operations(console);
    pak_test::insert_pak(console, file);
    console.ram().write_words(routine_block, std::vector<uint32_t>{routine, port, pak, 0, 0, 0});
}

// A new key stored where the player moves the list's pointer: two rows
// down, then the pick.
std::pair<uint32_t, uint32_t> two_down_and_pick(uint32_t pass) {
    const uint32_t held = pass == 30 || pass == 32 ? down : 0;
    return {held, pass == 40 ? uint32_t{confirm} : 0u};
}
std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

void plant_storing(main_test::MainConsole& console) {
    plant_resumed_operation(console, file_with({{0, player_record("ZED   9999", 0x31)}}), 0x802F6840);
    console.ram().write_bytes(entry_buffer(port), player_record(eve, 0x71));
    give_record_index(console, eve, 3);
}
void plant_refusing(main_test::MainConsole& console) {
    plant_resumed_operation(console, file_with({{4, player_record(bob, 0x31)}}), 0x802F6840);
    console.ram().write_bytes(port_records + 60 * pak, player_record("OLD   0000", 0x11));
    console.ram().write_bytes(entry_buffer(port), player_record(bob, 0x21));
}
void plant_signing_in(main_test::MainConsole& console) {
    plant_resumed_operation(console, file_with({{5, player_record(bob, 0x21)}}), 0x802F71C4);
    give_record_index(console, bob, 6);
    console.ram().write_bytes(entry_buffer(port), player_record(bob, 0x21));
}

TEST(RecordOperationsResume, TheSlotListAndEachMessageResumeWhileTheyWait) {
    struct Case {
        const char* name;
        void (*setup)(main_test::MainConsole&);
        std::pair<uint32_t, uint32_t> (*input)(uint32_t pass);
        uint32_t snapshot_at;
        uint32_t restore_at;
        uint32_t port_record; // its first word at the end
    };
    // The list is up from pass 3 to the pick at 40; the record is written
    // and its message shown from pass 43 for 120 ticks. The refusal and the
    // welcome show from pass 3 for 120 ticks.
    const Case cases[] = {
        {"the slot list before a move", plant_storing, two_down_and_pick, 20, 24, 0x45564520}, // "EVE "
        {"the slot list between two moves", plant_storing, two_down_and_pick, 31, 35, 0x45564520},
        {"the stored record's message", plant_storing, two_down_and_pick, 80, 84, 0x45564520},
        {"the refusal", plant_refusing, no_input, 60, 64, 0},
        {"the welcome", plant_signing_in, no_input, 60, 64, 0x424F4220}, // "BOB "
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const main_test::Scenario scenario{
            test.setup, {{0, routine_block}}, test.input, nullptr, {port_records, test.port_record}, true};
        main_test::expect_resumed_run(scenario, test.snapshot_at, test.restore_at, 180);
    }
}

} // namespace
