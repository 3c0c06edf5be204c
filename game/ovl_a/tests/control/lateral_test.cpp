// The holder's lateral on crafted console RAM: which team-mate may take the
// pitch, and to which side it goes.
#include "control_console.hpp"

namespace {

using namespace ovl_a;
using dideve::memory::word;
using match_test::ControlConsole;

constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t pitch_left = 0x8026ABDB;
constexpr uint32_t pitch_right = 0x8026AC11;

class Lateral : public ControlConsole {
protected:
    Lateral() { ready(); }
    // Player 2 holds the ball at x -10 (yard 48) and asks for the lateral.
    void ready() {
        give_ball(2);
        at(2, player::event_flags) = 0x20;
        at(2, player::target_index) = 7;
    }
    void pitch() { call(ovl_a_func_802F4D24, 2); }
};

TEST_F(Lateral, WhoMayTakeThePitch) {
    struct Case {
        const char* name;
        float x;
        float yards;
        uint32_t anim_flags;
        uint32_t target;
    };
    const Case cases[] = {
        {"level with the holder", -10.0f, 5.0f, 0, 1},
        {"behind the holder", -12.0f, 5.0f, 0, 1},
        {"the same yard line, a little ahead", -9.0f, 5.0f, 0, 1},
        {"a yard ahead", -2.2f, 5.0f, 0, none},
        {"in a special move", -10.0f, 5.0f, 0x2, none},
        {"just within ten yards", -10.0f, 9.99f, 0, 1},
        {"just beyond ten yards", -10.0f, 10.01f, 0, none},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        real_at(1, player::pos_x) = test.x;
        at(1, player::anim_flags) = test.anim_flags;
        apart(2, 1, test.yards);
        pitch();
        EXPECT_EQ(at(2, player::target_index), test.target) << test.name;
        // Both at z 0: not below the holder, so the right-hand pitch.
        EXPECT_EQ(script_a(2), test.target == none ? 0u : pitch_right) << test.name;
    }
}

TEST_F(Lateral, TheFirstTeamMateInIndexOrderTakesIt) {
    apart(2, 0, 5.0f);
    apart(2, 4, 5.0f);
    apart(2, 9, 1.0f); // an opponent
    pitch();
    EXPECT_EQ(at(2, player::target_index), 0u);
}

TEST_F(Lateral, NoLateralWithoutTheRequestOrOnceThePlayIsOver) {
    apart(2, 1, 5.0f);
    at(2, player::event_flags) = 0x10;
    pitch();
    EXPECT_EQ(at(2, player::target_index), 7u) << "no request";

    ready();
    at(2, player::ctl_flags) = 0x40;
    pitch();
    EXPECT_EQ(at(2, player::target_index), 7u) << "the alternative set";

    ready();
    at(2, player::ctl_flags) = 0;
    word(rdram, play_state) = phase_over;
    pitch();
    EXPECT_EQ(at(2, player::target_index), 7u) << "after the play";
}

TEST_F(Lateral, ThePitchGoesToTheSideTheTeamMateWillBeOn) {
    struct Case {
        uint32_t possession;
        float z;
        float vz;
        uint32_t script;
    };
    // The holder stands at z 0; the team-mate's place 70 ticks ahead counts.
    const Case cases[] = {
        {0, -1.0f, 0.0f, pitch_left}, {0, 1.0f, 0.0f, pitch_right},  {0, 1.0f, -0.02f, pitch_left},
        {0, 0.0f, 0.0f, pitch_right}, {1, -1.0f, 0.0f, pitch_right}, {1, 1.0f, 0.0f, pitch_left},
        {1, 0.0f, 0.0f, pitch_left},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, offense_team) = test.possession;
        // Level with the holder for either team's yard lines.
        real_at(1, player::pos_x) = real_at(2, player::pos_x);
        real_at(1, player::pos_z) = test.z;
        real_at(1, player::vel_z) = test.vz;
        apart(2, 1, 5.0f);
        pitch();
        EXPECT_EQ(script_a(2), test.script) << test.possession << " " << test.z << " " << test.vz;
    }
}

} // namespace
