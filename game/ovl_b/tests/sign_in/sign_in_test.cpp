// The player sign-in headless on the process manager with scripted input:
// a panel's question, the name and PIN entry on the character grids by the
// grids' rules, the pak choice list, and a sign-in from a crafted record of
// the pak through the whole screen; the screen ends once every panel is
// done. A panel without an operation to run ends as for an unknown player:
// end plates, the typed key looked up, a pause. Save states taken while a
// panel asks, while a name is typed and while the pak list waits resume
// into the same runs.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "save_file_pak.hpp"
#include "sign_in_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace sign_in_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t no_operation = 0;

// An action at the grid: a cell typed or only gone to (the cursor goes
// there down or up a row at a time, then along its row), or a direction
// pressed that leaves the cursor on the cell given.
struct Action {
    bool typed;
    uint32_t cell;
    uint8_t direction = 0;
};
Action type(uint32_t cell) { return {true, cell}; }
Action go_to(uint32_t cell) { return {false, cell}; }
Action press(uint8_t direction, uint32_t cursor_after) { return {false, cursor_after, direction}; }

constexpr uint32_t del_name = 30, end_name = 31, del_pin = 11;
uint32_t letter(char c) { return static_cast<uint32_t>(c - 'A'); }
uint32_t digit(char c) { return c == '0' ? 9 : static_cast<uint32_t>(c - '1'); }

struct EntryCase {
    const char* what;
    std::vector<Action> name;
    std::vector<Action> pin;
    std::string expected;
};

// The inputs that answer the question yes, take the actions on the two
// grids and pick the first pak; a typed cell flashes for eight ticks before
// the entry reads again.
std::vector<Input> entry_inputs(std::function<bool()> question, std::function<bool()> entering,
                                std::function<bool()> pak_list, const EntryCase& c) {
    std::vector<Input> inputs{{question, up}, {question, confirm}};
    for (const std::vector<Action>* grid : {&c.name, &c.pin}) {
        const uint32_t columns = grid == &c.name ? name_columns : pin_columns;
        uint32_t cursor = 0;
        bool first = true;
        for (const Action& action : *grid) {
            const uint32_t settle = first ? 2 : 0;
            first = false;
            if (action.direction != 0) {
                inputs.push_back({entering, action.direction, 0, settle});
                cursor = action.cell;
                continue;
            }
            while (cursor / columns < action.cell / columns) {
                inputs.push_back({entering, down, 0, settle});
                cursor += columns;
            }
            while (cursor / columns > action.cell / columns) {
                inputs.push_back({entering, up, 0, settle});
                cursor -= columns;
            }
            for (; cursor < action.cell; ++cursor)
                inputs.push_back({entering, right, 0, settle});
            for (; cursor > action.cell; --cursor)
                inputs.push_back({entering, left, 0, settle});
            if (!action.typed)
                continue;
            inputs.push_back({entering, confirm, 0, settle});
            // The flash of the typed cell.
            inputs.push_back({always, 0, 0, 9});
        }
    }
    inputs.push_back({pak_list, confirm, 0, 1});
    return inputs;
}

