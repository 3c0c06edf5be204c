// Copying and deleting plays headless on the process manager with the real
// menus, slot grid and yes/no box, driven by the user port's scripted
// presses over crafted play records: a copy to an empty slot without a
// question, onto itself, onto a used slot declined, from an empty slot, on
// the defense side; a delete that only clears the used bit, declined, of an
// empty slot; the copy and delete menu leading to both screens and back; a
// snapshot while the grids, the question or the menus wait resumes.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using Bytes = std::vector<uint8_t>;
using dideve::memory::byte;
using dideve::memory::word;

// The script presses on this port, and plant_copy_and_delete stores the same number in user_port.
// The resume scenario shifts its presses by 8 * port bits, so all three must agree.
constexpr uint32_t port = 2;
constexpr uint32_t records = 0x806C0000;
constexpr uint32_t strings = 0x806E9000;
constexpr uint32_t call_block = 0x806EB200;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t right = 0x08;
constexpr uint32_t confirm = 0x10;

const std::vector<std::string> menu_labels{"COPY", "DELETE", "BACK"};
const std::vector<std::string> side_labels{"OFFENSE", "DEFENSE", "BACK"};

// The word 4 bytes into this record is the item the cursor stands on; menu_waiting compares it.
uint32_t record(uint32_t menu) { return ovl_b::current_menu_record(menu); }
// Records lie back to back, 0x112 bytes each: slot 1 starts at 0x806C0112, and slot 10, which is
// cell 1 of the defense side, at 0x806C0AB4.
uint32_t slot_record(uint32_t slot) { return records + 0x112 * slot; }

// Slot s's play: "PLAY s" and a pattern; slots 5 and 14 are not in use.
Bytes play_of(uint32_t slot) {
    // The seed differs from slot to slot, so a record copied from the wrong source does not
    // compare equal.
    Bytes play = byte_pattern(0x112, static_cast<uint8_t>(0x40 + 3 * slot));
    const std::string name = "PLAY " + std::to_string(slot);
    // The name area is cleared first, so that the shorter name written over it ends in zeros and
    // no pattern byte follows it.
    std::fill(play.begin(), play.begin() + 18, 0);
    std::copy(name.begin(), name.end(), play.begin());
    // Bit 0 marks the slot as used. Bit 1 is set in every record, so a delete that cleared the
    // whole byte would be told apart from one that clears bit 0. Slots 5 and 14 are cell 5 of
    // either side.
    play[0x13] = slot == 5 || slot == 14 ? 0x02 : 0x03;
    return play;
}

// Puts everything the two screens read into memory. The table-driven tests call it again for each
// case, so it has to restore all the state that a case changes and a later one relies on: the
// records, play_changed and edit_slot.
void plant_copy_and_delete(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    ram.write_string(0x8033B370, "\x1b%dc%s");
    ram.write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    ram.write_string(0x8033B1DC, "\x1b%dc\x1b%dcNO PLAY");
    ram.write_string(0x8033B1E8, "\x1b%dc\x1b%dcPICK A PLAY");
    ram.write_string(0x8033B1C8, "EMPTY");
    // Menu 3 chooses between copy and delete. Menus 4 and 5 choose the side for the copy and the
    // delete screen; they carry the same labels, so only the menu number tells them apart.
    plant_menu(console, 3, strings, menu_labels);
    plant_menu(console, 4, strings + 0x200, side_labels);
    plant_menu(console, 5, strings + 0x200, side_labels);
    // The grids' help lines and the two questions.
    const std::vector<std::pair<uint32_t, std::string>> helps{
        {0x8032EFB8, "FROM"}, {0x8032EFC0, "TO"}, {0x8032EFC8, "DELETE WHICH"}};
    // Every help text gets 0x20 bytes of its own, and its table entry is the text's address
    // followed by a zero word. "DELETE WHICH", the third, lies at strings + 0x440, below the
    // questions from 0x480 on.
    for (size_t i = 0; i < helps.size(); ++i) {
        ram.write_string(strings + 0x400 + 0x20 * static_cast<uint32_t>(i), helps[i].second);
        ram.write_words(helps[i].first, std::vector<uint32_t>{strings + 0x400 + 0x20 * static_cast<uint32_t>(i), 0});
    }
    ram.write_string(strings + 0x480, "REPLACE IT?");
    ram.write_words(0x8032FA50, std::vector<uint32_t>{strings + 0x480, 0});
    ram.write_string(strings + 0x4A0, "DELETE IT?");
    ram.write_words(0x8032FA68, std::vector<uint32_t>{strings + 0x4A0, 0});
    for (uint32_t banner = 0; banner < 3; ++banner)
        word(rdram, ovl_b::menu_title_images + 4 * banner) = picture(30 + banner);
    for (uint32_t j = 0; j < 10; ++j)
        word(rdram, 0x80283BF8 + 4 * j) = picture(20 + j);
    word(rdram, ovl_b::play_slots) = records;
    // One record more than slot_count says is planted. The nineteenth lies just past the last
    // slot, and all_records compares it too, so a write beyond slot 17 shows up.
    for (uint32_t slot = 0; slot < 19; ++slot)
        ram.write_bytes(slot_record(slot), play_of(slot));
    word(rdram, ovl_b::slot_count) = 18;
    word(rdram, ovl_b::edit_slot) = 0xFFFFFFFF;
    word(rdram, ovl_b::play_changed) = 0;
    word(rdram, ovl_b::user_port) = port;
}

