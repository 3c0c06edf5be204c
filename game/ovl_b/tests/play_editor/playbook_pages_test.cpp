// The playbook page screen headless on the process manager with the user
// port's scripted presses and held directions over a crafted playbook: the
// grid's cursor, the list of the side's plays with its wrap, its held repeat,
// its confirm and its cancel, the third button's step to the next page with
// the menu following it, a pending edited play stored on entering; the page's
// slot labels, diagrams and custom slots, and the list's rows; a snapshot
// while the grid or the list waits resumes to the same cursor and playbook.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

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

// The pad words hold one byte for each port, so a button is shifted by 8 * port before it is
// written: confirm on port 3 goes in as 0x10 << 24 = 0x10000000.
constexpr uint32_t port = 3;
constexpr uint32_t records = 0x806C0000;
constexpr uint32_t strings = 0x806E9000;
constexpr uint32_t playbook_cursor = 0x8032FC94;
constexpr uint32_t call_block = 0x806EB200;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t confirm = 0x10;
constexpr uint32_t cancel = 0x20;
constexpr uint32_t third = 0x40;

// Pages 0-2 of offense plays, page 3 of defense plays, each slot a play of
// its own.
uint8_t planted_play(uint32_t page, uint32_t slot) {
    // Within a page the offense slots step by 5 and each page starts 9 later, so pages 0, 1 and 2
    // hold plays of remainder 0, 4 and 3 modulo 5 and none repeats. Page 1 slot 8 wraps: 9 + 40 =
    // 49 gives play 4. The defense page holds the odd plays 1 to 17.
    return static_cast<uint8_t>(page < 3 ? (9 * page + 5 * slot) % 45 : (2 * slot + 1) % 18);
}

// The screen's texts and the playbook; the eighteen play records "ONE e" /
// "TWO", in use but for 9 and 13; the playbook menu (menu 10) of six items.
void plant_playbook(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    plant_play_names(console);
    ram.write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    ram.write_string(0x8033B370, "\x1b%dc%s");
    ram.write_string(strings, "PLAYBOOK");
    ram.write_string(strings + 0x20, "CHOOSE");
    ram.write_string(strings + 0x40, "A PLAY");
    // A zero second word makes a one-line title, which the grid shows at y 358; the list's pair
    // below fills both words and comes out as two lines, at 365 and 352.
    ram.write_words(0x8032FC7C, std::vector<uint32_t>{strings, 0});
    ram.write_words(0x8032FC88, std::vector<uint32_t>{strings + 0x20, strings + 0x40});
    ram.write_string(0x8033B42C, "CANCELLED");
    ram.write_string(0x8033B410, "(NONE)");
    ram.write_string(0x8033ADD4, " ");
    for (uint32_t page = 0; page < 4; ++page)
        for (uint32_t slot = 0; slot < 9; ++slot)
            byte(rdram, ovl_b::playbook_slots + 9 * page + slot) = planted_play(page, slot);
    // Three pick bytes for each side, each naming a slot of the whole playbook. 0xFF matches no
    // slot, so no marker is drawn until a test plants a pick.
    ram.write_bytes(0x802E95DC, Bytes(6, 0xFF));
    ram.write_words(0x8033B548, std::vector<uint32_t>{picture(50), picture(51), picture(52)});
    word(rdram, ovl_b::play_slots) = records;
    for (uint32_t e = 0; e < 18; ++e) {
        // Records lie 0x112 bytes apart from the address planted in play_slots, which is why the
        // store and drawing checks can index them by hand.
        const uint32_t record = records + 0x112 * e;
        ram.write_bytes(record, Bytes(0x112, 0));
        ram.write_string(record, "ONE " + std::to_string(e));
        // The name is two nine-byte fields, eight characters and an end each, at offsets 0 and 9.
        // The byte at 0x13 tells whether the record is in use; a zero there makes its slot read
        // "(NONE)".
        ram.write_string(record + 9, "TWO");
        byte(rdram, record + 0x13) = e == 9 || e == 13 ? 0 : 1;
    }
    plant_menu(console, 10, strings + 0x400, {"PAGE 1", "PAGE 2", "PAGE 3", "DEFENSE", "CUSTOM", "BACK"});
    word(rdram, ovl_b::current_menu) = 10;
    // With no play pending the page opens on cell 0, whatever playbook_cursor still holds. Cases
    // that replant between runs rely on this to start from the same cell.
    word(rdram, ovl_b::edit_slot) = 0xFFFFFFFF;
    word(rdram, ovl_b::play_changed) = 0;
    word(rdram, ovl_b::user_port) = port;
}

