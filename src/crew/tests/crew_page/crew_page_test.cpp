// The crew page as the game asks for it at team select: the hook raises the
// request, the UI tick opens the page, and keys and controller buttons go
// through the input mapping to pick players, change pages, go back and play.
#include "crew_fakes.hpp"
#include "crew_page_fixture.hpp"
#include "page_input.hpp"
#include "ui_test_support.hpp"

#include "crew_page.hpp"
#include "crew_page_state.hpp"
#include "crew_ram.hpp"
#include "flow_state.hpp"

#include <crew/crew_flow.hpp>
#include <crew/crew_update.hpp>

#include <dideve/config/config.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_state.hpp>

#include <gtest/gtest.h>

using namespace dideveui_test;
using Labels = std::vector<std::string>;
namespace crew = quarn::crew;

namespace {

// The helpers read the page's own state, crew::pv, so a test sees what a player would see: the
// heading's text, the bar's labels and the element that holds the focus. The fixture underneath
// provides open(), tick() and the emulated RAM the hook reads.
class CrewPage : public crew_test::CrewPageTest {
protected:
    static std::string title() { return subtree_text(crew::pv.title->get_base()); }
    // Labels come in child order, so a label's index is also its button's index among the bar's
    // children. Clicking by label and bar().back() both rely on that.
    static Labels bar() {
        Labels labels;
        for (dideveui::Element* button : crew::pv.bar->get_children())
            labels.push_back(subtree_text(button->get_base()));
        return labels;
    }
    // The context has to be open while the focus is read and closed again before the next tick or
    // key press. The result is null when nothing has the focus.
    static dideveui::Element* focused_element() {
        crew::pv.context.open();
        dideveui::Element* element = crew::pv.context.get_focused_element();
        crew::pv.context.close();
        return element;
    }
    // No focus gives an empty string, so a comparison with a label fails plainly instead of
    // following a null pointer.
    static std::string focused() {
        dideveui::Element* element = focused_element();
        return element == nullptr ? std::string() : subtree_text(element->get_base());
    }
    // A card is recognised by its element's address, not its text. Focus on a bar button, or
    // nowhere, gives an empty id, which equals no player's.
    static std::string focused_card() {
        dideveui::Element* element = focused_element();
        for (const crew::Ui::CardRef& ref : crew::pv.cards) {
            if (ref.card == element)
                return ref.player_id;
        }
        return {};
    }
};

TEST_F(CrewPage, TheHeadingAndTheBarFollowTheSidesAndThePage) {
    struct Case {
        const char* name;
        uint32_t humans;
        std::vector<std::string> cpu_team;
        std::string heading;
        Labels first_bar;
    };
    // Redo Play is off: the first page has no Back. Buttons show their
    // labels in capitals.
    const Case cases[] = {
        {"left human against the CPU",
         0x1,
         {},
         "PICK YOUR CREW \u00b7 YOUR TEAM \u00b7 OFFENSE",
         {"PICK LINE", "THIS WEEK'S", "PICK DEFENSE", "PICK CPU", "GO PLAY"}},
        {"two humans",
         0x5,
         {},
         "PICK YOUR CREW \u00b7 LEFT SIDE \u00b7 OFFENSE",
         {"PICK LINE", "THIS WEEK'S", "PICK DEFENSE", "NEXT TEAM"}},
        {"right human only",
         0x4,
         {},
         "PICK YOUR CREW \u00b7 YOUR TEAM \u00b7 OFFENSE",
         {"PICK LINE", "THIS WEEK'S", "PICK DEFENSE", "PICK CPU", "GO PLAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument is the mask of human sides: 0x1 is the left, 0x4 the right, and 0x5 both of
        // them.
        open(c.humans);
        EXPECT_EQ(title(), c.heading);
        EXPECT_EQ(bar(), c.first_bar);
        crew::back();
        EXPECT_EQ(crew::wait_state, crew::wait::open) << "Back on the first page without Redo Play stays";
        // "GO PLAY" ends it whatever the page.
        std::function<void()> go = crew::pv.start_action;
        // With two humans the last button hands over to the right side instead of ending, so the
        // action runs twice: once for NEXT TEAM, once for GO PLAY. go is a copy, which stays valid
        // if the page replaces its own action while it runs, and so it has to be fetched again
        // once the right side's page is up.
        if (bar().back() == "NEXT TEAM") {
            go();
            tick();
            EXPECT_EQ(title(), "PICK YOUR CREW \u00b7 RIGHT SIDE \u00b7 OFFENSE");
            EXPECT_EQ(bar(), (Labels{"BACK", "PICK LINE", "THIS WEEK'S", "PICK DEFENSE", "GO PLAY"}));
            go = crew::pv.start_action;
        }
        go();
        EXPECT_EQ(crew::wait_state, crew::wait::done);
        // The hook's next call takes the finished state: it returns 0 to let the game continue and
        // puts the state back to idle. That is why done is checked before this call and idle after
        // it.
        EXPECT_EQ(quarn_crew_wait(ram.rdram()), 0) << "the game goes on";
        EXPECT_EQ(crew::wait_state, crew::wait::idle);
    }
}

TEST_F(CrewPage, PagesOfTheKindsShowTheirOwnButtons) {
    open(0x1);
    const struct {
        const char* button;
        std::string heading;
        Labels bar;
    } steps[] = {
        {"PICK LINE",
         "PICK YOUR CREW \u00b7 YOUR TEAM \u00b7 OFFENSIVE LINE",
         {"BACK", "THIS WEEK'S", "PICK DEFENSE", "PICK CPU", "GO PLAY"}},
        {"PICK DEFENSE",
         "PICK YOUR CREW \u00b7 YOUR TEAM \u00b7 DEFENSE",
         {"BACK", "THIS WEEK'S", "PICK CPU", "GO PLAY"}},
        {"PICK CPU",
         "PICK YOUR CREW \u00b7 CPU \u00b7 OFFENSE",
         {"BACK", "PICK LINE", "THIS WEEK'S", "PICK DEFENSE", "GO PLAY"}},
    };
    // The steps build on each other: PICK DEFENSE is clicked on the line's page and PICK CPU on
    // the defense page, so their order matters. The labels are read anew for each step because the
    // bar changes with the page.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        const Labels labels = bar();
        const auto at = std::find(labels.begin(), labels.end(), step.button);
        ASSERT_NE(at, labels.end());
        auto* button = crew::pv.bar->get_children()[static_cast<size_t>(at - labels.begin())];
        // A real click at the button's centre goes through hit testing, unlike calling the action
        // directly. The tick lets the page change before the heading is read.
        click_centre(button->get_base());
        tick();
        EXPECT_EQ(title(), step.heading);
        EXPECT_EQ(bar(), step.bar);
    }
    EXPECT_EQ(subtree_text(crew::pv.team_name->get_base()).empty(), false);
}

TEST_F(CrewPage, KeysAndButtonsPickCardsGoBackAndPlay) {
    MenuInputScope& input = crew_test::menu_input();
    for (const Device device : devices) {
        SCOPED_TRACE(name_of(device));
        // The round before leaves pq2 in the file, while the check after opening expects pq1. Both
        // the file and the store's copy in memory must go, or the next device would not start from
        // the same crew.
        std::filesystem::remove(crews_path());
        forget_store();
        open(0x1);
        // One tick follows each press, so the checks and the next press meet a page that has
        // already taken in the last one.
        const auto press = [&](Menu menu) {
            press_menu(menu, device, input.pad());
            tick();
        };
        // The page opens on the quarterback the crew starts with.
        EXPECT_EQ(focused_card(), "pq1");
        press(Menu::Right);
        ASSERT_EQ(focused_card(), "pq2");
        press(Menu::Accept);
        EXPECT_EQ(saved_file()["NYG"]["3"], "pq2") << "a pick is saved at once";

        // Down into the bar, then along it to the button.
        const auto go_to = [&](const std::string& label) {
            // A bar button is known by its parent, which tells it from a card whatever its label
            // says.
            const auto in_bar = [] {
                dideveui::Element* element = focused_element();
                return element != nullptr && element->get_parent() == crew::pv.bar;
            };
            // The limits of 30 and 8 presses keep broken navigation from hanging the test; the
            // final check on the label then reports it. Left is tried before Right because Down
            // may land on either side of the wanted button.
            for (int step = 0; step < 30 && !in_bar(); ++step)
                press(Menu::Down);
            for (int step = 0; step < 8 && focused() != label; ++step)
                press(Menu::Left);
            for (int step = 0; step < 8 && focused() != label; ++step)
                press(Menu::Right);
            ASSERT_EQ(focused(), label);
        };
        go_to("PICK LINE");
        press(Menu::Accept);
        EXPECT_EQ(title(), "PICK YOUR CREW \u00b7 YOUR TEAM \u00b7 OFFENSIVE LINE");
        press(Menu::Back);
        EXPECT_EQ(title(), "PICK YOUR CREW \u00b7 YOUR TEAM \u00b7 OFFENSE");
        EXPECT_EQ(focused_card(), "pq2") << "the picked card takes the focus again";
        go_to("GO PLAY");
        press(Menu::Accept);
        EXPECT_EQ(crew::wait_state, crew::wait::done);
        EXPECT_EQ(quarn_crew_wait(ram.rdram()), 0);
        EXPECT_EQ(saved_file()["NYG"]["3"], "pq2");
    }
}

TEST_F(CrewPage, TheHookHoldsTheGameOnlyWhileAPageIsWanted) {
    struct Case {
        const char* name;
        uint32_t humans;
        uint32_t phase;
        const char* pack;
        bool on;
        int32_t left_slot;
        int wanted;
    };
    // Each refused row differs from the last, accepted row in one input only, so a refusal can be
    // laid to that input. The id "quarn2026x" shows that a matching beginning is not enough.
    const Case cases[] = {
        {"no human side", 0x0, 0, "quarn2026", true, 0, 0},
        {"phase 7", 0x1, 7, "quarn2026", true, 0, 0},
        {"the game's own teams", 0x1, 0, "", true, 0, 0},
        {"another pack", 0x1, 0, "quarn2026x", true, 0, 0},
        {"crews off", 0x1, 0, "quarn2026", false, 0, 0},
        {"a human without a team", 0x1, 0, "quarn2026", true, -1, 0},
        {"a team without a roster", 0x1, 0, "quarn2026", true, 2, 0},
        {"a team outside the list", 0x1, 0, "quarn2026", true, 3, 0},
        {"a human with a team", 0x1, 0, "quarn2026", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ram.write_word(crew::ram::human_slots, c.humans);
        ram.write_word(crew::ram::game_phase, c.phase);
        // A slot of -1 is stored as 0xFFFFFFFF, the word the hook then reads back as no team.
        ram.write_word(crew::ram::chosen_slot[0], static_cast<uint32_t>(c.left_slot));
        crew_test::pack_id = c.pack;
        crew_test::rules().update_option_value("pick_crew", c.on);
        EXPECT_EQ(quarn_crew_wait(ram.rdram()), c.wanted);
        EXPECT_EQ(crew::wait_state, c.wanted ? crew::wait::requested : crew::wait::idle);
        // The state is reset by hand because the accepted row leaves a request standing, and a row
        // must not start from the state of the one before.
        crew::wait_state = crew::wait::idle;
    }
    {
        // The flow is shared, so it is read under its mutex, and the braces release the lock
        // before the hook is called again. The last row left one page, side 0 and kind 0, yet both
        // teams are filled in although only the left side is human.
        std::lock_guard lock(crew::flow_mutex);
        ASSERT_EQ(crew::flow.pages.size(), 1u);
        EXPECT_EQ(crew::flow.pages[0].side, 0);
        EXPECT_EQ(crew::flow.pages[0].kind, 0);
        EXPECT_EQ(crew::flow.team[0], "NYG");
        EXPECT_EQ(crew::flow.team[1], "DAL");
    }
    // A request the UI never picks up lapses after three seconds.
    crew::wait_state = crew::wait::requested;
    crew::requested_at = crew::Clock::now();
    EXPECT_EQ(quarn_crew_wait(ram.rdram()), 1);
    // Moving the start back avoids a real wait. 3,000,000,001 ns is one past the three seconds,
    // and the hook reads the clock later still, so the limit has surely passed.
    crew::requested_at = crew::Clock::now() - std::chrono::nanoseconds(3'000'000'001);
    EXPECT_EQ(quarn_crew_wait(ram.rdram()), 0);
    EXPECT_EQ(crew::wait_state, crew::wait::idle);
    // Back holds the game for a second and a half, then asks again.
    crew::wait_state = crew::wait::backed_out;
    crew::cancelled_at = crew::Clock::now();
    EXPECT_EQ(quarn_crew_wait(ram.rdram()), 1);
    // By the time the hook reads the clock at least 1,500 ms have gone by, so the hold is over.
    // RAM, pack and option still hold the accepted row's values, so a new request follows at once
    // and the result stays 1.
    crew::cancelled_at = crew::Clock::now() - std::chrono::milliseconds(1500);
    EXPECT_EQ(quarn_crew_wait(ram.rdram()), 1) << "the request path runs in the same call";
    EXPECT_EQ(crew::wait_state, crew::wait::requested);
}

TEST_F(CrewPage, ThePreGameScreenOpensThePageAndSeesItsEnd) {
    EXPECT_FALSE(quarn::crew_pregame_start("", "DAL"));
    EXPECT_FALSE(quarn::crew_pregame_start("KC", "DAL")) << "no roster";
    EXPECT_EQ(quarn::crew_pregame_state(), 0);
    ASSERT_TRUE(quarn::crew_pregame_start("NYG", "DAL"));
    // The same pair of teams is refused as well: a pending request is neither repeated nor
    // replaced.
    EXPECT_FALSE(quarn::crew_pregame_start("NYG", "DAL")) << "one request at a time";
    EXPECT_EQ(quarn::crew_pregame_state(), 1);
    // The state reads 1 on both sides of this tick, so a caller that polls it can't tell a waiting
    // request from an open page.
    tick();
    EXPECT_EQ(quarn::crew_pregame_state(), 1);
    EXPECT_EQ(title(), "PICK YOUR CREW \u00b7 YOUR TEAM \u00b7 OFFENSE");
    crew::back();
    EXPECT_EQ(crew::wait_state, crew::wait::backed_out) << "Back on the pre-game page leaves it";
    // Backing out reads as 0, not as the 2 that GO PLAY gives, and a second read agrees. The start
    // that follows shows that a page left this way doesn't block the next one.
    EXPECT_EQ(quarn::crew_pregame_state(), 0);
    EXPECT_EQ(quarn::crew_pregame_state(), 0);

    ASSERT_TRUE(quarn::crew_pregame_start("NYG", "DAL"));
    tick();
    std::function<void()> go = crew::pv.start_action;
    go();
    EXPECT_EQ(quarn::crew_pregame_state(), 2);
    EXPECT_EQ(quarn::crew_pregame_state(), 0) << "the end is reported once";
}

TEST_F(CrewPage, ThePanelFitsTheCardsItShows) {
    open(0x1);
    // The context stays open from the first measurement to the last fit, and is closed only after
    // the loop.
    crew::pv.context.open();
    const float units = crew::root_width_units();
    // The fallback of 904 is what a root 960 units wide would give: 960 - 56.
    const float room = units > 0 ? units - 56 : 904;
    // For a room of 904, (904 - 150) / 90 is 8.37, cut to 8 columns. The lower bound of 1 keeps a
    // column even in a very narrow window.
    const int capacity = std::max(static_cast<int>((room - 150) / 90), 1);
    struct Case {
        int n;
        int columns;
        float panel_units;
    };
    // With a room of 904 and a capacity of 8, the last row asks for 11 cards: 8 columns and a
    // panel of 8 * 90 - 6 + 156 = 870 units, which leaves 714 for the cards. With no card or one,
    // the panel keeps its least width of 800 and the cards get 644. No cards still count as one
    // column.
    const Case cases[] = {
        {0, 1, std::min(room, 800.0f)},
        {1, 1, std::min(room, 800.0f)},
        {capacity + 3, capacity, std::min(room, std::max(capacity * 90.0f - 6 + 156, 800.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        crew::fit_panel(c.n);
        EXPECT_EQ(crew::pv.capacity, capacity);
        EXPECT_EQ(crew::pv.columns, c.columns);
        EXPECT_FLOAT_EQ(crew::pv.cards_width, c.panel_units - 156);
    }
    crew::pv.context.close();
}

} // namespace
