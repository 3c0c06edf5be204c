// The controller page in a real browser: headless Chromium loads it from
// the program's server on loopback, its script joins with the game id in
// its address, shows the player it became, and its touches move that
// player's controller.
#include "phone_fixture.hpp"
#include "phone_server.hpp"

#include <input/port_input.hpp>

#include <velmor_test/chromium.hpp>

#include <nlohmann/json.hpp>

#include <memory>

using json = nlohmann::json;
using phone_test::PhoneServer;

namespace {

struct Read {
    uint16_t buttons = 0;
    float x = 0;
};

// Gives the buttons and the stick's x of port 0; y is read because the call fills it, then
// dropped.
Read read_port_0() {
    Read read;
    float y = 0;
    quarn::port_input(0, &read.buttons, &read.x, &y);
    return read;
}

class BrowserPage : public PhoneServer {
protected:
    void SetUp() override {
        PhoneServer::SetUp();
        // The tab is handed the fixture's tick, so the program's controller step is at its
        // disposal. It is made after the base set-up, once the server runs.
        tab_ = std::make_unique<velmor_test::BrowserTab>(phone_test::tick);
        ASSERT_TRUE(tab_->ready()) << "Chromium answers on its pipe";
        // A phone held sideways.
        page("Emulation.setDeviceMetricsOverride",
             {{"width", 844}, {"height", 390}, {"deviceScaleFactor", 1}, {"mobile", true}});
        page("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
    }
    void TearDown() override {
        // The browser goes first, which ends the page's connection; the base teardown then waits
        // for the phone count to reach zero.
        tab_.reset();
        PhoneServer::TearDown();
    }

    json page(const std::string& method, const json& params) { return tab_->page(method, params); }
    json evaluate(const std::string& expression) { return tab_->evaluate(expression); }
    // Waits, with the UI tick running, until the expression gives `expected`.
    bool page_shows(const std::string& expression, const json& expected) {
        // The expression is evaluated afresh on each pass, after a tick, because what the page
        // shows depends on messages that the tick gives rise to.
        return phone_test::tick_until([&] { return evaluate(expression) == expected; });
    }
    void touch(const std::string& type, const json& points) {
        page("Input.dispatchTouchEvent", {{"type", type}, {"touchPoints", points}});
    }
    // The middle of the element's box in viewport pixels, the coordinates touch events take: a box
    // at x 100 and 60 wide gives 130.
    json centre_of(const std::string& id) {
        return evaluate("(() => { const r = document.getElementById('" + id +
                        "').getBoundingClientRect(); return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()");
    }

    std::unique_ptr<velmor_test::BrowserTab> tab_;
};

} // namespace

TEST_F(BrowserPage, JoinsAsAPlayerAndItsTouchesMoveTheController) {
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + page_path();
    page("Page.navigate", {{"url", address}});
    // Port 0 is shown as player 1, as the page counts players from one.
    ASSERT_TRUE(page_shows("document.getElementById('who').textContent", "Player 1"));
    EXPECT_EQ(evaluate("document.getElementById('chip').textContent"), "1");
    EXPECT_EQ(evaluate("getComputedStyle(document.documentElement).getPropertyValue('--me').trim()"), "#3A7BFF");
    EXPECT_EQ(evaluate("document.querySelector('#pass .label').textContent"), "OK") << "the menu moment's label";

    // Port 0 is on side 0 while side 1 has the ball, so this player defends.
    neighbours.play_mode = 2;
    neighbours.port_side[0] = 0;
    neighbours.offense_side = 1;
    EXPECT_TRUE(page_shows("document.getElementById('mode').textContent", "Defense"));
    // Just the mode text is waited for. The label and its aria-label are read once after it, so
    // the page has to change all three together.
    EXPECT_EQ(evaluate("document.querySelector('#pass .label').textContent"), "SWITCH");
    EXPECT_EQ(evaluate("document.getElementById('pass').getAttribute('aria-label')"), "SWITCH player");

    // Pass held with one finger while another drags the stick 120 pixels
    // right: full tilt, as 60 pixels would be.
    const json pass = centre_of("pass");
    const json stick = centre_of("stick");
    // The id tells the fingers apart between events. An event lists the fingers still down, so the
    // pass finger is repeated while the second one lands and moves.
    const json finger_on_pass = {{"x", pass["x"]}, {"y", pass["y"]}, {"id", 1}};
    touch("touchStart", json::array({finger_on_pass}));
    touch("touchStart", json::array({finger_on_pass, {{"x", stick["x"]}, {"y", stick["y"]}, {"id", 2}}}));
    touch("touchMove",
          json::array({finger_on_pass, {{"x", stick["x"].get<double>() + 120}, {"y", stick["y"]}, {"id", 2}}}));
    Read read;
    // Both conditions must hold in one read: the pass bit alone, with no other button, and the
    // stick at its limit though the finger went twice as far as needed.
    EXPECT_TRUE(phone_test::tick_until([&] {
        read = read_port_0();
        return read.buttons == 0x8000 && read.x > 0.99f;
    })) << "buttons "
        << read.buttons << ", x " << read.x;
    // An empty list lifts both fingers at once.
    touch("touchEnd", json::array());
    // A released stick has to come back to exactly zero, not merely near it.
    EXPECT_TRUE(phone_test::tick_until([&] {
        read = read_port_0();
        return read.buttons == 0 && read.x == 0;
    }));
}
