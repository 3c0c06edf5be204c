// The front end's menus of the test cartridge walked in the real program's
// window, every key sent as X events: the game mode menu's four entries,
// and in each submenu every item the cursor can rest on, its screen entered
// and left again (by B, or where the game asks a question first, by its
// answer) back to the submenu it came from. Each press is made once and
// moves the game once: the exhibition's cursor steps one item a press, and
// each B (held 150 ms) leaves exactly one screen. The drop-downs of the
// rules and the sound levels show their rows and values on their box and
// leave the button legend below them whole, and the sound levels' bars
// follow left and right on the music row. The season's week strip shows its
// options apart and whole, and its first plays the week, whose notice shows
// its texts until confirm goes back; the players' sign-in asks the
// keyboard's port its question on its plate and shows the other ports out;
// the schedule's week names stand on the menus' backdrop alone, as the side
// selection's title and hints on its own, and the play editor shows its
// backdrop where its menus leave room; no screen shows the cartridge's one
// small plate. At the window's sizes that are no whole multiple of the
// game's picture the texts keep their glyphs: the game mode menu's title
// and the team select's team names show in the cartridge's font, texel for
// texel. With the game held at about ten frames a second, every press of
// start, B and confirm is taken once.
// Vulkan's validation layer is on; none of its errors may show.
#include "game_window.hpp"

#include "../function_address.hpp"
#include "../match/console_view.hpp"

#include <main_segment/menu_names.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>
#include <ovl_b/season_names.hpp>
#include <ovl_b/selection_names.hpp>
#include <ovl_b/sign_in_names.hpp>
#include <ovl_c/functions.hpp>

#include <velmor_test/test_font.hpp>
#include <velmor_test/test_pictures.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quarn_test;
namespace fixture = velmor_test::fixture;
using match_test::runs;
using match_test::shows;
using match_test::word_at;

// The keyboard's buttons of the controller as the program maps them.
constexpr const char* button_a = "space";
constexpr const char* button_b = "Shift_L";
constexpr const char* button_start = "Return";
constexpr const char* stick_down = "s";
constexpr const char* stick_left = "a";
constexpr const char* stick_right = "d";

// The processes of the screens the menus start, where their sections'
// function lists put them.
const uint32_t options_strip = address_of(func_8025B2C0);
const uint32_t rule_dropdown = address_of(func_8025C0E0);
const uint32_t sound_dropdown = address_of(func_8025CCE0);
const uint32_t screen_dropdown = address_of(func_8025D4CC);
const uint32_t controller_options = address_of(func_8025E1EC);
const uint32_t sign_in = address_of(func_8025E980);
const uint32_t schedule_screen = address_of(func_8025E664);
const uint32_t standings_screen = address_of(func_8025E6F0);
const uint32_t leaders_screen = address_of(func_8025E77C);
const uint32_t tournament_set_up = address_of(ovl_c_func_802EFE70, ovl_c::section().functions);
const uint32_t week_flow = address_of(func_802636AC);

// The team names of the team select's list, as the cartridge names them.
const std::vector<std::string> team_names = {"CARDINALS", "FALCONS", "RAVENS", "BILLS"};

using namespace std::chrono_literals;

// A screen a press leads to comes within a few seconds of the game's time:
// one the game has not come to in ten is one the press did not reach.
constexpr uint64_t press_taken_ticks = 600;

// The screen wipe open: a screen behind it reads no keys until it is.
bool wipe_open(uint8_t* r) { return word_at(r, main_segment::wipe_state_copy) == 0; }

bool at_the_title(uint8_t* r) {
    return runs(r, main_segment::front_end_entry) && !shows(r, "GAME MODE") && !shows(r, "PRESS A BUTTON") &&
           match_test::image_in_use(r, "F00A4.WMS");
}
bool at_the_game_mode_menu(uint8_t* r) {
    return shows(r, "GAME MODE") && !shows(r, "PLAYERS") && !shows(r, "LEADERS") && !shows(r, "NEW TOURNAMENT");
}
bool at_the_exhibition_submenu(uint8_t* r) { return shows(r, "PLAYERS") && !shows(r, "LEFT 1"); }
bool at_the_season_submenu(uint8_t* r) { return shows(r, "LEADERS") && !shows(r, team_names.front()); }
bool at_the_team_select(uint8_t* r) { return shows(r, team_names.front()) && !shows(r, "LEADERS"); }

class FrontEndWindow : public GameWindowTest {
protected:
    using GameWindowTest::GameWindowTest;

