// Small rules of the ports and the two-screen routes: the log budget for
// connect lines, option values from text, pad identities and the route bar's
// hit test.
#include "pads.hpp"
#include "requests.hpp"

#include <input/ds_touch.hpp>

#include <gtest/gtest.h>

using namespace quarn::ports;
using dideve::config::ConfigValueVariant;

// The budget holds eight lines and regains one per 10000 ms. A granted line returns how many were
// refused since the last one, a refused line returns nothing. Parts of a line add up across
// refusals: 0.4 at 5000 and 0.6 more by 11000 make one.
TEST(PadLog, EightLinesThenOnePerTenSeconds) {
    LogBudget budget;
    for (int line = 0; line < 8; line++)
        ASSERT_EQ(budget.take(1000), 0u) << line;
    EXPECT_EQ(budget.take(1000), std::nullopt);
    EXPECT_EQ(budget.take(5000), std::nullopt) << "0.4 of a line back";
    EXPECT_EQ(budget.take(11000), std::optional<unsigned>(2u)) << "one line back, two held back before it";
    EXPECT_EQ(budget.take(11000), std::nullopt);
    // 1000000 ms would earn 100 lines, but the store stops at eight: this one, the seven below,
    // then a refusal. The 1 is the second take at 11000.
    EXPECT_EQ(budget.take(1011000), std::optional<unsigned>(1u)) << "the budget refills";
    for (int line = 0; line < 7; line++)
        EXPECT_EQ(budget.take(1011000), 0u) << "capped at eight: " << line;
    EXPECT_EQ(budget.take(1011000), std::nullopt);
}

// A serial that is not empty is the whole key. Otherwise the key joins vendor and product in
// decimal with the name, and a null name counts as empty, so two pads alike in all three share a
// key.
TEST(PadIdentity, SerialElseVendorProductAndName) {
    EXPECT_EQ(pad_key("SN-42", 1, 2, "Pad"), "SN-42");
    EXPECT_EQ(pad_key("", 1118, 654, "Xbox 360 Controller"), "1118:654:Xbox 360 Controller");
    EXPECT_EQ(pad_key(nullptr, 0, 0, nullptr), "0:0:");
    EXPECT_STREQ(controller_type_name(SDL_CONTROLLER_TYPE_PS5), "DualSense");
    EXPECT_STREQ(controller_type_name(SDL_CONTROLLER_TYPE_GOOGLE_STADIA), "Controller");
    EXPECT_STREQ(power_suffix(SDL_JOYSTICK_POWER_EMPTY), " · battery low");
    EXPECT_STREQ(power_suffix(SDL_JOYSTICK_POWER_WIRED), " · USB");
    EXPECT_STREQ(power_suffix(SDL_JOYSTICK_POWER_UNKNOWN), "");
}

// The text and the option's current type together choose the type of the result. "7" stays an
// integer beside an integer and becomes 7.0 beside a double, while "true" gives a bool even beside
// an integer. 99999999999 fails because 32 bits end at 4294967295.
TEST(OptionRequests, ValuesFromText) {
    const struct {
        const char* text;
        ConfigValueVariant current;
        std::optional<ConfigValueVariant> expected;
    } cases[] = {
        {"true", false, true},
        {"false", uint32_t{3}, false},
        {"1.25", 0.5, 1.25},
        {"-2", 0.5, -2.0},
        {"-", 0.5, std::nullopt},
        {".", 0.5, std::nullopt},
        {"1.2.3", 0.5, std::nullopt},
        {"7", uint32_t{3}, uint32_t{7}},
        {"7", 0.5, 7.0},
        {"1", false, uint32_t{1}},
        {"99999999999", uint32_t{3}, std::nullopt},
        {"-3", uint32_t{3}, std::string("-3")},
        {"Auto", std::string("x"), std::string("Auto")},
    };
    for (const auto& c : cases) {
        std::string error;
        // Variants are equal only if they hold the same type, so a 7.0 where an integer 7 is
        // expected fails here. The error string is new for each case, which lets the next check
        // tie a message to a missing value.
        EXPECT_EQ(option_value_from_text(c.text, c.current, error), c.expected) << c.text;
        EXPECT_EQ(error.empty(), c.expected.has_value()) << c.text;
    }
}

// Coordinates are shares of the window. The third box, around 0.30, is the settings without a
// replay and the replay with one, which moves the settings to 0.40. A tap at 0.127, in the gap
// after the first box, still counts for that box.
TEST(DsRoutes, TapsOnTheRouteBar) {
    const struct {
        float x;
        float y;
        bool replay;
        int route;
    } cases[] = {
        {0.05f, 0.1f, false, quarn::route_page},  {0.127f, 0.1f, false, quarn::route_page},
        {0.2f, 0.1f, true, quarn::route_flip},    {0.30f, 0.1f, false, quarn::route_settings},
        {0.30f, 0.1f, true, quarn::route_replay}, {0.40f, 0.1f, true, quarn::route_settings},
        {0.40f, 0.1f, false, quarn::route_none},  {0.05f, 0.16f, false, quarn::route_none},
        {0.01f, 0.1f, false, quarn::route_none},  {0.05f, 0.15f, true, quarn::route_page},
    };
    for (const auto& c : cases) {
        for (const int side : {0, 1})
            EXPECT_EQ(quarn::ds_touch_route_at(c.x, c.y, c.replay, side), c.route) << c.x << "," << c.y;
    }
}
