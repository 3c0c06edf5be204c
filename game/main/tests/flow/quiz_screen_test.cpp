// The post-match quiz screen headless on the process manager, on a question
// crafted in console RAM and scripted controllers: the question broken into
// lines and the answers in their panel, cursors moved and answers locked in,
// points for the qualified ports, the result marks, the flashing correct
// answer, and the screen taken down at the end.
#include "quiz_data.hpp"
#include "screen_fixture.hpp"

#include <main_segment/match_end_screens.hpp>
#include <main_segment/names.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using Strings = std::vector<std::string>;

constexpr uint32_t answering_ports = 0x802B2DC0;
constexpr uint32_t correct_ports = 0x802B2DC4;
constexpr uint32_t answering_mask = 0x802BD864;
constexpr uint32_t qualified_ports = 0x80283BEC;
constexpr uint32_t countdown_done = 0x802E291C;
constexpr uint32_t wipe_state = 0x8028BF50;
constexpr uint32_t right_mark = 0x0A000117;
constexpr uint32_t wrong_mark = 0x0A000787;
constexpr uint32_t answer_colour = 0xFFC0FF30;
constexpr uint32_t flash_colour = 0xFFFF0000;

// Port p's controller this tick: a newly pressed direction code and button.
struct Press {
    uint32_t port;
    uint32_t after; // ticks after the port's cursor appeared
    uint32_t direction;
    bool button;
};

// What one run of the screen showed.
struct Seen {
    std::vector<menu_test::Text> texts;     // the screen's texts once drawn
    std::map<uint32_t, uint32_t> locked_at; // port: tick its answer was locked in
    std::map<uint32_t, float> cursor_y;     // port: the cursor's y when locked in
    std::map<uint32_t, uint32_t> marks;     // port: its result mark's image
    uint32_t countdown_done_at = 0;
    uint32_t answers_done_at = 0;
    bool flashed = false;
    uint32_t last_colour = 0; // of the correct answer
    uint32_t ticks = 0;
};

class QuizScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        plant_quiz_screen(console);
        prepare_round();
    }

    // What a run of the screen changes: the question (cleaned for
    // printing), the players' counts and the fade.
    void prepare_round() {
        word(rdram(), correct_ports) = 0;
        word(rdram(), wipe_state) = 0;
        half(rdram(), countdown_done) = 0;
        set_question("AAAAAAAAA BBBBBBBBB CCCCCCCCC DDDDDDDDD EEEEEEEEE FFFFFFFFF GGGGGGGGG HHHH~?\n",
                     {"RED", "GREEN\x01", "BLUE", "GOLD\n"}, 2, 2);
    }

    void set_question(const std::string& question, const Strings& answers, uint32_t correct, uint32_t points) {
        set_quiz_question(console, question, answers, correct, points);
    }

    // Runs the screen with the ports' presses; the presses word holds a
    // press for one tick.
    Seen run_quiz(const std::vector<Press>& presses) {
        Seen seen;
        std::map<uint32_t, uint32_t> appeared;
        each_tick = [&](uint32_t tick) {
            if (seen.texts.empty())
                seen.texts = menu_test::texts_of(rdram(), 1);
            const uint32_t mask = half(rdram(), answering_mask);
            for (uint32_t port = 0; port < 4; ++port) {
                if ((mask >> port & 1) != 0)
                    appeared.try_emplace(port, tick);
                else if (appeared.contains(port) && seen.locked_at.try_emplace(port, tick).second)
                    for (const menu_test::Sprite& cursor : menu_test::sprites_tagged(rdram(), 1))
                        if (cursor.image == picture(50 + port))
                            seen.cursor_y[port] = cursor.y;
            }
            if (seen.countdown_done_at == 0 && half(rdram(), countdown_done) != 0)
                seen.countdown_done_at = tick;
            if (seen.answers_done_at == 0 && !appeared.empty() && mask == 0)
                seen.answers_done_at = tick;
            for (const menu_test::Sprite& mark : menu_test::sprites_tagged(rdram(), 3))
                if (mark.image == right_mark || mark.image == wrong_mark)
                    seen.marks[static_cast<uint32_t>((mark.x - 64.0f) / 128.0f)] = mark.image;
            for (const menu_test::Text& text : menu_test::texts_of(rdram(), 1))
                if (text.string == "BLUE" && text.sprite != 0) {
                    seen.last_colour = word(rdram(), text.sprite + main_segment::sprite::colour);
                    seen.flashed = seen.flashed || seen.last_colour == flash_colour;
                }
            uint32_t pressed = 0;
            for (const Press& press : presses)
                if (appeared.contains(press.port) && tick == appeared[press.port] + press.after)
                    pressed |= (press.direction | (press.button ? 0x10u : 0u)) << (8 * press.port);
            word(rdram(), main_segment::player_presses) = pressed;
        };
        seen.ticks =
            run([](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, func_80253228, {}); });
        return seen;
    }

    uint32_t count_of(uint32_t port) { return half(rdram(), quiz_player_records + 60 * port + 0x38); }

    void expect_screen_gone() {
        EXPECT_TRUE(menu_test::texts_of(rdram(), 1).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 1).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 3).empty());
        for (uint32_t record : main_test::process_records(rdram())) {
            const uint32_t group = word(rdram(), record + main_segment::process::id);
            EXPECT_TRUE(group != 3969 && group != 415 && group != 601) << "process of group " << group;
        }
    }
};

