// A play editor session headless on the process manager with scripted input
// over an in-memory Controller Pak in the first port: the user signs in by
// name and PIN, picks that pak from the list, the user's record is found on
// the pak and its plays are loaded, the edited play is saved from the main
// menu into its slot and the record, and the user leaves. After the overlay is loaded again a second
// session of the same user gets the saved plays back; the other users'
// records and the rest of the file stay as they were, byte for byte. A
// snapshot while the main menu's sign-in waits resumes into the same run.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "save_file_pak.hpp"
#include "screen_fixture.hpp"
#include "sign_in_scene.hpp"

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
        return word(rdram(), ovl_b::current_menu) == 0 &&
               word(rdram(), ovl_b::current_menu_record(0) + 8) == 0 && !strings_of(0x1000).empty() &&
               menu_test::sprites_tagged(rdram(), 0xC05).empty() && strings_of(0x1040).empty();
    }

    // One press a step, given for a tick once its screen has been there for
    // `settle` ticks more; the main menu runs with the controllers' thread
    // up.
    struct Step {
        std::function<bool()> ready;
        uint8_t pressed;
        uint32_t settle = 0;
    };
    void session(const std::vector<Step>& steps) {
        size_t next = 0;
        bool pressing = false;
        uint32_t ready_for = 0;
        each_tick = [&](uint32_t) {
            word(rdram(), main_segment::player_presses) = 0;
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
            pressing = true;
            ++next;
        };
        run([&](uint8_t* memory, dideve_context* ctx) {
            pak_test::start_controllers(memory, ctx);
            main_test::call_game(memory, ctx, ovl_b_func_8030234C, {});
            pak_test::stop_controllers(memory, ctx);
        });
        EXPECT_EQ(next, steps.size()) << "every step was taken";
    }

    // Signs in as "AA" with the PIN 1111 on the first port's pak, saves
    // from the main menu and leaves.
    std::vector<Step> sign_in_save_and_leave() {
        const auto name = [this] { return entering(6); };
        const auto pin = [this] { return entering(4); };
        const auto menu = [this] { return menu_waiting(); };
        std::vector<Step> steps{{name, type}, {name, type}};
        for (int i = 0; i < 7; ++i)
            steps.push_back({name, down});
        for (int i = 0; i < 3; ++i)
            steps.push_back({name, right});
        steps.push_back({name, type});
        for (int i = 0; i < 4; ++i)
            steps.push_back({pin, type});
        steps.push_back({[this] { return sign_in_test::pak_list_open(rdram(), port); }, type});
        // The menu's flash of a chosen item shows no screen of its own.
        constexpr uint32_t past_flash = 15;
        for (int i = 0; i < 5; ++i)
            steps.push_back({menu, down, past_flash});
        steps.push_back({menu, type, past_flash});
        steps.push_back({menu, down, past_flash});
        steps.push_back({menu, type, past_flash});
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

    // The record now holds the loaded plays with the edited one in slot 4;
    // every other byte of the file, the other users' records among them,
    // is as it was. (The record's playbook is left out: the session's other
    // screens share its console words in this test's console.)
    Bytes saved = ours;
    std::copy(edited.begin(), edited.end(), saved.begin() + 10 + play_size * 4);
    Bytes expected = file;
    std::copy(saved.begin(), saved.end(), expected.begin() + records_in_file + record_size * 2);
    const auto without_playbook = [](Bytes bytes) {
        const auto playbook = bytes.begin() + records_in_file + record_size * 2 + 10 + plays_size;
        std::fill(playbook, playbook + playbook_size, 0);
        return bytes;
    };
    const Bytes after = pak_test::file_on_pak(console);
    ASSERT_EQ(after.size(), expected.size());
    EXPECT_TRUE(without_playbook(after) == without_playbook(expected)) << "only the user's record changed";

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
    EXPECT_TRUE(without_playbook(pak_test::file_on_pak(console)) == without_playbook(expected))
        << "saving the same plays again changes nothing";
}

// Backing out of the PIN goes back to the name; backing out of the name
// ends the editor with nothing loaded.
TEST_F(EditorSession, BackingOutOfTheNameEndsTheEditor) {
    const Bytes plays = byte_pattern(plays_size, 0x44);
    console.ram().write_bytes(ovl_b::working_plays, plays);
    const auto name = [this] { return entering(6); };
    const auto pin = [this] { return entering(4); };
    session({{name, type}, {name, type}, {name, type}, {name, type}, {name, type}, {name, type}, {pin, type},
             {pin, back}, {name, back}});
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
