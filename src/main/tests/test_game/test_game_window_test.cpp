// The test cartridge played in the real program's window: the program that
// knows the cartridge's microcodes, started as a person starts it, shows
// the game from power-on through its start-up pages, the attract loop's
// title page and demonstration match, the game mode menu over its
// backdrop, a tournament made on its set-up screens, the exhibition's
// submenu, the side selection and the team select to the versus screen and
// the exhibition's kickoff against the computer, whose game thread the
// development tools then stop past the freeze rescue's time and let go
// again: the rescue's notice shows over the stopped picture and leaves as
// the game runs on. From there the match goes on from save states the
// headless game took of the same exhibition (the console's pace would take
// a quarter of an hour to its end), loaded through the product's own keys:
// the player pauses the live play and goes back to it by back and by
// start, his carrier runs the last yards to a touchdown, which the
// scoreboard shows, its lines inside its box, the try's play menus show
// each cell's diagram and name, and the match's last play
// runs out to the final whistle and the result
// screen, whose score table the game prints from the match's score and
// shows over the screen's backdrop. Keys reach the window as X events
// through the input mapping. At each step the test reads console RAM (the
// program's own dumps) to know where the game is, then checks the window's
// pixels against what the cartridge's data puts there: its pictures, its
// texts' glyph boxes in the font and their colours, and the team colours of
// the players on the field and their shadows; the kickoff, the pause menu,
// the play menus and the result screen show no sprite on the cartridge's
// one small plate. Vulkan's validation layer is on; none of its errors may
// show.
#include "cartridge_screens.hpp"
#include "game_window.hpp"
#include "match_states.hpp"

#include "../match/after_the_match.hpp"
#include "../match/console_view.hpp"
#include "../match/match_plays.hpp"
#include "../match/match_script.hpp"

#include <main_segment/names.hpp>
#include <ovl_a/ai_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/names.hpp>

#include <velmor_test/game_data_rom.hpp>
#include <velmor_test/test_match_scenery.hpp>
#include <velmor_test/test_pictures.hpp>
#include <velmor_test/test_uniforms.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace fixture = velmor_test::fixture;

namespace {

using namespace quarn_test;

// The processes and words of the game the steps read.
using main_segment::front_end_entry;
using main_segment::play_state;
using ovl_a::play_process_entry;
// Beyond the goal line the player's side attacks, and beyond the
// sidelines.
constexpr float goal_beyond = 420.0f;
constexpr float beyond_sideline = 200.0f;
constexpr int32_t phase_live = 2;
constexpr int32_t last_quarter = 3;
// The game's clock goes on by two ticks a frame.
constexpr uint32_t frame_step = 2;

// The players' shadows: the game draws them in its shadow colour (15, 15,
// 20) times the texture's intensity, which the cartridge's shadow disc
// (test_uniforms.hpp) has full, and the intensity as coverage: that colour
// as it stands, within a tolerance that leaves out black.
constexpr Rgb shadow_colour{15, 15, 20};
constexpr int shadow_tolerance = 8;

// The scoreboard's box as the framed panels compose it from their tiles:
// its 104 x 30 raised to whole tiles, the corners in the corners and the
// rims along the edges. The interior is left out: the scoreboard's lines
// are printed on it, and which lines stand there changes as the match goes
// on (the try's, after a touchdown) while the box stays as it is.
velmor_test::fixture::Canvas scoreboard_box() {
    namespace fixture = velmor_test::fixture;
    constexpr uint32_t size = fixture::panel_tile_size;
    constexpr uint32_t columns = (104 + size - 1) / size, rows = (30 + size - 1) / size;
    const fixture::Canvas interior = fixture::panel_tile(0);
    fixture::Canvas box(columns * size, rows * size, {interior.colour(1), fixture::panel_tile(1).colour(2)});
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c) {
            const bool top = r == 0, bottom = r == rows - 1, left = c == 0, right = c == columns - 1;
            const uint32_t tile = right && bottom ? 8
                                  : left && top   ? 5
                                  : right && top  ? 6
                                  : left          ? (bottom ? 7 : 2)
                                  : top           ? 1
                                  : right         ? 3
                                  : bottom        ? 4
                                                  : 0;
            if (tile == 0)
                continue;
            const fixture::Canvas texels = fixture::panel_tile(tile);
            for (uint32_t y = 0; y < size; ++y)
                for (uint32_t x = 0; x < size; ++x)
                    box.fill(c * size + x, r * size + y, c * size + x + 1, r * size + y + 1, texels.index(x, y));
        }
    return box;
}