    // One press held `time`, made once the screen has stood still with its
    // wipe open, as a player presses on a screen that has finished
    // opening: made once, it leads where `reached` says, and the game
    // stands there after it, where a press taken twice would have gone on.
    bool press_once(const std::string& step, const char* key, std::chrono::milliseconds time,
                    const std::function<bool(uint8_t*)>& reached) {
        const std::string made = step + " (held " + std::to_string(time.count()) + " ms)";
        if ((!standing_still() || !wipe_open(ram.data())) && !settle(made + ", before", wipe_open))
            return false;
        press_for(key, time);
        if (!reach(made, reached, {}, press_taken_ticks) || !settle(made))
            return false;
        if (!reached(ram.data())) {
            ADD_FAILURE() << made << ": the game went on past it, as with a press taken twice";
            return false;
        }
        return true;
    }
    bool press_once(const std::string& step, const char* key, const std::function<bool(uint8_t*)>& reached) {
        return press_once(step, key, 150ms, reached);
    }

    // Presses that lead where `reached` says, one after the other; made
    // again now and then while the game has not come there, for a screen
    // that reads no keys until it has finished opening.
    bool presses_into(const std::string& step, std::vector<const char*> keys_in_turn,
                      const std::function<bool(uint8_t*)>& reached) {
        const auto make = [this, keys_in_turn] {
            for (const char* key : keys_in_turn)
                press(key);
        };
        make();
        return reach(step, reached, [this, make, pace = Pace(Pace::second)]() mutable {
            if (pace.due(ram))
                make();
        });
    }
    bool press_into(const std::string& step, const char* key, const std::function<bool(uint8_t*)>& reached) {
        return presses_into(step, {key}, reached);
    }

    // Presses of stick down until a menu's cursor word holds `item`; each
    // press waits for the cursor to move.
    bool cursor_to(const std::string& menu, uint32_t cursor, uint32_t item) {
        for (int presses = 0; presses < 8; ++presses) {
            const uint32_t before = word_at(ram.data(), cursor);
            if (before == item)
                return true;
            if (!press_into(menu + ": the cursor moves on", stick_down,
                            [&](uint8_t* r) { return word_at(r, cursor) != before; }))
                return false;
        }
        ADD_FAILURE() << menu << ": the cursor never came to item " << item;
        return false;
    }

    // The game mode menu from power-on: a button ends the start-up pages,
    // start opens the menu from the attract loop.
    bool to_the_game_mode_menu() {
        return reach("the start-up pages", [](uint8_t* r) { return shows(r, "PRESS A BUTTON"); }) &&
               see_text("PRESS A BUTTON") &&
               press_into("the end of the start-up pages", button_a,
                          [](uint8_t* r) {
                              return runs(r, main_segment::front_end_entry) && !shows(r, "PRESS A BUTTON") &&
                                     match_test::image_in_use(r, "F00A4.WMS");
                          }) &&
               press_into("the game mode menu", button_start, [](uint8_t* r) { return shows(r, "GAME MODE"); }) &&
               see_text("GAME MODE");
    }

    // The team select's team names, each in the font's glyphs.
    bool see_the_team_names() {
        for (const std::string& name : team_names)
            if (!see_text(name))
                return false;
        return true;
    }

    // The play editor's backdrop down the middle of the screen, between its
    // menu on the left and its grids on the right, where no other sprite
    // stands: the board in the middle of each of its squares there (its
    // thin lines the video filter blends).
    bool see_the_editor_backdrop() {
        const fixture::Canvas backdrop = fixture::play_editor_backdrop_picture();
        return see("the play editor's backdrop down the middle", [&](const FrameView& f) {
            for (uint32_t y = 8; y < FrameView::height; y += 16)
                for (uint32_t x = 168; x < 300; x += 16)
                    if (!near(f.at(x, y), shown(backdrop.colour(backdrop.index(x, y))), tolerance))
                        return false;
            return true;
        });
    }

    // Printed texts each on a screen's backdrop alone, all in one frame:
    // every texel of their glyph boxes that is not ink shows the backdrop
    // there, no other picture and nothing of the screen before.
    bool see_alone_on(const std::string& what, const std::vector<match_test::Text>& texts,
                      const fixture::Canvas& backdrop) {
        std::vector<std::pair<std::string, OnScreen>> lines;
        for (const match_test::Text& text : texts)
            lines.emplace_back(text.text, *line_of(ram.data(), text.record));
        return see(what + " clear of other pictures", [&](const FrameView& f) {
            for (const auto& [name, line] : lines) {
                const auto corner = f.find_text(name, line.ink, tolerance, near_its_line(line));
                if (!corner)
                    return false;
                uint32_t pen = corner->first;
                for (const char c : name) {
                    for (uint32_t y = 0; y < fixture::TestFont::ink_height; ++y)
                        for (uint32_t x = 0; x < fixture::TestFont::ink_width && c != ' '; ++x) {
                            const uint32_t px = pen + x, py = corner->second + y;
                            if (!fixture::TestFont::ink(c, x, y) &&
                                !near(f.at(px, py), shown(backdrop.colour(backdrop.index(px, py))), tolerance))
                                return false;
                        }
                    pen += fixture::TestFont::glyph_width + (c == ' ' ? 0 : fixture::TestFont::letter_spacing);
                }
            }
            return true;
        });
    }
};

