// A play editor session headless on the process manager with scripted input
// over an in-memory Controller Pak in the first port: the user signs in by
// name and PIN, picks that pak from the list, the user's record is found on
// the pak and its plays are loaded, the edited play is saved from the main
// menu into its slot and the record, and the user leaves. After the overlay is loaded again a second
// session of the same user gets the saved plays back; the other users'
// records and the rest of the file stay as they were, byte for byte. The
// main menu's playbook and copy items change the playbook and a play, which
// the save writes into the user's record. A snapshot while the main menu's
// sign-in waits resumes into the same run.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "save_file_pak.hpp"
#include "sign_in_scene.hpp"
#include "screen_fixture.hpp"

#include <boot/names.hpp>
#include <dideve/rom.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using Bytes = std::vector<uint8_t>;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t port = 0;
constexpr uint32_t records_in_file = 0x2CD8;
constexpr uint32_t record_size = 0x1378;
constexpr uint32_t plays_size = 0x1344;
constexpr uint32_t play_size = 274;
constexpr uint32_t playbook_size = 42;
constexpr uint32_t strings = 0x806E4000;

// Pressed bytes: the first button, the second, down and right.
constexpr uint8_t type = 0x10;
constexpr uint8_t back = 0x20;
constexpr uint8_t down = 0x02;
constexpr uint8_t right = 0x08;

// Menu 0 with its seven items, their labels and help, and where they stand.
void plant_main_menu(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    console.ram().write_string(0x8033B370, "\x1b%dc%s");
    plant_menu(console, 0, strings, {"TEAM", "OFFENSE", "DEFENSE", "COPY", "PLAYBOOK", "SAVE", "LEAVE"});
    console.ram().write_words(0x8032F8F8, std::vector<uint32_t>{strings, 0});
    for (uint32_t j = 0; j < 10; ++j)
        word(rdram, 0x80283BF8 + 4 * j) = picture(20 + j);
}