// Whole records are read, not just names and flags, so comparing two results also catches stray
// writes to slots that a case does not name.
std::vector<Bytes> all_records(main_test::MainConsole& console) {
    std::vector<Bytes> found;
    for (uint32_t slot = 0; slot < 19; ++slot)
        found.push_back(console.ram().read_bytes(slot_record(slot), 0x112));
    return found;
}

class CopyAndDelete : public ScreenTest {
protected:
    // The base class is set up first, then the editor is started, and the crafted data goes in
    // last. The resume scenario keeps the same order for the last two.
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_copy_and_delete(console);
    }

    // A menu counts as waiting when its number and item are current, no strings tagged 0x1050 are
    // left from a grid, and the one string tagged 0x1000 is the item's label. The menu number is
    // needed because "BACK" appears in all three menus.
    bool menu_waiting(uint32_t menu, const std::vector<std::string>& labels, uint32_t item) {
        return word(rdram(), ovl_b::current_menu) == menu && word(rdram(), record(menu) + 4) == item &&
               strings_of(0x1050).empty() && strings_of(0x1000) == std::vector<std::string>{labels[item]};
    }
    Step in_menu(uint32_t menu, const std::vector<std::string>& labels, uint32_t item, uint32_t pressed) {
        // The condition captures its arguments by value, since the script evaluates it long after
        // this call has returned; references to menu or item would dangle.
        return {[=, this] { return menu_waiting(menu, labels, item); }, pressed};
    }
    // A grid waits under its help line.
    Step in_grid(const std::string& help, uint32_t pressed) {
        // Sprites tagged 0xC02 are the sign of the question box. Asking for none here and for some
        // in in_question means that the two conditions cannot hold at once, so a press meant for
        // the grid does not go to the box.
        return {[=, this] {
                    return !strings_of(0x1050).empty() && strings_of(0x1000) == std::vector<std::string>{help} &&
                           menu_test::sprites_tagged(rdram(), 0xC02).empty();
                },
                pressed};
    }
    Step in_question(uint32_t pressed) {
        return {[this] { return !menu_test::sprites_tagged(rdram(), 0xC02).empty(); }, pressed, 0, 2};
    }
    // The grid's cursor from cell 0 to `cell`, then the pick.
    void pick(std::vector<Step>& steps, const std::string& help, uint32_t cell) {
        // The grid has three columns, so the cursor goes down cell / 3 rows and then right cell %
        // 3 columns. Cell 7 takes two downs and one right before the confirm. Each step waits for
        // the same help line.
        for (uint32_t row = 0; row < cell / 3; ++row)
            steps.push_back(in_grid(help, down));
        for (uint32_t column = 0; column < cell % 3; ++column)
            steps.push_back(in_grid(help, right));
        steps.push_back(in_grid(help, confirm));
    }

    // Runs `function` under the script; whether a question was shown.
    bool run_script(dideve_func_t* function, const std::vector<Step>& steps) {
        Script script(rdram(), port, steps);
        bool asked = false;
        // The hook refers to the local script and flag, so it serves the run started below;
        // another run has to set its own hook first.
        each_tick = [&](uint32_t) {
            script.tick();
            // The box is gone again by the time the screen returns, so its sprites are looked for
            // on every tick and the flag stays set once they were seen.
            asked = asked || !menu_test::sprites_tagged(rdram(), 0xC02).empty();
        };
        run([&](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, function, {}); }, 6000);
        // A screen that returns early, or waits in a state the script does not expect, leaves
        // steps untaken and fails here even if the records happen to be right.
        EXPECT_EQ(script.taken(), script.steps()) << "every step was taken";
        return asked;
    }
};

