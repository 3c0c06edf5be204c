// The playbook, custom-play and path menus headless on the process manager
// with the real menu routines and the screens their items start, driven by
// the user port's scripted presses: a playbook page run beside the menu and
// the menu rebuilt on the page it ended on, the defense page, the custom-play
// menu and its pick menu, the back items; the path menus' items reaching
// their figures, with the figure past the seven greyed and passed over; a
// snapshot while the menus or their screens wait resumes into the same run.
#include "path_scene.hpp"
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
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t port = path_test::port;
constexpr uint32_t strings = 0x806E9000;
constexpr uint32_t call_block = 0x806EB200;

constexpr uint32_t down = 0x02;
constexpr uint32_t up = 0x01;
constexpr uint32_t confirm = 0x10;
constexpr uint32_t back = 0x20;
constexpr uint32_t third = 0x40;

const std::vector<std::string> playbook_labels{"PAGE 1", "PAGE 2", "PAGE 3", "DEFENSE", "CUSTOM", "BACK"};
const std::vector<std::string> custom_labels{"OFFENSE", "DEFENSE", "DONE"};
const std::vector<std::string> pick_labels{"SLOT 1", "SLOT 2", "SLOT 3", "LEAVE"};
const std::vector<std::string> offense_path_labels{"PATH 1",  "PATH 2",  "PATH 3",  "TOGGLE",
                                                   "START 1", "START 2", "START 3", "DONE"};
const std::vector<std::string> defense_path_labels{"FIGURE 1", "FIGURE 2", "FIGURE 3", "FIGURE 4", "FIGURE 5", "DONE"};

uint32_t record(uint32_t menu) { return ovl_b::current_menu_record(menu); }

// The menus 8-12 with their labels (each item's help its label), the
// playbook's texts, the play panel's formats and the flash's pictures; the
// edited play's seven figures on their starts, none with a path.
void plant_menus(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    path_test::plant_path_data(console);
    plant_play_names(console);
    ram.write_string(0x8033B370, "\x1b%dc%s");
    ram.write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    ram.write_string(0x8033B1DC, "\x1b%dc\x1b%dcNO PLAY");
    ram.write_string(0x8033B1E8, "\x1b%dc\x1b%dcPICK A PLAY");
    ram.write_string(0x8033B204, "%s %s");
    plant_menu(console, 8, strings, offense_path_labels);
    plant_menu(console, 9, strings + 0x200, defense_path_labels);
    plant_menu(console, 10, strings + 0x400, playbook_labels);
    plant_menu(console, 11, strings + 0x600, custom_labels);
    plant_menu(console, 12, strings + 0x800, pick_labels);
    ram.write_string(strings + 0xA00, "PLAYBOOK");
    ram.write_words(0x8032FC7C, std::vector<uint32_t>{strings + 0xA00, 0});
    ram.write_words(0x8032FC88, std::vector<uint32_t>{strings + 0xA00, 0});
    ram.write_string(0x8033B42C, "CANCELLED");
    ram.write_bytes(0x802E95DC, std::vector<uint8_t>(6, 0xFF));
    for (uint32_t slot = 0; slot < 36; ++slot)
        byte(rdram, ovl_b::playbook_slots + slot) = static_cast<uint8_t>((7 * slot + 3) % 18);
    for (uint32_t j = 0; j < 10; ++j)
        word(rdram, 0x80283BF8 + 4 * j) = picture(20 + j);
    PlayBuilder play(rdram);
    for (uint32_t figure = 0; figure < 7; ++figure)
        play.start(figure, static_cast<uint8_t>(6 + 4 * figure), 5);
    word(rdram, ovl_b::edit_slot) = 0xFFFFFFFF;
    word(rdram, ovl_b::user_port) = port;
}

