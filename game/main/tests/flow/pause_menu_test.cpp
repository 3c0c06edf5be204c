// The pause menu headless on the process manager with a scripted port: the
// menu drawn over the frozen match with the product's replay item, the
// selection's wrap-round, the replay viewer, resuming (by the item, by back
// and by the pausing port's start), and quitting after the question box.
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"

#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;
using Strings = std::vector<std::string>;

// Runs the pause menu's entry routine tick by tick against scripted switches and judges it by what
// it leaves in memory. The fixture plants the texts, item positions and pictures the menu reads;
// play() then feeds a port's input before each tick's observer looks at texts, sprites and state
// words. Samples are taken inside the run because the menu deletes its texts and highlight when it
// closes, while the quit word, game phase and recorded hook calls are checked afterwards. The two
// words declared first tell whether a menu is up and whether the match was quit.
constexpr uint32_t pause_active = 0x8028BFC0;
constexpr uint32_t quit_word = 0x8028BFC4;
constexpr uint32_t arguments = 0x806E8000;
constexpr uint32_t port = 1;
// Direction codes and press codes are separate sets, handed to set_switches as separate arguments,
// so up and confirm can both be 1 without clashing.
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t back = 2;

// One entry is the port's whole input, not a change to it: an entry that gives only a press also
// lets go of the direction.
struct Input {
    uint32_t direction;
    uint32_t pressed;
};

// Starts each test with pausing enabled and the game phase at 2, so a test that needs another
// state has to overwrite it before calling play().
class PauseMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        velmor_test::ConsoleView& ram = console.ram();
        word(rdram(), main_segment::pause_enabled) = 1;
        word(rdram(), main_segment::game_phase) = 2;
        // No system switch is held: the word keeps them inverted.
        word(rdram(), main_segment::system_current) = ~0u;
        const float item_y[] = {200.0f, 170.0f, 140.0f};
        // Each item has a 12-byte record of three floats, so item 2 starts 24 bytes in and stands
        // at (100, 140). Only three are planted although the menu shows four items.
        for (uint32_t item = 0; item < 3; ++item) {
            single(rdram(), 0x8028BF90 + 12 * item) = 100.0f;
            single(rdram(), 0x8028BF90 + 12 * item + 4) = item_y[item];
            single(rdram(), 0x8028BF90 + 12 * item + 8) = 80.0f;
        }
        ram.write_string(0x802AC4E0, "RESUME");
        ram.write_string(0x802AC4D8, "OPTS");
        ram.write_string(0x802AC4CC, "QUIT");
        ram.write_string(0x802AC4EC, "\x1b%dc\x1b%dc%s");
        ram.write_string(0x802AC4F8, "\x1b%dc\x1b%dcPAUSE");
        ram.write_string(0x802AC50C, "\x1b%dc\x1b%dcMENU");
        ram.write_string(0x802AC558, "\x1b%dc\x1b%dcSURE?");
        ram.write_string(0x802AC52C, "FRONT");
        word(rdram(), 0x80294260) = picture(5);
        word(rdram(), 0x80294264) = picture(6);
        for (uint32_t k = 0; k < 11; ++k)
            word(rdram(), 0x802841B8 + 4 * k) = picture(20 + k);
        // The menu's argument block starts with the port that paused, the same port that play()
        // drives.
        word(rdram(), arguments) = port;
    }

    // The port's input from each listed tick on.
    void play(std::map<uint32_t, Input> inputs, std::function<void(uint32_t)> observe = nullptr) {
        // The script and the observer are captured by value because each_tick outlives this call's
        // parameters.
        each_tick = [this, inputs, observe](uint32_t tick) {
            // upper_bound finds the first entry after this tick, so the one before it is in force.
            // With entries at 28 and 38, ticks 28 to 37 use the entry at 28; before the first
            // entry the input is neutral.
            auto at = inputs.upper_bound(tick);
            const Input input = at == inputs.begin() ? Input{0, 0} : std::prev(at)->second;
            set_switches(port, input.direction, input.pressed);
            if (observe)
                observe(tick);
        };
        run_entry(func_80262D90, arguments, 3000);
    }

    uint32_t colour_of(const menu_test::Text& text) { return word(rdram(), text.sprite + sprite::colour); }
    // Other sprites may share the tag, so the image decides. With no highlight on screen an empty
    // sprite comes back, which fails the position checks instead of stopping the test.
    menu_test::Sprite highlight() {
        for (const menu_test::Sprite& found : menu_test::sprites_tagged(rdram(), 0x5F07))
            if (found.image == 0x0A0003B3)
                return found;
        return {};
    }
    // The whole string has to match, argument included: "score display 0" does not count as "score
    // display 1".
    bool called(const std::string& call) {
        return std::find(hooks().calls.begin(), hooks().calls.end(), call) != hooks().calls.end();
    }
};