// The box opens on "no": declining is a bare confirm, while agreeing needs an up first. With none
// the script has no step for a question at all.
enum class Answer { none, yes, no };

TEST_F(CopyAndDelete, ACopyGoesThroughTheSidesGridsAndAsksBeforeReplacing) {
    struct Case {
        const char* what;
        uint32_t side, from, to;
        Answer answer;
        uint32_t written; // the slot the source lands in, 18 none
        uint32_t changed;
    };
    // Sides hold nine slots each, so the last case copies cell 1 to cell 4 of side 1, which is
    // slot 10 to slot 13. The second case leaves the bytes as they were and still counts as a
    // change.
    const Case cases[] = {
        {"to an empty slot, without a question", 0, 2, 5, Answer::none, 5, 1},
        {"onto itself: asked, rewritten unchanged", 0, 3, 3, Answer::yes, 3, 1},
        {"onto a used slot, declined", 0, 0, 1, Answer::no, 18, 0},
        {"onto a used slot, taken", 0, 0, 1, Answer::yes, 1, 1},
        {"on the defense side: its slots 9-17", 1, 1, 4, Answer::yes, 13, 1},
    };
    for (const Case& test : cases) {
        plant_copy_and_delete(console);
        std::vector<Bytes> expected = all_records(console);
        const uint32_t source = 9 * test.side + test.from;
        // The source is copied over whole, flags included, so the empty slot 5 is expected to
        // become a used one. With 18 the expected records stay as planted.
        if (test.written < 18)
            expected[test.written] = expected[source];
        std::vector<Step> steps;
        if (test.side == 1)
            steps.push_back(in_menu(4, side_labels, 0, down));
        steps.push_back(in_menu(4, side_labels, test.side, confirm));
        pick(steps, "FROM", test.from);
        pick(steps, "TO", test.to);
        if (test.answer == Answer::yes)
            steps.push_back(in_question(up));
        if (test.answer != Answer::none)
            steps.push_back(in_question(confirm));
        // The side menu comes back on the side that was chosen, not on its first item. Two downs
        // lead from OFFENSE to BACK, one from DEFENSE.
        for (uint32_t item = test.side; item < 2; ++item)
            steps.push_back(in_menu(4, side_labels, item, down));
        steps.push_back(in_menu(4, side_labels, 2, confirm));
        const bool asked = run_script(ovl_b_func_803034F8, steps);
        EXPECT_EQ(all_records(console), expected) << test.what;
        EXPECT_EQ(asked, test.answer != Answer::none) << test.what;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.what;
        // Leaving through BACK does not overwrite the side: edit_side still holds the last one
        // entered.
        EXPECT_EQ(word(rdram(), ovl_b::edit_side), test.side) << test.what;
        EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu) << test.what;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC0D).empty() && strings_of(0xC0D).empty()) << test.what;
    }
}

TEST_F(CopyAndDelete, ACopyFromAnEmptySlotDoesNothing) {
    const std::vector<Bytes> before = all_records(console);
    std::vector<Step> steps{in_menu(4, side_labels, 0, confirm)};
    pick(steps, "FROM", 5);
    // After the empty slot is picked the side menu waits again, with no "TO" grid in between. The
    // up from item 0 wraps round to BACK, which the next step checks by waiting for item 2.
    steps.push_back(in_menu(4, side_labels, 0, up));
    steps.push_back(in_menu(4, side_labels, 2, confirm));
    EXPECT_FALSE(run_script(ovl_b_func_803034F8, steps));
    EXPECT_EQ(all_records(console), before);
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);
}

