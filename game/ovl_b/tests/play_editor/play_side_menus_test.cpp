// The offense and defense play menus headless on the process manager with
// the real slot grid, menus, test menu, formation picker and yes/no box,
// driven by the user port's scripted presses over crafted play records: the
// grid opened without a press, the play stored in its slot on leaving, a
// slot number past the eighteen stored nowhere, the path menu and back, the
// test runs with their menu's opponent item and the editor's phase, the
// defense formation's rule for its eighth item; a snapshot while the grid or
// the menu waits resumes into the same run.
#include "formation_scene.hpp"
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
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using Bytes = std::vector<uint8_t>;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t port = 1;
constexpr uint32_t records = 0x806C0000;
constexpr uint32_t strings = 0x806E9000;
constexpr uint32_t call_block = 0x806EB200;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t right = 0x08;
constexpr uint32_t confirm = 0x10;

const std::vector<std::string> main_labels{"TEAM", "OFFENSE", "DEFENSE", "COPY", "PLAYBOOK", "SAVE", "LEAVE"};
const std::vector<std::string> offense_labels{"PICK", "KIND", "PATHS", "TEST", "TEST VS", "NAME", "DONE"};
const std::vector<std::string> defense_labels{"PICK",    "KIND", "FORMATION", "STARTS",
                                              "TEST VS", "NAME", "DONE",      "EXTRA"};
const std::vector<std::string> test_labels{"DRIVE", "START", "OPPONENT", "BACK"};
const std::vector<std::string> path_labels{"P1", "P2", "P3", "TOGGLE", "S1", "S2", "S3", "DONE"};
const std::vector<std::string> start_labels{"S1", "S2", "S3", "S4", "S5", "DONE"};

uint32_t record(uint32_t menu) { return ovl_b::current_menu_record(menu); }
uint32_t slot_record(uint32_t slot) { return records + 0x112 * slot; }

// Each play record in use, named "PLAY s", with a pattern for the rest; a
// path on each figure and the roles of `leads` leading figures (role 2).
Bytes play_of(uint32_t slot, uint32_t leads) {
    Bytes play = byte_pattern(0x112, static_cast<uint8_t>(0x20 + slot));
    const std::string name = "PLAY " + std::to_string(slot);
    std::fill(play.begin(), play.begin() + 18, 0);
    std::copy(name.begin(), name.end(), play.begin());
    play[0x12] = 0xFF;
    play[0x13] = 1;
    for (uint32_t k = 0; k < 7; ++k) {
        play[0x102 + k] = k < leads ? 2 : 1;
        play[0x14 + 32 * k] = static_cast<uint8_t>(6 + 4 * k);
        play[0x15 + 32 * k] = 10;
        play[0x18 + 32 * k] = static_cast<uint8_t>(7 + 4 * k);
        play[0x19 + 32 * k] = 14;
        play[0x1A + 32 * k] = 0;
        play[0x1B + 32 * k] = 0x04;
        std::fill(play.begin() + 0x1C + 32 * k, play.begin() + 0x34 + 32 * k, 0);
    }
    return play;
}

void plant_side_menus(main_test::MainConsole& console, uint32_t leads = 2) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    plant_formations(console, port);
    ram.write_string(0x8033B370, "\x1b%dc%s");
    ram.write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    ram.write_string(0x8033B378, "\x1b%dc\x1b%dc%d");
    ram.write_string(0x8033B1DC, "\x1b%dc\x1b%dcNO PLAY");
    ram.write_string(0x8033B1E8, "\x1b%dc\x1b%dcPICK A PLAY");
    ram.write_string(0x8033B204, "%s %s");
    plant_menu(console, 0, strings, main_labels);
    plant_menu(console, 1, strings + 0x200, offense_labels);
    plant_menu(console, 2, strings + 0x400, defense_labels);
    plant_menu(console, 6, strings + 0x600, test_labels);
    plant_menu(console, 7, strings + 0x600, test_labels);
    plant_menu(console, 8, strings + 0x800, path_labels);
    plant_menu(console, 9, strings + 0xA00, start_labels);
    for (uint32_t banner = 0; banner < 3; ++banner)
        word(rdram, ovl_b::menu_title_images + 4 * banner) = picture(30 + banner);
    for (uint32_t j = 0; j < 10; ++j)
        word(rdram, 0x80283BF8 + 4 * j) = picture(20 + j);
    // The test menu's panel and title.
    ram.write_string(strings + 0xC00, "START AT");
    ram.write_words(0x8032F5F0, std::vector<uint32_t>{strings + 0xC00, 0});
    ram.write_string(strings + 0xC20, "I FORMATION");
    for (uint32_t side = 0; side < 2; ++side)
        word(rdram, 0x802844CC + 16 * side + 4) = strings + 0xC20;
    word(rdram, ovl_b::play_slots) = records;
    for (uint32_t slot = 0; slot < 19; ++slot)
        ram.write_bytes(slot_record(slot), play_of(slot, leads));
    word(rdram, ovl_b::slot_count) = 18;
    word(rdram, ovl_b::edit_slot) = 0xFFFFFFFF;
    word(rdram, ovl_b::user_port) = port;
    word(rdram, ovl_b::test_team) = 0xFFFFFFFF;
    word(rdram, main_segment::game_phase) = 7;
}

