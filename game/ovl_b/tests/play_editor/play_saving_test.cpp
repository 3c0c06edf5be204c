// The play editor's saving headless on the process manager with scripted
// input over an in-memory Controller Pak in the first port: a user who has a
// record on the pak saved there at once, a record picked from the pak's list
// (a held direction moving the cursor one row), backing out, the resident
// record when there is no pak, the reload from the pak and from a pak taken
// away, and the leave step's question, and save states taken while it asks
// and while the music stops. The other users' records on the pak stay as
// they were, byte for byte.
#include "fakes.hpp"
#include "frozen_wait.hpp"
#include "load_resumes.hpp"
#include "pak_dialog_pages.hpp"
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "save_file_pak.hpp"
#include "screen_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <memory_pak.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using play_editor_test::byte_pattern;
using play_editor_test::user_record;
using Bytes = std::vector<uint8_t>;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t port = 0;
constexpr uint32_t records_in_file = 0x2CD8;
constexpr uint32_t record_size = 0x1378;
constexpr uint32_t plays_size = 0x1344;
constexpr uint32_t playbook_size = 42;
constexpr uint32_t cursor_image = 0x0A00058F;
constexpr uint32_t down = 2;
constexpr uint32_t up = 1;
constexpr uint32_t accept = 1;
constexpr uint32_t back = 2;

// The game's file with the season's and the records' parts filled, and the
// user records given (an empty one stays zero).
Bytes file_with(const std::vector<Bytes>& records) {
    Bytes file = byte_pattern(pak_test::file_size, 0x5A);
    for (uint32_t i = 0; i < 4; ++i) {
        const Bytes record = i < records.size() && !records[i].empty() ? records[i] : Bytes(record_size, 0);
        std::copy(record.begin(), record.end(), file.begin() + records_in_file + record_size * i);
    }
    return file;
}

Bytes record_in(const Bytes& file, uint32_t index) {
    return Bytes(file.begin() + records_in_file + record_size * index,
                 file.begin() + records_in_file + record_size * (index + 1));
}

// The first place where two files differ, and how many bytes do.
std::string difference(const Bytes& actual, const Bytes& expected) {
    if (actual.size() != expected.size())
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    size_t first = actual.size();
    size_t count = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i]) {
            first = std::min(first, i);
            ++count;
        }
    size_t last = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            last = i;
    return count == 0
               ? ""
               : std::to_string(count) + " bytes from offset " + std::to_string(first) + " to " + std::to_string(last);
}

// The user's plays and playbook in the editor, from a record.
void plant_work(main_test::MainConsole& console, const Bytes& record) {
    console.ram().write_bytes(ovl_b::working_plays, Bytes(record.begin() + 10, record.begin() + 10 + plays_size));
    console.ram().write_bytes(ovl_b::playbook_slots, Bytes(record.begin() + 10 + plays_size, record.end()));
}

const Bytes alice = user_record("ALICE 1111", 0x11);
const Bytes ours = user_record("BOB   2222", 0x22);
const Bytes carol = user_record("CAROL 3333", 0x33);