// Four pages of nine slots, one byte each; slot s of page p is byte 9 * p + s.
Bytes playbook_of(main_test::MainConsole& console) { return console.ram().read_bytes(ovl_b::playbook_slots, 36); }

// Runs the real page routine to its end under a script whose steps wait for the screen to reach a
// state before they press. The grid and the list are told apart by the texts on screen, since the
// name line (0x1021) is shown in both and the rows (0x1020) just in the list.
class PlaybookPage : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_playbook(console);
    }

    // The grid waits: its name line shown, no list.
    bool grid_waiting() { return strings_of(0x1021).size() == 1 && strings_of(0x1020).empty(); }
    // The list waits: its five rows shown.
    bool list_waiting() { return strings_of(0x1020).size() == 5; }
    Step in_grid(uint32_t pressed) {
        return {[this] { return grid_waiting(); }, pressed};
    }
    // The list takes its directions from the held word and its confirm or cancel from the presses,
    // so a move in the list is given as `held` with `pressed` left at 0.
    Step in_list(uint32_t pressed, uint32_t held = 0) {
        return {[this] { return list_waiting(); }, pressed, held};
    }

    // Runs the page (with menu 10's buttons built first) under the script;
    // `watch` sees each tick.
    void run_page(uint32_t page, uint32_t side, const std::vector<Step>& steps,
                  std::function<void(uint32_t)> watch = nullptr) {
        Script script(rdram(), port, steps);
        // The script acts before `watch`, so what `watch` reads is the state the game left after
        // its last pass, with this tick's input already planted but not yet acted on.
        each_tick = [&](uint32_t tick) {
            script.tick();
            if (watch)
                watch(tick);
        };
        // The buttons must exist before the page runs, because the page relights them when it
        // steps to another page; the menu's own loop, which would otherwise build them, is not
        // part of this run.
        run([&](uint8_t* memory, dideve_context* ctx) {
            main_test::call_game(memory, ctx, ovl_b_func_80309FBC, {0xC0C});
            main_test::call_game(memory, ctx, ovl_b_func_8030E488, {page, side});
        });
        // A step whose screen never came up is never taken, so this catches a script that stalled
        // even if the memory checked afterwards happens to look right.
        EXPECT_EQ(script.taken(), script.steps()) << "every step was taken";
    }

    // Nothing of the page is left on screen.
    void expect_page_gone(const std::string& what) {
        // The list's rows, the name line and the slot labels. The title (0x1000) and the menu's
        // buttons (0xC0C) are not looked at here.
        for (uint32_t owner : {0x1020u, 0x1021u, 0x1022u})
            EXPECT_TRUE(strings_of(owner).empty()) << what << ": texts of " << std::hex << owner;
        for (uint32_t owner : {0xC06u, 0xC19u, 0x1022u})
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty())
                << what << ": pictures of " << std::hex << owner;
    }
};