TEST_F(SignIn, TheNameAndPinFollowTheGridsRules) {
    const std::vector<EntryCase> cases{
        {"a full name",
         {type(letter('B')), type(letter('O')), type(letter('B')), type(letter('B')), type(letter('Y')), type(29)},
         {type(digit('1')), type(digit('2')), type(digit('3')), type(digit('4'))},
         "BOBBY31234"},
        {"a short name ends with blanks at the end cell",
         {type(letter('A')), type(letter('L')), type(end_name)},
         {type(digit('9')), type(digit('0')), type(10), type(digit('8'))},
         "AL    90#8"},
        {"the end and delete cells do nothing at the first positions",
         {type(end_name), type(del_name), type(letter('Z')), type(end_name)},
         {type(del_pin), type(digit('5')), type(del_pin), type(digit('6')), type(digit('7')), type(digit('8')),
          type(digit('9'))},
         "Z     6789"},
        {"delete takes the character before back",
         {type(letter('A')), type(letter('B')), type(del_name), type(letter('C')), type(letter('D')), type(letter('E')),
          type(letter('F')), type(letter('G'))},
         {type(digit('1')), type(digit('1')), type(digit('1')), type(digit('1'))},
         "ACDEFG1111"},
        {"the cursor stays in the grid and moves sideways on a diagonal",
         {press(up, 0), press(left, 0), type(letter('A')), go_to(end_name), press(right, end_name),
          press(down, end_name), type(end_name)},
         {press(down | right, 1), type(1), press(up | left, 0), type(0), type(digit('3')), type(digit('4'))},
         "A     2134"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        run_screen(no_operation, entry_inputs(question(), entering(), pak_list(), c));
        EXPECT_EQ(entry(), c.expected);
    }
}

// The PIN's digits never show: the entry line shows the planted line of
// the number typed so far. The first panel done with its entry takes the
// title away; a panel without a record signed in ends with its end plates,
// the typed key's record index and 0 for its own plays.
TEST_F(SignIn, ThePinShowsOnlyHowManyDigitsAndAnUnsignedPanelEnds) {
    const EntryCase c{"",
                      {type(letter('D')), type(letter('A')), type(letter('N')), type(end_name)},
                      {type(digit('7')), type(digit('7')), type(digit('0')), type(digit('1'))},
                      "DAN   7701"};
    give_record_index(console, c.expected, 9);
    word(rdram(), main_segment::port_selections + 4 * port) = 0xFFFFFFFF;
    word(rdram(), main_segment::slot_own_plays + 4 * port) = 1;
    std::vector<std::string> lines;
    bool title_during_entry = false;
    bool title_after_entry = true;
    observe = [&](uint32_t) {
        const auto shown = strings_of(entry_line_owner(port));
        if (!shown.empty() && (lines.empty() || lines.back() != shown.front()))
            lines.push_back(shown.front());
        const bool title = !strings_of(0x600).empty();
        if (panel_shows(rdram(), port, name_plate(port)))
            title_during_entry = title_during_entry || title;
        if (pak_list_open(rdram(), port))
            title_after_entry = title;
    };
    run_screen(no_operation, entry_inputs(question(), entering(), pak_list(), c));
    EXPECT_EQ(entry(), c.expected);
    EXPECT_EQ(lines, pin_lines);
    EXPECT_TRUE(title_during_entry);
    EXPECT_FALSE(title_after_entry);
    EXPECT_EQ(word(rdram(), main_segment::port_selections + 4 * port), 9u);
    EXPECT_EQ(word(rdram(), main_segment::slot_own_plays + 4 * port), 0u);
    EXPECT_EQ(half(rdram(), main_segment::play_select_active), 0u);
    EXPECT_TRUE(strings_of(list_owner(port)).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), panel_owner(port)).empty()) << "the screen cleared its panels";
}

// Without a confirm the question ends after seven seconds less a tick
// (twenty-seven ticks here) with the answer marked then: a yes goes on to
// the name, a yes taken back ends the panel.
TEST_F(SignIn, TheQuestionEndsOnItsTimeWithTheAnswerMarkedThen) {
    uint32_t name_at = 0;
    observe = [&](uint32_t tick) {
        if (name_at == 0 && panel_shows(rdram(), port, name_plate(port)))
            name_at = tick;
    };
    const auto with_rest = [&](std::vector<Input> first) {
        const std::vector<Input> rest = first_cells();
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };

    // Confirmed as the question opens: the press is there from the start.
    word(rdram(), main_segment::player_presses) = static_cast<uint32_t>(up | confirm) << (8 * port);
    run_screen(no_operation, with_rest({{always, static_cast<uint8_t>(up | confirm)}}));
    const uint32_t confirmed_at = name_at;
    EXPECT_EQ(entry(), "AAAAAA1111");

    name_at = 0;
    run_screen(no_operation, with_rest({{question(), up}}));
    EXPECT_EQ(name_at - confirmed_at, 27u) << "the question's time";
    EXPECT_EQ(entry(), "AAAAAA1111");

    name_at = 0;
    console.ram().write_bytes(entry_buffer(port), std::vector<uint8_t>(10, 0));
    run_screen(no_operation, {{question(), up}, {question(), down}});
    EXPECT_EQ(name_at, 0u) << "no name entry";
    EXPECT_EQ(entry(), std::string(10, '\0'));
    EXPECT_EQ(half(rdram(), main_segment::play_select_active), 0u);
}