class PlaySaving : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.load_overlay(main_test::Overlay::front_end);
        pak_test::prepare(console);
        pak_dialog_test::plant(console.ram(), port);
        const std::pair<uint32_t, const char*> lines[] = {
            {0x8033B254, "WORKING"}, {0x8033B274, "WAI"},    {0x8033B280, "PICK A RECORD"},
            {0x8033B2A0, "EMPTY"},   {0x8033B2B4, "NO PAK"}, {0x8033B2D0, "KEPT"},
            {0x8033B2E4, "IN"},      {0x8033B304, "MEMORY"}, {0x8033B34C, "WRITING"},
            {0x8033B360, "SAVED"},   {0x8033B034, "DONE"},   {0x8033B024, "RELOAD"},
            {0x8033B328, "LOADED"},  {0x8033B33C, "FAILED"}};
        for (const auto& [address, text] : lines)
            console.ram().write_string(address, std::string("\x1b%dc\x1b%dc") + text);
        console.ram().write_string(ovl_b::single_item_format, "\x1b%dc\x1b%dc%s");
        word(rdram(), ovl_b::user_port) = port;
        word(rdram(), ovl_b::pak_choice) = port;
        word(rdram(), ovl_b::pak_user_slot) = 0xFFFFFFFF;
        word(rdram(), ovl_b::play_slots) = ovl_b::working_plays;
        console.ram().write_string(ovl_b::user_name_text, "BOB   ");
        console.ram().write_bytes(ovl_b::user_pin_entry, Bytes{'2', '2', '2', '2'});
        plant_work(console, ours);
        pak_present(true);
    }
    void TearDown() override { pak_test::finish(); }

    void pak_present(bool present) { byte(rdram(), boot::port_flags + port) = present ? 3 : 1; }

    // Runs `function` with the controllers' thread up; each step's input is
    // given for one tick once its condition holds.
    struct Step {
        std::function<bool()> ready;
        uint32_t direction;
        uint32_t pressed;
        uint32_t ticks = 1;
    };
    void run_with_steps(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<Step> steps,
                        std::function<void()> look = {}) {
        size_t next = 0;
        uint32_t release_at = 0;
        each_tick = [&](uint32_t tick) {
            if (look)
                look();
            if (release_at != 0 && tick >= release_at) {
                set_switches(port, 0, 0);
                release_at = 0;
                return;
            }
            if (release_at != 0 || next >= steps.size() || !steps[next].ready())
                return;
            set_switches(port, steps[next].direction, steps[next].pressed);
            release_at = tick + steps[next].ticks;
            ++next;
        };
        run([&](uint8_t* memory, dideve_context* ctx) {
            pak_test::start_controllers(memory, ctx);
            main_test::call_game(memory, ctx, function, arguments);
            pak_test::stop_controllers(memory, ctx);
        });
        EXPECT_EQ(next, steps.size()) << "every step was taken";
    }

    bool list_shown() {
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), 0x6000))
            if (sprite.image == cursor_image && !sprite.hidden)
                return true;
        return false;
    }
    float cursor_y() {
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), 0x6000))
            if (sprite.image == cursor_image)
                return sprite.y;
        return -1.0f;
    }
};

// A user who has a record on the pak is saved there at once, though the
// overlay was loaded again since the pak was read: the other users'
// records and the rest of the file are what the pak held.
TEST_F(PlaySaving, AUserWithARecordIsSavedThereAndTheOthersStay) {
    const Bytes before = file_with({alice, user_record("BOB   2222", 0x44), carol});
    pak_test::insert_pak(console, before);
    word(rdram(), ovl_b::pak_user_slot) = 1;
    bool listed = false;
    run_with_steps(ovl_b_func_803091A8, {}, {}, [&] { listed = listed || list_shown(); });
    const Bytes after = pak_test::file_on_pak(console);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(record_in(after, 1), ours);
    Bytes expected = before;
    std::copy(ours.begin(), ours.end(), expected.begin() + records_in_file + record_size);
    EXPECT_EQ(difference(after, expected), "");
    EXPECT_FALSE(listed) << "no list for a user with a record";
    EXPECT_TRUE(strings_of(0x1040).empty());
}

