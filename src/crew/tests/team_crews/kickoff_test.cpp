// Kickoff writes the picked players' looks into the match copies of the two
// teams: the crew side by its rules, the all-star side with its code and
// each player's own team's kit. The expected console RAM is made with the
// team record setters, slot by slot, from the rules.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"

#include "crew_ram.hpp"
#include "flow_state.hpp"
#include "team_addresses.hpp"

#include <crew/crew_kickoff.hpp>

#include <content/team_live.hpp>
#include <dideve/config/config.hpp>
#include <divederirid/context.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

using nlohmann::json;
namespace live = quarn::teamdata::live;
namespace tables = quarn::teamdata::tables;

namespace {

// Free places of RAM for the two copies' player tables.
constexpr uint32_t copy_players[2] = {dideve::memory::console_base + 0x410000, dideve::memory::console_base + 0x411000};

json player(const char* last, const char* team, int number, int skin, int heavy) {
    return {{"last", last},     {"team", team}, {"pos", "QB"},   {"depth", "1"},
            {"number", number}, {"skin", skin}, {"heavy", heavy}};
}

class Kickoff : public crew_test::CrewTest {
protected:
    Kickoff() {
        crew_test::rules().update_option_value("pick_crew", true);
        crew_test::franchises = {"NYG", "DAL", "KC"};
        crew_test::pack_id = "quarn2026";
        crew_test::mixed_plans.clear();
        players({{"ace", player("Ace", "NYG", 12, 2, 1)},
                 {"bolt", player("Bolt", "NYG", 26, -1, 1)},
                 {"line", player("Linn", "NYG", 70, 4, 0)},
                 {"gone", player("Gone", "DAL", 5, 1, 0)},
                 {"nonum", player("Nonum", "NYG", -1, 1, 0)},
                 {"kick", player("Kick", "NYG", 3, 1, 0)},
                 {"dal", player("Dall", "DAL", 9, 3, 1)},
                 {"stray", player("Stray", "XXX", 14, 0, 1)}});
        for (velmor_test::ConsoleRam* ram : {&game, &expected}) {
            for (int side = 0; side < 2; ++side) {
                ram->write_word(tables::match_team_copies + tables::record_bytes * side + tables::record_players,
                                copy_players[side]);
                for (int slot = 0; slot < 16; ++slot) {
                    live::set_copy_last(ram->rdram(), side, slot, "Old");
                    ram->write_word(entry(side, slot) + tables::player_call, 77);
                    ram->write_word(entry(side, slot) + tables::player_skin, 5);
                }
            }
            live::set_copy_last(ram->rdram(), 0, 3, "Ace");
        }
    }
    ~Kickoff() override {
        crew_test::franchises.clear();
        crew_test::pack_id.clear();
        crew_test::probowl_sides[0] = crew_test::probowl_sides[1] = false;
    }
    static uint32_t entry(int side, int slot) {
        return copy_players[side] + tables::player_bytes * static_cast<uint32_t>(slot);
    }
    void saved(const json& crews) {
        content_test::write_text(crews_path(), crews.dump());
        forget_store();
    }
    // What a written slot holds: the name (and no call when it changed),
    // number, heavy flag and a skin that is known.
    void write(int side, int slot, const char* last, int number, int heavy, int skin, bool keep_call = false) {
        live::set_copy_last(expected.rdram(), side, slot, last);
        if (!keep_call)
            live::clear_copy_call(expected.rdram(), side, slot);
        live::set_copy_number(expected.rdram(), side, slot, number);
        live::set_copy_heavy(expected.rdram(), side, slot, heavy);
        if (skin >= 0)
            live::set_copy_skin(expected.rdram(), side, slot, skin);
    }
    void expect_same() {
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(game.read_bytes(copy_players[side], 16 * tables::player_bytes),
                      expected.read_bytes(copy_players[side], 16 * tables::player_bytes))
                << "side " << side;
            const uint32_t record = tables::match_team_copies + tables::record_bytes * side;
            EXPECT_EQ(game.read_bytes(record, tables::record_bytes), expected.read_bytes(record, tables::record_bytes))
                << "side " << side;
        }
    }

    velmor_test::ConsoleRam game;
    velmor_test::ConsoleRam expected;
};