class SideMenus : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_side_menus(console);
    }

    bool grid_waiting() { return !strings_of(0x1050).empty() && menu_test::sprites_tagged(rdram(), 0xC02).empty(); }
    bool menu_waiting(uint32_t menu, const std::vector<std::string>& labels, uint32_t item) {
        return word(rdram(), ovl_b::current_menu) == menu && word(rdram(), record(menu) + 4) == item &&
               strings_of(0x1050).empty() && strings_of(0x1000) == std::vector<std::string>{labels[item]};
    }
    Step in_grid(uint32_t pressed) {
        return {[this] { return grid_waiting(); }, pressed};
    }
    Step in_menu(uint32_t menu, const std::vector<std::string>& labels, uint32_t item, uint32_t pressed,
                 std::function<void()> note = nullptr) {
        return {[=, this] {
                    const bool ready = menu_waiting(menu, labels, item);
                    if (ready && note)
                        note();
                    return ready;
                },
                pressed};
    }
    // Down from `from` to `to` in a menu, then `pressed` there.
    void walk(std::vector<Step>& steps, uint32_t menu, const std::vector<std::string>& labels, uint32_t from,
              uint32_t to, uint32_t pressed, std::function<void()> note = nullptr) {
        for (uint32_t item = from; item < to; ++item)
            steps.push_back(in_menu(menu, labels, item, down));
        steps.push_back(in_menu(menu, labels, to, pressed, note));
    }

    void run_script(dideve_func_t* function, const std::vector<Step>& steps) {
        Script script(rdram(), port, steps);
        each_tick = [&](uint32_t) { script.tick(); };
        run([&](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, function, {}); }, 6000);
        EXPECT_EQ(script.taken(), script.steps()) << "every step was taken";
    }
};

// The grid opens at once; slot 4 picked, the play edited meanwhile (as the
// menu's screens would), the last item stores it in its slot and leaves.
TEST_F(SideMenus, TheGridOpensAtOnceAndTheLastItemStoresThePlay) {
    struct Case {
        const char* what;
        dideve_func_t* menu_function;
        uint32_t menu;
        const std::vector<std::string>* labels;
        uint32_t slot;
    };
    const Case cases[] = {
        {"offense", ovl_b_func_80302C20, 1, &offense_labels, 4},
        {"defense: its slots are 9-17", ovl_b_func_80302FE0, 2, &defense_labels, 13},
    };
    for (const Case& test : cases) {
        plant_side_menus(console);
        const Bytes edited = byte_pattern(0x112, 0x77);
        std::vector<Step> steps{in_grid(right), in_grid(down), in_grid(confirm)};
        walk(steps, test.menu, *test.labels, 0, 6, confirm,
             [&] { console.ram().write_bytes(ovl_b::play_edit_buffer, edited); });
        run_script(test.menu_function, steps);
        EXPECT_EQ(console.ram().read_bytes(slot_record(test.slot), 0x112), edited) << test.what;
        for (uint32_t slot = 0; slot < 19; ++slot) {
            if (slot != test.slot) {
                EXPECT_EQ(console.ram().read_bytes(slot_record(slot), 0x112), play_of(slot, 2)) << test.what << slot;
            }
        }
        EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu) << test.what;
        EXPECT_EQ(word(rdram(), ovl_b::edit_side), test.menu - 1) << test.what;
        EXPECT_EQ(word(rdram(), record(test.menu) + 4), 0u) << test.what << ": its cursor back on the first item";
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x1070).empty()) << test.what << ": the banner gone";
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC09 + test.menu).empty()) << test.what;
        EXPECT_TRUE(strings_of(0xC09 + test.menu).empty()) << test.what;
    }
}

// A slot number past the eighteen (a damaged state) is not written through.
TEST_F(SideMenus, AnEditedSlotPastTheEighteenIsStoredNowhere) {
    const Bytes before = console.ram().read_bytes(records, 0x112 * 19);
    std::vector<Step> steps{in_grid(confirm)};
    walk(steps, 1, offense_labels, 0, 6, confirm, [this] { word(rdram(), ovl_b::edit_slot) = 18; });
    run_script(ovl_b_func_80302C20, steps);
    EXPECT_EQ(console.ram().read_bytes(records, 0x112 * 19), before);
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu);
}

