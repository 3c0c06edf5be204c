#include "cartridge_screens.hpp"

#include "../match/console_view.hpp"
#include "../match/match_script.hpp"

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/menu_names.hpp>
#include <main_segment/names.hpp>
#include <main_segment/tournament.hpp>
#include <ovl_a/play_menu_names.hpp>
#include <ovl_c/names.hpp>

#include <velmor_test/play_menu_pictures.hpp>
#include <velmor_test/test_pictures.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarn_test {
namespace {

using match_test::byte_at;
using match_test::runs;
using match_test::shows;
using match_test::word_at;
namespace tournament = main_segment::tournament;
namespace pictures = velmor_test::fixture::tournament_set_up;

// The keyboard's buttons of the controller as the program maps them.
constexpr const char* button_a = "space";
constexpr const char* button_b = "Shift_L";
constexpr const char* button_start = "Return";
constexpr const char* stick_up = "w";
constexpr const char* stick_down = "s";
constexpr const char* stick_right = "d";

constexpr uint32_t tournament_entry = 1;
constexpr uint32_t new_tournament_item = 3;
// The name entry's grid and the hub's cursor, as the game's code names
// them, the kinds of the set-up's images, of the pop-ups' cursors and of
// the hub's images, and the owner of the name's text.
constexpr uint32_t name_grid_image = 0x0A0002E5;
constexpr uint32_t hub_cursor_image = 0x0A0003D2;
constexpr uint32_t screen_images = 0x5F68;
constexpr uint32_t pop_up_cursors = 0x6800;
constexpr uint32_t hub_images = 0x6802;
constexpr uint32_t name_row_owner = 0x1040;
constexpr uint32_t start_item = 3;
// The end cell: the last of the grid's bottom row.
constexpr uint32_t end_cell = pictures::name_cells - 1;
constexpr int32_t phase_live = 2;
// The pace of a press made again where a press too many would act on the
// next screen, or undo what the last one did.
constexpr uint64_t slow_screen = 4 * Pace::second;

// The first sprite of the draw lists that is wanted.
std::optional<uint32_t> sprite_where(uint8_t* rdram, const std::function<bool(uint32_t record)>& wanted) {
    namespace node = main_segment::sprite_node;
    for (const uint32_t list : {boot::foreground_list_1, boot::foreground_list_2}) {
        int walked = 0;
        for (uint32_t at = word_at(rdram, list); at != 0 && walked < 2000;
             at = word_at(rdram, at + node::next), ++walked)
            if (const uint32_t record = word_at(rdram, at + node::record); wanted(record))
                return record;
    }
    return std::nullopt;
}

// The sprite made of this image with this tag.
std::optional<uint32_t> sprite_of(uint8_t* rdram, uint32_t image, uint32_t tag) {
    return sprite_where(rdram, [&](uint32_t record) {
        return word_at(rdram, record + main_segment::sprite::data) == image &&
               word_at(rdram, record + main_segment::sprite::tag) == tag;
    });
}

// The cell the name entry's cursor stands on: the cell whose own cursor
// picture, which the overlay's table names, its sprite shows since its
// picture was last swapped; none when there is no cursor.
std::optional<uint32_t> cursor_cell(uint8_t* rdram) {
    const std::optional<uint32_t> cursor = sprite_where(
        rdram, [&](uint32_t record) { return word_at(rdram, record + main_segment::sprite::tag) == pop_up_cursors; });
    for (uint32_t cell = 0; cursor && cell < pictures::name_cells; ++cell)
        if (word_at(rdram, *cursor + main_segment::sprite::source_id) == word_at(rdram, ovl_c::cell_images + 4 * cell))
            return cell;
    return std::nullopt;
}

// The hub item the hub's cursor stands at, by its height.
std::optional<uint32_t> hub_item(uint8_t* rdram) {
    const std::optional<uint32_t> cursor = sprite_of(rdram, hub_cursor_image, hub_images);
    for (uint32_t item = 0; cursor && item <= start_item; ++item)
        if (word_at(rdram, *cursor + main_segment::sprite::y) == word_at(rdram, ovl_c::item_places + 12 * item + 4))
            return item;
    return std::nullopt;
}

std::optional<std::string> text_of_owner(uint8_t* rdram, uint32_t owner) {
    for (const match_test::Text& shown : match_test::texts(rdram))
        if (shown.owner == owner)
            return shown.text;
    return std::nullopt;
}

// The tournament's name as its record holds it: six characters.
std::string tournament_name(uint8_t* rdram) {
    std::string name;
    for (uint32_t i = 0; i < 6; ++i)
        name += static_cast<char>(byte_at(rdram, tournament::record + i));
    return name;
}

std::optional<uint32_t> game_mode_entry(uint8_t* rdram) { return word_at(rdram, main_segment::game_mode); }

bool pause_menu_open(uint8_t* rdram) {
    return word_at(rdram, main_segment::pause_active) == 1 && shows(rdram, "RESUME");
}
bool playing_on(uint8_t* rdram) {
    return word_at(rdram, main_segment::pause_active) == 0 &&
           match_test::signed_at(rdram, main_segment::play_state) == phase_live;
}
// The pause menu's item its highlight stands at, by its height.
std::optional<uint32_t> pause_item(uint8_t* rdram) {
    constexpr uint32_t highlight_image = 0x0A0003B3;
    constexpr uint32_t menu_sprites = 0x5F07;
    const std::optional<uint32_t> highlight = sprite_of(rdram, highlight_image, menu_sprites);
    for (uint32_t item = 0; highlight && item < 4; ++item)
        if (word_at(rdram, *highlight + main_segment::sprite::y) ==
            word_at(rdram, main_segment::pause_menu_item_positions + 12 * item + 4))
            return item;
    return std::nullopt;
}
// The match's options strip: the strip shows the options its record in the
// cartridge's data names, each name followed by the space the strip's
// format prints after it.
bool match_options_open(uint8_t* rdram) {
    if (word_at(rdram, main_segment::pause_active) != 1 || !runs(rdram, main_segment::strip_entry))
        return false;
    namespace strip = main_segment::strip;
    const uint32_t count = word_at(rdram, main_segment::match_options_strip + strip::count);
    for (uint32_t k = 0; k < count; ++k) {
        std::string name;
        for (uint32_t at = word_at(rdram, word_at(rdram, main_segment::match_options_strip + strip::names) + 4 * k);
             byte_at(rdram, at) != 0; ++at)
            name += static_cast<char>(byte_at(rdram, at));
        if (!shows(rdram, name + " "))
            return false;
    }
    return count > 0;
}
bool play_over(uint8_t* rdram) {
    return word_at(rdram, main_segment::pause_active) == 0 &&
           match_test::signed_at(rdram, main_segment::play_state) != phase_live;
}

// A play menu's cell as its sprite shows it: the diagram the cartridge's
// tables give the image its sprite shows (a cell's play by its list
// number), where its top left corner stands and whether the play is
// flipped.
struct MenuCell {
    velmor_test::fixture::Canvas diagram;
    int left, top;
    Mirrored mirrored;
};

std::optional<velmor_test::fixture::Canvas> diagram_of(uint8_t* rdram, uint32_t image) {
    namespace menus = velmor_test::fixture::play_menus;
    for (uint32_t play = 0; play < menus::offence_plays; ++play)
        if (word_at(rdram, main_segment::offense_menu_pictures + 4 * play) == image)
            return menus::offence_diagram(play);
    for (uint32_t play = 0; play < menus::defence_plays; ++play)
        if (word_at(rdram, main_segment::defense_menu_pictures + 4 * play) == image)
            return menus::defence_diagram(play);
    return std::nullopt;
}

std::vector<MenuCell> menu_cells(uint8_t* rdram) {
    namespace node = main_segment::sprite_node;
    std::vector<MenuCell> cells;
    for (uint32_t side = 0; side < 2; ++side) {
        const uint32_t tag = word_at(rdram, ovl_a::menu_side_class + 4 * side);
        int walked = 0;
        for (uint32_t at = word_at(rdram, boot::foreground_list_2); at != 0 && walked < 2000;
             at = word_at(rdram, at + node::next), ++walked) {
            const uint32_t record = word_at(rdram, at + node::record);
            if (word_at(rdram, record + main_segment::sprite::tag) != tag)
                continue;
            const std::optional<velmor_test::fixture::Canvas> diagram =
                diagram_of(rdram, word_at(rdram, record + main_segment::sprite::data));
            if (!diagram)
                continue;
            const auto [left, top] = sprite_corner(rdram, record);
            // A flipped play's diagram is drawn mirrored left to right.
            constexpr uint32_t mirror_left_to_right = 8;
            const bool flipped = (word_at(rdram, record + main_segment::sprite::flags) & mirror_left_to_right) != 0;
            cells.push_back(
                {*diagram, static_cast<int>(left), static_cast<int>(top), flipped ? Mirrored::yes : Mirrored::no});
        }
    }
    return cells;
}

} // namespace