class EditorSession : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const auto kept = dideve::get_rom();
        earlier_rom.assign(kept.begin(), kept.end());
        start_play_editor(console);
        plant_user_entries(console, port);
        plant_main_menu(console);
        sign_in_test::plant_pak_list(console);
        // The overlay comes back from the cartridge with what was planted.
        dideve::set_rom_contents(front_end_rom(rdram()));
        pak_test::prepare(console);
        word(rdram(), ovl_b::play_slots) = ovl_b::working_plays;
        word(rdram(), ovl_b::test_team) = 0xFFFFFFFF;
        word(rdram(), ovl_b::pak_user_slot) = 0xFFFFFFFF;
        byte(rdram(), boot::port_flags + port) = 3;
        byte(rdram(), boot::pak_usable + port) = 1;
    }
    void TearDown() override {
        pak_test::finish();
        dideve::set_rom_contents(std::move(earlier_rom));
    }

    // An entry waits for a press while its line alone is shown: six
    // characters for the name, four for the PIN.
    bool entering(size_t length) {
        const auto lines = strings_of(0x1040);
        return lines.size() == 1 && lines[0].size() == length;
    }
    bool menu_waiting() {
        return word(rdram(), ovl_b::current_menu) == 0 && word(rdram(), ovl_b::current_menu_record(0) + 8) == 0 &&
               !strings_of(0x1000).empty() && menu_test::sprites_tagged(rdram(), 0xC05).empty() &&
               strings_of(0x1040).empty();
    }

    // One press a step, given for a tick once its screen has been there for
    // `settle` ticks more; the main menu runs with the controllers' thread
    // up.
    struct Step {
        std::function<bool()> ready;
        uint8_t pressed;
        uint32_t settle = 0;
        uint8_t held = 0; // directions held that tick
    };
    void session(const std::vector<Step>& steps, uint32_t limit = 2000) {
        size_t next = 0;
        bool pressing = false;
        uint32_t ready_for = 0;
        each_tick = [&](uint32_t) {
            word(rdram(), main_segment::player_presses) = 0;
            word(rdram(), main_segment::player_current) = 0xFFFFFFFF;
            if (pressing) {
                pressing = false;
                return;
            }
            if (next >= steps.size())
                return;
            ready_for = steps[next].ready() ? ready_for + 1 : 0;
            if (ready_for <= steps[next].settle)
                return;
            ready_for = 0;
            word(rdram(), main_segment::player_presses) = static_cast<uint32_t>(steps[next].pressed) << (8 * port);
            word(rdram(), main_segment::player_current) = ~(static_cast<uint32_t>(steps[next].held) << (8 * port));
            pressing = true;
            ++next;
        };
        run(
            [&](uint8_t* memory, dideve_context* ctx) {
                pak_test::start_controllers(memory, ctx);
                main_test::call_game(memory, ctx, ovl_b_func_8030234C, {});
                pak_test::stop_controllers(memory, ctx);
            },
            limit);
        EXPECT_EQ(next, steps.size()) << "every step was taken";
    }

    // Signs in as "AA" with the PIN 1111 on the first port's pak.
    std::vector<Step> sign_in() {
        const auto name = [this] { return entering(6); };
        const auto pin = [this] { return entering(4); };
        std::vector<Step> steps{{name, type}, {name, type}};
        for (int i = 0; i < 7; ++i)
            steps.push_back({name, down});
        for (int i = 0; i < 3; ++i)
            steps.push_back({name, right});
        steps.push_back({name, type});
        for (int i = 0; i < 4; ++i)
            steps.push_back({pin, type});
        steps.push_back({[this] { return sign_in_test::pak_list_open(rdram(), port); }, type});
        return steps;
    }

    // The main menu from item `from`: down to the save item, save, down to
    // the last item and leave.
    void save_and_leave(std::vector<Step>& steps, int from) {
        const auto menu = [this] { return menu_waiting(); };
        // The menu's flash of a chosen item shows no screen of its own.
        constexpr uint32_t past_flash = 15;
        for (int i = from; i < 5; ++i)
            steps.push_back({menu, down, past_flash});
        steps.push_back({menu, type, past_flash});
        steps.push_back({menu, down, past_flash});
        steps.push_back({menu, type, past_flash});
    }

    // Signs in as "AA" with the PIN 1111, saves from the main menu and
    // leaves.
    std::vector<Step> sign_in_save_and_leave() {
        std::vector<Step> steps = sign_in();
        save_and_leave(steps, 0);
        return steps;
    }

    std::vector<uint8_t> earlier_rom;
};

TEST_F(EditorSession, APlaySavedToThePakComesBackAfterTheOverlayIsLoadedAgain) {
    const Bytes ours = user_record("AA    1111", 0x31);
    Bytes file = byte_pattern(pak_test::file_size, 0x5A);
    const std::vector<Bytes> records{user_record("ZED   9999", 0x10), Bytes(record_size, 0), ours,
                                     user_record("AA    1112", 0x70)};
    for (uint32_t i = 0; i < 4; ++i)
        std::copy(records[i].begin(), records[i].end(), file.begin() + records_in_file + record_size * i);
    pak_test::insert_pak(console, file);

    // The play being edited, from slot 4.
    const Bytes edited = byte_pattern(play_size, 0x99);
    console.ram().write_bytes(ovl_b::play_edit_buffer, edited);
    word(rdram(), ovl_b::edit_slot) = 4;
    session(sign_in_save_and_leave());
    EXPECT_EQ(word(rdram(), ovl_b::pak_user_slot), 2u) << "the user's record on the pak";

    // The record now holds the loaded plays with the edited one in slot 4
    // and the loaded playbook (the play panel's drawing of the edited play
    // leaves it alone); every other byte of the file, the other users'
    // records among them, is as it was.
    Bytes saved = ours;
    std::copy(edited.begin(), edited.end(), saved.begin() + 10 + play_size * 4);
    Bytes expected = file;
    std::copy(saved.begin(), saved.end(), expected.begin() + records_in_file + record_size * 2);
    const Bytes after = pak_test::file_on_pak(console);
    ASSERT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected) << "only the user's record changed";

    // Another session after the overlay is loaded again: its BSS is clear,
    // the working plays are someone else's; the user gets the saved ones.
    console.load_overlay(main_test::Overlay::front_end);
    console.ram().write_bytes(ovl_b::working_plays, Bytes(plays_size, 0));
    console.ram().write_bytes(ovl_b::playbook_slots, Bytes(playbook_size, 0));
    word(rdram(), ovl_b::pak_user_slot) = 0xFFFFFFFF;
    word(rdram(), ovl_b::edit_slot) = 0xFFFFFFFF;
    session(sign_in_save_and_leave());
    EXPECT_EQ(console.ram().read_bytes(ovl_b::working_plays, plays_size),
              Bytes(saved.begin() + 10, saved.begin() + 10 + plays_size));
    EXPECT_EQ(console.ram().read_bytes(ovl_b::playbook_slots, playbook_size),
              Bytes(saved.begin() + 10 + plays_size, saved.end()));
    EXPECT_TRUE(pak_test::file_on_pak(console) == expected) << "saving the same plays again changes nothing";
}

