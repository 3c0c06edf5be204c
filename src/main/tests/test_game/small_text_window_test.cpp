// The game's small texts read from the real program's window at the window
// sizes players have, none of them a whole multiple of the game's picture:
// 1280x800, 1200x500, 1366x768 and 1920x1080. The program starts with the
// player's settings (none written: its own defaults, the picture widened to
// the window) in the window a first start opens, and the window is made
// each size as a window manager makes it. At every size the start-up pages'
// captions, the attract demonstration's scoreboard abbreviations and the
// team select's names show every glyph of the cartridge's font scaled to
// the window texel for texel: each texel over the window pixels whose
// centres it covers, none left out, none drawn twice. The screens that go
// by on their own (the start-up pages, the demonstration) are held on one
// moment by the program's live commands, which play that moment again once
// the window has its new size. Vulkan's validation layer is on; none of its
// errors may show.
#include "game_window.hpp"
#include "scaled_glyphs.hpp"

#include "../gpu/game_placement.hpp"
#include "../match/console_view.hpp"

#include <main_segment/names.hpp>
#include <ovl_a/display_names.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace quarn_test;
using match_test::shows;
using match_test::word_at;

struct WindowSize {
    uint32_t width, height;
};
constexpr WindowSize window_sizes[] = {{1280, 800}, {1200, 500}, {1366, 768}, {1920, 1080}};