// Without a record the user picks one: the list names the pak's users and
// its empty records; a direction held several ticks moves the cursor one
// row; accept on an empty record writes there at once.
TEST_F(PlaySaving, AnEmptyRecordPickedFromTheListIsWritten) {
    const Bytes before = file_with({alice, {}, carol});
    pak_test::insert_pak(console, before);
    word(rdram(), ovl_b::play_changed) = 1;
    std::vector<std::string> listed;
    float moved_to = 0.0f;
    run_with_steps(ovl_b_func_803091A8, {},
                   {{[&] {
                         if (!list_shown())
                             return false;
                         listed = strings_of(0x1040);
                         return true;
                     },
                     down, 0, 6},
                    {[&] {
                         moved_to = cursor_y();
                         return true;
                     },
                     0, accept}});
    EXPECT_EQ(listed,
              (std::vector<std::string>{"WORKING", "WAI", "PICK A RECORD", "ALICE ", "EMPTY", "CAROL ", "EMPTY"}));
    EXPECT_EQ(moved_to, 177.0f) << "one row down";
    EXPECT_EQ(word(rdram(), ovl_b::pak_user_slot), 1u);
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);
    Bytes expected = before;
    std::copy(ours.begin(), ours.end(), expected.begin() + records_in_file + record_size);
    EXPECT_EQ(difference(pak_test::file_on_pak(console), expected), "");
    EXPECT_TRUE(strings_of(0x1040).empty());
    EXPECT_FALSE(list_shown());
}

// Accept on a record that holds a user hides the list and asks first: yes
// replaces the record; no brings the list back, and back then leaves the
// pak as it was.
TEST_F(PlaySaving, AnOccupiedRecordIsReplacedOnlyOnYes) {
    console.ram().write_word(0x80294260, cursor_image);
    console.ram().write_word(0x80294264, cursor_image);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        const Bytes before = file_with({alice, {}, carol});
        pak_test::insert_pak(console, before);
        word(rdram(), ovl_b::pak_user_slot) = 0xFFFFFFFF;
        const auto asking = [&] {
            return !menu_test::sprites_tagged(rdram(), 0x6F71).empty() && !list_shown() &&
                   strings_of(0x1040).size() == 7;
        };
        std::vector<Step> steps{{[&] { return list_shown(); }, 0, accept}};
        if (yes) {
            steps.push_back({asking, up, 0});
            steps.push_back({[] { return true; }, 0, accept});
        } else {
            steps.push_back({asking, 0, accept});
            steps.push_back({[&] { return list_shown(); }, 0, back});
        }
        run_with_steps(ovl_b_func_803091A8, {}, steps);
        Bytes expected = before;
        if (yes)
            std::copy(ours.begin(), ours.end(), expected.begin() + records_in_file);
        EXPECT_EQ(difference(pak_test::file_on_pak(console), expected), "");
        EXPECT_EQ(word(rdram(), ovl_b::pak_user_slot), yes ? 0u : 0xFFFFFFFFu);
    }
}

// Back leaves the list without writing anything.
TEST_F(PlaySaving, BackLeavesThePakAsItWas) {
    const Bytes before = file_with({alice, {}, carol});
    pak_test::insert_pak(console, before);
    run_with_steps(ovl_b_func_803091A8, {}, {{[&] { return list_shown(); }, 0, back}});
    EXPECT_EQ(difference(pak_test::file_on_pak(console), before), "");
    EXPECT_EQ(word(rdram(), ovl_b::pak_user_slot), 0xFFFFFFFFu);
    EXPECT_TRUE(strings_of(0x1040).empty());
    EXPECT_FALSE(list_shown());
}

// Without a pak the work goes to the resident record of the user's port,
// with four lines that say so; the pak's file is not touched.
TEST_F(PlaySaving, WithoutAPakTheResidentRecordKeepsTheWork) {
    const Bytes before = file_with({alice});
    pak_test::insert_pak(console, before);
    pak_present(false);
    std::vector<std::string> shown;
    each_tick = [&](uint32_t) {
        if (shown.empty() && strings_of(0x1040).size() >= 4)
            shown = strings_of(0x1040);
    };
    run_call(ovl_b_func_803091A8, {});
    EXPECT_EQ(std::vector<std::string>(shown.end() - 4, shown.end()),
              (std::vector<std::string>{"NO PAK", "KEPT", "IN", "MEMORY"}));
    EXPECT_EQ(console.ram().read_bytes(main_segment::playbook_slots + record_size * port, record_size), ours);
    EXPECT_EQ(difference(pak_test::file_on_pak(console), before), "");
    EXPECT_TRUE(strings_of(0x1040).empty());
}