TEST_F(CopyAndDelete, ADeleteOnlyClearsTheUsedBitOnceTheUserAgrees) {
    struct Case {
        const char* what;
        uint32_t side, cell;
        Answer answer;
        uint32_t changed;
    };
    const Case cases[] = {
        {"a used play, agreed: only its used bit goes", 0, 4, Answer::yes, 1},
        {"a used play, declined", 0, 4, Answer::no, 0},
        {"an empty slot: nothing to ask", 1, 5, Answer::none, 0},
        {"a defense play", 1, 7, Answer::yes, 1},
    };
    for (const Case& test : cases) {
        plant_copy_and_delete(console);
        std::vector<Bytes> expected = all_records(console);
        // The flags byte goes from 0x03 to 0x02 and every other byte of the record, the name
        // included, has to survive.
        if (test.answer == Answer::yes)
            expected[9 * test.side + test.cell][0x13] &= 0xFE;
        std::vector<Step> steps;
        for (uint32_t item = 0; item < test.side; ++item)
            steps.push_back(in_menu(5, side_labels, item, down));
        steps.push_back(in_menu(5, side_labels, test.side, confirm));
        pick(steps, "DELETE WHICH", test.cell);
        if (test.answer == Answer::yes)
            steps.push_back(in_question(up));
        if (test.answer != Answer::none)
            steps.push_back(in_question(confirm));
        for (uint32_t item = test.side; item < 2; ++item)
            steps.push_back(in_menu(5, side_labels, item, down));
        steps.push_back(in_menu(5, side_labels, 2, confirm));
        const bool asked = run_script(ovl_b_func_803037D4, steps);
        EXPECT_EQ(all_records(console), expected) << test.what;
        EXPECT_EQ(asked, test.answer != Answer::none) << test.what;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.what;
    }
}

// The copy and delete menu: item 0 the copy screen, item 1 the delete
// screen, each back to the menu built again, item 2 leaves.
TEST_F(CopyAndDelete, TheMenuLeadsToBothScreensAndBack) {
    std::set<uint32_t> menus_seen;
    // Menu 3 keeps its item across a visit: it waits on COPY after the copy screen and on DELETE
    // after the delete screen, so one down is enough each time.
    Script script(
        rdram(), port,
        {in_menu(3, menu_labels, 0, confirm), in_menu(4, side_labels, 0, up), in_menu(4, side_labels, 2, confirm),
         in_menu(3, menu_labels, 0, down), in_menu(3, menu_labels, 1, confirm), in_menu(5, side_labels, 0, up),
         in_menu(5, side_labels, 2, confirm), in_menu(3, menu_labels, 1, down), in_menu(3, menu_labels, 2, confirm)});
    // Planted with a real slot number, because the usual 0xFFFFFFFF would hide whether the menu
    // resets it.
    word(rdram(), ovl_b::edit_slot) = 6;
    each_tick = [&](uint32_t) {
        script.tick();
        menus_seen.insert(word(rdram(), ovl_b::current_menu));
    };
    run([&](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, ovl_b_func_80303358, {}); });
    EXPECT_EQ(script.taken(), script.steps());
    EXPECT_EQ(menus_seen, (std::set<uint32_t>{3, 4, 5}));
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu);
    // The last confirm was on item 2, so a zero here means that leaving puts the menu's item back
    // to the first.
    EXPECT_EQ(word(rdram(), record(3) + 4), 0u);
    for (uint32_t owner : {0xC0Cu, 0xC0Du, 0x1070u})
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty()) << std::hex << owner;
}

// A copy of slot 0 onto slot 1, taken at the question, by pass.
const main_test::Scenario copy_scenario{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_copy_and_delete(console);
        // The first word is the address of the copy screen, the same function that run_script is
        // given as ovl_b_func_803034F8.
        console.ram().write_words(call_block, std::vector<uint32_t>{0x803034F8, 0, 0, 0, 0, 0});
    },
    {{0, call_block}},
    [](uint32_t pass) {
        // Passes 10 to 64 choose OFFENSE, cell 0 and cell 1, 90 and 94 answer yes, and 110 to 118
        // go down to BACK and leave. The presses go by pass number and not by what is on screen,
        // so the gaps must be long enough for each screen to come up.
        const std::map<uint32_t, uint32_t> presses{{10, confirm}, {30, confirm}, {60, right}, {64, confirm}, {90, up},
                                                   {94, confirm}, {110, down},   {114, down}, {118, confirm}};
        const auto found = presses.find(pass);
        return std::pair<uint32_t, uint32_t>{0, found == presses.end() ? 0 : found->second << (8 * port)};
    },
    nullptr,
    // Slot 1 holds slot 0's play: its name "PLAY 0" (the word of "AY 0").
    {slot_record(1) + 2, 0x41592030},
};

TEST(CopyAndDeleteResume, ASnapshotWhileTheGridsTheQuestionOrTheMenuWaitResumes) {
    // The snapshots fall between presses: 26 before the pick at 30, 55 before the move at 60, 86
    // before the answer at 90 and 112 between the two downs. They have to move along with the
    // scenario's presses.
    for (uint32_t snapshot : {26u, 55u, 86u, 112u})
        main_test::expect_resumed_run(copy_scenario, snapshot, snapshot + 3, 150);
}

} // namespace