// The offense's test runs (items 3 and 4) and the defense's (item 4): the
// test menu of the side with its opponent item greyed only for the run of
// kind 8, the editor's phase 8 or 9 meanwhile and 7 again after; the menus
// the user comes back through all selectable.
TEST_F(SideMenus, ATestRunGoesThroughTheSidesTestMenuAndBack) {
    struct Case {
        const char* what;
        dideve_func_t* menu_function;
        uint32_t menu, item, test_menu;
        uint32_t phase, opponent_disabled;
    };
    const Case cases[] = {
        {"offense item 3: without the opponent's play", ovl_b_func_80302C20, 1, 3, 6, 8, 1},
        {"offense item 4: with it", ovl_b_func_80302C20, 1, 4, 6, 9, 0},
        {"defense item 4", ovl_b_func_80302FE0, 2, 4, 7, 9, 0},
    };
    for (const Case& test : cases) {
        plant_side_menus(console);
        // The records as a reloaded overlay might bring them.
        for (uint32_t menu : {0u, test.menu})
            for (uint32_t item = 0; item < 7; ++item)
                word(rdram(), record(menu) + 8 + 4 * item) = 1;
        uint32_t phase = 0, opponent_disabled = 2;
        const std::vector<std::string>& labels = test.menu == 1 ? offense_labels : defense_labels;
        std::vector<Step> steps{in_grid(confirm)};
        walk(steps, test.menu, labels, 0, test.item, confirm);
        steps.push_back(in_menu(test.test_menu, test_labels, 0, up, [&, this] {
            phase = word(rdram(), main_segment::game_phase);
            opponent_disabled = word(rdram(), record(test.test_menu) + 8 + 8);
        }));
        steps.push_back(in_menu(test.test_menu, test_labels, 3, confirm));
        walk(steps, test.menu, labels, test.item, 6, confirm);
        run_script(test.menu_function, steps);
        EXPECT_EQ(phase, test.phase) << test.what;
        EXPECT_EQ(opponent_disabled, test.opponent_disabled) << test.what;
        EXPECT_EQ(word(rdram(), main_segment::game_phase), 7u) << test.what;
        for (uint32_t menu : {0u, test.menu})
            for (uint32_t item = 0; item < 7; ++item)
                EXPECT_EQ(word(rdram(), record(menu) + 8 + 4 * item), 0u) << test.what << " menu " << menu;
    }
}

// The offense's item 2 opens the path menu (menu 8) in its place; back, the
// offense menu is built again and goes on.
TEST_F(SideMenus, ThePathItemOpensThePathMenuAndTheMenuIsRebuilt) {
    uint32_t buttons_in_path_menu = 0;
    std::vector<Step> steps{in_grid(confirm)};
    walk(steps, 1, offense_labels, 0, 2, confirm);
    steps.push_back(in_menu(8, path_labels, 0, up, [&, this] {
        buttons_in_path_menu = static_cast<uint32_t>(menu_test::sprites_tagged(rdram(), 0xC0A).size());
    }));
    steps.push_back(in_menu(8, path_labels, 7, confirm));
    walk(steps, 1, offense_labels, 2, 6, confirm);
    run_script(ovl_b_func_80302C20, steps);
    EXPECT_EQ(buttons_in_path_menu, 0u) << "the offense menu's buttons make way for the path menu";
    EXPECT_EQ(word(rdram(), ovl_b::current_menu), 1u);
}

// The defense formation's picker declined at its question: the eighth item
// is selectable exactly with two leading figures.
TEST_F(SideMenus, TheDefenseFormationDecidesTheEighthItem) {
    for (uint32_t leads : {2u, 1u}) {
        plant_side_menus(console, leads);
        word(rdram(), record(2) + 8 + 4 * 7) = 5;
        std::vector<Step> steps{in_grid(confirm)};
        walk(steps, 2, defense_labels, 0, 2, confirm);
        steps.push_back({[this] { return !menu_test::sprites_tagged(rdram(), 0xC02).empty(); }, confirm, 0, 2});
        walk(steps, 2, defense_labels, 2, 6, confirm);
        run_script(ovl_b_func_80302FE0, steps);
        EXPECT_EQ(word(rdram(), 0x8032F23C), leads == 2 ? 0u : 1u) << leads;
    }
}

// The offense menu by pass: the grid's pick, then down to the last item.
const main_test::Scenario side_menu_scenario{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_side_menus(console);
        console.ram().write_words(call_block, std::vector<uint32_t>{0x80302C20, 0, 0, 0, 0, 0});
    },
    {{0, call_block}},
    [](uint32_t pass) {
        std::map<uint32_t, uint32_t> presses{{30, right}, {34, confirm}};
        for (uint32_t step = 0; step < 6; ++step)
            presses[70 + 4 * step] = down;
        presses[100] = confirm;
        const auto found = presses.find(pass);
        return std::pair<uint32_t, uint32_t>{0, found == presses.end() ? 0 : found->second << (8 * port)};
    },
    nullptr,
    // The menu's last item taken.
    {ovl_b::menu_choice, 6},
};

TEST(SideMenusResume, ASnapshotWhileTheGridOrTheMenuWaitsResumes) {
    for (uint32_t snapshot : {25u, 60u, 80u})
        main_test::expect_resumed_run(side_menu_scenario, snapshot, snapshot + 3, 140);
}

} // namespace