// The reload takes the record's plays and playbook and keeps the name and
// PIN typed; from a pak taken away it keeps everything.
TEST_F(PlaySaving, TheReloadTakesTheRecordsPlaysOrKeepsThemWhenThePakIsGone) {
    for (const bool inserted : {true, false}) {
        SCOPED_TRACE(inserted ? "from the pak" : "pak taken away");
        memory_pak::remove_image();
        if (inserted)
            pak_test::insert_pak(console, file_with({alice, {}, carol}));
        plant_work(console, ours);
        std::vector<std::string> outcome;
        each_tick = [&](uint32_t) {
            const auto lines = strings_of(0x1040);
            if (!lines.empty() && lines[0] == "RELOAD")
                outcome = lines;
        };
        run([&](uint8_t* memory, dideve_context* ctx) {
            pak_test::start_controllers(memory, ctx);
            main_test::call_game(memory, ctx, ovl_b_func_803097F0, {port, 2});
            pak_test::stop_controllers(memory, ctx);
        });
        const Bytes& plays_from = inserted ? carol : ours;
        EXPECT_EQ(console.ram().read_bytes(ovl_b::working_plays, plays_size),
                  Bytes(plays_from.begin() + 10, plays_from.begin() + 10 + plays_size));
        EXPECT_EQ(console.ram().read_bytes(ovl_b::playbook_slots, playbook_size),
                  Bytes(plays_from.begin() + 10 + plays_size, plays_from.end()));
        EXPECT_EQ(console.ram().read_bytes(ovl_b::user_name_text, 6), (Bytes{'B', 'O', 'B', ' ', ' ', ' '}));
        EXPECT_EQ(outcome, (std::vector<std::string>{"RELOAD", inserted ? "LOADED" : "FAILED"}));
        EXPECT_TRUE(strings_of(0x1040).empty());
    }
}

// The leave step asks only about a changed play. Yes puts the play back
// into its slot, marked as holding a play, and saves; a play that came from
// no slot is not written anywhere before the slots. No saves nothing.
TEST_F(PlaySaving, LeavingAsksAboutAChangedPlayOnly) {
    struct Case {
        const char* name;
        uint32_t changed;
        uint32_t slot;
        bool yes;
    };
    const Case cases[] = {{"unchanged", 0, 3, true},
                          {"changed, yes", 1, 3, true},
                          {"changed, yes, from no slot", 1, 0xFFFFFFFF, true},
                          {"changed, no", 1, 3, false}};
    pak_present(false);
    const uint32_t below_slots = ovl_b::working_plays - 274;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Bytes plays = byte_pattern(plays_size, 0x22);
        const Bytes below = byte_pattern(274, 0x66);
        console.ram().write_bytes(ovl_b::working_plays, plays);
        console.ram().write_bytes(below_slots, below);
        console.ram().write_bytes(ovl_b::play_edit_buffer, byte_pattern(274, 0x77));
        byte(rdram(), ovl_b::play_edit_buffer + 0x13) = 0;
        console.ram().write_bytes(main_segment::playbook_slots, Bytes(record_size, 0));
        word(rdram(), ovl_b::play_changed) = test.changed;
        word(rdram(), ovl_b::edit_slot) = test.slot;
        bool asked = false;
        uint32_t answered_at = 0;
        each_tick = [&](uint32_t tick) {
            word(rdram(), main_segment::player_presses) = 0;
            if (menu_test::sprites_tagged(rdram(), 0xC02).empty())
                return;
            if (!asked) {
                asked = true;
                answered_at = tick + 2;
                if (test.yes)
                    word(rdram(), main_segment::player_presses) = 0x01;
            } else if (tick == answered_at) {
                word(rdram(), main_segment::player_presses) = 0x10;
            }
        };
        run_call(ovl_b_func_80306780, {port});
        EXPECT_EQ(asked, test.changed != 0);
        const bool saved = test.changed != 0 && test.yes;
        Bytes expected_plays = plays;
        if (saved && test.slot == 3) {
            Bytes edited = byte_pattern(274, 0x77);
            edited[0x13] = 1;
            std::copy(edited.begin(), edited.end(), expected_plays.begin() + 274 * 3);
        }
        EXPECT_EQ(console.ram().read_bytes(ovl_b::working_plays, plays_size), expected_plays);
        EXPECT_EQ(console.ram().read_bytes(below_slots, 274), below);
        EXPECT_EQ(word(rdram(), ovl_b::edit_slot), saved ? 0xFFFFFFFFu : test.slot);
        EXPECT_EQ(byte(rdram(), main_segment::playbook_slots) == 'B', saved) << "saved into the resident record";
    }
}