TEST_F(QuizScreen, ShowsTheQuestionInLinesAndTheAnswersInAPanelSizedToTheWidest) {
    word(rdram(), answering_ports) = 0b01;
    word(rdram(), qualified_ports) = 0b01;
    const Seen seen = run_quiz({});
    const Strings expected = {"AAAAAAAAA BBBBBBBBB CCCCCCCCC DDDDDDDDD EEEEEEEEE FFFFFFFFF",
                              "GGGGGGGGG HHHH ?",
                              "RED",
                              "GREEN",
                              "BLUE",
                              "GOLD",
                              "ff00ff00 ffffffff +2 PTS"};
    Strings shown;
    for (const menu_test::Text& text : seen.texts)
        shown.push_back(text.string);
    ASSERT_EQ(shown, expected);
    // Two lines 20 apart around y 249.
    EXPECT_EQ(seen.texts[0].x, 74.0f);
    EXPECT_EQ(seen.texts[0].y, 259.0f);
    EXPECT_EQ(seen.texts[1].y, 239.0f);
    EXPECT_EQ(seen.texts[1].z, 10.0f);
    EXPECT_EQ(seen.texts[0].colour, 0xFF60E0FFu);
    // The widest answer is narrower than 80: a box of 217 from x 147.5.
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen.texts[2 + i].x, 268.0f);
        EXPECT_EQ(seen.texts[2 + i].y, 175.0f - 15.0f * static_cast<float>(i));
        EXPECT_EQ(seen.texts[2 + i].z, 299.0f);
    }
    EXPECT_EQ(seen.texts[6].x, 256.0f);
    EXPECT_EQ(seen.texts[6].y, 113.0f);
    EXPECT_TRUE(seen.flashed) << "the correct answer flashes red";
    EXPECT_EQ(seen.last_colour, answer_colour) << "forty changes end on the answers' colour";
    expect_screen_gone();
}

TEST_F(QuizScreen, LongQuestionsBreakAtSpacesIntoSixLinesAtMost) {
    const std::string long_word(70, 'W');
    const std::string word40(40, 'X');
    struct Case {
        const char* name;
        std::string question;
        Strings lines;
    };
    const Case cases[] = {
        {"a word wider than a line stays whole", long_word + " END?", {long_word, "END?"}},
        {"one short line", "WHO?\n", {"WHO?"}},
        {"the sixth line takes the rest",
         word40 + " " + word40 + " " + word40 + " " + word40 + " " + word40 + " " + word40 + " " + word40 + " Y Z",
         {word40, word40, word40, word40, word40, word40 + " " + word40 + " Y Z"}},
    };
    for (const Case& test : cases) {
        set_question(test.question, {"A", "B", "C", "D"}, 0, 1);
        const Seen seen = run_quiz({});
        Strings lines;
        for (size_t i = 0; i < test.lines.size() && i < seen.texts.size(); ++i)
            lines.push_back(seen.texts[i].string);
        EXPECT_EQ(lines, test.lines) << test.name;
        ASSERT_GE(seen.texts.size(), test.lines.size()) << test.name;
        // The lines are centred on y 249.
        const float n = static_cast<float>(test.lines.size());
        EXPECT_EQ(seen.texts[0].y, static_cast<float>(static_cast<int>(249.0f + 20.0f * (n - 1.0f) / 2.0f)))
            << test.name;
    }
}