TEST_F(Kickoff, ACrewSideGetsItsPickedPlayersLooks) {
    saved({{"NYG", {{"0", "line"}, {"3", "ace"}, {"4", "bolt"}, {"5", "gone"}, {"6", "nonum"}, {"14", "kick"}}}});
    quarn::crew::names_pending = true;
    quarn::crew::vs_wanted = true;
    quarn_crew_kickoff(game.rdram(), 0, 1, 0, 0);
    // A lineman plays heavy whatever the roster says, the quarterback never;
    // a name already in the slot keeps its call; a player without a skin
    // leaves the slot's; left the roster, no number or slot 14: untouched.
    write(0, 0, "Linn", 70, 1, 4);
    write(0, 3, "Ace", 12, 0, 2, true);
    write(0, 4, "Bolt", 26, 1, -1);
    expect_same();
    EXPECT_FALSE(quarn::crew::names_pending);
    EXPECT_FALSE(quarn::crew::vs_wanted);
    EXPECT_TRUE(crew_test::mixed_plans.empty());
}

TEST_F(Kickoff, AnAllStarSideGetsItsCodeAndEachPlayerHisOwnTeamsKit) {
    struct Case {
        const char* name;
        bool left_pro;
        int32_t left_kit;
        int mode;
        bool dark;
    };
    const Case cases[] = {
        {"the other side away: dark", false, 1, 2, true},
        {"the other side at home: light", false, 0, 0, false},
        {"two all-star sides: the right is light", true, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crew_test::mixed_plans.clear();
        crew_test::probowl_sides[0] = c.left_pro;
        crew_test::probowl_sides[1] = true;
        game.write_word(quarn::crew::ram::human_slots, 0x4);
        saved({{"PRO_RIGHT", {{"3", "dal"}, {"13", "nonum"}, {"14", "stray"}}},
               {"PRO_RIGHT_META", {{"name", "QZX"}, {"uniforms", c.mode}}},
               {"PRO_CPU", {{"3", "ace"}}},
               {"PRO_CPU_META", {{"name", "ALL"}, {"uniforms", 0}}}});
        quarn_crew_kickoff(game.rdram(), 0, 1, c.left_kit, 0);
        live::set_copy_abbr(expected.rdram(), 1, "QZX");
        live::set_copy_names(expected.rdram(), 1, "QZX");
        // Slot 14 is written and plays light; the name's call always goes.
        write(1, 3, "Dall", 9, 0, 3);
        write(1, 14, "Stray", 14, 0, 0);
        if (c.left_pro) {
            live::set_copy_abbr(expected.rdram(), 0, "ALL");
            live::set_copy_names(expected.rdram(), 0, "ALL");
            write(0, 3, "Ace", 12, 0, 2);
        }
        expect_same();
        // Only the Dallas player's team is known; the fake set encodes the
        // team, the mode and the darkness.
        // team, the mode and the darkness. The computer's left side wears
        // its 2026 kits, dark.
        std::vector<crew_test::MixedPlan> plans;
        if (c.left_pro)
            plans.push_back({0, 3, 0, 1});
        plans.push_back({1, 3, 1, 100 + c.mode * 10 + (c.dark ? 1 : 0)});
        EXPECT_EQ(crew_test::mixed_plans, plans);
    }
}

TEST_F(Kickoff, NothingIsWrittenWithoutACopyTheSeasonPackOrCrews) {
    struct Case {
        const char* name;
        const char* pack;
        bool crews_on;
        bool copy;
    };
    const Case cases[] = {
        {"the game's own teams", "", true, true},
        {"crews off", "quarn2026", false, true},
        {"no match copy", "quarn2026", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved({{"NYG", {{"3", "bolt"}}}});
        crew_test::pack_id = c.pack;
        crew_test::rules().update_option_value("pick_crew", c.crews_on);
        if (!c.copy) {
            for (velmor_test::ConsoleRam* ram : {&game, &expected})
                ram->write_word(tables::match_team_copies + tables::record_players, 0);
        }
        quarn::crew::names_pending = true;
        quarn_crew_kickoff(game.rdram(), 0, 1, 0, 0);
        expect_same();
        EXPECT_FALSE(quarn::crew::names_pending) << "the flags clear whatever happens";
    }
}

} // namespace