TEST_F(PlaybookPage, TheGridCursorStaysOnThePageAndTheNameLineFollowsIt) {
    struct Case {
        const char* what;
        std::vector<uint32_t> moves;
        uint32_t cell;
    };
    // Cells count along the rows, three to a row. In the last case the cursor goes 0, 1, 2, stays
    // on 2, then down to 2 + 3 = 5; it does not run on into the next row.
    const Case cases[] = {
        {"down three times stops on the bottom row", {down, down, down}, 6},
        {"right, then left twice, ends on cell 0", {right, left, left}, 0},
        {"up and down at once from slot 4 go to 1 and back", {right, down, up | down}, 4},
        {"down and right at once: down first, then right", {down | right}, 4},
        {"up and left from the corner stay", {up, left, up | left}, 0},
        {"right past the last column stays", {right, right, right, down}, 5},
    };
    for (const Case& test : cases) {
        // Each case leaves its end cell in playbook_cursor, which planting does not clear.
        // Planting sets edit_slot back to none instead, and that is what sends the next case back
        // to cell 0.
        plant_playbook(console);
        const Bytes playbook = playbook_of(console);
        std::vector<Step> steps;
        for (uint32_t move : test.moves)
            steps.push_back(in_grid(move));
        steps.push_back(in_grid(cancel));
        std::vector<std::string> last_name;
        std::vector<menu_test::Text> title;
        run_page(1, 0, steps, [&](uint32_t) {
            // Overwritten on each waiting tick, so what is left at the end is the name under the
            // final cursor position, taken before the cancel clears the screen.
            if (grid_waiting()) {
                last_name = strings_of(0x1021);
                title = menu_test::texts_of(rdram(), 0x1000);
            }
        });
        ASSERT_EQ(title.size(), 1u) << test.what;
        EXPECT_EQ(title[0].string, "PLAYBOOK") << test.what;
        EXPECT_EQ(title[0].y, 358.0f) << test.what << ": one line a little lower";
        EXPECT_EQ(word(rdram(), playbook_cursor), test.cell) << test.what;
        // The name must follow the cursor and not just the cursor word: on page 1, cell 4 holds
        // play (9 + 20) % 45 = 29.
        EXPECT_EQ(last_name, std::vector<std::string>{play_name(0, planted_play(1, test.cell))}) << test.what;
        EXPECT_EQ(playbook_of(console), playbook) << test.what << ": a cancel in the grid touches no slot";
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u) << test.what;
        expect_page_gone(test.what);
    }
}

