// Save states of a player's routine stopped for good in a heading: a
// player whose place is not a number makes the heading's arc sine stop the
// thread, in each routine that asks for one directly or through the
// pursuit, the escort or the zone's coverage. The thread's call-site stack
// must lead from the routine itself to the stop, and a thread created anew
// from the save state must stop in the same call with the same console RAM.
#include "behaviour_fixture.hpp"
#include "halt_watch.hpp"

#include <ovl_a/contact_names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/site_stack.hpp>

#include <functional>
#include <ostream>
#include <limits>

namespace {

using namespace ovl_a;
using behaviour_test::none;

constexpr uint32_t own = 1;
constexpr uint32_t partner = 8;
constexpr uint32_t holder = 3;
constexpr uint32_t process_record = 0x806E0000;
// Where a heading stops its thread: the arc sine of a magnitude above 1.
const uint32_t arc_sine_halt = resumable::site_number_of(func_802811EC, "halt");
// The AI record's flag of a zone to cover.
constexpr uint32_t zone_flag = 0x1000000;

class HeadingHalts;

struct Case {
    const char* name;
    dideve_func_t* routine;
    std::function<void(HeadingHalts&)> plant;
    uint32_t depth; // recorded calls from the routine's own to the stop
};

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

class HeadingHalts : public behaviour_test::Formation, public testing::WithParamInterface<Case> {
public:
    HeadingHalts() : Formation(motion_test::halt_watch_functions()) {
        current(own);
        at(play_state) = phase_live;
        set_float(player_at(own) + player::pos_x, std::numeric_limits<float>::quiet_NaN());
    }
    using Formation::ai_word;
    using Formation::at;
    using Formation::player_word;
    using Formation::write_script;
};

TEST_P(HeadingHalts, AResumedRoutineStopsInTheSameHeading) {
    const Case& test = GetParam();
    test.plant(*this);
    const motion_test::HaltedResume result =
        motion_test::resume_halted(console, test.routine, {player_at(own)}, arc_sine_halt);
    ASSERT_TRUE(result.halted);
    EXPECT_EQ(result.image.depth, test.depth);
    EXPECT_EQ(ss_site_func[result.image.entries[0].site], test.routine) << "the routine's own call is the first";
    EXPECT_TRUE(result.halted_again);
    EXPECT_EQ(result.again.depth, result.image.depth);
    for (uint32_t k = 0; k < result.image.depth; ++k)
        EXPECT_EQ(result.again.entries[k].site, result.image.entries[k].site) << k;
    EXPECT_TRUE(result.same_ram) << "console RAM as when it stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Routines, HeadingHalts,
    testing::Values(Case{"a defender plays the free ball", ovl_a_func_80312BC4, [](HeadingHalts&) {}, 4},
                    Case{"a defender runs at the carrier", ovl_a_func_80312BC4,
                         [](HeadingHalts& f) { f.at(ball_carrier) = holder; }, 4},
                    Case{"a defender pursues the carrier", ovl_a_func_80312BC4,
                         [](HeadingHalts& f) {
                             f.at(ball_carrier) = holder;
                             f.ai_word(own, ai::flags) = ai::flag_coin;
                         },
                         5},
                    Case{"a defender covers his zone", ovl_a_func_80312BC4,
                         [](HeadingHalts& f) {
                             f.at(ball_carrier) = holder;
                             f.player_word(holder, player::mode) = role_passer;
                             f.player_word(own, player::role) = behaviour_zone;
                         },
                         5},
                    Case{"the defence's script covers a zone", ovl_a_func_80312664,
                         [](HeadingHalts& f) {
                             f.write_script(own, {6});
                             f.ai_word(own, ai::flags) = zone_flag;
                         },
                         5},
                    Case{"a blocker escorts his partner", ovl_a_func_8030FD58,
                         [](HeadingHalts& f) {
                             f.at(ball_carrier) = holder;
                             f.ai_word(own, ai::partner) = partner;
                         },
                         5},
                    Case{"the kicking side runs downfield", ovl_a_func_80310B98,
                         [](HeadingHalts& f) {
                             f.at(play_kind) = kind_kickoff;
                             f.at(ball_mode) = ball_kickoff;
                         },
                         4},
                    Case{"a route's block escorts the partner", ovl_a_func_80310B98,
                         [](HeadingHalts& f) {
                             f.at(ball_carrier) = holder;
                             f.ai_word(own, ai::partner) = partner;
                             f.write_script(own, {8});
                         },
                         5},
                    Case{"a special play runs to the landing point", ovl_a_func_803152B8,
                         [](HeadingHalts& f) {
                             f.at(play_kind) = kind_kickoff;
                             f.at(play_state) = phase_onside;
                         },
                         4},
                    Case{"a script faces along the motion", ovl_a_func_802F9500, [](HeadingHalts&) {}, 4},
                    Case{"a script faces the ball", ovl_a_func_802F9178, [](HeadingHalts&) {}, 4},
                    Case{"a script faces the landing point", ovl_a_func_802F8920, [](HeadingHalts&) {}, 4}),
    [](const testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

// The contact process stops in the bearing of a pair after its first sleep.
class ContactHalts : public behaviour_test::Formation {
protected:
    ContactHalts() : Formation(motion_test::halt_watch_functions()) { at(play_state) = phase_live; }
};

TEST_F(ContactHalts, TheResumedProcessStopsInThePairsBearing) {
    at(main_segment::process_current) = process_record;
    set_float(player_at(0) + player::pos_x, std::numeric_limits<float>::quiet_NaN());
    const motion_test::HaltedResume result =
        motion_test::resume_halted(console, ovl_a_func_8031DFD0, {}, arc_sine_halt);
    ASSERT_TRUE(result.halted);
    EXPECT_EQ(result.image.depth, 4u);
    EXPECT_EQ(ss_site_func[result.image.entries[0].site], ovl_a_func_8031DFD0);
    EXPECT_TRUE(result.halted_again);
    EXPECT_EQ(result.again.depth, 4u);
    EXPECT_TRUE(result.same_ram);
}

} // namespace
