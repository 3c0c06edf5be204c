/*
 * Drives the on-screen keyboard by pressing its keys and checks the text field, the key widths and
 * the text handed to the callback. Tests open it with a starting text and a limit; Done delivers
 * the text and closes it, while Cancel and Back close it without a call. The field ends in an
 * underscore while there is room for another character and loses it once the limit is reached.
 */
#include "keyboard_test_support.hpp"

#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_state.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;

namespace {

struct KeyboardTest : ::testing::Test {
    void SetUp() override { main_context(); }
    // An open keyboard holds a callback that captures this fixture, so it is closed through
    // Cancel, which delivers nothing, before the fixture is destroyed.
    void TearDown() override {
        if (is_keyboard_open())
            click_element(special_key("Cancel"));
    }
    // A max_length of 0 means no limit.
    void open(const std::string& text, uint64_t max_length = 0, bool capitals_only = false) {
        open_keyboard("Team name", text, max_length, capitals_only,
                      [this](const std::string& result) { results.push_back(result); });
    }
    // Reads the width set on the key itself, not a laid-out size, so the key must carry one.
    static float width_of(Button* key) { return key->get_base()->local_property(doc::PropertyId::Width)->number(); }
    std::vector<std::string> results;
};

TEST(KeyboardLayout, KeyWidthFollowsTheWindowsShape) {
    struct Case {
        float width, height, key;
    };
    // The wider results fit 0.096 times the width scaled to a height of 1080, less 12: 1024x768
    // scales to 1440, and 138.24 - 12 = 126.24. At 1125x1080 this comes to exactly 96, and
    // narrower shapes stay there. A height of 0 gives the 16:9 result.
    for (Case c : {Case{1920, 1080, 172.32f}, Case{3840, 2160, 172.32f}, Case{1024, 768, 126.24f}, Case{1080, 1080, 96},
                   Case{1125, 1080, 96}, Case{720, 1280, 96}, Case{800, 0, 172.32f}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(keyboard_key_width(c.width, c.height), c.key, 0.01f);
    }
}

TEST_F(KeyboardTest, ShiftCapitalisesTheFirstLetterOfAnEmptyText) {
    open("");
    EXPECT_EQ(keyboard_field(), "_");
    type_keys("ab1 c");
    EXPECT_EQ(keyboard_field(), "Ab1 c_");
    for (int i = 0; i < 5; ++i)
        click_element(special_key("Delete"));
    EXPECT_EQ(keyboard_field(), "_");
    // Deleting the last character arms the capital again, so "d" arrives as "D". Shift then holds
    // for one letter only: "ef" becomes "Ef".
    type_keys("d");
    click_element(special_key("Shift"));
    type_keys("ef");
    click_element(special_key("Done"));
    EXPECT_EQ(results, (std::vector<std::string>{"DEf"}));
    EXPECT_FALSE(is_keyboard_open());
}

TEST_F(KeyboardTest, CapitalsOnlyHasNoShiftAndAWideSpace) {
    open("", 0, true);
    KeyboardParts parts = keyboard_parts();
    EXPECT_EQ(parts.shift_key, nullptr);
    ASSERT_EQ(parts.rows.size(), 5u);
    EXPECT_EQ(parts.rows[4].size(), 4u);
    float key = width_of(parts.rows[0][0]);
    // These widths equal the plain keys covered plus gaps of 8 between them: four keys and three
    // gaps, or two keys and one gap.
    EXPECT_NEAR(width_of(special_key("Space")), 4 * key + 24, 0.01f);
    EXPECT_NEAR(width_of(special_key("Done")), 2 * key + 8, 0.01f);
    type_keys("ab");
    EXPECT_EQ(keyboard_field(), "AB_");

    open("");
    EXPECT_NE(keyboard_parts().shift_key, nullptr);
    EXPECT_NEAR(width_of(special_key("Space")), 2 * key + 8, 0.01f);
}

// Lengths count characters: a limit or "Delete" never cuts a multi-byte
// character in two.
TEST_F(KeyboardTest, LimitsCountCharacters) {
    struct Case {
        std::string initial;
        uint64_t max_length;
        std::string typed;
        std::string shown;
    };
    // The starting text is cut to the limit too, as "abcdef" at 4 shows. "héllo w" is 7 characters
    // but 8 bytes, so a limit in bytes would drop the "w".
    const std::vector<Case> cases = {
        {"", 3, "abcd", "Abc"},     {"abcdef", 4, "", "abcd"}, {"héllo wörld", 7, "x", "héllo w"},
        {"日本語", 2, "a", "日本"}, {"日本", 3, "", "日本_"},  {"Zoë", 0, "s", "Zoës_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        open(c.initial, c.max_length);
        type_keys(c.typed);
        EXPECT_EQ(keyboard_field(), c.shown);
    }

    open("naïve ñ", 10);
    click_element(special_key("Delete"));
    click_element(special_key("Delete"));
    EXPECT_EQ(keyboard_field(), "naïve_");
    // One Delete must remove both bytes of the letter. The text is then empty, which is why the
    // typed "a" is delivered as "A".
    open("ï");
    click_element(special_key("Delete"));
    type_keys("a");
    click_element(special_key("Done"));
    EXPECT_EQ(results, (std::vector<std::string>{"A"}));
}

TEST_F(KeyboardTest, CancelBackAndReopeningDeliverNothing) {
    open("Hawks");
    click_element(special_key("Cancel"));
    EXPECT_FALSE(is_keyboard_open());

    open("Hawks");
    KeyboardParts parts = keyboard_parts();
    // The action is sent straight to a key and bubbles up from there, so the keyboard's context is
    // opened and closed by hand around it.
    parts.context.open();
    parts.rows[1][0]->bubble_menu_action(MenuAction::Back);
    parts.context.close();
    EXPECT_FALSE(is_keyboard_open());

    // Opening again while shown drops the first callback unheard.
    open("Hawks");
    std::optional<std::string> second;
    open_keyboard("Code", "12", 4, true, [&](const std::string& result) { second = result; });
    type_keys("3");
    click_element(special_key("Done"));
    click_element(special_key("Done"));
    EXPECT_EQ(second, "123");
    // The cancelled, the backed-out and the replaced opening all used the fixture's callback, so
    // this one check covers the three.
    EXPECT_TRUE(results.empty());
}

} // namespace