// The list changes the slot's byte as it moves, not just on confirm, so a cancel has to put the
// old play back. The whole playbook is compared, which also shows that the other 35 slots are left
// alone.
TEST_F(PlaybookPage, AChosenSlotTakesThePlayPickedFromTheSidesList) {
    struct Case {
        const char* what;
        uint32_t page, side, cell;
        uint8_t first_play;
        std::vector<uint32_t> steps; // held in the list, then the last press
        uint32_t last;
        uint8_t play;
        uint32_t changed;
    };
    // The offense list has 45 plays and the defense list 18, and both wrap. In the cancel case
    // play 20 goes to 21 and 22, up and left together undo each other, the last down gives 23, and
    // the cancel restores 20. In the last case 200 is beyond the 18 plays, so the list opens on
    // play 0 and down gives 1.
    const Case cases[] = {
        {"down from offense play 44 gives play 0", 0, 0, 0, 44, {down}, confirm, 0, 1},
        {"up from offense play 0 gives play 44", 1, 0, 4, 0, {up}, confirm, 44, 1},
        {"left (the next play) from defense play 17 gives play 0", 3, 1, 8, 17, {left}, confirm, 0, 1},
        {"right (the play before) from defense play 0 gives play 17", 3, 1, 2, 0, {right}, confirm, 17, 1},
        {"up and down at once move twice and keep the play", 2, 0, 6, 7, {up | down}, confirm, 7, 1},
        {"a cancel after several steps puts the old play back",
         0,
         0,
         3,
         20,
         {down, down, up | left, down},
         cancel,
         20,
         0},
        {"a play past the side's list opens the list on its first play", 3, 1, 0, 200, {down}, confirm, 1, 1},
    };
    for (const Case& test : cases) {
        plant_playbook(console);
        byte(rdram(), ovl_b::playbook_slots + 9 * test.page + test.cell) = test.first_play;
        Bytes expected = playbook_of(console);
        expected[9 * test.page + test.cell] = test.play;
        // The cursor on the test's cell: down to its row, then right.
        std::vector<Step> steps;
        // Cell 8 takes 8 / 3 = 2 downs and 8 % 3 = 2 rights; cell 0 takes neither and is confirmed
        // at once.
        for (uint32_t row = 0; row < test.cell / 3; ++row)
            steps.push_back(in_grid(down));
        for (uint32_t column = 0; column < test.cell % 3; ++column)
            steps.push_back(in_grid(right));
        steps.push_back(in_grid(confirm));
        for (uint32_t held : test.steps)
            steps.push_back(in_list(0, held));
        steps.push_back(in_list(test.last));
        std::vector<std::string> cancelled;
        std::vector<menu_test::Text> title;
        run_page(test.page, test.side, steps, [&](uint32_t) {
            // The cancel's line takes the place of the play's name while the five rows are still
            // up, so both conditions are needed to tell it from the grid's name line.
            if (list_waiting() && strings_of(0x1021) == std::vector<std::string>{"CANCELLED"})
                cancelled = strings_of(0x1021);
            // Kept from the first tick of the list, since the owner 0x1000 carries the grid's
            // title before and after it.
            if (list_waiting() && title.empty())
                title = menu_test::texts_of(rdram(), 0x1000);
        });
        ASSERT_EQ(title.size(), 2u) << test.what;
        EXPECT_EQ(std::make_pair(title[0].string, title[0].y), std::make_pair(std::string("CHOOSE"), 365.0f));
        EXPECT_EQ(std::make_pair(title[1].string, title[1].y), std::make_pair(std::string("A PLAY"), 352.0f));
        EXPECT_EQ(playbook_of(console), expected) << test.what;
        // A confirm sets the flag even when the play ends up the same, as with up and down
        // together on play 7; a cancel leaves it at 0.
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.what;
        EXPECT_EQ(cancelled.size(), test.last == cancel ? 1u : 0u) << test.what << ": the cancel's line";
        EXPECT_EQ(word(rdram(), playbook_cursor), test.cell) << test.what << ": the grid's cell is kept for next time";
        expect_page_gone(test.what);
    }
}

// A direction held in the list steps once at once and then every fourth
// tick: held nine ticks, three steps.
TEST_F(PlaybookPage, AHeldDirectionStepsTheListEveryFourthTick) {
    std::vector<uint32_t> plays;
    uint32_t held_from = 0;
    // The script does no more than open the list. The hold, its release and the confirm are timed
    // by tick from the moment the list appears, because the repeat is counted in ticks and not in
    // screen states.
    Script script(rdram(), port, {in_grid(confirm)});
    each_tick = [&](uint32_t tick) {
        script.tick();
        // Zero means the list has not appeared yet; afterwards this is the first tick of the hold.
        if (held_from == 0 && list_waiting())
            held_from = tick;
        const bool holding = held_from != 0 && tick < held_from + 9;
        // The held word is active low: all ones is nothing held, and down on port 3 clears one
        // bit, giving 0xFDFFFFFF. The press word is the other way round, with a set bit for a
        // press.
        word(rdram(), main_segment::player_current) = holding ? ~(down << (8 * port)) : 0xFFFFFFFF;
        // Three ticks after the release, so that a step made without the direction held would
        // still show in the samples.
        if (held_from != 0 && tick == held_from + 12)
            word(rdram(), main_segment::player_presses) = confirm << (8 * port);
        // A tick's input shows in the slot at the next tick, so sampling starts one tick after the
        // hold does. Steps on hold ticks 0, 4 and 8 are seen from samples 0, 4 and 8, and the
        // slot, planted with play 0, reads 1, 2 and 3 there.
        if (held_from != 0 && tick > held_from)
            plays.push_back(byte(rdram(), ovl_b::playbook_slots));
    };
    run([&](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, ovl_b_func_8030E488, {0, 0}); });
    ASSERT_GE(plays.size(), 12u);
    // The slot's play after each held tick: one step on the first, then one
    // every fourth.
    const std::vector<uint32_t> expected{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    EXPECT_EQ(std::vector<uint32_t>(plays.begin(), plays.begin() + 12), expected);
    EXPECT_EQ(byte(rdram(), ovl_b::playbook_slots), 3u);
}

