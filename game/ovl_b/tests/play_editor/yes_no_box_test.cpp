// The play editor's yes/no box headless on the process manager: the lines it
// prints, the choice it opens on, the presses of the user's port that move
// and confirm it, and everything gone when it returns; and a snapshot taken
// while it waits resumes into the same answer.
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::word;

constexpr uint32_t port = 2;
constexpr uint32_t messages = 0x806E0000;
constexpr uint32_t line_texts = 0x806E0100;
constexpr uint32_t line_format = 0x8033B188;
constexpr uint32_t text_owner = 0x1030;
constexpr uint32_t sprite_owner = 0xC02;
constexpr uint32_t box_image = 0x0A0007A4;
constexpr uint32_t lower_image = 0x0A00048F;
constexpr uint32_t upper_image = 0x0A00078B;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t select_button = 0x10;

// The picture the choice shows: the box gives it its picture anew at every
// turn of its loop, which keeps the full image id in the record.
uint32_t choice_picture(uint8_t* rdram, const menu_test::Sprite& choice) {
    return word(rdram, choice.record + main_segment::sprite::source_id);
}

// The question's lines and the list that names them, ended by a zero word.
void plant_question(main_test::MainConsole& console, const std::vector<std::string>& lines) {
    console.ram().write_string(line_format, "\x1b%dc\x1b%dc%s");
    std::vector<uint32_t> list;
    for (uint32_t i = 0; i < lines.size(); ++i) {
        console.ram().write_string(line_texts + 0x20 * i, lines[i]);
        list.push_back(line_texts + 0x20 * i);
    }
    list.push_back(0);
    console.ram().write_words(messages, list);
    word(console.rdram(), ovl_b::user_port) = port;
}

class YesNoBox : public ScreenTest {
protected:
    // Asks with the user port's newly pressed byte set to `presses` at the
    // ticks given and cleared at every other tick; the box's sprites and
    // texts are noted at `look_at`.
    uint32_t ask(const std::vector<std::string>& lines, std::map<uint32_t, uint32_t> presses, uint32_t look_at = 1) {
        plant_question(console, lines);
        each_tick = [this, presses, look_at](uint32_t tick) {
            if (tick == look_at) {
                texts = menu_test::texts_of(rdram(), text_owner);
                sprites = menu_test::sprites_tagged(rdram(), sprite_owner);
            }
            const auto press = presses.find(tick);
            word(rdram(), main_segment::player_presses) = press == presses.end() ? 0 : press->second << (8 * port);
        };
        return run_call(ovl_b_func_80308324, {messages});
    }
    std::vector<menu_test::Text> texts;
    std::vector<menu_test::Sprite> sprites;
};

TEST_F(YesNoBox, PressesOfTheUserPortChooseTheAnswer) {
    struct Case {
        const char* name;
        std::map<uint32_t, uint32_t> presses;
        uint32_t answer;
    };
    const Case cases[] = {
        {"select at once keeps the lower choice", {{1, select_button}}, 0},
        {"up then select", {{1, up}, {3, select_button}}, 1},
        {"up, down, select", {{1, up}, {3, down}, {5, select_button}}, 0},
        {"up twice stays up", {{1, up}, {3, up}, {5, select_button}}, 1},
        {"left and right are ignored", {{1, left}, {2, right}, {4, select_button}}, 0},
        {"the back button is ignored", {{1, up}, {3, 0x20}, {5, select_button}}, 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ask({"REPLACE?"}, test.presses), test.answer) << test.name;
}

TEST_F(YesNoBox, OtherPortsDoNotAnswer) {
    plant_question(console, {"DELETE?"});
    each_tick = [this](uint32_t tick) {
        // Port 0 selects at tick 1; the user's port moves up and selects later.
        const uint32_t pressed = tick == 1   ? select_button
                                 : tick == 3 ? up << (8 * port)
                                 : tick == 5 ? select_button << (8 * port)
                                             : 0;
        word(rdram(), main_segment::player_presses) = pressed;
    };
    EXPECT_EQ(run_call(ovl_b_func_80308324, {messages}), 1u);
}

TEST_F(YesNoBox, PrintsEachLineFifteenBelowTheLastAndCleansUp) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<float> line_y;
    };
    const Case cases[] = {
        {{}, {}},
        {{"ONE"}, {240.0f}},
        {{"ONE", "TWO", "THREE"}, {240.0f, 225.0f, 210.0f}},
    };
    for (const Case& test : cases) {
        ask(test.lines, {{2, select_button}});
        std::vector<std::string> strings;
        std::vector<float> line_y;
        for (const menu_test::Text& text : texts) {
            strings.push_back(text.string);
            line_y.push_back(text.y);
            EXPECT_EQ(text.x, 364.0f);
            EXPECT_FLOAT_EQ(text.z, 1.5f);
        }
        EXPECT_EQ(strings, test.lines);
        EXPECT_EQ(line_y, test.line_y);
        ASSERT_EQ(sprites.size(), 2u) << "the box and the choice only";
        EXPECT_EQ(sprites[0].image, box_image);
        EXPECT_FLOAT_EQ(sprites[0].z, 1.6f);
        EXPECT_FALSE(sprites[0].hidden);
        EXPECT_EQ(choice_picture(rdram(), sprites[1]), lower_image) << "opens on the lower choice";
        EXPECT_FLOAT_EQ(sprites[1].z, 1.5f);
        for (const menu_test::Sprite& sprite : sprites) {
            EXPECT_EQ(sprite.x, 364.0f);
            EXPECT_EQ(sprite.y, 192.0f);
        }
        EXPECT_TRUE(menu_test::texts_of(rdram(), text_owner).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), sprite_owner).empty());
    }
}

TEST_F(YesNoBox, TheChoiceShowsTheUpperPictureAfterUp) {
    ask({"SURE?"}, {{1, up}, {5, select_button}}, 3);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(choice_picture(rdram(), sprites[1]), upper_image);
}

// A snapshot while the box waits with its cursor moved up resumes into the
// same run: the pass hook notes the choice picture while the box is there
// and, once it is gone, stores the last one it saw.
constexpr uint32_t seen_choice = 0x806E0200;
constexpr uint32_t last_choice = 0x806E0204;

void note_choice(uint8_t* rdram, uint32_t) {
    const std::vector<menu_test::Sprite> shown = menu_test::sprites_tagged(rdram, sprite_owner);
    if (shown.size() == 2)
        word(rdram, seen_choice) = choice_picture(rdram, shown[1]);
    else if (shown.empty() && word(rdram, seen_choice) != 0)
        word(rdram, last_choice) = word(rdram, seen_choice);
}

const main_test::Scenario waiting_box{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::front_end);
        plant_question(console, {"REPLACE?", "THE PLAY"});
        console.ram().write_words(messages + 0x40, std::vector<uint32_t>{0x80308324, messages, 0, 0, 0, 0});
    },
    {{0, messages + 0x40}},
    [](uint32_t pass) {
        const uint32_t pressed = pass == 20 ? up : pass == 40 ? select_button : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    note_choice,
    {last_choice, upper_image},
};

TEST(YesNoBoxResume, ResumesWhileItWaitsForTheUsersAnswer) { main_test::expect_resumed_run(waiting_box, 30, 34, 80); }

} // namespace
