/*
 * Sets up rosters, console RAM and game status for the crew page, and takes the page down again
 * afterwards. A test calls open(), which lets the game's hook raise the request and then runs one
 * tick to show the page; later ticks move it on. The page's state is global, so the destructor
 * must clear it for the next test.
 */
#include "crew_page_fixture.hpp"

#include "crew_page_state.hpp"
#include "crew_ram.hpp"
#include "flow_state.hpp"
#include "ui_test_support.hpp"

#include "crew_fakes.hpp"

#include <crew/crew_flow.hpp>
#include <crew/crew_update.hpp>

#include <dideve/config/config.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <gtest/gtest.h>

namespace crew_test {
namespace {

namespace crew = quarn::crew;
using nlohmann::json;

json player(const char* last, const char* pos, const char* depth, int number) {
    return {{"last", last}, {"team", "NYG"}, {"pos", pos}, {"depth", depth}, {"number", number}};
}

} // namespace

CrewPageTest::CrewPageTest() {
    dideveui_test::main_context();
    rules().update_option_value("pick_crew", true);
    const json team = {{"pq1", player("Ace", "QB", "1", 12)},  {"pq2", player("Bolt", "QB", "2", 7)},
                       {"pr1", player("Cole", "RB", "1", 26)}, {"pw1", player("Dunn", "WR", "1", 80)},
                       {"pw2", player("Eads", "WR", "2", 81)}, {"po1", player("Fry", "T", "1", 70)},
                       {"po2", player("Gus", "G", "1", 71)},   {"po3", player("Hale", "C", "1", 72)},
                       {"pd1", player("Ives", "DE", "1", 90)}, {"pl1", player("Judd", "OLB", "1", 50)},
                       {"pb1", player("Kent", "CB", "1", 20)}};
    // Ids of their own: the headshots the page asks for stay known to the
    // headshot service for the rest of the run.
    json all = team;
    // The one player outside New York, added to the same roster file.
    all["px1"] = {{"last", "Lowe"}, {"team", "DAL"}, {"pos", "QB"}, {"depth", "1"}, {"number", 4}};
    players(all);
    lineup("full", json::object());
    franchises = {"NYG", "DAL", "KC"};
    pack_id = "quarn2026";
    divederirid::set_game_status(divederirid::GameStatus::Running);
    // The slots index the franchise list above: 0 is NYG and 1 is DAL.
    ram.write_word(crew::ram::chosen_slot[0], 0);
    ram.write_word(crew::ram::chosen_slot[1], 1);
}

CrewPageTest::~CrewPageTest() {
    // A test that never opened the page has no context to take down. A shown context is hidden
    // before it is destroyed.
    if (crew::pv.context != dideveui::ContextId{}) {
        if (dideveui::is_context_shown(crew::pv.context))
            dideveui::hide_context(crew::pv.context);
        dideveui::destroy_context(crew::pv.context);
    }
    // Drops the id of the destroyed context, so the next test does not take it for a live page.
    crew::pv = crew::Ui{};
    {
        // The flow is reset under its mutex, held just for this block.
        std::lock_guard lock(crew::flow_mutex);
        crew::reset_flow();
    }
    crew::wait_state = crew::wait::idle;
    crew::pregame = false;
    crew::vs_wanted = false;
    divederirid::set_game_status(divederirid::GameStatus::None);
    franchises.clear();
    pack_id.clear();
}

// The human sides must be in RAM before the hook runs. A failed ASSERT here leaves only this
// helper, and the calling test goes on.
void CrewPageTest::open(uint32_t humans) {
    ram.write_word(crew::ram::human_slots, humans);
    ASSERT_EQ(quarn_crew_wait(ram.rdram()), 1);
    tick();
    ASSERT_EQ(crew::wait_state, crew::wait::open);
}

void CrewPageTest::tick() {
    // The update comes first because it can create the context that the frame below then draws.
    quarn::crew_update();
    dideveui_test::frame(crew::pv.context);
}

} // namespace crew_test