// The teams of a match, by the abbreviations its scoreboard prints.
std::set<int> match_teams(uint8_t* rdram) {
    namespace gd = velmor_test::game_data;
    std::set<int> teams;
    for (const match_test::Text& shown : match_test::texts(rdram)) {
        const auto* const end = std::end(gd::team_abbreviations);
        const auto* const found = std::find(std::begin(gd::team_abbreviations), end, shown.text);
        if (found != end)
            teams.insert(static_cast<int>(found - std::begin(gd::team_abbreviations)));
    }
    return teams;
}

// The keys of the stick's way from one point of the field to another, as
// the match camera turns it: up runs along the camera's heading.
std::vector<const char*> keys_toward(uint8_t* rdram, match_test::Spot from, match_test::Spot to) {
    constexpr float pushed = 0.38f;
    const float on_screen =
        std::atan2(to.x - from.x, to.z - from.z) - std::bit_cast<float>(match_test::word_at(rdram, ovl_a::camera_yaw));
    const float up = std::cos(on_screen), right = std::sin(on_screen);
    std::vector<const char*> keys;
    if (up > pushed)
        keys.push_back("w");
    if (up < -pushed)
        keys.push_back("s");
    if (right > pushed)
        keys.push_back("d");
    if (right < -pushed)
        keys.push_back("a");
    return keys;
}

std::optional<match_test::Text> scoreboard_text(uint8_t* rdram, uint32_t which) {
    const uint32_t record = match_test::word_at(rdram, ovl_a::scoreboard_texts + 4 * which);
    for (const match_test::Text& shown : match_test::texts(rdram))
        if (record != 0 && shown.record == record)
            return shown;
    return std::nullopt;
}

// Every line of the scoreboard lies inside its box, which is 104 wide and
// 30 high (its sprite's picture, composed of whole tiles, a little more):
// each glyph's corner within it, its line no wider than the rest of it.
bool scoreboard_lines_inside(uint8_t* rdram, const OnScreen& box) {
    constexpr int box_width = 104, box_lines = 30, line_lines = 8;
    for (uint32_t which = 0; which < 6; ++which) {
        const std::optional<match_test::Text> text = scoreboard_text(rdram, which);
        const std::optional<OnScreen> line = text ? line_of(rdram, text->record) : std::nullopt;
        if (!line)
            continue;
        const int width = static_cast<int>(fixture::Canvas::text_width(text->text, 1));
        if (line->left < box.left || line->left + width > box.left + box_width || line->top < box.top ||
            line->top + line_lines > box.top + box_lines) {
            ADD_FAILURE() << "the scoreboard's '" << text->text << "' at " << line->left << ", " << line->top
                          << " stands outside its box at " << box.left << ", " << box.top;
            return false;
        }
    }
    return true;
}

class TestGameWindow : public CartridgeScreensWindowTest {
protected:
    TestGameWindow() : CartridgeScreensWindowTest(1024, 600) {}

    void SetUp() override {
        CartridgeScreensWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The states the exhibition plays on from, in the product's first
        // two slots.
        const MatchStates states{folder / "before-a-touchdown.state", folder / "late-in-the-match.state"};
        ASSERT_TRUE(write_match_states(states)) << "the headless game did not come to the states' moments";
        fs::create_directories(program.app_folder() / "savestates");
        fs::copy_file(states.before_a_touchdown, program.app_folder() / "savestates" / "slot1.state");
        fs::copy_file(states.late_in_the_match, program.app_folder() / "savestates" / "slot2.state");
    }