TEST_F(QuizScreen, CursorsLockInAnswersAndQualifiedPortsEarnThePoints) {
    struct Case {
        const char* name;
        uint32_t qualified;
        std::vector<Press> presses;
        uint32_t correct;
        std::map<uint32_t, uint32_t> counts; // port: its player's count after
        bool early_lock;                     // port 0 pressed before its thirty-first tick
    };
    const std::vector<Press> port_1_wrong = {{1, 3, 2, false}, {1, 45, 0, true}};
    const Case cases[] = {
        {"port 0 right after tick 30, port 1 wrong",
         0b01,
         {{0, 2, 2, false},
          {0, 4, 2, false},
          {0, 6, 2, false},
          {0, 8, 1, false},
          {0, 40, 0, true},
          port_1_wrong[0],
          port_1_wrong[1]},
         0b01,
         {{0, 7}, {1, 5}},
         false},
        {"a press before tick 31 waits for the countdown; an unqualified right answer earns nothing",
         0b01,
         {{0, 2, 2, false}, {0, 4, 2, false}, {0, 5, 0, true}, {1, 3, 2, false}, {1, 4, 2, false}, {1, 50, 0, true}},
         0b11,
         {{0, 7}, {1, 5}},
         true},
        {"nobody qualified: no points, the screen fades out",
         0,
         {{0, 2, 2, false}, {0, 4, 2, false}, {0, 40, 0, true}, port_1_wrong[0], port_1_wrong[1]},
         0b01,
         {{0, 5}, {1, 5}},
         false},
    };
    for (const Case& test : cases) {
        prepare_round();
        word(rdram(), answering_ports) = 0b11;
        word(rdram(), qualified_ports) = test.qualified;
        const Seen seen = run_quiz(test.presses);
        EXPECT_EQ(word(rdram(), correct_ports), test.correct) << test.name;
        for (auto [port, count] : test.counts)
            EXPECT_EQ(count_of(port), count) << test.name << ": port " << port;
        ASSERT_TRUE(seen.locked_at.contains(0) && seen.locked_at.contains(1)) << test.name;
        // The cursor ends on the third answer (three presses down reach the
        // last one, one up comes back).
        EXPECT_EQ(seen.cursor_y.at(0), 174.0f - 2.0f * 15.0f) << test.name;
        if (test.early_lock) {
            EXPECT_GE(seen.locked_at.at(0), seen.countdown_done_at) << test.name;
        } else {
            EXPECT_EQ(seen.countdown_done_at, 0u) << test.name << ": everyone locked in before the countdown ran out";
        }
        // Each port's mark over its card.
        for (uint32_t port = 0; port < 2; ++port)
            EXPECT_EQ(seen.marks.at(port), (test.correct >> port & 1) != 0 ? right_mark : wrong_mark)
                << test.name << ": port " << port;
        EXPECT_EQ(word(rdram(), wipe_state) != 0, test.qualified == 0) << test.name;
        expect_screen_gone();
    }
}

TEST_F(QuizScreen, AFinishButtonEndsTheResultAfterSixtyTicks) {
    word(rdram(), answering_ports) = 0b01;
    word(rdram(), qualified_ports) = 0b01;
    const Seen waited = run_quiz({{0, 40, 0, true}});
    EXPECT_GE(waited.ticks, waited.answers_done_at + 228) << "no press: the whole result";

    prepare_round();
    word(rdram(), answering_ports) = 0b01;
    word(rdram(), qualified_ports) = 0b01;
    // The button held down from the lock in on: it counts once sixty ticks
    // of the result have passed.
    std::vector<Press> presses = {{0, 40, 0, true}};
    for (uint32_t after = 41; after < 200; ++after)
        presses.push_back({0, after, 0, true});
    const Seen pressed = run_quiz(presses);
    EXPECT_GE(pressed.ticks, pressed.answers_done_at + 60);
    EXPECT_LT(pressed.ticks, pressed.answers_done_at + 70);
}

} // namespace
