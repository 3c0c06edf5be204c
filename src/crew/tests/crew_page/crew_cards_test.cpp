// The crew page's player cards and one side of the all-star banner, built in
// the toolkit's documents and pressed as a player presses them.
#include "banner_support.hpp"
#include "crew_fixture.hpp"
#include "ui_test_support.hpp"

#include "crew_cards.hpp"
#include "crew_page_state.hpp"
#include "faces.hpp"
#include "flow_state.hpp"
#include "probowl_meta.hpp"
#include "vs_side.hpp"

#include <crew/crew_store.hpp>

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_state.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace dideveui_test;
using nlohmann::json;
using Ids = std::vector<std::string>;

namespace {

// The last name is built from position and depth, so a card's text tells whose it is: "QB" and "1"
// give CardQB1, shown as CARDQB1.
json player(const char* pos, const char* depth, int number, const char* status = "") {
    return {{"last", std::string("Card") + pos + depth},
            {"team", "NYG"},
            {"pos", pos},
            {"depth", depth},
            {"number", number},
            {"status", status}};
}

class CrewCards : public crew_test::CrewTest {
protected:
    CrewCards() {
        main_context();
        // q2 has a status to show, q3 has no number and so no card, and o4 is a fourth lineman for
        // a row that takes three.
        players({{"q1", player("QB", "1", 12)},
                 {"q2", player("QB", "2", 7, "reserve")},
                 {"q3", player("QB", "3", -1)},
                 {"r1", player("RB", "1", 26)},
                 {"w1", player("WR", "1", 80)},
                 {"w2", player("WR", "2", 81)},
                 {"t1", player("TE", "1", 88)},
                 {"o1", player("T", "1", 70)},
                 {"o2", player("G", "1", 71)},
                 {"o3", player("C", "1", 72)},
                 {"o4", player("OG", "2", 73, "out")},
                 {"d1", player("DE", "1", 90)},
                 {"d2", player("OLB", "1", 50)},
                 {"b1", player("CB", "1", 20)}});
        // With no full line-up stored, the pools come from the roster's depth order alone.
        lineup("full", json::object());
        quarn::crew::flow.side_crews.clear();
        quarn::crew::flow.side_crews[0] = quarn::crew::make_team("NYG");
        quarn::crew::pv.context = dideveui::create_context();
        quarn::crew::pv.context.open();
        // Each row needs its box before build_row_cards can be called for it. Elements are created
        // while the context is open, and it is closed before it is shown.
        for (int row = 0; row < quarn::crew::row_count; ++row) {
            quarn::crew::pv.row_boxes[row] = quarn::crew::pv.context.create_element<dideveui::Element>(
                quarn::crew::pv.context.get_root_element(), 0u, "div", false);
        }
        quarn::crew::pv.context.close();
        dideveui::show_context(quarn::crew::pv.context, "");
    }
    ~CrewCards() override {
        dideveui::hide_context(quarn::crew::pv.context);
        dideveui::destroy_context(quarn::crew::pv.context);
        // A fresh Ui drops the pointers to elements that went with the context.
        quarn::crew::pv = quarn::crew::Ui{};
        quarn::crew::flow.side_crews.clear();
    }
    static void build(int row) {
        quarn::crew::pv.context.open();
        quarn::crew::build_row_cards(0, row);
        quarn::crew::pv.context.close();
        // The frame after the build lays the cards out, so that they have a place to be clicked.
        frame(quarn::crew::pv.context);
    }
    // The reference points into pv.cards and is good only until a row is rebuilt, so tests look
    // the card up again each time. A missing card throws and fails the test by name.
    static const quarn::crew::Ui::CardRef& card(const std::string& id) {
        for (const auto& ref : quarn::crew::pv.cards) {
            if (ref.player_id == id)
                return ref;
        }
        throw std::runtime_error("no card for " + id);
    }
    static void press(const std::string& id) {
        frame(quarn::crew::pv.context);
        click_centre(card(id).card->get_base());
    }
    static const Ids& picked(int row) { return quarn::crew::flow.side_crews[0].picked[row]; }
};

TEST_F(CrewCards, CardsSpreadEvenlyOverTheFewestLines) {
    const struct {
        int cards, columns, lines, per_line;
    } cases[] = {{8, 7, 2, 4}, {7, 7, 1, 7}, {15, 7, 3, 5}, {10, 7, 2, 5}, {0, 7, 1, 1}, {3, 0, 3, 1}};
    // Lines are cards over columns rounded up, and per_line is cards over lines rounded up: 15 at
    // 7 gives 3 lines of 5, not 7, 7 and 1. No cards still give one line, and zero columns count
    // as one.
    for (const auto& c : cases) {
        const quarn::crew::CardLines lines = quarn::crew::card_lines(c.cards, c.columns);
        EXPECT_EQ(lines.lines, c.lines) << c.cards << " at " << c.columns;
        EXPECT_EQ(lines.per_line, c.per_line) << c.cards << " at " << c.columns;
    }
}

TEST_F(CrewCards, NamesFitTwelveBytes) {
    const struct {
        int number;
        const char* last;
        const char* shown;
    } cases[] = {{12, "Abcdefghijklmnop", "#12 ABCDEFG\u2026"},
                 {12, "abcdefgh", "#12 ABCDEFGH"},
                 {-1, "Smith", "SMITH"},
                 {123, "longername", "#123 LONGER\u2026"},
                 {100000000, "abcd", "#100000000 ABC\u2026"},
                 {0, "o'neil", "#0 O'NEIL"}};
    // "#12 ABCDEFGH" is exactly 12 bytes and stays whole. A longer text keeps 11 bytes before the
    // ellipsis, but never fewer than three letters of the name: "#100000000 " alone takes 11, and
    // ABC still follows. Number 0 is shown, a negative one is not.
    for (const auto& c : cases)
        EXPECT_EQ(quarn::crew::card_name(c.number, c.last), c.shown) << c.last;
    quarn::RosterPlayer someone;
    someone.depth = "wr2";
    someone.team = "Nyg";
    // The flag chooses the team instead of the depth. Depth is put in capitals while the team
    // stays as written, and a status such as reserve or out replaces either.
    EXPECT_EQ(quarn::crew::card_detail(someone, false), "WR2");
    EXPECT_EQ(quarn::crew::card_detail(someone, true), "Nyg");
    someone.status = "reserve";
    EXPECT_EQ(quarn::crew::card_detail(someone, false), "IR");
    someone.status = "out";
    EXPECT_EQ(quarn::crew::card_detail(someone, true), "OUT");
}

TEST_F(CrewCards, ARowShowsItsPoolWithFacesNumbersAndNames) {
    // Queued at tick 3 and built at tick 4, so q1's face may be used at once, while q2 was never
    // queued and has to wait.
    quarn::crew::faces_queued["q1"] = 3;
    quarn::crew::ui_tick = 4;
    build(0);
    Ids shown;
    for (const auto& ref : quarn::crew::pv.cards)
        shown.push_back(ref.player_id);
    EXPECT_EQ(shown, (Ids{"q1", "q2"})) << "a player without a number has no card";
    // The text is the name followed directly by the detail, here depth 1; q2's detail is his
    // status.
    EXPECT_EQ(subtree_text(card("q1").card->get_base()), "#12 CARDQB1"
                                                         "1");
    EXPECT_EQ(subtree_text(card("q2").card->get_base()), "#7 CARDQB2"
                                                         "IR");
    const std::string* source = card("q1").face->get_base()->attribute("src");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(*source, "?/crew/q1") << "its face was queued a tick ago";
    EXPECT_EQ(card("q2").face->get_display(), dideveui::Display::None) << "no face yet: hidden until it comes";
    EXPECT_TRUE(quarn::crew::pv.waiting_faces.contains("q2"));
    EXPECT_FALSE(quarn::crew::pv.waiting_faces.contains("q1"));
    build(0);
    EXPECT_EQ(quarn::crew::pv.cards.size(), 2u) << "a rebuilt row replaces its cards";
}

TEST_F(CrewCards, PressingACardPicksUnderTheRowsRules) {
    // Building the second row must leave the first one's cards in place, since o4 is pressed after
    // both.
    build(4);
    build(0);
    ASSERT_EQ(picked(4), (Ids{"o1", "o2", "o3"}));
    press("o4");
    // With three picks in the row, o4 goes to the end and o1 falls out at the front. The slots
    // follow the new order, so o2 moves from slot 1 to slot 0.
    EXPECT_EQ(picked(4), (Ids{"o2", "o3", "o4"})) << "the line lets go of its oldest pick";
    EXPECT_EQ(saved_file()["NYG"], json::parse(R"({"0":"o2","1":"o3","2":"o4"})")) << "stored at once";
    // With the file gone, any save made by the next press would show by bringing it back.
    fs::remove(crews_path());
    press("o4");
    EXPECT_FALSE(fs::exists(crews_path())) << "a picked card changes nothing";
    press("q2");
    EXPECT_EQ(picked(0), Ids{"q2"}) << "the quarterback is replaced";
    EXPECT_EQ(saved_file()["NYG"]["3"], "q2");
    EXPECT_TRUE(quarn::crew::pv.dirty_rows.empty());

    // The flex player taken for another row leaves the flex, which is
    // filled again and stored.
    ASSERT_EQ(picked(2), Ids{"w1"});
    ASSERT_EQ(picked(3), Ids{"t1"}) << "the tight end stands first by depth";
    // Called directly because a tight end does not fit the WR row and has no card there. Taking t1
    // frees w1, who stands before w2 by depth and so fills the flex.
    quarn::crew::pick_card(0, 2, "t1");
    EXPECT_EQ(picked(2), Ids{"t1"});
    EXPECT_EQ(picked(3), Ids{"w1"}) << "the receiver let go is the flex's best fit now";
    EXPECT_EQ(saved_file()["NYG"]["5"], "t1");
    EXPECT_EQ(saved_file()["NYG"]["6"], "w1");
}

TEST_F(CrewCards, PicksMarkTheRowsWhosePoolsDependOnThem) {
    const struct {
        int row;
        const char* id;
        std::set<int> dirty;
    } cases[] = {{0, "q2", {}}, {1, "t1", {3}}, {2, "o4", {3}}, {3, "b1", {}},
                 {4, "d1", {}}, {5, "q1", {6}}, {6, "r1", {5}}};
    // The crew is not reset between cases, only the dirty set. Rows 1 and 2 mark the flex, and
    // rows 5 and 6 mark each other, because those pools leave out players picked elsewhere. A flex
    // pick marks nothing, as the RB and WR pools do not look at other rows.
    for (const auto& c : cases) {
        quarn::crew::pv.dirty_rows.clear();
        quarn::crew::pick_card(0, c.row, c.id);
        EXPECT_EQ(quarn::crew::pv.dirty_rows, c.dirty) << "row " << c.row;
    }
}

TEST_F(CrewCards, OneSideOfTheBanner) {
    quarn::crew::save_meta("PRO_LEFT", {"NYX", -1});
    ASSERT_EQ(quarn::crews_lock_in(R"({"NYG":{"3":"q1"}})"), 1);
    // Cuts the closing brace off the saved text and appends one more member, which keeps the name
    // record and the locked-in crew already in the file.
    content_test::write_text(crews_path(), saved_file().dump().substr(0, saved_file().dump().size() - 1) +
                                               R"(,"PRO_LEFT":{"3":"q1","4":"r1","5":"gone","6":"w1"}})");
    forget_store();
    dideveui::Element* root = crew_test::build_banner("r1", 2);
    frame(quarn::crew::vs_ctx);
    ASSERT_EQ(root->get_children().size(), 2u);
    // Players follow in slot order, 3, 4 and 6, each with his last name and team. Slot 5 names
    // someone the roster does not have and leaves no gap.
    EXPECT_EQ(subtree_text(root->get_children()[0]->get_base()), "NYX"
                                                                 "RANDOM UNIFORMS"
                                                                 "CARDQB1"
                                                                 "NYG"
                                                                 "CARDRB1"
                                                                 "NYG"
                                                                 "CARDWR1"
                                                                 "NYG")
        << "a stored uniform choice below zero still names a mode; an unknown player is left out";
    const dideveui::Element* other = root->get_children()[1];
    ASSERT_EQ(other->get_children().size(), 2u) << "its name and an empty players row";
    EXPECT_TRUE(other->get_children()[1]->get_children().empty());
    // The banner has a context of its own, which the fixture's destructor does not touch.
    dideveui::destroy_context(quarn::crew::vs_ctx);
}

} // namespace