class PlaybookMenus : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_menus(console);
    }

    // Menu `menu` waits in its cursor loop on `item`: the menu is current
    // and the help under it is the item's, no figure is being edited.
    bool menu_waiting(uint32_t menu, const std::vector<std::string>& labels, uint32_t item) {
        if (word(rdram(), ovl_b::current_menu) != menu || word(rdram(), record(menu) + 4) != item)
            return false;
        for (uint32_t figure = 0; figure < 7; ++figure)
            if (word(rdram(), ovl_b::path_marker_state + 4 * figure) != 0)
                return false;
        return strings_of(0x1000) == std::vector<std::string>{labels[item]};
    }
    Step in_menu(uint32_t menu, const std::vector<std::string>& labels, uint32_t item, uint32_t pressed) {
        return {[=, this] { return menu_waiting(menu, labels, item); }, pressed};
    }
    // The playbook page's grid waits.
    Step in_page(uint32_t pressed) {
        return {[this] { return strings_of(0x1021).size() == 1 && strings_of(0x1020).empty(); }, pressed};
    }
    // Figure `figure` is being edited by the screen a path menu started.
    Step editing(uint32_t figure, uint32_t pressed) {
        return {[=, this] { return word(rdram(), ovl_b::path_marker_state + 4 * figure) == 2; }, pressed, 0, 2};
    }

    void run_script(dideve_func_t* function, const std::vector<Step>& steps,
                    std::function<void(uint32_t)> watch = nullptr) {
        Script script(rdram(), port, steps);
        each_tick = [&](uint32_t tick) {
            script.tick();
            if (watch)
                watch(tick);
        };
        run([&](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, function, {}); }, 4000);
        EXPECT_EQ(script.taken(), script.steps()) << "every step was taken";
    }

    // The labels of an owner by their string: white or grey.
    std::vector<std::string> white_labels(uint32_t owner) {
        std::vector<std::string> white;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), owner))
            if (text.sprite != 0 && word(rdram(), text.sprite + main_segment::sprite::colour) == 0xFFFFFFFF)
                white.push_back(text.string);
        std::sort(white.begin(), white.end());
        return white;
    }
    void expect_menu_gone(uint32_t owner, const char* what) {
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty()) << what;
        EXPECT_TRUE(menu_test::texts_of(rdram(), owner).empty()) << what;
    }
};

// Item 0 opens the first page; the third button twice there ends on the
// third page (item 2), the only white label while the page runs; the menu
// comes back with its cursor there and every label white; back leaves.
TEST_F(PlaybookMenus, APageRunsBesideTheMenuWhichIsRebuiltOnThePageItEndedOn) {
    const uint32_t menu = 10;
    std::vector<std::string> white_during_page;
    std::vector<std::string> white_after;
    std::vector<std::string> first_name;
    word(rdram(), ovl_b::edit_slot) = 0xFFFFFFFF;
    run_script(ovl_b_func_8030D884, {in_menu(menu, playbook_labels, 0, confirm),
                                     in_page(third),
                                     in_page(third),
                                     {[&, this] {
                                          const bool ready =
                                              strings_of(0x1021).size() == 1 && strings_of(0x1020).empty();
                                          if (ready) {
                                              white_during_page = white_labels(0xC0C);
                                              first_name = strings_of(0x1021);
                                          }
                                          return ready;
                                      },
                                      back},
                                     {[&, this] {
                                          const bool ready = menu_waiting(menu, playbook_labels, 2);
                                          if (ready)
                                              white_after = white_labels(0xC0C);
                                          return ready;
                                      },
                                      down},
                                     in_menu(menu, playbook_labels, 3, down),
                                     in_menu(menu, playbook_labels, 4, down),
                                     in_menu(menu, playbook_labels, 5, confirm)});
    EXPECT_EQ(white_during_page, std::vector<std::string>{"PAGE 3"}) << "the page shown stays white";
    EXPECT_EQ(first_name, std::vector<std::string>{play_name(0, byte(rdram(), ovl_b::playbook_slots + 18))});
    std::vector<std::string> all = playbook_labels;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(white_after, all) << "all labels white again";
    EXPECT_EQ(word(rdram(), record(menu) + 4), 0u) << "the cursor back on its first item";
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu);
    expect_menu_gone(0xC0C, "the playbook menu");
}

TEST_F(PlaybookMenus, TheBackItemLeavesWithNoPlayEditedWhateverWasPending) {
    for (uint32_t pending : {0xFFFFFFFFu, 7u}) {
        word(rdram(), ovl_b::edit_slot) = pending;
        word(rdram(), record(10) + 4) = 3;
        run_script(ovl_b_func_8030D884,
                   {in_menu(10, playbook_labels, 0, up), in_menu(10, playbook_labels, 5, confirm)});
        EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu) << pending;
        EXPECT_EQ(word(rdram(), ovl_b::menu_choice), 5u) << pending;
        expect_menu_gone(0xC0C, "the playbook menu");
    }
}