// The main menu's playbook and copy items for real: page 1's first slot
// takes the play after its own from the list, the copy screen copies the
// offense's slot 0 into the empty slot 1, and the save writes both into the
// user's record on the pak.
TEST_F(EditorSession, ThePlaybookAndACopyMadeFromTheMainMenuAreSaved) {
    velmor_test::ConsoleView& ram = console.ram();
    plant_play_names(console);
    plant_menu(console, 10, strings + 0x400, {"PAGE 1", "PAGE 2", "PAGE 3", "DEFENSE", "CUSTOM", "BACK"});
    plant_menu(console, 3, strings + 0x600, {"COPY", "DELETE", "BACK"});
    plant_menu(console, 4, strings + 0x800, {"OFFENSE", "DEFENSE", "BACK"});
    ram.write_string(strings + 0xA00, "PLAYBOOK");
    ram.write_words(0x8032FC7C, std::vector<uint32_t>{strings + 0xA00, 0});
    ram.write_words(0x8032FC88, std::vector<uint32_t>{strings + 0xA00, 0});
    ram.write_string(strings + 0xA20, "FROM");
    ram.write_string(strings + 0xA40, "TO");
    ram.write_words(0x8032EFB8, std::vector<uint32_t>{strings + 0xA20, 0, strings + 0xA40, 0});
    ram.write_string(0x8033B1C8, "EMPTY");
    ram.write_string(0x8033B1DC, "\x1b%dc\x1b%dcNO PLAY");
    ram.write_string(0x8033B1E8, "\x1b%dc\x1b%dcPICK A PLAY");
    word(rdram(), ovl_b::slot_count) = 18;
    word(rdram(), ovl_b::edit_slot) = 0xFFFFFFFF;
    dideve::set_rom_contents(front_end_rom(rdram()));

    // The user's record: slot 0 in use, slot 1 free, page 1's first slot
    // holding offense play 40.
    Bytes ours = user_record("AA    1111", 0x31);
    ours[10 + 0x13] |= 1;
    ours[10 + play_size + 0x13] &= 0xFE;
    ours[10 + plays_size] = 40;
    Bytes file = byte_pattern(pak_test::file_size, 0x5A);
    std::copy(ours.begin(), ours.end(), file.begin() + records_in_file);
    pak_test::insert_pak(console, file);

    const auto menu = [this] { return menu_waiting(); };
    const auto in = [this](uint32_t menu_index, const std::string& help) {
        return [=, this] {
            return word(rdram(), ovl_b::current_menu) == menu_index && strings_of(0x1050).empty() &&
                   strings_of(0x1000) == std::vector<std::string>{help};
        };
    };
    const auto page = [this] { return strings_of(0x1021).size() == 1 && strings_of(0x1020).empty(); };
    const auto list = [this] { return strings_of(0x1020).size() == 5; };
    const auto grid = [this](const std::string& help) {
        return
            [=, this] { return !strings_of(0x1050).empty() && strings_of(0x1000) == std::vector<std::string>{help}; };
    };
    constexpr uint32_t past_flash = 15;
    std::vector<Step> steps = sign_in();
    for (int i = 0; i < 4; ++i)
        steps.push_back({menu, down, past_flash});
    steps.push_back({menu, type, past_flash});
    steps.push_back({in(10, "PAGE 1"), type});
    steps.push_back({page, type});
    steps.push_back({list, 0, 0, down});
    steps.push_back({list, type});
    steps.push_back({in(10, "PAGE 1"), 0x01});
    steps.push_back({in(10, "BACK"), type});
    steps.push_back({menu, 0x01, past_flash});
    steps.push_back({menu, type, past_flash});
    steps.push_back({in(3, "COPY"), type});
    steps.push_back({in(4, "OFFENSE"), type});
    steps.push_back({grid("FROM"), type});
    steps.push_back({grid("TO"), right});
    steps.push_back({grid("TO"), type});
    steps.push_back({in(4, "OFFENSE"), 0x01});
    steps.push_back({in(4, "BACK"), type});
    steps.push_back({in(3, "COPY"), 0x01});
    steps.push_back({in(3, "BACK"), type});
    save_and_leave(steps, 3);
    // The saved changes still count as changes on leaving: the question
    // to save them again, answered with its lower choice.
    steps.push_back({[this] { return !menu_test::sprites_tagged(rdram(), 0xC02).empty(); }, type, 2});
    session(steps, 4000);

    Bytes expected_record = ours;
    std::copy(ours.begin() + 10, ours.begin() + 10 + play_size, expected_record.begin() + 10 + play_size);
    expected_record[10 + plays_size] = 41;
    const Bytes after = pak_test::file_on_pak(console);
    ASSERT_EQ(after.size(), file.size());
    EXPECT_EQ(Bytes(after.begin() + records_in_file, after.begin() + records_in_file + record_size), expected_record);
    EXPECT_TRUE(Bytes(after.begin(), after.begin() + records_in_file) ==
                Bytes(file.begin(), file.begin() + records_in_file))
        << "the file before the records as it was";
}