bool CartridgeScreensWindowTest::see_the_play_menus(const std::string& where) {
    // Both sides' nine cells, less a kicking cell without a picture.
    constexpr size_t cells_shown = 2 * ovl_a::menu_cells - 1;
    const auto names = [](uint8_t* r) {
        std::vector<match_test::Text> found;
        for (const match_test::Text& text : match_test::texts(r))
            for (uint32_t side = 0; side < 2; ++side)
                if (text.owner == word_at(r, ovl_a::menu_side_class + 4 * side) && line_sprite(r, text.record))
                    found.push_back(text);
        return found;
    };
    if (!reach(where + ": its cells are drawn", [&](uint8_t* r) {
            return match_test::menus_open(r) && menu_cells(r).size() >= cells_shown &&
                   names(r).size() >= 2 * ovl_a::menu_cells;
        }))
        return false;
    const std::vector<MenuCell> cells = menu_cells(ram.data());
    return see(where + ": each cell's diagram at its place",
               [&](const FrameView& f) {
                   return std::all_of(cells.begin(), cells.end(), [&](const MenuCell& cell) {
                       return shows_picture(f, cell.diagram, cell.left, cell.top, cell.mirrored, 3);
                   });
               }) &&
           see_at_their_places(names(ram.data())) && see_no_small_plate(where);
}