TEST_F(PlaybookMenus, TheDefenseItemOpensTheDefensePage) {
    std::vector<std::string> labels;
    run_script(ovl_b_func_8030D884, {in_menu(10, playbook_labels, 0, down),
                                     in_menu(10, playbook_labels, 1, down),
                                     in_menu(10, playbook_labels, 2, down),
                                     in_menu(10, playbook_labels, 3, confirm),
                                     {[&, this] {
                                          const bool ready =
                                              strings_of(0x1021).size() == 1 && strings_of(0x1020).empty();
                                          if (ready)
                                              labels = strings_of(0x1022);
                                          return ready;
                                      },
                                      back},
                                     in_menu(10, playbook_labels, 3, up),
                                     in_menu(10, playbook_labels, 2, up),
                                     in_menu(10, playbook_labels, 1, up),
                                     in_menu(10, playbook_labels, 0, up),
                                     in_menu(10, playbook_labels, 5, confirm)});
    ASSERT_EQ(labels.size(), 9u);
    for (uint32_t slot = 0; slot < 9; ++slot)
        EXPECT_EQ(labels[slot], play_name(1, byte(rdram(), ovl_b::playbook_slots + 27 + slot))) << slot;
}

// Menu 10's item 4 opens the custom-play menu (11) in its place, whose item
// 0 opens the offense side's pick menu (12); each returns to the one before,
// rebuilt.
TEST_F(PlaybookMenus, TheCustomPlayMenuLeadsToASidesPickMenuAndBack) {
    std::set<uint32_t> menus_seen;
    run_script(ovl_b_func_8030D884,
               {in_menu(10, playbook_labels, 0, up), in_menu(10, playbook_labels, 5, up),
                in_menu(10, playbook_labels, 4, confirm), in_menu(11, custom_labels, 0, confirm),
                in_menu(12, pick_labels, 0, up), in_menu(12, pick_labels, 3, confirm),
                in_menu(11, custom_labels, 0, up), in_menu(11, custom_labels, 2, confirm),
                in_menu(10, playbook_labels, 4, down), in_menu(10, playbook_labels, 5, confirm)},
               [&](uint32_t) {
                   menus_seen.insert(word(rdram(), ovl_b::current_menu));
                   if (word(rdram(), ovl_b::current_menu) == 11) {
                       EXPECT_TRUE(menu_test::texts_of(rdram(), 0xC0C).size() <= custom_labels.size())
                           << "the playbook menu's labels went with its buttons";
                   }
               });
    EXPECT_EQ(menus_seen, (std::set<uint32_t>{10, 11, 12}));
    EXPECT_EQ(word(rdram(), record(11) + 4), 0u);
    expect_menu_gone(0xC0C, "the menus");
}

TEST_F(PlaybookMenus, ThePathMenusItemsReachTheirFigures) {
    struct Case {
        const char* what;
        uint32_t menu;
        uint32_t leads;
        uint32_t item;
        uint32_t figure;
    };
    const Case cases[] = {
        {"menu 8's first path: the first figure after the leads", 8, 2, 0, 2},
        {"menu 8's third path", 8, 2, 2, 4},
        {"menu 8's first start point: figure 0 whatever the leads", 8, 2, 4, 0},
        {"menu 8's third start point: figure 2", 8, 1, 6, 2},
        {"menu 9's first start point after three leads", 9, 3, 0, 3},
        {"menu 9's fourth start point after three leads: the last figure", 9, 3, 3, 6},
        {"menu 9's fifth start point after two leads", 9, 2, 4, 6},
    };
    for (const Case& test : cases) {
        plant_menus(console);
        word(rdram(), ovl_b::current_menu) = test.menu;
        word(rdram(), ovl_b::play_lead_count) = test.leads;
        const std::vector<std::string>& labels = test.menu == 8 ? offense_path_labels : defense_path_labels;
        const uint32_t back_item = static_cast<uint32_t>(labels.size() - 1);
        std::vector<Step> steps;
        for (uint32_t item = 0; item < test.item; ++item)
            steps.push_back(in_menu(test.menu, labels, item, down));
        steps.push_back(in_menu(test.menu, labels, test.item, confirm));
        const bool path = test.menu == 8 && test.item < 3;
        if (path) {
            steps.push_back(editing(test.figure, back)); // backing out of the start point
        } else {
            steps.push_back(editing(test.figure, confirm)); // the start, then its first point's kind
            steps.push_back({[this] {
                                 return word(rdram(), ovl_b::edited_point) == 1 &&
                                        strings_of(0x1000) != std::vector<std::string>{};
                             },
                             confirm, 0, 4});
        }
        // Down to the back item, past the greyed figure past the seven.
        for (uint32_t item = test.item; item < back_item; ++item)
            if (test.menu == 8 || test.leads + item < 7)
                steps.push_back(in_menu(test.menu, labels, item, down));
        steps.push_back(in_menu(test.menu, labels, back_item, confirm));
        std::set<uint32_t> edited;
        run_script(ovl_b_func_8030D184, steps, [&](uint32_t) {
            for (uint32_t figure = 0; figure < 7; ++figure)
                if (word(rdram(), ovl_b::path_marker_state + 4 * figure) == 2)
                    edited.insert(figure);
        });
        EXPECT_EQ(edited, std::set<uint32_t>{test.figure}) << test.what;
        EXPECT_EQ(word(rdram(), ovl_b::menu_choice), back_item) << test.what;
        expect_menu_gone(0xC0F, test.what);
    }
}