// The pak choice list opens on the asking port's own pak, moves a line at
// each new direction (a held one does not repeat) without wrapping, and
// ends on a confirm; the press that was there as it opened is no choice.
TEST_F(SignIn, ThePakListStartsOnThePortsOwnPakAndDoesNotWrap) {
    constexpr float x = 100.0f, y = 242.0f, z = 15.0f;
    struct Case {
        const char* what;
        uint32_t port;
        std::vector<Input> moves;
        uint32_t expected;
    };
    const std::vector<Case> cases{
        {"the own pak", 2, {}, 2},
        {"down stops on the last", 2, {{always, 0, down}, {always, 0, down}}, 3},
        {"up stops on the first", 1, {{always, 0, up}, {always, 0, up}, {always, 0, up}}, 0},
        {"a held direction moves once", 0, {{always, 0, down, 0, 10}}, 1},
        {"up and down", 3, {{always, 0, up}, {always, 0, up}, {always, 0, down}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input_port = c.port;
        std::vector<Input> inputs = c.moves;
        inputs.push_back({always, confirm, 0, 2});
        float pointer_y = 0.0f;
        observe = [&](uint32_t) {
            const auto pointers = menu_test::sprites_tagged(rdram(), 5);
            if (!pointers.empty())
                pointer_y = pointers.front().y;
        };
        word(rdram(), main_segment::player_presses) = static_cast<uint32_t>(confirm) << (8 * c.port);
        const uint32_t chosen = run_operation(
            ovl_b_func_802F7E70,
            {c.port, std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(z)}, inputs);
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(pointer_y, y - 50.0f - 15.0f * static_cast<float>(c.expected)) << "the pointer at the chosen line";
        EXPECT_TRUE(strings_of(list_owner(c.port)).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 5).empty());
    }
}

// Signing in through the screen on a crafted record of the pak: the player
// takes part and sees the record's card under the panel; the record is the
// port's and a loaded one.
TEST_F(SignIn, APlayerSignsInFromThePakAndSeesTheRecordsCard) {
    const std::string key = "AAAAAA1111";
    std::vector<uint8_t> file = play_editor_test::byte_pattern(pak_test::file_size, 0x5A);
    const std::vector<uint8_t> record = player_record(key, 0x24);
    std::copy(record.begin(), record.end(), file.begin() + 0x900 + 60 * 3);
    pak_test::insert_pak(console, file);
    bool taking_part = false;
    bool card = false;
    observe = [&](uint32_t) {
        taking_part = taking_part || (word(rdram(), main_segment::human_slots) & 1) != 0;
        card = card || (!strings_of(740 + port).empty() && taking_part);
    };
    std::vector<Input> inputs{{question(), up}, {question(), confirm}};
    const std::vector<Input> rest = first_cells();
    inputs.insert(inputs.end(), rest.begin(), rest.end());
    run_screen(2, inputs);
    EXPECT_TRUE(taking_part);
    EXPECT_TRUE(card);
    EXPECT_EQ(console.ram().read_bytes(entry_buffer(port), 60), record);
    EXPECT_EQ(console.ram().read_bytes(0x802ADE30, 60), record) << "the port's record";
    EXPECT_EQ(console.ram().read_bytes(0x802AD1F0 + 60 * 4, 60), record) << "the first free loaded entry";
    EXPECT_EQ(word(rdram(), main_segment::human_slots), 0u) << "the screen ends with no port taking part";
}

constexpr uint32_t routine_block = 0x806E0400;

void plant_one_controller(main_test::MainConsole& console) {
    console.load_overlay(main_test::Overlay::front_end);
    plant_sign_in_scene(console);
    for (uint32_t p = 0; p < 4; ++p)
        byte(console.rdram(), boot::port_flags + p) = p == port ? 1 : 0;
}

// Port 0's player says yes, and types two cells of the name.
const main_test::Scenario typing_a_name{
    [](main_test::MainConsole& console) {
        plant_one_controller(console);
        console.ram().write_words(routine_block, std::vector<uint32_t>{0x802F59A0, no_operation, 0, 0, 0, 0});
    },
    {{0, routine_block}},
    [](uint32_t pass) {
        const uint32_t press = pass == 5 ? up : pass == 8 ? confirm : pass == 60 || pass == 75 ? confirm : 0;
        return std::pair<uint32_t, uint32_t>{0, press << (8 * port)};
    },
    {},
    {entry_buffer(port), 0x4141412D}, // "AAA-": two typed, the third shown
};

TEST(SignInResume, ResumesWhileAPanelAsks) { main_test::expect_resumed_run(typing_a_name, 6, 9, 90); }
TEST(SignInResume, ResumesWhileANameIsTyped) { main_test::expect_resumed_run(typing_a_name, 64, 70, 90); }

// The pak list of port 1, a line down and a confirm.
const main_test::Scenario choosing_a_pak{
    [](main_test::MainConsole& console) {
        plant_one_controller(console);
        console.ram().write_words(routine_block, std::vector<uint32_t>{0x802F7E70, 1, std::bit_cast<uint32_t>(100.0f),
                                                                       std::bit_cast<uint32_t>(242.0f),
                                                                       std::bit_cast<uint32_t>(15.0f), 0});
    },
    {{0, routine_block}},
    [](uint32_t pass) {
        const uint32_t held = pass >= 6 && pass < 9 ? down : 0;
        const uint32_t press = pass == 14 ? confirm : 0;
        return std::pair<uint32_t, uint32_t>{held << 8, press << 8};
    },
    {},
    {main_segment::idle_countdown, 60}, // a move was taken
};

TEST(SignInResume, ResumesWhileThePakListWaits) { main_test::expect_resumed_run(choosing_a_pak, 10, 13, 20); }

} // namespace