std::string size_name(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// A text the screen shows: printed, its line's sprite not hidden, and the
// display on.
bool showing(uint8_t* rdram, const std::string& text) {
    const std::optional<match_test::Text> printed = text_in(rdram, text);
    const uint32_t record = printed ? line_sprite(rdram, printed->record) : 0;
    return word_at(rdram, main_segment::display_enabled) != 0 && record != 0 &&
           (word_at(rdram, word_at(rdram, record + main_segment::sprite::node) + main_segment::sprite_node::flags) &
            main_segment::sprite_node::hidden) == 0;
}

// The attract demonstration's scoreboard, shown with both teams' names.
std::vector<std::string> scoreboard_names(uint8_t* rdram) {
    std::vector<std::string> names;
    if (word_at(rdram, ovl_a::scoreboard_hidden) != 0)
        return names;
    for (const uint32_t side : {ovl_a::scoreboard_text::side_0_name, ovl_a::scoreboard_text::side_1_name}) {
        const uint32_t record = word_at(rdram, ovl_a::scoreboard_texts + 4 * side);
        for (const match_test::Text& text : match_test::texts(rdram))
            if (record != 0 && text.record == record && showing(rdram, text.text))
                names.push_back(text.text);
    }
    return names;
}

// The start-up's two pages and the team select's names, as the cartridge
// writes them.
const std::vector<std::string> first_page = {"OSTREL QUARN TEST GAME", "A SMALL GAME OF THE", "TEST CARTRIDGE"};
const std::vector<std::string> second_page = {"TWO TEAMS", "NO DATA OF ANY CARTRIDGE", "PRESS A BUTTON"};
const std::vector<std::string> team_names = {"CARDINALS", "FALCONS", "RAVENS", "BILLS"};

// Where a text is looked for: beside its line's sprite, or, for the
// match's texts, which the product moves toward the window's edges with
// the screen they belong to, anywhere across.
enum class Across { beside_its_sprite, anywhere };

class SmallTextWindow : public GameWindowTest {
protected:
    // The window a first start opens.
    SmallTextWindow() : GameWindowTest(960, 720) {}

    // The player's graphics settings: none written, so that the program's
    // own defaults hold.
    void SetUp() override {
        GameWindowTest::SetUp();
        std::filesystem::remove(program.app_folder() / "graphics.json");
    }

    void command(const std::string& line) { std::ofstream(live, std::ios::app) << line << "\n"; }

    // How often the program has said that the held game stopped.
    size_t stops() const {
        const std::string said = [&] {
            std::ifstream file(folder / "terminal.txt");
            return std::string(std::istreambuf_iterator<char>(file), {});
        }();
        size_t count = 0;
        for (size_t at = said.find(stop_line); at != std::string::npos; at = said.find(stop_line, at + 1))
            ++count;
        return count;
    }

    // The game plays the moment it holds (again) and stops there.
    bool held(const std::string& command_line, const std::string& step) {
        const size_t before = stops();
        command(command_line);
        if (velmor_test::wait_until([&] { return stops() > before; }))
            return true;
        ADD_FAILURE() << step << ": the held game never stopped";
        return false;
    }

    bool resized(WindowSize size) {
        keys.place(capture->window(), size.width, size.height);
        if (velmor_test::wait_until([&] {
                last = capture->pixels();
                return last.width == size.width && last.height == size.height;
            }))
            return true;
        ADD_FAILURE() << "the window never came to " << size_name(size);
        return false;
    }

    // The texts in the window's pixels, each glyph whole at the window's
    // scale, their places and colours as the last dump has them.
    bool see_glyphs(const std::string& where, const std::vector<std::string>& texts, Across across) {
        struct Looked {
            std::string text;
            Rgb ink;
            float left, top;
        };
        std::vector<Looked> looked;
        for (const std::string& text : texts) {
            const std::optional<match_test::Text> printed = text_in(ram.data(), text);
            const uint32_t sprite = printed ? line_sprite(ram.data(), printed->record) : 0;
            if (sprite == 0) {
                ADD_FAILURE() << where << ": the game shows no '" << text << "'";
                return false;
            }
            const auto [left, top] = sprite_corner(ram.data(), sprite);
            looked.push_back({text, sprite_shown(ram.data(), sprite).ink, left, top});
        }
        std::string missing;
        const bool seen = velmor_test::wait_until([&] {
            last = capture->pixels();
            // The game's picture at the game's aspect: a widened picture
            // keeps the 2D layer so, centred in the window.
            const Placement place = fitted(last.width, last.height, 1, 1, 1);
            const TexelSpan span{place.x_scale, place.y_scale};
            for (const Looked& l : looked) {
                const GlyphSearch search = {
                    across == Across::anywhere ? 0.0 : place.column(l.left - 2), place.row(l.top - 2),
                    across == Across::anywhere ? double(last.width) : place.column(l.left + 14), place.row(l.top + 12)};
                if (const std::optional<std::string> not_shown =
                        glyph_not_shown(last, l.text, l.ink, tolerance, span, search)) {
                    missing = "'" + l.text + "': " + *not_shown;
                    return false;
                }
            }
            return true;
        });
        if (!seen)
            ADD_FAILURE() << where << ": the window never showed every glyph whole, " << missing;
        return seen;
    }

    // A held moment's texts at every window size: the window made the
    // size, the moment played again and the texts looked at.
    bool held_texts_at_every_size(const std::string& where, const std::vector<std::string>& texts, Across across) {
        if (!held("HOLD on 20", where))
            return false;
        for (const WindowSize size : window_sizes) {
            const std::string at = where + " at " + size_name(size);
            if (!resized(size) || !held("HOLD refresh", at) || !see_glyphs(at, texts, across))
                return false;
        }
        command("HOLD off");
        return true;
    }

private:
    static constexpr const char* stop_line = "[dev] HOLD: frozen";
};

TEST_F(SmallTextWindow, ShowsEveryGlyphTexelForTexelAtThePlayersWindowSizes) {
    play([&] {
        if (!reach("the start-up's first page", [](uint8_t* r) { return showing(r, first_page.front()); }) ||
            !held_texts_at_every_size("the start-up's first page", first_page, Across::beside_its_sprite) ||
            !reach("the start-up's second page", [](uint8_t* r) { return showing(r, second_page.front()); }) ||
            !held_texts_at_every_size("the start-up's second page", second_page, Across::beside_its_sprite))
            return;
        // The attract loop goes on to its demonstration match.
        std::vector<std::string> names;
        if (!reach("the attract demonstration's scoreboard",
                   [&](uint8_t* r) {
                       names = scoreboard_names(r);
                       return names.size() == 2;
                   }) ||
            !held_texts_at_every_size("the demonstration's scoreboard", names, Across::anywhere))
            return;
        // Start opens the game mode menu from the attract loop; the
        // exhibition leads through the side selection, where the
        // keyboard's player takes the left side, to the team select.
        if (!reach(
                "the game mode menu", [](uint8_t* r) { return shows(r, "GAME MODE"); }, now_and_then({"Return"})) ||
            !reach(
                "the exhibition's submenu", [](uint8_t* r) { return shows(r, "PLAYERS"); }, now_and_then({"space"})) ||
            !reach(
                "the side selection", [](uint8_t* r) { return shows(r, "LEFT 1"); }, now_and_then({"space"})) ||
            !reach(
                "the team select", [](uint8_t* r) { return showing(r, team_names.front()); },
                now_and_then({"a", "space"})))
            return;
        for (const WindowSize size : window_sizes) {
            const std::string at = "the team select at " + size_name(size);
            if (!resized(size) || !settle(at) || !see_glyphs(at, team_names, Across::beside_its_sprite))
                return;
        }
    });
}

} // namespace
