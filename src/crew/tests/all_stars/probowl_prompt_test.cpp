// The all-star code asked on the on-screen keyboard: the keys a player
// presses become the side's code in the crew store and, once a crew waits
// for kickoff, the team record's abbreviation.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"
#include "keyboard_test_support.hpp"
#include "page_input.hpp"

#include "crew_ram.hpp"
#include "flow_state.hpp"
#include "probowl_meta.hpp"
#include "probowl_prompt.hpp"

#include <crew/probowl.hpp>

#include <content/team_live.hpp>

#include <dideveui/prompt_services.hpp>

#include <velmor_test/console_ram.hpp>

using namespace dideveui_test;
using nlohmann::json;

namespace {

class ProBowlPrompt : public crew_test::CrewTest {
protected:
    ProBowlPrompt() { main_context(); }
    // A test that stopped early can leave the keyboard open, so it is cancelled and the prompt
    // stepped once to settle the request. The globals outlive the test and are put back for the
    // next one.
    ~ProBowlPrompt() override {
        if (dideveui::is_keyboard_open())
            click_element(special_key("Cancel"));
        quarn::crew::probowl_prompt_step();
        crew_test::franchises.clear();
        crew_test::probowl_sides[0] = false;
        quarn::crew::names_pending = false;
    }
    // The UI tick opens the keyboard for the request.
    void ask(int side) {
        // State 1 means asked and not yet answered; Done leads to 2, and a keyboard closed without
        // a code to 3. A failing ASSERT here leaves only this helper, and the calling test goes
        // on.
        quarn::probowl_ask_code(side);
        EXPECT_EQ(quarn::probowl_ask_state(side), 1);
        EXPECT_FALSE(dideveui::is_keyboard_open()) << "not before the UI tick";
        quarn::crew::probowl_prompt_step();
        ASSERT_TRUE(dideveui::is_keyboard_open());
    }
};

TEST_F(ProBowlPrompt, TheCodeTypedBecomesTheSidesNameInTheTeamRecord) {
    ask(0);
    EXPECT_EQ(dideveui::keyboard_parts().shift_key, nullptr) << "capitals only";
    // Typed in small letters with one character too many: the field has to turn them into capitals
    // and drop the z.
    type_keys("nyxz");
    EXPECT_EQ(keyboard_field(), "NYX") << "three characters at most";
    click_element(special_key("Done"));
    EXPECT_EQ(quarn::probowl_ask_state(0), 2);
    // This step sees a closed keyboard, which without a saved code would end in state 3.
    quarn::crew::probowl_prompt_step();
    EXPECT_EQ(quarn::probowl_ask_state(0), 2) << "a closed keyboard after a code changes nothing";
    EXPECT_TRUE(quarn::probowl_code_saved(0));
    EXPECT_EQ(saved_file()["PRO_LEFT_META"], json::parse(R"({"name":"NYX","uniforms":0})"));

    crew_test::franchises = {"NYG", "DAL", "KC"};
    crew_test::probowl_sides[0] = true;
    quarn::crew::names_pending = true;
    velmor_test::ConsoleRam ram;
    // 0x3 sets bits 0-1, so the left side is human and its name comes from the PRO_LEFT record.
    // Slot 2 is the last of the three franchises.
    ram.write_word(quarn::crew::ram::human_slots, 0x3);
    ram.write_word(quarn::crew::ram::chosen_slot[0], 2);
    quarn::probowl_names(ram.rdram());
    EXPECT_EQ(quarn::teamdata::live::abbr(ram.rdram(), 2), "NYX");
}

// The keyboard's focused key.
dideveui::Element* focused_key() {
    // A frame runs before the focus is read, and the context is open only for the query.
    dideveui::KeyboardParts parts = dideveui::keyboard_parts();
    frame(parts.context);
    parts.context.open();
    dideveui::Element* element = parts.context.get_focused_element();
    parts.context.close();
    return element;
}

// Moves the focus to the key as a player does, by the arrows or the
// directional pad: along each row both ways, then a row further down, and
// up again from the bottom; true once the key has the focus.
bool seek_key(dideveui::Element* key, Device device, input_test::VirtualPad& pad) {
    // The bounds end the search even if the key is never reached: 24 steps each way along a row,
    // six rows down and six up, at most 588 presses.
    constexpr int rows = 6;
    constexpr int keys_in_row = 12;
    for (Menu vertical : {Menu::Down, Menu::Up}) {
        for (int row = 0; row < rows; ++row) {
            for (Menu along : {Menu::Right, Menu::Left}) {
                for (int step = 0; step < 2 * keys_in_row && focused_key() != key; ++step)
                    press_menu(along, device, pad);
            }
            if (focused_key() == key)
                return true;
            press_menu(vertical, device, pad);
        }
    }
    // The last vertical press comes after the last check in the loop, so the focus is looked at
    // once more.
    return focused_key() == key;
}

TEST_F(ProBowlPrompt, TheCodeIsTypedByKeysAndByTheController) {
    MenuInputScope& input = crew_test::menu_input();
    for (const Device device : devices) {
        SCOPED_TRACE(name_of(device));
        ask(0);
        for (char c : std::string_view("nyx")) {
            ASSERT_TRUE(seek_key(character_key(c), device, input.pad())) << c;
            press_menu(Menu::Accept, device, input.pad());
        }
        EXPECT_EQ(keyboard_field(), "NYX");
        ASSERT_TRUE(seek_key(special_key("Done"), device, input.pad()));
        press_menu(Menu::Accept, device, input.pad());
        EXPECT_FALSE(dideveui::is_keyboard_open());
        quarn::crew::probowl_prompt_step();
        EXPECT_EQ(quarn::probowl_ask_state(0), 2);
        EXPECT_EQ(saved_file()["PRO_LEFT_META"], json::parse(R"({"name":"NYX","uniforms":0})"));
        // Both the loaded store and its file go, or the next device could pass on the code this
        // one saved.
        forget_store();
        std::filesystem::remove(crews_path());
    }
}

TEST_F(ProBowlPrompt, AKeyboardLeftWithoutACodeEndsTheAttempt) {
    const struct {
        const char* what;
        const char* typed;
        const char* key;
    } cases[] = {{"cancelled", "ab", "Cancel"}, {"done with nothing typed", "", "Done"}};
    for (const auto& c : cases) {
        // The second case also shows that a failed attempt can be repeated: ask expects state 1
        // although the first case ended in 3.
        ask(1);
        // The "ab" typed before Cancel must not be saved, even though two characters make a valid
        // code.
        type_keys(c.typed);
        click_element(special_key(c.key));
        quarn::crew::probowl_prompt_step();
        EXPECT_EQ(quarn::probowl_ask_state(1), 3) << c.what;
        EXPECT_FALSE(quarn::probowl_code_saved(1)) << c.what;
    }
}

} // namespace
