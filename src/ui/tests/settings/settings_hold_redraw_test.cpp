// Settings whose change shows in the picture ask a held game to redraw: the
// hold then asks the save states to keep the moment it redraws from.
#include "settings_environment.hpp"

#include <ui/settings_hold.hpp>

#include <dideveui/general_tab.hpp>
#include <saves/savestate.hpp>

#include <gtest/gtest.h>

namespace {

TEST(SettingsHoldRedraw, PictureSettingsRedrawTheHeldGame) {
    struct Case {
        const char* key;
        uint32_t value;
    };
    for (const Case& c : {Case{"ds_screens", 1}, Case{"ds_tilt", 1}}) {
        const int64_t now = quarn::settings_hold_now_ms();
        quarn::settings_hold_tick(now, true, true);
        quarn::settings_hold_tick(now, true, true);
        ASSERT_FALSE(quarn_savestate_busy()) << c.key;
        dideveui::config::get_general_config().update_option_value(c.key, c.value);
        quarn::settings_hold_tick(now, true, true);
        EXPECT_TRUE(quarn_savestate_busy()) << c.key << " asks for the moment to redraw from";
        quarn::settings_hold_tick(now, false, true);
        EXPECT_FALSE(quarn_savestate_busy()) << c.key;
        dideveui::config::get_general_config().update_option_value(c.key, 0u);
    }
}

} // namespace
