// The settings hold as the UI tick and the dispatcher's frame-top gate see
// it: when the game holds, when the parked thread goes, and how a redraw's
// kept moment is asked for and given up.
#include <ui/services.hpp>
#include <ui/settings_hold.hpp>

#include <saves/savestate.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

class SettingsHold : public testing::Test {
protected:
    void SetUp() override {
        quarn::ProductUiServices services;
        services.replay_keep_presenting = [this](bool on) { presenting.push_back(on); };
        quarn::set_product_ui_services(std::move(services));
        now = quarn::settings_hold_now_ms();
    }
    void TearDown() override {
        quarn::settings_hold_tick(quarn::settings_hold_now_ms(), false, false);
        quarn::set_product_ui_services({});
    }

    void hold() { quarn::settings_hold_tick(now, true, true); }

    int64_t now = 0;
    std::vector<bool> presenting;
};

TEST_F(SettingsHold, HoldsOnlyWhileSettingsShowOverAHoldableGame) {
    struct Case {
        bool shown;
        bool holdable;
        bool held;
    };
    for (const Case c :
         {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        quarn::settings_hold_tick(now, c.shown, c.holdable);
        EXPECT_EQ(quarn_settings_holding(), c.held) << c.shown << c.holdable;
        EXPECT_EQ(quarn::settings_hold_pass(), c.held) << c.shown << c.holdable;
        if (c.held) {
            EXPECT_TRUE(quarn_settings_hold_settling());
        }
        quarn::settings_hold_tick(now, false, false);
        EXPECT_FALSE(quarn_settings_holding());
    }
}

TEST_F(SettingsHold, ParkedThreadStaysUntilSettingsCloseAndThenSettles) {
    hold();
    ASSERT_TRUE(quarn::settings_hold_pass());
    quarn::settings_hold_held(true);
    EXPECT_TRUE(quarn_settings_holding());
    EXPECT_TRUE(quarn::settings_hold_keep());
    EXPECT_EQ(presenting, std::vector<bool>{true});

    quarn::settings_hold_tick(now, false, true);
    EXPECT_FALSE(quarn::settings_hold_keep());
    quarn::settings_hold_held(false);
    EXPECT_FALSE(quarn_settings_holding());
    EXPECT_EQ(presenting, (std::vector<bool>{true, false}));
    // The game ran again just now: the save states still count it as settling.
    EXPECT_TRUE(quarn_settings_hold_settling());
}

TEST_F(SettingsHold, StalledUiLetsTheGameRunOn) {
    quarn::settings_hold_tick(now - 751, true, true);
    EXPECT_TRUE(quarn_settings_holding());
    EXPECT_FALSE(quarn::settings_hold_pass());
    EXPECT_FALSE(quarn::settings_hold_keep());

    quarn::settings_hold_tick(now - 700, true, true);
    EXPECT_TRUE(quarn::settings_hold_pass());
    EXPECT_TRUE(quarn::settings_hold_keep());
}

TEST_F(SettingsHold, UnansweredMomentIsGivenUpAfterItsTimeAndTriedAgainNextHold) {
    hold();
    quarn::settings_hold_redraw();
    hold();
    // The kept moment is asked for; the parked thread goes so that the
    // save-state tick can keep it.
    ASSERT_TRUE(quarn_savestate_busy());
    EXPECT_FALSE(quarn::settings_hold_pass());
    EXPECT_FALSE(quarn::settings_hold_keep());

    quarn::settings_hold_tick(now + 800, true, true);
    EXPECT_TRUE(quarn_savestate_busy()) << "a wait of 800 ms still counts";
    quarn::settings_hold_tick(now + 801, true, true);
    EXPECT_FALSE(quarn_savestate_busy());
    EXPECT_LT(quarn_savestate_mark_status("settings"), 0);

    // Given up for this hold: further changes ask for nothing.
    quarn::settings_hold_redraw();
    quarn::settings_hold_tick(now + 802, true, true);
    EXPECT_FALSE(quarn_savestate_busy());

    // The next hold asks again, and closing Settings withdraws the request.
    quarn::settings_hold_tick(now + 803, false, true);
    hold();
    quarn::settings_hold_redraw();
    hold();
    EXPECT_TRUE(quarn_savestate_busy());
    quarn::settings_hold_tick(now, false, true);
    EXPECT_FALSE(quarn_savestate_busy());
}

} // namespace