TEST_F(PlaybookPage, TheThirdButtonStepsToTheNextPageAndTheMenuFollows) {
    // Menu records are 60 bytes long. The word at +4 is the cursor's item and the six words from
    // +8 are the items' disabled flags, where 0 leaves the item lit.
    const uint32_t record = 0x8032F1A0 + 60 * 10;
    word(rdram(), record + 4) = 2; // the menu's cursor on page 2's item
    std::vector<std::vector<uint32_t>> disabled;
    std::vector<std::vector<std::string>> labels;
    std::vector<std::vector<uint32_t>> buttons;
    std::vector<uint32_t> choices;
    // Takes the flags, labels, button pictures and choice at one moment, so that the same index in
    // the four vectors speaks of the same page.
    const auto note = [&] {
        std::vector<uint32_t> words;
        for (uint32_t item = 0; item < 6; ++item)
            words.push_back(word(rdram(), record + 8 + 4 * item));
        disabled.push_back(words);
        labels.push_back(strings_of(0x1022));
        std::vector<uint32_t> pictures;
        // Goes through the items first and the sprites second, so the pictures come out in item
        // order whatever order the sprites are linked in.
        for (uint32_t item = 0; item < 6; ++item)
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0xC0C))
                if (sprite.record == word(rdram(), ovl_b::menu_button_sprites + 4 * item))
                    pictures.push_back(shown_picture(rdram(), sprite));
        buttons.push_back(pictures);
        choices.push_back(word(rdram(), ovl_b::menu_choice));
    };
    // Page 2 → 3 (defense) → 0, noted after each; then a step on page 0's
    // slot 4 proves the page and side followed.
    const auto noted = [&](uint32_t pressed) {
        // The note is taken inside the condition, just before the press that leaves the page, so
        // it shows the page as it stood when finished drawing. It must be taken only when the grid
        // waits, or half-built screens would shift the indexes below.
        return Step{[&, this] {
                        if (grid_waiting())
                            note();
                        return grid_waiting();
                    },
                    pressed};
    };
    // Down and right put the cursor on slot 4 before any page step, and the later confirm opens
    // slot 4 of page 0, so the cell is carried from page to page.
    run_page(2, 0,
             {in_grid(down), in_grid(right), noted(third), noted(third), noted(confirm), in_list(0, down),
              in_list(confirm)});
    ASSERT_GE(disabled.size(), 3u);
    // Index 0 is page 2, where the run started; 1 and 2 follow the two presses of the third
    // button.
    const size_t on_defense = 1, on_first = 2;
    // The one item left enabled is the page on show: item 3 for the defense page, then item 0
    // after the wrap.
    EXPECT_EQ(disabled[on_defense], (std::vector<uint32_t>{1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(disabled[on_first], (std::vector<uint32_t>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(choices[on_defense], 3u);
    EXPECT_EQ(word(rdram(), record + 4), 0u) << "the menu's cursor on the page it ended on";
    const uint32_t normal = 0x0A0000D0, lit = 0x0A0000D1;
    EXPECT_EQ(buttons[on_defense], (std::vector<uint32_t>{normal, normal, normal, lit, normal, normal}));
    EXPECT_EQ(buttons[on_first], (std::vector<uint32_t>{lit, normal, normal, normal, normal, normal}));
    ASSERT_EQ(labels[on_defense].size(), 9u);
    EXPECT_EQ(labels[on_defense][4], play_name(1, planted_play(3, 4))) << "the defense page's plays";
    ASSERT_EQ(labels[on_first].size(), 9u);
    EXPECT_EQ(labels[on_first][4], play_name(0, planted_play(0, 4)));
    // Play 20 steps to 21. Had the side stayed on defense, 20 would be past its 18 plays, the list
    // would open on play 0 and the slot would end on 1.
    EXPECT_EQ(byte(rdram(), ovl_b::playbook_slots + 4), planted_play(0, 4) + 1) << "page 0's slot 4 took the step";
    EXPECT_EQ(byte(rdram(), ovl_b::playbook_slots + 27 + 4), planted_play(3, 4));
}

TEST_F(PlaybookPage, APendingEditedPlayIsStoredOnEntering) {
    struct Case {
        const char* what;
        uint32_t edit_slot;
        uint32_t cursor;
        uint32_t stored; // the record written, 18 none
        uint32_t cell;   // the cell the grid opens on
    };
    // Whether the cursor is kept depends on edit_slot being set, not on a store taking place: slot
    // 18 stores nothing and still keeps cell 7. A kept cursor must also lie on the grid, so 40
    // falls back to cell 0.
    const Case cases[] = {
        {"a pending play is stored and the cursor kept", 5, 7, 5, 7},
        {"no pending play: the cursor starts on slot 0", 0xFFFFFFFF, 7, 18, 0},
        {"a slot past the eighteen stores nothing", 18, 7, 18, 7},
        {"a cursor word off the grid starts on slot 0", 2, 40, 2, 0},
    };
    for (const Case& test : cases) {
        plant_playbook(console);
        const Bytes edited = byte_pattern(0x112, 0x61);
        console.ram().write_bytes(ovl_b::play_edit_buffer, edited);
        // Nineteen records are read, one more than exist, so that a write for slot 18 would show
        // up as a change just past the last one.
        const Bytes before = console.ram().read_bytes(records, 0x112 * 19);
        // Set after planting, which would otherwise put edit_slot back to none and leave nothing
        // pending.
        word(rdram(), ovl_b::edit_slot) = test.edit_slot;
        word(rdram(), playbook_cursor) = test.cursor;
        std::vector<std::string> first_name;
        run_page(0, 0, {in_grid(cancel)}, [&](uint32_t) {
            // The first name seen tells the opening cell.
            if (first_name.empty() && grid_waiting())
                first_name = strings_of(0x1021);
        });
        Bytes expected = before;
        if (test.stored < 18)
            std::copy(edited.begin(), edited.end(), expected.begin() + 0x112 * test.stored);
        EXPECT_EQ(console.ram().read_bytes(records, 0x112 * 19), expected) << test.what;
        EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu) << test.what;
        EXPECT_EQ(first_name, std::vector<std::string>{play_name(0, planted_play(0, test.cell))}) << test.what;
    }
}

// Calls the drawing routines directly and reads what they leave on screen; no page loop runs and
// no input is given.
class PlaybookDrawing : public PlaybookPage {
protected:
    // The pictures of the labels' owner that are diagrams, not the labels'
    // own text sprites.
    std::vector<menu_test::Sprite> diagrams_drawn() {
        std::vector<menu_test::Sprite> found;
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0x1022))
            if (sprite.image >= picture(0) && sprite.image < picture(64))
                found.push_back(sprite);
        return found;
    }
};

TEST_F(PlaybookDrawing, TheSlotsShowTheirPlaysNamesAndDiagramsAndTheSidesMarkers) {
    struct Case {
        const char* what;
        uint32_t side, page;
    };
    const Case cases[] = {{"an offense page", 0, 1}, {"the defense page, some plays without a diagram", 1, 3}};
    for (const Case& test : cases) {
        plant_playbook(console);
        // A damaged byte names the side's first play; a pick marks slot 4.
        byte(rdram(), ovl_b::playbook_slots + 9 * test.page + 8) = 200;
        // The pick is a slot number over the whole playbook, not within the page: 9 + 4 = 13 for
        // the offense case and 27 + 4 = 31 for the defense case.
        byte(rdram(), 0x802E95DC + 3 * test.side) = static_cast<uint8_t>(9 * test.page + 4);
        run_call(ovl_b_func_8030E198, {test.side, test.page});
        const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), 0x1022);
        ASSERT_EQ(texts.size(), 9u) << test.what;
        std::vector<std::pair<float, float>> diagrams;
        for (uint32_t slot = 0; slot < 9; ++slot) {
            const uint32_t play = slot == 8 ? 0 : planted_play(test.page, slot);
            EXPECT_EQ(texts[slot].string, play_name(test.side, play)) << test.what << " slot " << slot;
            // Columns are 84 apart and rows 99, counted down the screen. Slot 5 is column 2 of row
            // 1, so its label stands at x 451, y 132 and its diagram at x 410, y 211.
            EXPECT_EQ(texts[slot].x, 84.0f * (slot % 3) + 283.0f) << test.what;
            EXPECT_EQ(texts[slot].y, 231.0f - 99.0f * (slot / 3)) << test.what;
            // A play without a diagram must leave no sprite behind, so it is left out of the
            // expected list and the comparison fails if one is drawn.
            if (play_diagram(test.side, play) != 0)
                diagrams.push_back({84.0f * (slot % 3) + 242.0f, 310.0f - 99.0f * (slot / 3)});
        }
        std::vector<std::pair<float, float>> drawn;
        for (const menu_test::Sprite& sprite : diagrams_drawn())
            drawn.push_back({sprite.x, sprite.y});
        // Both lists are sorted because the sprites need not come in slot order.
        std::sort(drawn.begin(), drawn.end());
        std::sort(diagrams.begin(), diagrams.end());
        EXPECT_EQ(drawn, diagrams) << test.what;
        const std::vector<menu_test::Sprite> markers = menu_test::sprites_tagged(rdram(), 0xC19);
        ASSERT_EQ(markers.size(), 1u) << test.what;
        EXPECT_EQ(markers[0].x, 84.0f + 282.0f);
        EXPECT_EQ(markers[0].y, 304.0f - 99.0f);
    }
}