// A save state taken while the leave step waits for the music to stop, in
// the priority change that ends the wait: resumed there, it ends as the run
// never interrupted does.
TEST_F(PlaySaving, LeavingResumesWhileTheMusicStops) {
    constexpr uint32_t caller_sp = boot_test::test_stack_top - 0x40;
    // The leave step's call of the stop, the stop's two and the change.
    constexpr uint32_t depth = 4;
    word(rdram(), ovl_b::play_changed) = 0;
    boot_test::fakes().on_priority = resume_test::frozen_wait;
    resume_test::expect_resumes(console.console(), caller_sp, ovl_b_func_80306780, {port}, {{1, depth}});
    boot_test::fakes().on_priority = nullptr;
}

// Snapshots while the save screen shows the resident record's lines, and
// while the leave step asks, resume into the same saving.
void plant_saving(main_test::MainConsole& console) {
    console.load_overlay(main_test::Overlay::front_end);
    uint8_t* rdram = console.rdram();
    word(rdram, ovl_b::user_port) = port;
    word(rdram, ovl_b::pak_choice) = port;
    word(rdram, ovl_b::pak_user_slot) = 0xFFFFFFFF;
    word(rdram, ovl_b::play_slots) = ovl_b::working_plays;
    byte(rdram, boot::port_flags + port) = 1;
    console.ram().write_string(ovl_b::user_name_text, "BOB   ");
    plant_work(console, ours);
    word(rdram, ovl_b::play_changed) = 1;
    word(rdram, ovl_b::edit_slot) = 3;
}

constexpr uint32_t routine_block = 0x806E0400;
constexpr std::pair<uint32_t, uint32_t> resident_saved{main_segment::playbook_slots, 0x424F4220}; // "BOB "

const main_test::Scenario saving_without_pak{
    [](main_test::MainConsole& console) {
        plant_saving(console);
        console.ram().write_words(routine_block, std::vector<uint32_t>{0x803091A8, 0, 0, 0, 0, 0});
    },
    {{0, routine_block}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    {},
    resident_saved,
};

const main_test::Scenario leaving_with_question{
    [](main_test::MainConsole& console) {
        plant_saving(console);
        console.ram().write_words(routine_block, std::vector<uint32_t>{0x80306780, port, 0, 0, 0, 0});
    },
    {{0, routine_block}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{0, pass == 40 ? 0x01u : pass == 44 ? 0x10u : 0u};
    },
    {},
    resident_saved,
};

TEST(PlaySavingResume, ResumesWhileTheResidentRecordsLinesShow) {
    main_test::expect_resumed_run(saving_without_pak, 40, 44, 160);
}

TEST(PlaySavingResume, ResumesWhileTheLeaveStepAsks) {
    main_test::expect_resumed_run(leaving_with_question, 20, 24, 200);
}

} // namespace