// What is looked at on a screen once it is open: nothing more, or the
// drop-down of the rules or of the sound levels below the item's strip.
enum class Look { opened, rules, sound_levels, standings, strip, notice, question, schedule };

// A screen a submenu item opens: the item, how it is entered (confirm, and
// for a strip a confirm of its option too), the process that shows it, the
// presses that leave it for the submenu again, and what is looked at.
struct Screen {
    const char* name;
    uint32_t item;
    std::vector<uint32_t> opened; // the processes that run, one more a confirm
    std::vector<const char*> leave;
    Look look = Look::opened;
};

struct Submenu {
    const char* name;
    uint32_t mode, cursor;
    uint32_t item_places;
    const char* shows; // an item's name the submenu prints
    std::vector<Screen> screens;
};

// A drop-down's place: an item's strip opens at the item's place (its x
// + 90, its y) and hands the option it starts the left edge of its window,
// 25 further right, and its y.
struct Dropdown {
    int x, y;
};
Dropdown dropdown_below(uint8_t* r, uint32_t item_places, uint32_t item) {
    const uint32_t place = item_places + main_segment::item_place_size * item;
    const auto real = [r](uint32_t address) { return std::bit_cast<float>(word_at(r, address)); };
    return {static_cast<int>(real(place) + 90.0f) + 25, static_cast<int>(real(place + 4))};
}

// The screen line of a height, as the sprite drawer counts it: down from
// the top of the 384 units of height, two lines for three units.
int line_of_height(int y) { return static_cast<int>(static_cast<float>(384 - y) * 0.6666667f); }

// The sound levels' bars: row r's at Y - 53 - 40r, its segment i at
// X + 15 + 20i; segments below the row's level lit, the others dark. The
// rows show the music, the effects and the third level: option items 5, 4
// and 7, the bytes at the options' items + 1, + 0 and + 3.
constexpr uint32_t level_rows = 3;
constexpr uint32_t segments = 10;
constexpr uint32_t top_level = 10;
constexpr uint32_t level_bytes[level_rows] = {1, 0, 3};

bool bars_show(const FrameView& f, const Dropdown& at, const std::vector<uint32_t>& levels) {
    using velmor_test::fixture::Segment;
    const auto lit = velmor_test::fixture::level_segment_picture(Segment::lit);
    const auto dark = velmor_test::fixture::level_segment_picture(Segment::dark);
    for (uint32_t row = 0; row < level_rows; ++row)
        for (uint32_t i = 0; i < segments; ++i) {
            const auto& picture = i < levels[row] ? lit : dark;
            const int x = at.x + 15 + 20 * static_cast<int>(i) + static_cast<int>(picture.width() / 2);
            const int y =
                line_of_height(at.y - 53 - 40 * static_cast<int>(row)) + static_cast<int>(picture.height() / 2);
            if (x < 0 || y < 0 || x >= int(FrameView::width) || y >= int(FrameView::height) ||
                !near(f.at(uint32_t(x), uint32_t(y)), shown(picture.colour(1)), tolerance))
                return false;
        }
    return true;
}

// Whether a text shows near its line's place with the drop-down's box all
// round it: every pixel two beyond its glyphs' box in the box's colour.
bool on_the_box(const FrameView& f, const match_test::Text& text, const OnScreen& line) {
    const Rgb box = shown(velmor_test::fixture::dropdown_box_picture().colour(1));
    const auto corner = f.find_text(text.text, line.ink, tolerance, near_its_line(line));
    if (!corner)
        return false;
    const int left = static_cast<int>(corner->first) - 2, top = static_cast<int>(corner->second) - 2;
    const int right = static_cast<int>(corner->first + FrameView::text_extent(text.text)) + 1;
    const int bottom = static_cast<int>(corner->second + velmor_test::fixture::TestFont::ink_height) + 1;
    if (left < 0 || top < 0 || right >= int(FrameView::width) || bottom >= int(FrameView::height))
        return false;
    const auto is_box = [&](int x, int y) { return near(f.at(uint32_t(x), uint32_t(y)), box, tolerance); };
    for (int x = left; x <= right; ++x)
        if (!is_box(x, top) || !is_box(x, bottom))
            return false;
    for (int y = top; y <= bottom; ++y)
        if (!is_box(left, y) || !is_box(right, y))
            return false;
    return true;
}

