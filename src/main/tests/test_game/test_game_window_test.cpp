// The test cartridge played in the real program's window: the program that
// knows the cartridge's microcodes, started as a person starts it, shows
// the game from power-on through its start-up pages, the attract loop's
// title page and demonstration match, the game mode menu, the exhibition's
// submenu, the side selection and the team select to the versus screen
// and the exhibition's kickoff. Keys reach its window as X events through
// the input mapping. At each step the test reads console RAM (the
// program's own dumps) to know where the game is, then checks the window's
// pixels against what the cartridge's data puts there: its pictures, its
// texts' glyph boxes in the font and their colours, and the team colours of
// the players on the field. Vulkan's validation layer is on; none of its
// errors may show.
#include "console_dumps.hpp"
#include "frame_view.hpp"

#include "../gpu/program_run.hpp"
#include "../gpu/x_keys.hpp"
#include "../gpu/window_drawn.hpp"
#include "../match/console_view.hpp"
#include "../rom_files.hpp"
#include "../test_rom.hpp"

#include <quarn/product.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/test_match_scenery.hpp>
#include <velmor_test/test_pictures.hpp>
#include <velmor_test/test_uniforms.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>

namespace fs = std::filesystem;
namespace fixture = velmor_test::fixture;

namespace {

using namespace quarn_test;

constexpr uint32_t window_width = 1024;
constexpr uint32_t window_height = 600;
// Texels a sprite draws 1:1 land on their colour-image pixels; bilinear
// filtering of the video output and 16-bit colour leave a little.
constexpr int tolerance = 24;

// The processes and words of the game the steps read.
constexpr uint32_t front_end_entry = 0x80249054;
constexpr uint32_t match_entry = 0x802FEF08;
constexpr uint32_t play_phase = 0x802EA4A8;

// The colour a text is drawn in: its line's sprite's, the first of the
// depth list whose data word is the text.
std::optional<Rgb> text_colour(uint8_t* rdram, uint32_t text) {
    namespace node = main_segment::sprite_node;
    namespace sprite = main_segment::sprite;
    for (uint32_t at = match_test::word_at(rdram, boot::foreground_list_2); at != 0;
         at = match_test::word_at(rdram, at + node::next)) {
        const uint32_t record = match_test::word_at(rdram, at + node::record);
        if (match_test::word_at(rdram, record + sprite::data) == text)
            return shown_word(match_test::word_at(rdram, record + sprite::colour));
    }
    return std::nullopt;
}

std::optional<match_test::Text> text_in(uint8_t* rdram, const std::string& text) {
    for (const match_test::Text& shown : match_test::texts(rdram))
        if (shown.text == text)
            return shown;
    return std::nullopt;
}

// The teams of a match, by the names its scoreboard prints (the test
// cartridge names team k "Tk").
std::set<int> match_teams(uint8_t* rdram) {
    static const std::regex name("T([0-9]+)");
    std::set<int> teams;
    for (const match_test::Text& shown : match_test::texts(rdram)) {
        std::smatch found;
        if (std::regex_match(shown.text, found, name))
            teams.insert(std::stoi(found[1].str()));
    }
    return teams;
}

class TestGameWindow : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        write_bytes(folder / "game.z64", make_test_rom());
        ASSERT_TRUE(program.run({"--import-rom", (folder / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
        fs::create_directories(program.app_folder());
        std::ofstream(program.app_folder() / "general.json")
            << R"({"welcomed": true, "setup_season_asked": true, "setup_updates_asked": true, "hints": false})";
        std::ofstream(program.app_folder() / "graphics.json") << R"({"ar_option": "Original"})";
        std::ofstream(live) << "";
    }

    void TearDown() override {
        if (!last.rgb.empty() && HasFailure()) {
            const fs::path file = fs::temp_directory_path() / ("velmor-test-game-shown-" + std::to_string(::getpid()) + ".png");
            stbi_write_png(file.c_str(), int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
            std::printf("what the window last showed is in %s\n", file.c_str());
        }
        fs::remove_all(folder);
    }

    FrameView frame() {
        last = capture->pixels();
        return FrameView(last, fitted(window_width, window_height, 1, 1, 1));
    }

    // Dumps console RAM until it shows the step; false when it did not
    // within the patient run bound.
    bool reach(const std::string& step, const std::function<bool(uint8_t*)>& reached,
               const std::function<void()>& meanwhile = {}) {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_run_timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (meanwhile)
                meanwhile();
            std::optional<std::vector<uint8_t>> dumped = dumps->take();
            if (!dumped) {
                ADD_FAILURE() << step << ": the program wrote no dump of its RAM";
                return false;
            }
            ram = std::move(*dumped);
            if (ram.size() >= 0x800000 && reached(ram.data()))
                return true;
        }
        ADD_FAILURE() << step << ": the game never came there";
        return false;
    }

    // Captures the window until `shows` holds for what it shows, within the
    // patient bound.
    bool see(const std::string& what, const std::function<bool(const FrameView&)>& shows) {
        const bool seen = velmor_test::wait_until([&] { return shows(frame()); });
        if (!seen)
            ADD_FAILURE() << "the window never showed " << what;
        return seen;
    }

    bool see_text(const std::string& text) {
        const std::optional<match_test::Text> printed = text_in(ram.data(), text);
        if (!printed) {
            ADD_FAILURE() << "the game prints no text '" << text << "'";
            return false;
        }
        const std::optional<Rgb> colour = text_colour(ram.data(), printed->record);
        if (!colour) {
            ADD_FAILURE() << "the text '" << text << "' has no sprite";
            return false;
        }
        const Rgb ink = *colour;
        return see("'" + text + "' in its font and colour " + text_of(ink),
                   [&](const FrameView& f) { return f.find_text(text, ink, tolerance).has_value(); });
    }

    // The field's grass and both teams' uniforms on it.
    bool see_match(const std::string& what) {
        const std::set<int> teams = match_teams(ram.data());
        if (teams.size() != 2) {
            ADD_FAILURE() << what << ": the scoreboard names " << teams.size() << " teams";
            return false;
        }
        return see(what + ": the grass and players of both teams", [&](const FrameView& f) {
            if (f.count(shown(fixture::scenery::grass), tolerance) + f.count(shown(fixture::scenery::grass_light), tolerance) <
                2000)
                return false;
            for (const int team : teams)
                if (f.count(shown(fixture::team_colour(team)), tolerance) < 20)
                    return false;
            return true;
        });
    }

    void hold(const char* key, std::chrono::milliseconds time = std::chrono::milliseconds(300)) {
        keys.hold_in(capture->window(), key, true);
        std::this_thread::sleep_for(time);
        keys.hold_in(capture->window(), key, false);
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-test-game-" + std::to_string(::getpid()));
    const fs::path live = folder / "live.txt";
    const Program program{VELMOR_TEST_GAME_PROGRAM, folder};
    XKeys keys;
    std::unique_ptr<velmor_test::WindowCapture> capture;
    std::unique_ptr<ConsoleDumps> dumps;
    std::vector<uint8_t> ram;
    velmor_test::WindowPixels last;
};

TEST_F(TestGameWindow, ShowsTheCartridgeFromPowerOnThroughTheMenusToTheExhibitionsKickoff) {
    ASSERT_TRUE(keys.connected());
    const ProgramRun run = program.run(
        {"--game", quarn::mod_game_id},
        {{"QUARN_WINDOW_SIZE", std::to_string(window_width) + "x" + std::to_string(window_height)},
         {"QUARN_INPUT_LIVE", live.string()}},
        [&](pid_t child) {
            capture = drawn_window(quarn::program_name, child);
            dumps = std::make_unique<ConsoleDumps>(live, folder / "terminal.txt");
            const auto steps = [&] {
                if (!capture->found()) {
                    ADD_FAILURE() << "the program's window never showed";
                    return;
                }
                // The start-up's second page over the common backdrop.
                if (!reach("the start-up pages", [](uint8_t* r) { return match_test::shows(r, "PRESS A BUTTON"); }) ||
                    !see_text("PRESS A BUTTON"))
                    return;
                const fixture::Canvas backdrop = fixture::backdrop_picture();
                const Rgb band = shown(backdrop.colour(backdrop.index(100, 250)));
                if (!see("the backdrop's band " + text_of(band), [&](const FrameView& f) { return near(f.at(100, 250), band, tolerance); }))
                    return;
                // A button ends the pages; the attract loop shows its title
                // page over the whole screen.
                if (!reach("the end of the start-up pages",
                           [](uint8_t* r) { return match_test::runs(r, front_end_entry) && !match_test::shows(r, "PRESS A BUTTON"); },
                           [&] { hold("space"); }) ||
                    !reach("the attract loop's title page", [](uint8_t* r) { return match_test::image_in_use(r, "F00A4.WMS"); }))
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
                               return match_test::runs(r, match_entry) && match_test::signed_at(r, play_phase) >= 1 &&
                                      match_teams(r).size() == 2;
                           }) ||
                    !see_match("the demonstration"))
                    return;
                // Start opens the game mode menu; a confirm the exhibition's
                // submenu, another the side selection.
                if (!reach("the game mode menu", [](uint8_t* r) { return match_test::shows(r, "GAME MODE"); }, [&] { hold("Return"); }) ||
                    !see_text("GAME MODE"))
                    return;
                hold("space");
                if (!reach("the exhibition's submenu", [](uint8_t* r) { return match_test::shows(r, "PLAY"); }) ||
                    !see_text("PLAY"))
                    return;
                hold("space");
                if (!reach("the side selection", [](uint8_t* r) { return match_test::shows(r, "LEFT 1"); }) ||
                    !see_text("LEFT 1"))
                    return;
                // The keyboard's player takes the left side and confirms;
                // the team select lists the teams.
                hold("a", std::chrono::milliseconds(600));
                hold("space");
                if (!reach("the team select", [](uint8_t* r) { return match_test::shows(r, "CARDINALS"); }) ||
                    !see_text("CARDINALS"))
                    return;
                // Confirms pick both teams; the versus screen shows before
                // the match.
                if (!reach("the versus screen", [](uint8_t* r) { return match_test::shows(r, "TODAY"); }, [&] { hold("space"); }) ||
                    !see_text("TODAY"))
                    return;
                if (!reach("the exhibition's kickoff",
                           [](uint8_t* r) {
                               return match_test::runs(r, match_entry) && match_test::signed_at(r, main_segment::game_phase) == 2 &&
                                      match_test::signed_at(r, play_phase) >= 1 && match_teams(r).size() == 2;
                           }))
                    return;
                see_match("the exhibition's kickoff");
                const std::set<int> teams = match_teams(ram.data());
                see_text("T" + std::to_string(*teams.begin()));
            };
            steps();
            ::kill(child, SIGTERM);
        });
    EXPECT_EQ(run.terminal.find("Validation Error"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Unable to find a matching GBI"), std::string::npos);
}

} // namespace