// The eighteen X bytes run over both name fields and their ends but stop short of the in-use byte
// at 0x13, so the record still counts as in use and its name is shown.
TEST_F(PlaybookDrawing, CustomPagesShowTheSidesOwnRecordsWithoutDiagrams) {
    // Record 10's lines lost their ends: each is cut at eight characters.
    console.ram().write_bytes(records + 0x112 * 10, Bytes(18, 'X'));
    struct Case {
        const char* what;
        uint32_t side, page;
        std::vector<std::string> names;
    };
    // The defense side starts at record 9, so its slots 0 and 4 are records 9 and 13, the two not
    // in use. The offense side has records 0 to 8, even on page 5.
    const Case cases[] = {
        {"the defense side's records on page 4",
         1,
         4,
         {"(NONE)", "XXXXXXXX XXXXXXXX", "ONE 11 TWO", "ONE 12 TWO", "(NONE)", "ONE 14 TWO", "ONE 15 TWO", "ONE 16 TWO",
          "ONE 17 TWO"}},
        {"the side, not the page, chooses the records",
         0,
         5,
         {"ONE 0 TWO", "ONE 1 TWO", "ONE 2 TWO", "ONE 3 TWO", "ONE 4 TWO", "ONE 5 TWO", "ONE 6 TWO", "ONE 7 TWO",
          "ONE 8 TWO"}},
    };
    for (const Case& test : cases) {
        // Nothing is replanted between the cases, as that would give record 10 its proper name
        // back before the checks.
        run_call(ovl_b_func_8030E198, {test.side, test.page});
        EXPECT_EQ(strings_of(0x1022), test.names) << test.what;
        EXPECT_TRUE(diagrams_drawn().empty()) << test.what;
    }
    // Side 1 and slot 1 lead to record 9 + 1 = 10, the one with the overrun lines. The routine
    // returns the address of the buffer it filled, which is read next.
    EXPECT_EQ(run_call(ovl_b_func_8030DDD0, {1, 4, 1}), 0x8033BA88u) << "the name buffer";
    EXPECT_EQ(console.ram().read_string(0x8033BA88), "XXXXXXXX XXXXXXXX");
}