// Every item the cursor rests on with no tournament and no season, by
// the game's own skips: a tournament's items but the new one and the
// sound strip are unavailable, its screen strip beyond them.
const std::vector<Submenu> submenus = {
    {"the exhibition",
     0,
     main_segment::exhibition_menu_cursor,
     main_segment::exhibition_item_places,
     "PLAYERS",
     {
         {"the rules", 1, {options_strip, rule_dropdown}, {button_b, button_b}, Look::rules},
         {"the players' sign-in, its question answered no", 2, {sign_in}, {button_a}, Look::question},
         {"the sound levels", 3, {options_strip, sound_dropdown}, {button_b, button_b}, Look::sound_levels},
         {"the picture's place and size", 4, {options_strip, screen_dropdown}, {button_b, button_b}},
     }},
    {"the tournament",
     1,
     main_segment::tournament_menu_cursor,
     main_segment::tournament_item_places,
     "NEW TOURNAMENT",
     {
         {"the controllers", 1, {options_strip, controller_options}, {button_b, button_b}},
         {"the tournament's rules", 2, {options_strip, rule_dropdown}, {button_b, button_b}, Look::rules},
         {"the tournament's set-up", 3, {tournament_set_up}, {button_b}},
         {"the tournament's sound levels",
          4,
          {options_strip, sound_dropdown},
          {button_b, button_b},
          Look::sound_levels},
     }},
    {"the season",
     2,
     main_segment::season_menu_cursor,
     main_segment::season_item_places,
     "LEADERS",
     {
         {"the week's play", 0, {options_strip}, {button_b}, Look::strip},
         {"the schedule", 1, {options_strip, schedule_screen}, {button_b, button_b}, Look::schedule},
         {"the season's rules", 2, {options_strip, rule_dropdown}, {button_b, button_b}, Look::rules},
         {"the standings", 4, {options_strip, standings_screen}, {button_b, button_b}, Look::standings},
         {"the team leaders", 5, {options_strip, leaders_screen}, {button_b, button_b}},
         // Last, for the week it plays moves the season on.
         {"the week's play, its notice answered", 0, {options_strip, week_flow}, {button_a}, Look::notice},
     }},
};

bool at_the_submenu(const Submenu& menu, uint8_t* r) { return shows(r, menu.shows) && !runs(r, options_strip); }

class FrontEndAt1280x800 : public FrontEndWindow {
protected:
    FrontEndAt1280x800() : FrontEndWindow(1280, 800) {}

    // Leaves a screen by its presses, each leaving one screen: the process
    // the press closes ends and the one it came from stays, and the last
    // comes back to the submenu.
    bool leave(const Submenu& menu, const Screen& screen, const std::string& where) {
        for (size_t k = 0; k < screen.leave.size(); ++k) {
            const size_t open = screen.opened.size() - 1 - k;
            const uint32_t left = screen.opened[open];
            const bool last = k + 1 == screen.leave.size();
            if (!press_once(
                    where + (last ? " is left for the submenu" : " is left a step"), screen.leave[k], [&](uint8_t* r) {
                        return !runs(r, left) && (last ? at_the_submenu(menu, r) : runs(r, screen.opened[open - 1]));
                    }))
                return false;
        }
        return true;
    }

    // A drop-down's texts on its box and the button legend's captions whole
    // below it, all in one frame, once the drop-down has printed its rows.
    bool see_on_the_box(const std::string& where, size_t rows) {
        const auto printed = [](uint8_t* r, uint32_t owner) {
            std::vector<match_test::Text> found;
            for (const match_test::Text& text : match_test::texts(r))
                if (text.owner == owner && line_sprite(r, text.record) != 0)
                    found.push_back(text);
            return found;
        };
        if (!reach(where + ": the rows and the legend are printed", [&](uint8_t* r) {
                return printed(r, main_segment::dropdown::owner).size() >= rows &&
                       !printed(r, main_segment::legend_owner).empty();
            }))
            return false;
        const std::vector<match_test::Text> rows_shown = printed(ram.data(), main_segment::dropdown::owner);
        std::vector<std::pair<match_test::Text, OnScreen>> lines;
        for (const match_test::Text& text : rows_shown)
            lines.emplace_back(text, *line_of(ram.data(), text.record));
        return see(where + ": its rows and values on its box",
                   [&](const FrameView& f) {
                       return std::all_of(lines.begin(), lines.end(),
                                          [&](const auto& line) { return on_the_box(f, line.first, line.second); });
                   }) &&
               see_at_their_places(printed(ram.data(), main_segment::legend_owner));
    }