// Backing out of the PIN goes back to the name; backing out of the name
// ends the editor with nothing loaded.
TEST_F(EditorSession, BackingOutOfTheNameEndsTheEditor) {
    const Bytes plays = byte_pattern(plays_size, 0x44);
    console.ram().write_bytes(ovl_b::working_plays, plays);
    const auto name = [this] { return entering(6); };
    const auto pin = [this] { return entering(4); };
    session({{name, type},
             {name, type},
             {name, type},
             {name, type},
             {name, type},
             {name, type},
             {pin, type},
             {pin, back},
             {name, back}});
    EXPECT_EQ(word(rdram(), ovl_b::sign_in_cancelled), 1u);
    EXPECT_EQ(console.ram().read_bytes(ovl_b::working_plays, plays_size), plays);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC05).empty());
}

constexpr uint32_t routine_block = 0x806E0400;

const main_test::Scenario signing_in{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_user_entries(console, port);
        plant_main_menu(console);
        console.ram().write_words(routine_block, std::vector<uint32_t>{0x8030234C, 0, 0, 0, 0, 0});
    },
    {{0, routine_block}},
    [](uint32_t pass) {
        const uint32_t press = pass == 30 ? type : pass == 36 ? back : 0;
        return std::pair<uint32_t, uint32_t>{0, press << (8 * port)};
    },
    {},
    {ovl_b::sign_in_cancelled, 1},
};

TEST(EditorSessionResume, ResumesWhileTheSignInWaits) { main_test::expect_resumed_run(signing_in, 20, 24, 60); }

} // namespace