bool CartridgeScreensWindowTest::step_to(const std::string& what, const Position& position, uint32_t target,
                                         const char* key) {
    for (int steps = 0; steps < 8; ++steps) {
        const std::optional<uint32_t> before = position(ram.data());
        if (before == target)
            return true;
        if (!reach(
                what + ": a step on", [&](uint8_t* r) { return position(r) != before; }, now_and_then({key})))
            return false;
    }
    ADD_FAILURE() << what << ": never came to " << target;
    return false;
}

bool CartridgeScreensWindowTest::make_a_tournament() {
    if (!step_to("the game mode menu's tournament", game_mode_entry, tournament_entry, stick_down) ||
        !reach(
            "the tournament's submenu", [](uint8_t* r) { return shows(r, "NEW TOURNAMENT"); },
            now_and_then({button_a})) ||
        !step_to(
            "the new tournament item",
            [](uint8_t* r) { return std::optional<uint32_t>(word_at(r, main_segment::tournament_menu_cursor)); },
            new_tournament_item, stick_down))
        return false;
    // The set-up opens on the name entry: its words, and the grid of the
    // letters that a name is typed from, where its sprite puts it.
    if (!reach(
            "the name entry",
            [](uint8_t* r) {
                return runs(r, main_segment::overlay_region) && shows(r, "NAME") &&
                       sprite_of(r, name_grid_image, screen_images).has_value();
            },
            now_and_then({button_a})) ||
        !see_text("NAME"))
        return false;
    const OnScreen grid = sprite_shown(ram.data(), *sprite_of(ram.data(), name_grid_image, screen_images));
    if (!see("the name grid's letters at " + std::to_string(grid.left) + ", " + std::to_string(grid.top),
             [&](const FrameView& f) {
                 return shows_picture(f, pictures::name_grid(), grid.left, grid.top, Mirrored::no, 3);
             }))
        return false;
    return type_the_name() && count_and_start();
}