    // The sound levels' bars as the stored levels set them, then following
    // the music row's level: right raises it and left lowers it, by one,
    // within 0 to 10.
    bool see_the_bars_follow(const std::string& where, const Dropdown& at) {
        std::vector<uint32_t> levels;
        for (const uint32_t offset : level_bytes)
            levels.push_back(match_test::byte_at(ram.data(), main_segment::option_items + offset));
        if (!see(where + ": the bars at the stored levels",
                 [&](const FrameView& f) { return bars_show(f, at, levels); }))
            return false;
        const struct {
            const char* key;
            int step;
        } steps[] = {{stick_right, 1}, {stick_left, -1}, {stick_left, -1}};
        for (const auto& step : steps) {
            levels[0] = static_cast<uint32_t>(std::clamp(static_cast<int>(levels[0]) + step.step, 0, int(top_level)));
            press(step.key);
            if (!see(where + ": the music bar at level " + std::to_string(levels[0]),
                     [&](const FrameView& f) { return bars_show(f, at, levels); }))
                return false;
        }
        return true;
    }

    // The standings' columns: their headers, as the cartridge names them,
    // over a division's won-lost records, each club's in the three columns,
    // all at their places in one frame.
    bool see_the_standings_columns(const std::string& where) {
        constexpr size_t headers = 4, columns = 3;
        const auto printed = [](uint8_t* r) {
            std::vector<std::string> names;
            for (uint32_t h = 0; h < headers; ++h) {
                std::string name;
                for (uint32_t at = word_at(r, ovl_b::header_texts + 4 * h); match_test::byte_at(r, at) != 0; ++at)
                    name += static_cast<char>(match_test::byte_at(r, at));
                names.push_back(name);
            }
            std::vector<match_test::Text> found, records;
            for (const match_test::Text& text : match_test::texts(r)) {
                if (line_sprite(r, text.record) == 0)
                    continue;
                const size_t dash = text.text.find('-');
                if (std::find(names.begin(), names.end(), text.text) != names.end())
                    found.push_back(text);
                else if (dash != std::string::npos && dash > 0 && dash + 1 < text.text.size() &&
                         text.text.find_first_not_of("0123456789-") == std::string::npos)
                    records.push_back(text);
            }
            if (found.size() < headers || records.empty() || records.size() % columns != 0)
                return std::vector<match_test::Text>{};
            found.insert(found.end(), records.begin(), records.end());
            return found;
        };
        if (!reach(where + ": its headers and records are printed", [&](uint8_t* r) { return !printed(r).empty(); })) {
            std::string shown;
            for (const match_test::Text& text : match_test::texts(ram.data()))
                shown += " '" + text.text + "'";
            ADD_FAILURE() << "the standings printed:" << shown;
            return false;
        }
        return see_at_their_places(printed(ram.data()));
    }

    // The notice between weeks: its title, as the cartridge's table of
    // titles gives it, its lines and its prompt, each at its place.
    bool see_the_notice(const std::string& where) {
        constexpr uint32_t notice_owner = 5, notices = 11;
        const auto printed = [](uint8_t* r) {
            std::vector<match_test::Text> found;
            bool titled = false;
            for (const match_test::Text& text : match_test::texts(r)) {
                if (text.owner != notice_owner || line_sprite(r, text.record) == 0)
                    continue;
                found.push_back(text);
                for (uint32_t m = 0; m < notices; ++m) {
                    std::string title;
                    for (uint32_t at = word_at(r, ovl_b::title_table + 4 * m); match_test::byte_at(r, at) != 0; ++at)
                        title += static_cast<char>(match_test::byte_at(r, at));
                    titled = titled || title == text.text;
                }
            }
            return titled && found.size() >= 4 ? found : std::vector<match_test::Text>{};
        };
        return reach(where + ": its title and lines are printed", [&](uint8_t* r) { return !printed(r).empty(); }) &&
               see_at_their_places(printed(ram.data()));
    }

