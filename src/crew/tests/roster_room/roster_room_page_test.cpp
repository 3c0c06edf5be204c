// The crews' web page in a real browser: headless Chromium loads it from
// the server on loopback, lists the teams, offers a slot's players by
// depth, and locks in only the team the user changed.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"

#include "roster_room.hpp"

#include <crew/roster_room.hpp>

#include <velmor_test/chromium.hpp>

#include <memory>

using nlohmann::json;

namespace {

class RosterRoomPage : public crew_test::CrewTest {
protected:
    RosterRoomPage() {
        set_variable("QUARN_NO_BROWSER", "1");
        crew_test::franchises = {"NYG", "DAL"};
        players({{"q1", crew_test::roster_player("Able", "QB", "QB1", 12)},
                 {"q2", crew_test::roster_player("Baker", "QB", "QB10", 7, "reserve")},
                 {"q3", crew_test::roster_player("Cole", "QB", "QB3", 9)},
                 {"w1", crew_test::roster_player("Dunn", "WR", "WR1", 80)},
                 {"t1", crew_test::roster_player("<img src=x onerror=alert(1)>", "TE", "TE1", 88)}});
        lineup("full", json{{"NYG", {"", "", "", "q1"}}});
        content_test::write_text(crews_path(), R"({"DAL":{"3":"x9"},"PRO_LEFT":{"3":"q1"}})");
        forget_store();
        quarn::roster_room_open();
    }
    ~RosterRoomPage() override {
        tab_.reset();
        crew_test::franchises.clear();
    }

    // A real press and release of the mouse at the centre of the element
    // that the expression gives, scrolled into view first.
    void click(const std::string& element) {
        const json centre = tab_->evaluate("(() => { const e = " + element +
                                           "; e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
                                           " return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()");
        ASSERT_TRUE(centre.is_object()) << element;
        for (const char* type : {"mousePressed", "mouseReleased"})
            tab_->page("Input.dispatchMouseEvent",
                       {{"type", type}, {"x", centre["x"]}, {"y", centre["y"]}, {"button", "left"}, {"clickCount", 1}});
    }
    json texts(const std::string& selector) {
        return tab_->evaluate("[...document.querySelectorAll('" + selector + "')].map(e => e.textContent)");
    }

    std::unique_ptr<velmor_test::BrowserTab> tab_ = std::make_unique<velmor_test::BrowserTab>();
};

TEST_F(RosterRoomPage, PicksAPlayerForASlotAndLocksInThatTeamAlone) {
    ASSERT_TRUE(tab_->ready()) << "Chromium answers on its pipe";
    const int port = quarn::roster_room_port();
    ASSERT_NE(port, 0);
    tab_->page("Page.navigate",
               {{"url", "http://127.0.0.1:" + std::to_string(port) + "/?t=" + quarn::roster_room::token()}});
    ASSERT_TRUE(
        tab_->shows("document.getElementById('sub').textContent", "Default crews for every team · lineups: full"));
    // By name; the all-star crews mark no team.
    EXPECT_EQ(texts("#teams button"), json({"DAL ●", "NYG"}));

    click("document.querySelectorAll('#teams button')[1]");
    ASSERT_TRUE(tab_->shows("document.querySelector('#team h2').textContent", "NYG"));
    EXPECT_EQ(texts(".card .pos"), json({"OL 1", "OL 2", "OL 3", "QB", "RB", "REC 1", "REC 2", "DL 1", "DL 2", "DL 3",
                                         "DEF 1", "DEF 2", "DEF 3", "DEF 4", "K"}));
    EXPECT_EQ(tab_->evaluate("document.querySelectorAll('.card')[3].textContent"), "QB#12 ABLEthis week");

    // The quarterbacks by depth number: QB3 before QB10; the reserve in red.
    click("document.querySelectorAll('.card')[3]");
    ASSERT_TRUE(tab_->shows("document.getElementById('picker').hidden", false));
    EXPECT_EQ(tab_->evaluate("document.getElementById('ptitle').textContent"), "NYG · QB");
    EXPECT_EQ(texts("#plist .name"), json({"This week's", "#12 ABLE", "#9 COLE", "#7 BAKER"}));
    EXPECT_EQ(texts("#plist .line"), json({"QB1 · QB", "QB3 · QB", "IR · QB"}));
    EXPECT_EQ(texts("#plist .entry.now .name"), json({"This week's"}));
    EXPECT_EQ(tab_->evaluate("getComputedStyle(document.querySelector('#plist .line.bad')).color"), "rgb(224, 72, 62)");

    click("document.querySelectorAll('#plist .entry')[2]");
    ASSERT_TRUE(tab_->shows("document.getElementById('picker').hidden", true));
    EXPECT_EQ(tab_->evaluate("document.querySelectorAll('.card')[3].textContent"), "QB#9 COLEyour pick");
    EXPECT_EQ(texts("#teams button"), json({"DAL ●", "NYG ●"}));

    // A name is text, never mark-up.
    click("document.querySelectorAll('.card')[5]");
    ASSERT_TRUE(tab_->shows("document.getElementById('picker').hidden", false));
    // Equal depth numbers keep the roster's order (by id: t1, then w1).
    EXPECT_EQ(texts("#plist .name"), json({"This week's", "#88 <IMG SRC=X ONERROR=ALERT(1)>", "#80 DUNN"}));
    EXPECT_EQ(tab_->evaluate("document.querySelectorAll('img[src=\"x\"]').length"), 0);
    click("document.getElementById('pclose')");
    ASSERT_TRUE(tab_->shows("document.getElementById('picker').hidden", true));

    click("document.getElementById('lock')");
    ASSERT_TRUE(tab_->shows("document.getElementById('dtitle').textContent", "Locked in"));
    EXPECT_TRUE(content_test::wait_until([] { return quarn::roster_room_port() == 0; }));
    // DAL was not touched: it keeps its saved picks, as do the all-stars.
    EXPECT_EQ(saved_file(), json::parse(R"({"DAL":{"3":"x9"},"NYG":{"3":"q3"},"PRO_LEFT":{"3":"q1"}})"));
}

} // namespace