TEST_F(PlaybookDrawing, TheListShowsTwoPlaysEitherSideRoundTheSidesList) {
    struct Case {
        const char* what;
        uint32_t side, play;
        std::vector<uint32_t> rows;
    };
    // Row r shows the play r - 2 places from the chosen one, wrapped to the side's list: for
    // offense play 0 the first row is (0 - 2 + 45) % 45 = 43. The chosen play is on the middle
    // row.
    const Case cases[] = {
        {"offense play 0", 0, 0, {43, 44, 0, 1, 2}},    {"offense play 20", 0, 20, {18, 19, 20, 21, 22}},
        {"offense play 44", 0, 44, {42, 43, 44, 0, 1}}, {"defense play 17", 1, 17, {15, 16, 17, 0, 1}},
        {"defense play 1", 1, 1, {17, 0, 1, 2, 3}},
    };
    for (const Case& test : cases) {
        // This routine takes the play first and the side second, the reverse of the slot drawing's
        // side-first order.
        run_call(ovl_b_func_8030DF14, {test.play, test.side});
        const std::vector<menu_test::Text> rows = menu_test::texts_of(rdram(), 0x1020);
        ASSERT_EQ(rows.size(), 5u) << test.what;
        for (uint32_t row = 0; row < 5; ++row) {
            EXPECT_EQ(rows[row].string, play_name(test.side, test.rows[row])) << test.what;
            EXPECT_EQ(rows[row].x, 105.0f) << test.what;
            EXPECT_EQ(rows[row].y, 141.0f - 15.0f * row) << test.what;
        }
        EXPECT_EQ(strings_of(0x1021), std::vector<std::string>{play_name(test.side, test.play)}) << test.what;
    }
}