    // The sign-in's panels: the keyboard's port asks its question on its
    // plate, the answer no marked; the ports without a controller take no
    // part. Each picture is centred on its port's place.
    bool see_the_question(const std::string& where) {
        const auto centred_at = [this](const fixture::Canvas& picture, uint32_t port) {
            const float x = std::bit_cast<float>(word_at(ram.data(), main_segment::port_text_x + 4 * port));
            const auto y = static_cast<int32_t>(word_at(ram.data(), ovl_b::panel_y));
            return std::pair{static_cast<int>(x) - static_cast<int>(picture.width() / 2),
                             line_of_height(y + static_cast<int>(picture.height() * 3 / 4))};
        };
        const auto shown_at = [&](const FrameView& f, const fixture::Canvas& picture, uint32_t port) {
            const auto [left, top] = centred_at(picture, port);
            return shows_picture(f, picture, left, top, Mirrored::no, 1);
        };
        return see(where + ": the first port's question and the others out", [&](const FrameView& f) {
            if (!shown_at(f, fixture::sign_in_question_picture(0), 0) ||
                !shown_at(f, fixture::answer_marker_picture(fixture::Answer::no), 0))
                return false;
            for (uint32_t port = 1; port < 4; ++port)
                if (!shown_at(f, fixture::not_playing_picture(), port))
                    return false;
            return true;
        });
    }

    // The club tab's week names, each on the menus' backdrop alone: every
    // texel of its glyph boxes that is not ink shows the backdrop there.
    bool see_the_weeks_clear(const std::string& where) {
        const auto weeks = [](uint8_t* r) {
            std::vector<match_test::Text> found;
            for (const match_test::Text& text : match_test::texts(r))
                if (text.text.rfind("WEEK ", 0) == 0 && line_sprite(r, text.record) != 0)
                    found.push_back(text);
            return found;
        };
        if (!reach(where + ": its weeks are printed", [&](uint8_t* r) { return weeks(r).size() >= 10; }))
            return false;
        return see_alone_on(where + ": its weeks", weeks(ram.data()), fixture::menu_backdrop_picture());
    }

    bool look_at(const Submenu& menu, const Screen& screen, const std::string& where) {
        switch (screen.look) {
        case Look::opened:
            return true;
        case Look::rules:
            return see_on_the_box(where, 8); // four labels, four values
        case Look::sound_levels:
            return see_on_the_box(where, level_rows) &&
                   see_the_bars_follow(where, dropdown_below(ram.data(), menu.item_places, screen.item));
        case Look::standings:
            return see_the_standings_columns(where);
        case Look::strip:
            return see_the_strip_apart(where);
        case Look::notice:
            return see_the_notice(where);
        case Look::question:
            return see_the_question(where);
        case Look::schedule:
            return see_the_weeks_clear(where);
        }
        return false;
    }

    bool visit(const Submenu& menu, const Screen& screen) {
        const std::string where = menu.name + std::string(", ") + screen.name;
        if (!cursor_to(menu.name, menu.cursor, screen.item))
            return false;
        for (const uint32_t process : screen.opened)
            if (!press_once(where + " opens", button_a, [process](uint8_t* r) { return runs(r, process); }))
                return false;
        return look_at(menu, screen, where) && see_no_small_plate(where) && leave(menu, screen, where);
    }

    bool enter(const Submenu& menu) {
        return cursor_to("the game mode menu", main_segment::game_mode, menu.mode) &&
               press_once(std::string(menu.name) + "'s submenu", button_a,
                          [&](uint8_t* r) { return at_the_submenu(menu, r); });
    }

    // Into a submenu from the game mode menu, each of its screens in and
    // out, and back to the game mode menu.
    bool walk(const Submenu& menu) {
        if (!enter(menu))
            return false;
        for (const Screen& screen : menu.screens)
            if (!visit(menu, screen))
                return false;
        return press_once(std::string(menu.name) + "'s submenu is left for the game mode menu", button_b,
                          at_the_game_mode_menu);
    }
};