// With three leads, menu 9's fifth item would name figure 7: it is greyed
// and the cursor passes over it; with fewer leads it is there to choose.
TEST_F(PlaybookMenus, AFigurePastTheSevenIsGreyedAndPassedOver) {
    struct Case {
        uint32_t leads;
        uint32_t after_four_steps;
    };
    for (const Case& test : {Case{3, 5}, Case{2, 4}}) {
        plant_menus(console);
        word(rdram(), ovl_b::current_menu) = 9;
        word(rdram(), ovl_b::play_lead_count) = test.leads;
        std::vector<std::string> white;
        std::vector<Step> steps;
        for (uint32_t item = 0; item < 4; ++item)
            steps.push_back({[&, this, item] {
                                 const bool ready = menu_waiting(9, defense_path_labels, item);
                                 if (ready && item == 0)
                                     white = white_labels(0xC0F);
                                 return ready;
                             },
                             down});
        if (test.after_four_steps != 5)
            steps.push_back(in_menu(9, defense_path_labels, test.after_four_steps, down));
        steps.push_back(in_menu(9, defense_path_labels, 5, confirm));
        run_script(ovl_b_func_8030D184, steps);
        EXPECT_EQ(white.size(), test.leads == 3 ? 5u : 6u) << test.leads;
        EXPECT_EQ(std::count(white.begin(), white.end(), "FIGURE 5"), test.leads == 3 ? 0 : 1) << test.leads;
    }
}

// The playbook menu's first page and back, by pass: a snapshot while the
// menu, the page's flash, the page and the rebuilt menu wait.
const main_test::Scenario playbook_scenario{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_menus(console);
        console.ram().write_words(call_block, std::vector<uint32_t>{0x8030D884, 0, 0, 0, 0, 0});
    },
    {{0, call_block}},
    [](uint32_t pass) {
        const std::map<uint32_t, uint32_t> presses{{10, confirm}, {45, third}, {55, back},  {90, down},
                                                   {94, down},    {98, down},  {102, down}, {106, confirm}};
        const auto found = presses.find(pass);
        return std::pair<uint32_t, uint32_t>{0, found == presses.end() ? 0 : found->second << (8 * port)};
    },
    nullptr,
    {ovl_b::menu_choice, 5},
};

TEST(PlaybookMenusResume, ASnapshotWhileTheMenuOrItsPageWaitsResumes) {
    for (uint32_t snapshot : {6u, 15u, 48u, 92u})
        main_test::expect_resumed_run(playbook_scenario, snapshot, snapshot + 3, 150);
}

// Menu 9's first start point after three leads, its kind, and back (up
// wraps to it): a snapshot while the menu and the start-point screen wait.
const main_test::Scenario path_menu_scenario{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_menus(console);
        word(console.rdram(), ovl_b::current_menu) = 9;
        word(console.rdram(), ovl_b::play_lead_count) = 3;
        console.ram().write_words(call_block, std::vector<uint32_t>{0x8030D184, 0, 0, 0, 0, 0});
    },
    {{0, call_block}},
    [](uint32_t pass) {
        const std::map<uint32_t, uint32_t> presses{
            {10, confirm}, {40, confirm}, {60, confirm}, {90, up}, {100, confirm}};
        const auto found = presses.find(pass);
        return std::pair<uint32_t, uint32_t>{0, found == presses.end() ? 0 : found->second << (8 * port)};
    },
    nullptr,
    // Figure 3's first point on its start (18, 5), of the first kind.
    {ovl_b::figure_path(ovl_b::play_edit_buffer, 3) + 4, 0x12050000u | path_test::both_axes_kinds[0]},
};

TEST(PlaybookMenusResume, ASnapshotWhileAPathMenuOrItsScreenWaitsResumes) {
    for (uint32_t snapshot : {6u, 30u, 50u, 95u})
        main_test::expect_resumed_run(path_menu_scenario, snapshot, snapshot + 3, 140);
}

} // namespace