// A confirm types the first cell's letter (a slow game may take it for
// more); the cursor goes down the grid and along its bottom row to the end
// cell, and a confirm there ends the name, which the summary's row shows.
bool CartridgeScreensWindowTest::type_the_name() {
    const std::string first(1, pictures::name_letters[0]);
    if (!reach(
            "the first letter typed",
            [&](uint8_t* r) { return text_of_owner(r, name_row_owner).value_or("").starts_with(first + first); },
            now_and_then({button_a})))
        return false;
    if (!step_to("the grid's cursor down to its bottom row", cursor_cell, end_cell + 1 - pictures::name_columns,
                 stick_down) ||
        !step_to("the grid's cursor along to the end cell", cursor_cell, end_cell, stick_right))
        return false;
    // The name is the letters typed, spaces after them.
    const auto named = [&](uint8_t* r) {
        const std::string name = tournament_name(r);
        const size_t typed = name.find_first_not_of(first);
        return typed > 0 && typed != std::string::npos && name.find_first_not_of(' ', typed) == std::string::npos;
    };
    return reach(
               "the name ended and the entrant count",
               [&](uint8_t* r) { return named(r) && shows(r, "HOW") && shows(r, tournament_name(r)); },
               now_and_then({button_a})) &&
           see_text(tournament_name(ram.data())) && see_text("HOW");
}

// Two entrants, one game a pairing, and the hub's start item: the
// tournament's submenu is back with the tournament's name. The start and the
// way back to the game mode menu load the front end again: a press made
// again meanwhile would act on the screen after it (a new set-up, the
// attract loop), so it waits a few seconds of the game's time; the back
// leaves the tournament's submenu alone, and the game mode menu stays.
bool CartridgeScreensWindowTest::stays_at_the_game_mode_menu() {
    if (shows(ram.data(), "GAME MODE"))
        return true;
    ADD_FAILURE() << "one back left the game mode menu too";
    return false;
}

// With a tournament under way every item of its submenu can be chosen:
// stick down moves the cursor from item to item, past the last to the
// first, and the item highlight stands on each in turn where the
// submenu's places put it, its picture in the window there.
bool CartridgeScreensWindowTest::see_every_tournament_item_in_turn() {
    constexpr uint32_t items = 6, tournament_tag = 0x5F24, highlight_image = 0x0A0003B3;
    const auto cursor = [](uint8_t* r) {
        return std::optional<uint32_t>(word_at(r, main_segment::tournament_menu_cursor));
    };
    for (uint32_t step = 0; step <= items; ++step) {
        const uint32_t item = word_at(ram.data(), main_segment::tournament_menu_cursor);
        const uint32_t place = main_segment::tournament_item_places + main_segment::item_place_size * item;
        const auto on_the_item = [&](uint8_t* r) {
            const std::optional<uint32_t> highlight = sprite_of(r, highlight_image, tournament_tag);
            return highlight && word_at(r, *highlight + main_segment::sprite::x) == word_at(r, place) &&
                   word_at(r, *highlight + main_segment::sprite::y) == word_at(r, place + 4);
        };
        const std::string where = "the tournament's item " + std::to_string(item);
        if (!reach(where + " highlighted", on_the_item))
            return false;
        // The highlight's rim: the item's label stands over its inside, and
        // a long one over a little of its ends.
        velmor_test::fixture::Canvas rim = velmor_test::fixture::item_highlight_picture();
        rim.fill(1, 1, rim.width() - 1, rim.height() - 1, 0);
        const auto [left, top] = sprite_corner(ram.data(), *sprite_of(ram.data(), highlight_image, tournament_tag));
        if (!see(where + "'s highlight", [&](const FrameView& f) {
                return shows_picture(f, rim, static_cast<int>(left), static_cast<int>(top), Mirrored::no, 1);
            }))
            return false;
        if (step == items)
            break;
        if (!reach(
                where + ": stick down moves the cursor on", [&](uint8_t* r) { return cursor(r) != item; },
                now_and_then({stick_down})))
            return false;
        if (*cursor(ram.data()) != (item + 1) % items) {
            ADD_FAILURE() << where << ": stick down moved the cursor to item " << *cursor(ram.data());
            return false;
        }
    }
    return true;
}