TEST_F(FrontEndAt1280x800, WalksEveryMenuEnteringAndLeavingEachScreen) {
    play([&] {
        // The first mode is the arcade game.
        if (!to_the_game_mode_menu() || !see_text("ARCADE"))
            return;
        // The exhibition's cursor steps one item a press, and back at its
        // first item by the wrap from the last.
        if (!press_once("the exhibition's submenu", button_a, at_the_exhibition_submenu) ||
            !see_no_small_plate("the exhibition's submenu"))
            return;
        for (uint32_t item = 1; item <= 5; ++item) {
            const uint32_t before = word_at(ram.data(), main_segment::exhibition_menu_cursor);
            if (!press_into("a press moves the exhibition's cursor", stick_down, [before](uint8_t* r) {
                    return word_at(r, main_segment::exhibition_menu_cursor) != before;
                }))
                return;
            EXPECT_EQ(word_at(ram.data(), main_segment::exhibition_menu_cursor), item % 5) << "one step a press";
        }
        // Its first item leads to the side selection, whose title and hints
        // stand whole on its backdrop (nothing of the submenu's legend is
        // left under them), B back.
        constexpr uint32_t side_selection_owner = 0x693;
        const auto hint = [](uint8_t* r, const std::string& text) {
            for (const match_test::Text& printed : match_test::texts(r))
                if (printed.owner == side_selection_owner && printed.text == text && line_sprite(r, printed.record))
                    return std::optional<match_test::Text>(printed);
            return std::optional<match_test::Text>();
        };
        if (!press_once("the side selection", button_a,
                        [&](uint8_t* r) {
                            return shows(r, "LEFT 1") && hint(r, "OK") && hint(r, "BACK") && hint(r, "CHOOSE");
                        }) ||
            !see_alone_on("the side selection's hints and title",
                          {*hint(ram.data(), "OK"), *hint(ram.data(), "BACK"), *hint(ram.data(), "CHOOSE")},
                          fixture::side_selection_backdrop_picture()) ||
            !see_no_small_plate("the side selection") ||
            !press_once("the side selection is left for the submenu", button_b, at_the_exhibition_submenu) ||
            !press_once("the exhibition's submenu is left", button_b, at_the_game_mode_menu))
            return;
        for (const Submenu& menu : submenus)
            if (!walk(menu))
                return;
        // The season's new season picks the player's team on the team
        // select, whose names keep their glyphs; B leaves it.
        if (!cursor_to("the game mode menu", main_segment::game_mode, 2) ||
            !press_once("the season's submenu", button_a, at_the_season_submenu) ||
            !cursor_to("the season", main_segment::season_menu_cursor, 3) ||
            !press_once("the new season's team select", button_a, at_the_team_select) || !see_the_team_names() ||
            !see_no_small_plate("the team select") ||
            !press_once("the team select is left for the season's submenu", button_b, at_the_season_submenu) ||
            !press_once("the season's submenu is left", button_b, at_the_game_mode_menu))
            return;
        // The play editor opens on its main menu and sign-in over its
        // backdrop, nothing of the screens before it left; B goes back.
        if (!cursor_to("the game mode menu", main_segment::game_mode, 3) ||
            !press_once("the play editor", button_a, [](uint8_t* r) { return shows(r, "SIGN IN"); }) ||
            !see_the_editor_backdrop() || !see_no_small_plate("the play editor's sign-in") ||
            !press_once("the play editor is left", button_b,
                        [](uint8_t* r) { return !shows(r, "SIGN IN") && at_the_game_mode_menu(r); }))
            return;
        see_text("GAME MODE");
    });
}

class FrontEndAt1200x500 : public FrontEndWindow {
protected:
    FrontEndAt1200x500() : FrontEndWindow(1200, 500) {}
};

TEST_F(FrontEndAt1200x500, ShowsTheMenusTitleAndTheTeamNamesInTheirGlyphs) {
    play([&] {
        if (!to_the_game_mode_menu() ||
            !press_into("the exhibition's submenu", button_a, [](uint8_t* r) { return shows(r, "PLAYERS"); }) ||
            !press_into("the side selection", button_a, [](uint8_t* r) { return shows(r, "LEFT 1"); }))
            return;
        // The keyboard's player takes the left side and confirms.
        if (!presses_into("the team select", {stick_left, button_a},
                          [](uint8_t* r) { return shows(r, team_names.front()); }))
            return;
        see_the_team_names();
    });
}

// The front end held at about ten frames a second: each of the game's
// pictures waits 80 ms on the graphics thread before the renderer takes it,
// and each logic frame waits for the picture of the one before, so that
// three polls of the switches and more fall in one logic frame. Each press
// of start, B and confirm, held 50, 150 or 300 ms, is made once and taken
// once: it leaves its screen for the next, and the game stands there after
// it, where a press taken twice would have gone on. Confirm on the game
// mode menu and B on the exhibition's submenu are pressed ten times for
// each time held; start on the title and B on the game mode menu ten times
// in all, the times held in turn (the game mode menu's opening is the
// longest way back); confirm on the season's new season and B on its team
// select once for each time. Then a direction held on the team select for
// a second and a half of the game's time moves the highlight as the team
// picker's repeat gives for that time.
constexpr const char* frame_hold_ms = "80";
constexpr int presses_each = 10;
const std::chrono::milliseconds press_times[] = {50ms, 150ms, 300ms};