// The snapshot scenarios: the grid moved to slot 4 and its play stepped
// twice (a held direction among the steps), then confirmed.
std::pair<uint32_t, uint32_t> page_input(uint32_t pass) {
    uint32_t held = 0, pressed = 0;
    // Right and then down bring the cursor from cell 0 to 1 and on to 4.
    if (pass == 20 || pass == 24)
        pressed = pass == 20 ? right : down;
    if (pass == 30)
        pressed = confirm;
    // Six passes of holding make two steps, one at once and one four passes later, which takes
    // slot 4 from play 20 to 22. Three more passes would add a third step and break the word the
    // scenario expects.
    if (pass >= 60 && pass < 66)
        held = down;
    if (pass == 80)
        pressed = confirm;
    return {held << (8 * port), pressed << (8 * port)};
}

// The call block names the page routine with page 0 and side 0. The word checked at the end covers
// slots 4 to 7, first slot in the highest byte: 22, then the planted 25, 30 and 35.
const main_test::Scenario page_scenario{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_playbook(console);
        console.ram().write_words(call_block, std::vector<uint32_t>{0x8030E488, 0, 0, 0, 0, 0});
    },
    {{0, call_block}},
    page_input,
    nullptr,
    // Slot 4's play 20 stepped twice; slots 5-7 as planted.
    {ovl_b::playbook_slots + 4, (uint32_t{22} << 24) | (25u << 16) | (30u << 8) | 35u},
};

TEST(PlaybookPageResume, ASnapshotWhileTheGridOrTheListWaitsResumes) {
    // Pass 22 falls between the two cursor moves and pass 50 in the open list before the hold.
    // Pass 62 falls inside the hold, between its two steps, so the repeat's count has to survive
    // the resume for the play to end on 22.
    for (uint32_t snapshot : {22u, 50u, 62u})
        main_test::expect_resumed_run(page_scenario, snapshot, snapshot + 3, 120);
}

} // namespace