// The active word goes up even for a refused pause and is down again at the end, so it has to be
// caught at tick 1, during the run.
TEST_F(PauseMenu, APauseWhilePausingIsDisabledEndsWithoutDrawing) {
    word(rdram(), main_segment::pause_enabled) = 0;
    uint32_t active = 0;
    play({}, [&](uint32_t tick) {
        if (tick == 1)
            active = word(rdram(), pause_active);
    });
    EXPECT_EQ(active, 1u);
    EXPECT_EQ(word(rdram(), pause_active), 0u);
    EXPECT_TRUE(strings_of(0x700).empty());
    EXPECT_TRUE(hooks().calls.empty());
}

TEST_F(PauseMenu, TheMenuWrapsRoundOpensTheReplayViewerAndResumesTheMatch) {
    Strings labels;
    std::vector<std::pair<float, float>> highlights;
    std::vector<uint32_t> colours;
    std::string game_label;
    // Tick 20: up (item 3); 22: down (item 0); 24 and 26: down twice (item
    // 2); 28: confirm held for ten ticks; 60: up twice (item 0); 66:
    // confirm.
    play({{20, {up, 0}},
          {21, {0, 0}},
          {22, {down, 0}},
          {23, {0, 0}},
          {24, {down, 0}},
          {25, {0, 0}},
          {26, {down, 0}},
          {27, {0, 0}},
          {28, {0, confirm}},
          {38, {0, 0}},
          {60, {up, 0}},
          {61, {0, 0}},
          {62, {up, 0}},
          {63, {0, 0}},
          {66, {0, confirm}}},
         [&](uint32_t tick) {
             // Tick 19 is the last one before the first input, so the labels are those of the
             // untouched menu.
             if (tick == 19) {
                 const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), 0x700);
                 for (const menu_test::Text& text : texts)
                     labels.push_back(text.string);
                 game_label = console.ram().read_string(0x802AC4CC);
             }
             // Each sample comes one tick after a move. The selection goes from 0 up to 3, down to
             // 0, then down twice to 2, which the ticks 21, 23 and 27 catch.
             if (tick == 21 || tick == 23 || tick == 27) {
                 const menu_test::Sprite found = highlight();
                 highlights.emplace_back(found.x, found.y);
                 // Text 3 is the quit label, the fourth in drawing order; it is bright only in the
                 // first sample, when the selection is on it.
                 const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), 0x700);
                 colours.push_back(colour_of(texts.at(3)));
             }
         });
    EXPECT_EQ(labels, (Strings{"RESUME", "OPTS", "REPLAY", "QUIT", "PAUSE", "MENU"}));
    EXPECT_EQ(game_label, "QUIT") << "the game's text is back once the labels are drawn";
    const std::vector<std::pair<float, float>> expected_highlights = {
        {115.0f, 79.0f}, {100.0f, 200.0f}, {100.0f, 140.0f}};
    EXPECT_EQ(highlights, expected_highlights) << "up from the first item selects the fourth";
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFFFFFF00, 0xFFA3A300, 0xFFA3A300}));
    EXPECT_EQ(std::count(hooks().calls.begin(), hooks().calls.end(), "replay viewer"), 1) << "a held confirm acts once";
    EXPECT_TRUE(called("score display 1"));
    EXPECT_EQ(word(rdram(), pause_active), 0u);
    EXPECT_EQ(word(rdram(), quit_word), 0u);
    EXPECT_EQ(word(rdram(), main_segment::pause_enabled), 1u) << "pausing is enabled again";
    EXPECT_TRUE(strings_of(0x700).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x5F07).empty());
}