// The team the team select's picker highlights, by its place in the list
// of teams the picker steps through: its middle row's name.
std::optional<uint32_t> highlighted_team(uint8_t* r) {
    for (uint32_t side = 0; side < 2; ++side) {
        const uint32_t row = word_at(r, ovl_b::list_row_text(ovl_b::middle_row, side));
        for (const match_test::Text& text : match_test::texts(r)) {
            if (text.record != row || text.text.empty())
                continue;
            for (uint32_t team = 0; team < ovl_b::picker_teams; ++team) {
                std::string name;
                for (uint32_t i = 0; i < ovl_b::team_list_name_size; ++i) {
                    const char c = static_cast<char>(
                        match_test::byte_at(r, ovl_b::team_list_names + ovl_b::team_list_name_size * team + i));
                    if (c == 0)
                        break;
                    name += c;
                }
                if (name == text.text)
                    return team;
            }
        }
    }
    return std::nullopt;
}

// The picker moves at once on a new direction, then after 30 of its ticks
// held and every 5 after.
uint32_t picker_moves(uint32_t ticks_held) {
    return ticks_held == 0 ? 0 : 1 + (ticks_held >= 31 ? (ticks_held - 31) / 5 + 1 : 0);
}

class FrontEndHeldBack : public FrontEndWindow {
protected:
    FrontEndHeldBack() : FrontEndWindow(640, 480) {}
};

TEST_F(FrontEndHeldBack, TakesEveryPressOnceAtTenFramesASecond) {
    play(
        [&] {
            if (!to_the_game_mode_menu())
                return;
            for (int round = 0; round < presses_each; ++round)
                for (const std::chrono::milliseconds time : press_times)
                    if (!press_once("confirm on the game mode menu opens the exhibition's submenu", button_a, time,
                                    at_the_exhibition_submenu) ||
                        !press_once("B on the exhibition's submenu goes back to the game mode menu", button_b, time,
                                    at_the_game_mode_menu))
                        return;
            for (int round = 0; round < presses_each; ++round) {
                const std::chrono::milliseconds time = press_times[round % std::size(press_times)];
                if (!press_once("B on the game mode menu goes back to the title", button_b, time, at_the_title) ||
                    !press_once("start on the title opens the game mode menu", button_start, time,
                                at_the_game_mode_menu))
                    return;
            }
            // Confirm on the season's new season and B on its team select,
            // once for each time held.
            if (!cursor_to("the game mode menu", main_segment::game_mode, 2) ||
                !press_into("the season's submenu", button_a, at_the_season_submenu) ||
                !cursor_to("the season", main_segment::season_menu_cursor, 3))
                return;
            for (const std::chrono::milliseconds time : press_times)
                if (!press_once("confirm on the season's new season opens the team select", button_a, time,
                                at_the_team_select) ||
                    !press_once("B on the team select goes back to the season's submenu", button_b, time,
                                at_the_season_submenu))
                    return;

            if (!press_once("confirm opens the team select", button_a, 150ms, at_the_team_select))
                return;
            const std::optional<uint32_t> first = highlighted_team(ram.data());
            ASSERT_TRUE(first.has_value()) << "the team select highlights no team of the picker's list";
            keys.hold_in(capture->window(), stick_down, true);
            FrameClock clock;
            uint64_t ran = 0;
            std::optional<uint64_t> moved_at;
            const bool held =
                reach("the highlight moves and the direction is held a second and a half", [&](uint8_t* r) {
                    ran = clock.ran(r);
                    if (!moved_at && highlighted_team(r) != first)
                        moved_at = ran;
                    return moved_at && ran - *moved_at >= 90;
                });
            keys.hold_in(capture->window(), stick_down, false);
            if (!held || !settle("the highlight stands"))
                return;
            const std::optional<uint32_t> last = highlighted_team(ram.data());
            ASSERT_TRUE(last.has_value());
            const uint32_t moves = (*last + ovl_b::picker_teams - *first) % ovl_b::picker_teams;
            // The picker saw the direction held from the frame of its first
            // move (shown by the dump at `moved_at` at the latest, and by
            // none before the press) until the release, or a few frames
            // after; the frame clock runs two ticks a frame, one of the
            // picker's.
            const uint32_t fewest = picker_moves(static_cast<uint32_t>((ran - *moved_at) / 2));
            const uint32_t most = picker_moves(static_cast<uint32_t>(ran / 2 + 4));
            EXPECT_GE(moves, fewest) << "held for " << ran << " ticks of the frame clock";
            EXPECT_LE(moves, most) << "held for " << ran << " ticks of the frame clock";
        },
        {{"QUARN_FRAME_HOLD_MS", frame_hold_ms}, {"VELMOR_TESTING", "1"}});
}

} // namespace