    // The field's grass, both teams' uniforms on it and the players'
    // shadows. The match draws for its weather, and in fog the game blends
    // the shadows toward the fog's colour, which the shadow colour alone
    // does not give: a foggy match shows the grass and the uniforms.
    bool see_match(const std::string& what) {
        const std::set<int> teams = match_teams(ram.data());
        if (teams.size() != 2) {
            ADD_FAILURE() << what << ": the scoreboard names " << teams.size() << " teams";
            return false;
        }
        const bool foggy = match_test::word_at(ram.data(), main_segment::fog_option) != 0;
        const std::string shows = foggy ? "the grass and the players of both teams in fog"
                                        : "the grass, the players of both teams and their shadows";
        return see(what + ": " + shows, [&](const FrameView& f) {
            if (!foggy && f.count(shadow_colour, shadow_tolerance) < 40)
                return false;
            if (f.count(shown(fixture::scenery::grass), tolerance) +
                    f.count(shown(fixture::scenery::grass_light), tolerance) <
                2000)
                return false;
            for (const int team : teams)
                if (f.count(shown(fixture::team_colour(team)), tolerance) < 20)
                    return false;
            return true;
        });
    }

    // What the program said from `from` on (bytes of its terminal).
    std::string said_since(size_t from) {
        std::ifstream terminal(folder / "terminal.txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(terminal)), std::istreambuf_iterator<char>());
        return text.size() > from ? text.substr(from) : std::string();
    }
    size_t said_so_far() { return said_since(0).size(); }

    // Waits while the program goes on saying things for it to say `line`
    // after `from`.
    bool says(const std::string& line, size_t from) {
        velmor_test::Watchdog watchdog(program.progress());
        while (watchdog.moving()) {
            if (said_since(from).find(line) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "the program never said \"" << line << "\", " << watchdog.report();
        return false;
    }

    void tell(const std::string& command) { std::ofstream(live, std::ios::app) << command << "\n"; }

    // The window's picture once it stands still over five captures.
    velmor_test::WindowPixels still_picture() {
        velmor_test::Watchdog watchdog(program.progress());
        velmor_test::WindowPixels previous = capture->pixels();
        for (int still = 0; still < 5 && watchdog.moving();) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            velmor_test::WindowPixels now = capture->pixels();
            still = now.width != 0 && now.rgb == previous.rgb ? still + 1 : 0;
            previous = std::move(now);
        }
        return previous;
    }

    // The game's thread stopped past the rescue's time: the program keeps
    // the start of the play and its notice shows over the picture the game
    // stopped at. Let go, the game runs on, and the notice is gone from the
    // window before a second of the game's own time has passed since its
    // first new frame.
    // `match_from` is what the program had said before the match began:
    // the rescue keeps the newest Redo Play snapshot, which the game takes
    // at the play's top once its processes wait, so the stall comes once
    // the program has said it kept one.
    bool stall_and_run_on(size_t match_from) {
        if (!says("[savestate] redo snapshot", match_from))
            return false;
        const size_t from = said_so_far();
        tell("HANG");
        if (!says("[dev] HANG: the game's thread stops", from))
            return false;
        const velmor_test::WindowPixels stopped = still_picture();
        if (!says("[rescue] no game frame for", from) || !says("[status] The game stopped responding.", from))
            return false;
        // The notice: what the picture shows over the stopped game, once it
        // has come in.
        std::vector<size_t> notice;
        velmor_test::WindowPixels noticed;
        {
            velmor_test::Watchdog watchdog(program.progress());
            while (notice.size() < 500 && watchdog.moving()) {
                noticed = still_picture();
                notice.clear();
                for (size_t p = 0; noticed.rgb.size() == stopped.rgb.size() && p < noticed.rgb.size() / 3; ++p)
                    if (!near({stopped.rgb[3 * p], stopped.rgb[3 * p + 1], stopped.rgb[3 * p + 2]},
                              {noticed.rgb[3 * p], noticed.rgb[3 * p + 1], noticed.rgb[3 * p + 2]}, tolerance))
                        notice.push_back(p);
            }
        }
        if (notice.size() < 500) {
            ADD_FAILURE() << "the rescue's notice never showed over the stopped game";
            return false;
        }
        const auto notice_shows = [&](const velmor_test::WindowPixels& shown) {
            if (shown.rgb.size() != noticed.rgb.size())
                return false;
            size_t same = 0;
            for (const size_t p : notice)
                same += near({shown.rgb[3 * p], shown.rgb[3 * p + 1], shown.rgb[3 * p + 2]},
                             {noticed.rgb[3 * p], noticed.rgb[3 * p + 1], noticed.rgb[3 * p + 2]}, tolerance)
                            ? 1
                            : 0;
            return same * 5 >= notice.size();
        };
        std::optional<std::vector<uint8_t>> dumped = dumps->take();
        if (!dumped)
            return false;
        ram = std::move(*dumped);
        const uint32_t held_at = match_test::word_at(ram.data(), main_segment::frame_counter);
        tell("HANG off");
        // Each picture is taken before the dump whose clock it is judged by.
        velmor_test::Watchdog watchdog(program.progress());
        while (watchdog.moving()) {
            const velmor_test::WindowPixels shown = capture->pixels();
            dumped = dumps->take();
            if (!dumped)
                return false;
            ram = std::move(*dumped);
            const uint32_t ran = match_test::word_at(ram.data(), main_segment::frame_counter) - held_at;
            if (!notice_shows(shown)) {
                std::printf("[steps] the rescue's notice gone %u ticks after the game stopped\n", ran);
                return true;
            }
            if (ran > frame_step + Pace::second) {
                ADD_FAILURE() << "the rescue's notice still shows " << ran
                              << " ticks of the game's clock after it ran on";
                return false;
            }
        }
        ADD_FAILURE() << "the game never ran on after its stop, " << watchdog.report();
        return false;
    }

    // The product's F7 loads its current slot, the first: the player's
    // carrier runs the last yards into the end zone, the keys held toward
    // the goal line, and the scoreboard shows the touchdown's points, its
    // lines inside its box.
    bool play_to_a_touchdown() {
        const auto load_the_state = [this] {
            hold("F7", std::chrono::milliseconds(100));
            return reach("the state before a touchdown", carried_near_the_goal);
        };
        // The pause menu in that play, each time loaded afresh, whatever
        // came of the play meanwhile.
        if (!pause_and_go_back(load_the_state) || !load_the_state())
            return false;
        const match_test::MatchState before = match_test::match_state(ram.data());
        const match_test::Spot carrier = match_test::player_spot(ram.data(), before.holder);
        const std::vector<const char*> toward = keys_toward(ram.data(), carrier, {goal_beyond, carrier.z});
        for (const char* key : toward)
            keys.hold_in(capture->window(), key, true);
        const bool scored =
            reach("the touchdown", [](uint8_t* r) { return match_test::match_state(r).touchdowns[0] >= 1; });
        for (const char* key : toward)
            keys.hold_in(capture->window(), key, false);
        if (!scored)
            return false;
        const int32_t points = match_test::match_state(ram.data()).score[0];
        if (points != before.score[0] + 6) {
            ADD_FAILURE() << "the touchdown gave " << points - before.score[0] << " points";
            return false;
        }
        if (!reach("the scoreboard shows the touchdown's points", [points](uint8_t* r) {
                const auto score = scoreboard_text(r, ovl_a::scoreboard_text::side_0_score);
                return score && score->text == std::to_string(points);
            }))
            return false;
        if (!see_at_its_place(*scoreboard_text(ram.data(), ovl_a::scoreboard_text::side_0_score)))
            return false;
        const OnScreen box = sprite_shown(ram.data(), match_test::word_at(ram.data(), ovl_a::scoreboard_box));
        if (!scoreboard_lines_inside(ram.data(), box))
            return false;
        return see("the scoreboard's box at " + std::to_string(box.left) + ", " + std::to_string(box.top),
                   [&](const FrameView& f) {
                       return shows_picture(f, scoreboard_box(), box.left, box.top, Mirrored::no, 3);
                   }) &&
               see_the_play_menus("the try's play menus");
    }

    // F6 steps to the second slot and F7 loads it: the match's last play
    // is under way, the player's carrier with the ball. He runs out of
    // bounds, the keys held toward the nearer sideline, as the headless
    // game ran that play (and calls a play from the menus should they
    // open: A on defence, B with the ball). The period's end and the final
    // whistle's result screen come on their own, and the screen's score
    // table, as the game prints it, is the match's.
    void play_to_the_final_whistle() {
        hold("F6", std::chrono::milliseconds(100));
        hold("F7", std::chrono::milliseconds(100));
        // Only the loaded state is in the fourth quarter.
        if (!reach("the state of the match's last play",
                   [](uint8_t* r) { return match_test::match_state(r).period == last_quarter; }))
            return;
        std::vector<const char*> held;
        const auto steer = [&](std::vector<const char*> toward) {
            for (const char* key : held)
                if (std::find(toward.begin(), toward.end(), key) == toward.end())
                    keys.hold_in(capture->window(), key, false);
            for (const char* key : toward)
                if (std::find(held.begin(), held.end(), key) == held.end())
                    keys.hold_in(capture->window(), key, true);
            held = std::move(toward);
        };
        Pace pace(Pace::second, 0);
        const auto press_on = [&] {
            const match_test::MatchState state = match_test::match_state(ram.data());
            if (state.phase == phase_live && state.holder >= 0 && state.holder < 7) {
                const match_test::Spot carrier = match_test::player_spot(ram.data(), state.holder);
                steer(keys_toward(ram.data(), carrier,
                                  {carrier.x, carrier.z < 0.0f ? -beyond_sideline : beyond_sideline}));
                return;
            }
            steer({});
            if (match_test::menus_open(ram.data()) && pace.due(ram))
                hold(state.possession == 0 ? "Shift_L" : "space");
        };
        const bool whistled = reach("the final whistle's result screen", match_test::result_table_drawn, press_on);
        steer({});
        if (!whistled)
            return;
        const std::string differs = match_test::result_table_differs(ram.data());
        if (!differs.empty()) {
            ADD_FAILURE() << "the result screen's score table: " << differs;
            return;
        }
        see_the_result_screen();
    }

    // The result screen fades in over its backdrop once its texts are
    // printed and stays until a button (none is pressed now) or its 22
    // seconds run out. Its score table's team names, period points and
    // totals, and the large totals under it, show at their places in their
    // colours.
    void see_the_result_screen() {
        if (!see("the result screen's backdrop", [](const FrameView& f) {
                return shows_picture(f, fixture::result_backdrop_picture(), 0, 0, Mirrored::no);
            }))
            return;
        if (see_at_their_places(match_test::result_table(ram.data())))
            see_no_small_plate("the result screen");
    }
};

TEST_F(TestGameWindow, ShowsTheCartridgeFromPowerOnThroughTheMenusAndAnExhibitionToItsResult) {
    play([&] {
        // The start-up's second page over the common backdrop.
        if (!reach("the start-up pages", [](uint8_t* r) { return match_test::shows(r, "PRESS A BUTTON"); }) ||
            !see_text("PRESS A BUTTON"))
            return;
        const fixture::Canvas backdrop = fixture::backdrop_picture();
        const Rgb band = shown(backdrop.colour(backdrop.index(100, 250)));
        if (!see("the backdrop's band " + text_of(band),
                 [&](const FrameView& f) { return near(f.at(100, 250), band, tolerance); }))
            return;
        // A button ends the pages; the attract loop shows its title
        // page over the whole screen.
        if (!reach(
                "the end of the start-up pages",
                [](uint8_t* r) {
                    return match_test::runs(r, front_end_entry) && !match_test::shows(r, "PRESS A BUTTON");
                },
                [&] { hold("space"); }) ||
            !reach("the attract loop's title page",
                   [](uint8_t* r) { return match_test::image_in_use(r, "F00A4.WMS"); }))
            return;
        const fixture::Canvas title = fixture::title_picture();
        if (!see("the title page", [&](const FrameView& f) {
                for (uint32_t y = 8; y < FrameView::height; y += 31)
                    for (uint32_t x = 5; x < FrameView::width; x += 37)
                        if (!near(f.at(x, y), shown(title.colour(title.index(x, y))), tolerance))
                            return false;
                return true;
            }))
            return;
        // Left alone, the loop plays its demonstration match.
        if (!reach("the attract loop's demonstration match",
                   [](uint8_t* r) {
                       return match_test::runs(r, play_process_entry) && match_test::signed_at(r, play_state) >= 1 &&
                              match_teams(r).size() == 2;
                   }) ||
            !see_match("the demonstration"))
            return;
        // Start opens the game mode menu; a confirm the exhibition's
        // submenu, another the side selection.
        if (!reach(
                "the game mode menu", [](uint8_t* r) { return match_test::shows(r, "GAME MODE"); },
                now_and_then({"Return"})) ||
            !see_text("GAME MODE") ||
            !see("the game mode menu's backdrop",
                 [](const FrameView& f) {
                     return shows_picture(f, fixture::menu_backdrop_picture(), 0, 0, Mirrored::no);
                 }) ||
            !make_a_tournament())
            return;
        // A confirm the menu missed (a slow machine's frames may
        // all fall between the key's press and release) is made
        // again a while later.
        if (!reach(
                "the exhibition's submenu", [](uint8_t* r) { return match_test::shows(r, "PLAY"); },
                now_and_then({"space"})) ||
            !see_text("PLAY"))
            return;
        if (!reach(
                "the side selection", [](uint8_t* r) { return match_test::shows(r, "LEFT 1"); },
                now_and_then({"space"})) ||
            !see_text("LEFT 1"))
            return;
        // The keyboard's player takes the left side and confirms;
        // the team select lists the teams.
        if (!reach(
                "the team select", [](uint8_t* r) { return match_test::shows(r, "CARDINALS"); },
                now_and_then({"a", "space"})) ||
            !see_text("CARDINALS"))
            return;
        // Confirms pick both teams; the versus screen shows before
        // the match.
        const size_t match_from = said_so_far();
        if (!reach(
                "the versus screen", [](uint8_t* r) { return match_test::shows(r, "TODAY"); },
                [&] { hold("space"); }) ||
            !see_text("TODAY") || !see("the versus screen's backdrop, its right half mirrored", [](const FrameView& f) {
                const fixture::Canvas half = fixture::versus_backdrop_picture();
                return shows_picture(f, half, 0, 0, Mirrored::no) && shows_picture(f, half, 256, 0, Mirrored::yes);
            }))
            return;
        if (!reach("the exhibition's kickoff", [](uint8_t* r) {
                return match_test::runs(r, play_process_entry) &&
                       match_test::signed_at(r, main_segment::game_phase) == 2 &&
                       match_test::signed_at(r, play_state) >= 1 && match_teams(r).size() == 2;
            }))
            return;
        if (!see_match("the exhibition's kickoff") || !see_no_small_plate("the exhibition's kickoff") ||
            !stall_and_run_on(match_from))
            return;
        const std::set<int> teams = match_teams(ram.data());
        if (!see_text(velmor_test::game_data::team_abbreviations[*teams.begin()]))
            return;
        if (play_to_a_touchdown())
            play_to_the_final_whistle();
    });
}

} // namespace