bool CartridgeScreensWindowTest::count_and_start() {
    const std::string name = tournament_name(ram.data());
    return reach(
               "two entrants counted",
               [](uint8_t* r) { return match_test::half_at(r, tournament::record + 0x06) == 2; },
               now_and_then({button_a})) &&
           reach(
               "the tournament's hub", [](uint8_t* r) { return shows(r, "START") && hub_item(r) == 0u; },
               now_and_then({button_a})) &&
           see_text("START") && step_to("the hub's start item", hub_item, start_item, stick_down) &&
           reach(
               "the tournament made",
               [&](uint8_t* r) {
                   return (word_at(r, tournament::state) & tournament::loaded) != 0 &&
                          !runs(r, main_segment::overlay_region) && shows(r, "NEXT GAME") && shows(r, name);
               },
               now_and_then({button_a}, slow_screen)) &&
           see_text(name) && see_every_tournament_item_in_turn() &&
           reach(
               "the game mode menu again", [](uint8_t* r) { return shows(r, "GAME MODE"); },
               now_and_then({button_b}, slow_screen)) &&
           settle("the game mode menu again") && stays_at_the_game_mode_menu() &&
           step_to("the game mode menu's exhibition", game_mode_entry, 0, stick_up);
}

// Start opens the menu and closes it again: a start made again too soon,
// while the menu still closes (its cue, the flash of its first item, the
// wait for the start's release), would open it again, so the start that
// closes it is made again only after a few seconds of the game's time. The
// menu opens only in a live play: where the play ended before a start
// reached the game, the play is brought again.
bool CartridgeScreensWindowTest::pause_and_go_back(const std::function<bool()>& into_live_play) {
    constexpr int plays = 3;
    for (const char* leave : {button_b, button_start}) {
        bool open = false;
        for (int play = 0; play < plays && !open; ++play) {
            if (!into_live_play() ||
                !reach(
                    "the pause menu, or the end of the play",
                    [](uint8_t* r) { return pause_menu_open(r) || play_over(r); }, now_and_then({button_start})))
                return false;
            open = pause_menu_open(ram.data());
        }
        const bool back = leave == button_b;
        if (!open) {
            ADD_FAILURE() << "the pause menu never opened in " << plays << " plays";
            return false;
        }
        if (!see_text("RESUME") || !see_text("QUIT") || !see_no_small_plate("the pause menu") ||
            (back && !see_the_match_options()) ||
            !reach(std::string("the play going on after ") + (back ? "back" : "start"), playing_on,
                   back ? now_and_then({leave}) : now_and_then({leave}, slow_screen)))
            return false;
        if (shows(ram.data(), "RESUME")) {
            ADD_FAILURE() << "the pause menu's items stay after it closed";
            return false;
        }
    }
    return true;
}

// The pause menu's second item opens the match's options strip, its
// options apart and whole, which B closes for the pause menu again, its
// items back on screen.
bool CartridgeScreensWindowTest::see_the_match_options() {
    constexpr uint32_t options_item = 1;
    return step_to("the pause menu's options", pause_item, options_item, stick_down) &&
           reach("the match's options", match_options_open, now_and_then({button_a}, slow_screen)) &&
           see_the_strip_apart("the match's options") &&
           reach(
               "the pause menu again after its options",
               [](uint8_t* r) { return pause_menu_open(r) && !runs(r, main_segment::strip_entry); },
               now_and_then({button_b}, slow_screen)) &&
           see_text("RESUME");
}

} // namespace quarn_test
