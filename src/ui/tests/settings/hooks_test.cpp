// The game's hooks and the readers on other threads answer before the
// settings exist, and the lean environment skips the screens whatever the
// settings say.
#include <ui/settings.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SettingHooks, DefaultsBeforeTheSettingsAndUnderLean) {
    struct Case {
        bool lean;
        int intros;
        int rumble_screen;
        bool two_screens;
    };
    for (const Case& c : {Case{false, 0, 1, true}, Case{true, 1, 1, true}}) {
        if (c.lean)
            ::setenv("QUARN_LEAN", "1", 1);
        EXPECT_EQ(quarn_skip_intros(), c.intros) << c.lean;
        EXPECT_EQ(quarn_skip_rumble_screen(), c.rumble_screen) << c.lean;
        EXPECT_EQ(quarn::two_screens_setting(), c.two_screens) << c.lean;
        ::unsetenv("QUARN_LEAN");
    }
    EXPECT_TRUE(quarn::player1_rumble());
    EXPECT_EQ(quarn::fullscreen_button(), 1u);
    EXPECT_TRUE(quarn::savestate_buttons());
    EXPECT_EQ(quarn::general_setting("no_such_option"), 0u);
}

} // namespace