// Back, or the pausing port's start, with the highlight on the quit item:
// the highlight comes to the first item and the match goes on, once the
// start that left is let go for good (its release seen by the switches'
// handlers, which the menu turns back on, would pause again).
TEST_F(PauseMenu, BackAndThePausingPortsStartGoBackToTheMatch) {
    // The system switch words hold one bit per port, so port 1 is bit value 2.
    const uint32_t start_bit = 1u << port;
    struct Case {
        const char* name;
        std::function<void(uint32_t tick)> press;
        bool open_at_tick_81; // the start is let go at tick 80, its release seen at 80 and 81
    };
    // Tick 20: up to the quit item; 24: the leaving press.
    const auto to_quit = [this](uint32_t tick) { set_switches(port, tick == 20 ? up : 0, 0); };
    // Both cases run in one test without a new SetUp, so the second starts from the memory the
    // first left, including the enabled pause checked at the end of each round.
    const std::vector<Case> cases = {
        {"back",
         [&](uint32_t tick) {
             to_quit(tick);
             if (tick == 24)
                 set_switches(port, 0, back);
         },
         false},
        {"start, held to tick 80",
         [&](uint32_t tick) {
             to_quit(tick);
             word(rdram(), main_segment::system_presses) = tick == 24 ? start_bit : 0;
             // The current word is inverted: while start is held, ticks 24 to 79, it reads
             // 0xFFFFFFFD, and all ones otherwise. The press shows on tick 24 alone.
             word(rdram(), main_segment::system_current) = tick >= 24 && tick < 80 ? ~start_bit : ~0u;
             word(rdram(), main_segment::system_releases) = tick == 80 || tick == 81 ? start_bit : 0;
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The recorded calls would otherwise carry over, and the first case's "score display 1"
        // would satisfy the second.
        hooks().calls.clear();
        std::pair<float, float> highlighted{};
        uint32_t open_at_release = 0;
        // The empty script sets neutral switches each tick before the observer runs, so what
        // press() sets afterwards is what the menu sees.
        play({}, [&](uint32_t tick) {
            test.press(tick);
            if (tick == 30) {
                const menu_test::Sprite found = highlight();
                highlighted = {found.x, found.y};
            }
            // If the menu has closed before tick 81 this stays 0, which only the back case allows.
            if (tick == 81)
                open_at_release = word(rdram(), pause_active);
        });
        EXPECT_EQ(highlighted, (std::pair<float, float>{100.0f, 200.0f})) << "the highlight is on the first item";
        EXPECT_TRUE(called("score display 1")) << "the match is shown again";
        EXPECT_FALSE(called("checkpoint quit"));
        EXPECT_EQ(word(rdram(), quit_word), 0u);
        EXPECT_EQ(word(rdram(), pause_active), 0u);
        EXPECT_EQ(word(rdram(), main_segment::pause_enabled), 1u);
        if (test.open_at_tick_81) {
            EXPECT_EQ(open_at_release, 1u) << "the menu waits until the start's release has passed";
        }
    }
}

// Answers the question box twice. The confirm without a move at 72 means no, so the box opens on
// no; the second time, up comes before the confirm and makes it yes.
TEST_F(PauseMenu, QuittingAsksTheQuestionAndOnYesLeavesTheMatch) {
    // Season rules: no front-end process is started after the quit.
    word(rdram(), 0x8028B998) = 2;
    word(rdram(), main_segment::human_slots) = 3;
    bool titles_hidden = false;
    // Tick 20: up to "QUIT"; 22: confirm; 70: release, 72: confirm "no";
    // back in the menu, 120: confirm again; 170: up (yes); 172: confirm.
    play({{20, {up, 0}},
          {21, {0, 0}},
          {22, {0, confirm}},
          {70, {0, 0}},
          {72, {0, confirm}},
          {73, {0, 0}},
          {120, {0, confirm}},
          {121, {0, 0}},
          {170, {up, 0}},
          {172, {up, confirm}},
          {173, {0, 0}}},
         [&](uint32_t tick) {
             // The confirm that opened the box is still held here, from 22 to 69, and must not
             // answer it. Texts 4 and 5 are the two titles, after the four item labels.
             if (tick == 60) {
                 const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), 0x700);
                 titles_hidden = texts.at(4).hidden && texts.at(5).hidden;
             }
             // By now the no at 72 has been handled and the second confirm at 120 is still to
             // come, so nothing may have been quit.
             if (tick == 110) {
                 const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), 0x700);
                 EXPECT_FALSE(texts.at(4).hidden) << "a no brings the titles back";
                 EXPECT_EQ(word(rdram(), quit_word), 0u);
             }
         });
    EXPECT_TRUE(titles_hidden) << "the titles hide under the question";
    EXPECT_TRUE(called("checkpoint quit"));
    EXPECT_EQ(word(rdram(), quit_word), 1u);
    EXPECT_EQ(word(rdram(), main_segment::game_phase), 4u);
    EXPECT_EQ(word(rdram(), main_segment::human_slots), 0u);
    EXPECT_EQ(word(rdram(), main_segment::play_state), 3u);
    EXPECT_EQ(word(rdram(), pause_active), 0u);
    for (uint32_t record : main_test::process_records(rdram()))
        EXPECT_NE(word(rdram(), record + main_segment::process::entry), 0x80249054u) << "no front end in a season";
}

TEST_F(PauseMenu, OpenTellsWhetherTheMenuIsUp) {
    // The word is planted by hand with no menu running, so the routine's answer depends on it
    // alone.
    word(rdram(), pause_active) = 1;
    EXPECT_EQ(console.call(func_80263634), 1u);
    word(rdram(), pause_active) = 0;
    EXPECT_EQ(console.call(func_80263634), 0u);
}

} // namespace
