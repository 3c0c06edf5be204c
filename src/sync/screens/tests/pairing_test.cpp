// Add a Device on one device and the join pad on another, against the sync
// server on loopback: the number is shown with its countdown, a claim is
// seen by the watcher, leaving the page withdraws the number, and six
// digits typed by keys and pad join with the code it stands for.
#include "cloud_fixture.hpp"

#include "pairing.hpp"
#include "screens_state.hpp"

#include <sync/cloud_pairing.hpp>
#include <sync/cloud_platform.hpp>

#include <sync_screens/save_sync_screens.hpp>

#include <velmor_test/waits.hpp>

namespace screens_test {
namespace {

namespace screens = quarn::sync_screens;
namespace cloud = quarn::savesync::cloud;

class Pairing : public CloudScreens {
protected:
    // The offer is shared with the pairing's own thread, so it is read under its mutex. An empty
    // string means that no accepted offer is held.
    std::string live_number() {
        std::lock_guard lock(screens::pair_mutex);
        return screens::pair_offer.accepted ? screens::pair_offer.number : std::string();
    }

    // Since the test began: the server is the whole program's.
    bool cancelled_on_server() {
        // The log also holds calls from earlier tests. If 7 were there when this fixture was
        // built, the search starts at index 7.
        const std::vector<velmor_test::CloudCall> calls = cloud_server().calls();
        for (size_t index = calls_before_; index < calls.size(); ++index)
            if (calls[index].method == "POST" && calls[index].path.ends_with("/cancel"))
                return true;
        return false;
    }

    // Set anew for each test, as GoogleTest builds a fresh fixture every time, and before the
    // test's body sends anything.
    size_t calls_before_ = cloud_server().calls().size();

    cloud::Http http_ = cloud::platform_http();
};

TEST_F(Pairing, TheOtherDeviceClaimingTheNumberMovesThePageOn) {
    use_device('a');
    turns_on();
    press_and_finish("Add a Device");
    ASSERT_EQ(page(), screens::add_device) << (statuses.empty() ? "" : statuses.back());
    const std::string number = live_number();
    // live_number() gives an empty string when there is no offer, so this also stops the test
    // before it claims a number that doesn't exist.
    ASSERT_EQ(number.size(), 6u);
    const quarn::firstrun_ui::Screen shown = screen();
    EXPECT_EQ(shown.code, cloud::group_pair_number(number));
    // Compares the start only, as the countdown is already running: 1:59 down to 1:50 pass, 1:49
    // doesn't.
    EXPECT_EQ(shown.note.rfind("Works once, for 1:5", 0), 0u) << shown.note;
    EXPECT_EQ(labels(), (std::vector<std::string>{"Cancel", "New Number", "Show Full Code"}));

    // The test plays the other device by claiming straight from the server, so device A's screens
    // can learn of it only through their watcher.
    const cloud::Claimed claim = cloud::claim_pairing(http_, cloud_server().base(), number);
    ASSERT_TRUE(claim.ok) << claim.message;
    EXPECT_EQ(claim.code, state('a').code);
    // The predicate calls tick() on each look, so what the watcher found can reach the page while
    // the test waits.
    ASSERT_TRUE(velmor_test::wait_until([this] {
        tick();
        return page() == screens::info;
    })) << "the watcher saw the claim";
    EXPECT_EQ(screens::st.title, "Your other device has it");
    EXPECT_TRUE(live_number().empty());
    EXPECT_FALSE(cancelled_on_server()) << "a claimed number is not withdrawn";
}

TEST_F(Pairing, LeavingTheNumberWithdrawsIt) {
    use_device('a');
    turns_on();
    press_and_finish("Add a Device");
    ASSERT_EQ(page(), screens::add_device);
    // Copied before Cancel, which empties pair_offer; the server is asked about this copy
    // afterwards.
    const cloud::Offer offer = [] {
        std::lock_guard lock(screens::pair_mutex);
        return screens::pair_offer;
    }();
    press("Cancel");
    EXPECT_EQ(page(), screens::cloud_on);
    EXPECT_TRUE(live_number().empty());
    bool live = true;
    // The number is gone from the screens at once, but the server may hear of it later, so this
    // polls. A failed request counts as "not yet", and `live` starts true so that only the
    // server's answer can end the wait.
    ASSERT_TRUE(velmor_test::wait_until([&] {
        return cloud::pairing_live(http_, cloud_server().base(), offer, live) && !live;
    })) << "the server no longer holds the number";
}

TEST_F(Pairing, SixDigitsTypedByKeysAndPadJoin) {
    use_device('a');
    turns_on();
    const std::string code = state('a').code;
    screens::reset();
    // Offered directly, without the Add a Device page, so no page on device A is watching or
    // withdrawing the number while B joins.
    const cloud::Offer offer = cloud::offer_pairing(http_, cloud_server().base(), code, 1, nullptr);
    ASSERT_TRUE(offer.accepted) << offer.message;

    use_device('b');
    quarn::save_sync_open_cloud();
    tick();
    press("Join");
    ASSERT_EQ(page(), screens::join_pad);
    EXPECT_EQ(screen().code, "___ ___");
    // Three digits go in through one built screen before a single tick, so none may be lost or
    // swapped. With 123456 the pad then shows "123 ___".
    const quarn::firstrun_ui::Screen pad = screen();
    pad.on_digit(offer.number[0]);
    pad.on_digit(offer.number[1]);
    pad.on_digit(offer.number[2]);
    tick();
    EXPECT_EQ(screen().code, offer.number.substr(0, 3) + " ___");
    // Builds the screen again for each key and ticks after it, so every digit is handled before
    // the next. A missing key is reported instead of being skipped silently.
    const auto key = [this](char digit) {
        for (const auto& action : screen().keypad)
            if (action.label == std::string(1, digit)) {
                action.run();
                tick();
                return;
            }
        ADD_FAILURE() << "no key " << digit;
    };
    // A fourth digit is typed only to be taken away: on a pad with digits, Back deletes one and
    // stays on the page.
    key('9');
    press_back();
    EXPECT_EQ(screens::st.typed, offer.number.substr(0, 3)) << "Back took the last digit";
    // Types places 3, 4 and 5. The sixth digit starts the join by itself, with no button to
    // confirm.
    for (size_t place = 3; place < 6; ++place)
        key(offer.number[place]);
    EXPECT_EQ(page(), screens::working);
    EXPECT_EQ(screens::st.note, "Joining…");
    finish_job();
    EXPECT_EQ(page(), screens::info);
    EXPECT_EQ(screens::st.title, "Cloud Sync is on");
    // Read from device B's stored state, which must hold the very code that A had, not the six
    // digits.
    const cloud::State joined = state('b');
    EXPECT_TRUE(joined.on);
    EXPECT_EQ(joined.code, code);
}

} // namespace
} // namespace screens_test
