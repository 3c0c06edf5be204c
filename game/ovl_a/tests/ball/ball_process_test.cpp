// The ball's process on the real process manager and sound layer: a table
// of launches and where and when each comes down, the carried ball, what a
// loose ball's ground contact does in a live play by the kind of its flight,
// the bounces heard and turned, the goal posts and the crossbar, a place
// kick through the uprights, the trails, the ball's turn in the air, the
// line of scrimmage's flags; and a save state taken while it flies.
#include "cue_console.hpp"
#include "resumed_runs.hpp"

#include "figure_console.hpp"
#include "figure_fakes.hpp"
#include "menu_scene.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace ovl_a;
using boot_test::EffectStart;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t ball_entry = 0x80326A30;
constexpr uint32_t ball_id = 0x900;
// Where the fixture writes the name given to the process manager; the string has to be there
// before a process is started.
constexpr uint32_t process_name = 0x806F0700;
// The two kinds of trail process. The tests recognise a trail by comparing the entry word of the
// running processes with these addresses.
constexpr uint32_t ghosts_entry = 0x80327ED0;
constexpr uint32_t sparks_entry = 0x80328178;

// The ball's record by offset, and its other words.
constexpr uint32_t x = 0x00, y = 0x04, z = 0x08, vx = 0x0C, vy = 0x10, vz = 0x14;
constexpr uint32_t yaw = 0x34, pitch = 0x40, land_x = 0x1B0, land_y = 0x1B4, land_z = 0x1B8;
constexpr uint32_t spin = 0x1D4, tumble = 0x1D8, tumble_rate = 0x1DC, flight_ticks = 0x1EC;
constexpr uint32_t kind = 0x1FC, flags = 0x200, bounces = 0x204, last_contact = 0x208;
// The ball's point before its move, x, y and z in a row; a goal post contact rewrites its z.
constexpr uint32_t previous = 0x8033B100;
constexpr uint32_t carrier = 0x802EA4C0;
constexpr uint32_t last_carrier = 0x802EA4C4;
constexpr uint32_t state = 0x802EA4A8;
constexpr uint32_t column = 0x802EA4E8;
constexpr uint32_t spot_x = 0x802EA4EC;
constexpr uint32_t spot_z = 0x802EA4F0;
constexpr uint32_t kind_of_play = 0x802EA508;
constexpr uint32_t flags_of_play = 0x802EA510;
constexpr uint32_t offence = 0x802EA47C;
constexpr uint32_t scrimmage = 0x802EA48C;
constexpr uint32_t status = 0x802EA540;
constexpr uint32_t down_flag = 0x8033B9CC;
constexpr uint32_t streak = 0x802EA42C;
// Planted as 1000. A contact stores it in the ball's last_contact, and a contact too soon after
// the stored one does not count.
constexpr uint32_t counter = 0x802EF6A4;

// The field as these tests plant it: the goal posts at x = 460, 18.5 from
// the middle with a radius of 1, the crossbar as wide, a scoring opening
// of 16 either side; in bounds within 500 along and 160 across.
constexpr double goal_plane = 460.0;
constexpr double post_z = 18.5;
constexpr double post_radius = 1.0;
constexpr double crossbar_half = 18.5;
constexpr double opening_half = 16.0;
// A speed across the ground below this counts as standing still, as the creeping ball of the
// turning test shows.
constexpr double stop_speed = 0.001;
constexpr float ground = 1.6f; // 0.8 of the radius 2.0

void put_double(uint8_t* rdram, uint32_t address, double value) {
    dideve::memory::write_double_word(rdram, address, std::bit_cast<uint64_t>(value));
}

// The last two values shape the bounce: the speed coming down times factor, less loss, is the
// speed going up. With -1.28, -0.6 and 0.05 that is 0.768 - 0.05 = 0.718; with both at 0 the ball
// stays down.
void plant_field(uint8_t* rdram, double factor, double loss) {
    figure_test::plant_sine_table(rdram);
    put_double(rdram, 0x80338B58, goal_plane);
    put_double(rdram, 0x80338B60, post_z);
    put_double(rdram, 0x80338B68, post_radius);
    put_double(rdram, 0x80338B70, crossbar_half);
    put_double(rdram, 0x80338B78, opening_half);
    put_double(rdram, 0x80338BA0, -0.3);
    put_double(rdram, 0x80338BA8, 0.2);
    put_double(rdram, 0x80338BB0, factor);
    put_double(rdram, 0x80338BB8, loss);
    put_double(rdram, 0x80338BF8, stop_speed);
    put_double(rdram, 0x80337570, 160.0);
    put_double(rdram, 0x80337578, 500.0);
    // The starting state has nobody holding the ball and the play not yet live, so a ground
    // contact ends nothing unless a test asks for it.
    word(rdram, carrier) = 0xFFFFFFFF;
    word(rdram, state) = phase_set_up;
    word(rdram, kind_of_play) = 0;
    word(rdram, flags_of_play) = 0;
    word(rdram, offence) = 0;
    word(rdram, scrimmage) = 50;
    // Well above the last contact of 0 that launch writes, so a first contact is not taken for a
    // repeated one.
    word(rdram, counter) = 1000;
}

// Both helpers return references into the RAM, so the tests read and write the ball's record
// through them.
float& at(uint8_t* rdram, uint32_t field) { return single(rdram, ball + field); }
uint32_t& field(uint8_t* rdram, uint32_t offset) { return word(rdram, ball + offset); }

struct Launch {
    float x, y, z, vx, vy, vz;
};

// Also clears the flight's clock, the bounces and the last contact, so one case cannot leak into
// the next. A test that wants other values there must write them after this call. The carrier is
// not touched.
void launch(uint8_t* rdram, const Launch& from, uint32_t flight_kind, uint32_t ball_flags = 0) {
    at(rdram, x) = from.x;
    at(rdram, y) = from.y;
    at(rdram, z) = from.z;
    at(rdram, vx) = from.vx;
    at(rdram, vy) = from.vy;
    at(rdram, vz) = from.vz;
    field(rdram, kind) = flight_kind;
    field(rdram, flags) = ball_flags;
    field(rdram, flight_ticks) = 0;
    field(rdram, bounces) = 0;
    field(rdram, last_contact) = 0;
}

// The table arc sine: the entry of the quarter-wave table nearest to the
// magnitude (the lower one on a tie), negated for a negative value.
int32_t arc_sine(uint8_t* rdram, float value) {
    const float magnitude = std::fabs(value);
    int32_t best = 0;
    // Goes through the quarter turn's entries 0 to 256; the strict comparison keeps the lower
    // entry on a tie. The result lies between -256 and 256.
    for (int32_t i = 1; i <= 256; ++i) {
        const float entry = figure_test::table_entry(rdram, static_cast<uint32_t>(i));
        if (std::fabs(entry - magnitude) <
            std::fabs(figure_test::table_entry(rdram, static_cast<uint32_t>(best)) - magnitude))
            best = i;
    }
    return value < 0.0f ? -best : best;
}
float sine(uint8_t* rdram, uint32_t angle) { return figure_test::table_sine(rdram, angle); }
// A full turn is 1024 steps, so the cosine is the sine a quarter turn, 256 steps, further on.
float cosine(uint8_t* rdram, uint32_t angle) { return figure_test::table_sine(rdram, angle + 256); }

// Runs the ball's process under the real process manager. Tests give fly a launch and a look at
// RAM after each pass, then compare the ball's record, the play's words, the processes running and
// the sounds started.
class BallProcess : public match_test::CueTest {
protected:
    // Every test starts without a rebound; those that need a bounce plant the field again with
    // other numbers.
    BallProcess() {
        m.ram().write_string(process_name, "BALL");
        plant_field(rdram, 0.0, 0.0);
    }

    // Starts the process; after its first pass (the ball made) `start`
    // launches it, then `passes` passes run with `each` after every one.
    void fly(const std::function<void()>& start, uint32_t passes, const std::function<void(uint32_t)>& each) {
        // The new ball's first tick draws no trail.
        field(rdram, kind) = ball_pop_up;
        field(rdram, flags) = 0;
        m.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, ball_id, ball_entry, 0}, {0, 0, 0});
            // The process needs this pass to make the ball; a launch written before it could be
            // replaced by the new ball's own values.
            menu_test::frames(scheduler, 1);
            start();
            // Reading the effects also empties them, so sounds from before the launch are not
            // counted as the flight's.
            effects();
            // Passes count from 1, and `each` sees RAM as the pass has left it. A pass is two
            // ticks of flight, so pass n is t = 2n.
            for (uint32_t pass = 1; pass <= passes; ++pass) {
                menu_test::frames(scheduler, 1);
                each(pass);
            }
            // The first call takes the ball's id, the second the id that the sparks run under.
            // Tests call fly once for each row of a table, and the next row must not find
            // processes of the last one.
            scheduler.call(func_80275058, {ball_id, 0xFFFFFFFF});
            scheduler.call(func_80275058, {0xF98, 0xFFFFFFFF});
        });
    }
    // Keeps the order of the process list, which puts the newest of the sparks first.
    std::vector<uint32_t> entries_running(uint32_t entry) {
        std::vector<uint32_t> found;
        for (uint32_t record : main_test::process_records(rdram))
            if (word(rdram, record + main_segment::process::entry) == entry)
                found.push_back(record);
        return found;
    }
    // The arguments of a process are the first four words of the block that its stack field points
    // at.
    std::vector<uint32_t> arguments_of(uint32_t record) {
        const uint32_t block = word(rdram, record + main_segment::process::stack);
        return {word(rdram, block), word(rdram, block + 4), word(rdram, block + 8), word(rdram, block + 12)};
    }
    // Empties the recorded effects as it reads them, so a second call returns only what has
    // started since.
    std::vector<uint32_t> cues() {
        std::vector<uint32_t> heard;
        for (const EffectStart& effect : effects())
            heard.push_back(effect.effect);
        return heard;
    }
};

// Each tick the dispatcher gives two ticks of time, so the ball's height
// follows y0 + t vy0 - 0.04 t^2 at t = 2, 4, 6 ...; it comes down at the
// first such t where the height is at most 0.8 of its radius, and without
// a rebound it stops there.
TEST_F(BallProcess, ALaunchComesDownWhereAndWhenItsParabolaMeetsTheGround) {
    struct Case {
        const char* name;
        Launch from;
        uint32_t t;
        float land_x, land_z;
    };
    // For the lob, 10 + t - 0.04 t^2 is 4 at t = 30 and 1.04 at t = 32, the first value not above
    // 1.6; by then it has gone 2 x 32 = 64 along and 0.5 x 32 = 16 across.
    const Case cases[] = {
        {"a lob", {0.0f, 10.0f, 0.0f, 2.0f, 1.0f, 0.5f}, 32, 64.0f, 16.0f},
        {"a drop", {-100.0f, 20.0f, 30.0f, 0.0f, 0.0f, 0.0f}, 22, -100.0f, 30.0f},
        {"a high kick back", {200.0f, 5.0f, 10.0f, -1.5f, 3.0f, -0.8f}, 78, 83.0f, -52.4f},
        {"a low skim", {-300.0f, 3.0f, -20.0f, 3.0f, 0.2f, 1.0f}, 10, -270.0f, -10.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        uint32_t down_at = 0;
        // The speed starts at 1, so a ball that does not come down cannot pass the check for a
        // stopped one.
        float seen_x = 0.0f, seen_z = 0.0f, seen_y = 0.0f, seen_lx = 0.0f, seen_lz = 0.0f, seen_speed = 1.0f;
        uint32_t ticks = 0;
        // Three passes more than needed, so a ball that comes down late is reported with its pass
        // instead of not being seen.
        fly([&] { launch(rdram, test.from, ball_punt); }, test.t / 2 + 3,
            [&](uint32_t pass) {
                // Records the first pass with the down flag 0x1000 and skips the rest, since the
                // ball goes on touching the ground afterwards.
                if (down_at != 0 || (field(rdram, flags) & 0x1000) == 0)
                    return;
                down_at = pass;
                seen_x = at(rdram, x);
                seen_y = at(rdram, y);
                seen_z = at(rdram, z);
                seen_lx = at(rdram, land_x);
                seen_lz = at(rdram, land_z);
                seen_speed = std::fabs(at(rdram, vx)) + std::fabs(at(rdram, vy)) + std::fabs(at(rdram, vz));
                ticks = field(rdram, flight_ticks);
            });
        EXPECT_EQ(down_at, test.t / 2);
        EXPECT_EQ(ticks, test.t);
        EXPECT_NEAR(seen_x, test.land_x, 1e-3);
        EXPECT_NEAR(seen_z, test.land_z, 1e-3);
        // The ball is set exactly on the ground height, although its parabola has already gone
        // below it: 1.04 for the lob.
        EXPECT_EQ(seen_y, ground);
        EXPECT_NEAR(seen_lx, test.land_x, 1e-3);
        EXPECT_NEAR(seen_lz, test.land_z, 1e-3);
        // The predicted landing point lies at height 0, while the ball itself rests at 1.6.
        EXPECT_EQ(at(rdram, land_y), 0.0f);
        EXPECT_EQ(seen_speed, 0.0f) << "no rebound: it stops";
    }
}

TEST_F(BallProcess, ACarriedBallFollowsTheHandUntilItIsReleased) {
    // The point of player 3 that a carried ball follows; x, y and z are three floats in a row.
    const uint32_t hand = player_at(3) + 0x7BC;
    single(rdram, hand) = 12.0f;
    single(rdram, hand + 4) = 15.0f;
    single(rdram, hand + 8) = -4.0f;
    std::vector<float> xs;
    fly(
        [&] {
            // Launched far from the hand and with a speed, so the first pass shows that the hand's
            // point replaces the flight.
            launch(rdram, {0.0f, 40.0f, 0.0f, 1.0f, 0.0f, 0.0f}, ball_pass);
            word(rdram, carrier) = 3;
            // A value other than the carrier's, to show that the process notes player 3 as the
            // last carrier.
            word(rdram, last_carrier) = 0;
        },
        4,
        [&](uint32_t pass) {
            xs.push_back(at(rdram, x));
            if (pass == 2) {
                EXPECT_EQ(at(rdram, y), 15.0f);
                EXPECT_EQ(at(rdram, z), -4.0f);
                EXPECT_EQ(word(rdram, last_carrier), 3u);
                EXPECT_EQ(field(rdram, flight_ticks), 0u) << "no flight while carried";
                field(rdram, flags) = 0x800; // it leaves the hand, the carrier still set
            }
        });
    // Two passes at the hand's 12, then two passes of flight from there at 1 a tick: 14 and 16.
    // The flight's clock ran for these two passes alone, hence 4 ticks.
    EXPECT_EQ(xs, (std::vector<float>{12.0f, 12.0f, 14.0f, 16.0f}));
    EXPECT_EQ(field(rdram, flight_ticks), 4u);
}

// A ball dropped in a live play, nobody holding it: 3 - 0.04 t^2 comes
// down at t = 6, the third pass.
TEST_F(BallProcess, ALooseBallDownInALivePlayEndsItByTheKindOfItsFlight) {
    struct Case {
        const char* name;
        uint32_t flight;
        float z;
        uint32_t state;
        uint32_t column;
        uint32_t play_flags;
        uint32_t down;
        uint32_t streak;
        uint32_t ball_flags; // down, and down while the play was still live
    };
    // A pass, a place kick and a deflected ball end the play on the ground; a pop-up, a punt, a
    // kickoff and a snap leave it live and mark the ball 0x20 besides 0x1000. The kickoff also
    // sets the down flag and clears the streak. At z = 200 the pass is beyond the side limit of
    // 160 and ends as out of bounds.
    const Case cases[] = {
        {"a pass", ball_pass, 5.0f, phase_over, column_ball_dead_in_air, 0x400, 0, 5, 0x1000},
        {"a pop-up", ball_pop_up, 5.0f, phase_live, 9, 0, 0, 5, 0x1020},
        {"a punt", ball_punt, 5.0f, phase_live, 9, 0, 0, 5, 0x1020},
        {"a kickoff", ball_kickoff, 5.0f, phase_live, 9, 0, 1, 0, 0x1020},
        {"a place kick", ball_place_kick, 5.0f, phase_over, column_ball_dead_in_air, 0x400, 0, 5, 0x1000},
        {"a deflected ball", ball_deflected, 5.0f, phase_over, column_ball_dead_in_air, 0x400, 0, 5, 0x1000},
        {"a snap", ball_snap_or_pitch, 5.0f, phase_live, 9, 0, 0, 5, 0x1020},
        {"a pass out of bounds", ball_pass, 200.0f, phase_over, column_out_of_bounds_early, 0x400, 0, 5, 0x1000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<uint32_t> heard;
        fly(
            [&] {
                // The height is 2.36 at t = 4 and 1.56 at t = 6, the first value not above 1.6, so
                // three passes are just enough.
                launch(rdram, {10.0f, 3.0f, test.z, 0.0f, 0.0f, 0.0f}, test.flight);
                word(rdram, state) = phase_live;
                // The 9 stands for a column nobody has written; it has to survive where the play
                // stays live.
                word(rdram, column) = 9;
                word(rdram, flags_of_play) = 0x8000;
                word(rdram, down_flag) = 0;
                // Not zero, so that the kickoff's clearing of the streak can be seen.
                word(rdram, streak) = 5;
                // Puts the line of scrimmage far beyond the ball, so the flags for reaching and
                // passing it stay out of the exact comparison of the play's flags.
                word(rdram, scrimmage) = 100;
                single(rdram, spot_x) = 0.0f;
                single(rdram, spot_z) = 0.0f;
            },
            3, [&](uint32_t) {});
        heard = cues();
        EXPECT_EQ(word(rdram, state), test.state);
        EXPECT_EQ(word(rdram, column), test.column);
        EXPECT_EQ(word(rdram, flags_of_play), test.play_flags) << "the snap's flag cleared on the ground";
        EXPECT_EQ(word(rdram, down_flag), test.down);
        EXPECT_EQ(word(rdram, streak), test.streak);
        // Only the case out of bounds is wider than the limit. It must leave its spot in the
        // play's words and make no sound.
        if (test.z > 160.0f) {
            EXPECT_EQ(single(rdram, spot_x), 10.0f);
            EXPECT_EQ(single(rdram, spot_z), test.z);
            EXPECT_TRUE(heard.empty()) << "the play was over before it came down";
        } else {
            EXPECT_EQ(heard, std::vector<uint32_t>{108});
        }
        // Masked to the two ground flags; other bits of the word are not this test's concern.
        EXPECT_EQ(field(rdram, flags) & 0x1020, test.ball_flags);
    }
}

TEST_F(BallProcess, OnlyTheFirstThreeBouncesOfALiveLooseBallAreHeard) {
    std::vector<uint32_t> heard;
    fly(
        [&] {
            launch(rdram, {10.0f, 3.0f, 5.0f, 0.0f, 0.0f, 0.0f}, ball_punt);
            word(rdram, state) = phase_live;
        },
        10,
        [&](uint32_t) {
            // Collects after every pass. Since reading empties the list, each sound is counted
            // once.
            for (const EffectStart& effect : effects())
                heard.push_back(effect.effect);
        });
    // The ball lies on the ground from the third pass and touches it on
    // every pass from then on.
    EXPECT_EQ(field(rdram, bounces), 8u);
    EXPECT_EQ(heard, (std::vector<uint32_t>{108, 108, 108}));
    EXPECT_EQ(effects(), std::vector<EffectStart>{});
}

// With a rebound the ball keeps its speed across the ground halved and
// turns by six draws: three forward, three back.
TEST_F(BallProcess, ABounceTurnsTheBallByItsDrawsAndPredictsTheNextLanding) {
    // Replaces the fixture's field with one that lets the ball rebound.
    plant_field(rdram, -0.6, 0.05);
    // Both directions along x are tried because the arc sine covers half a turn only; for a
    // negative speed the heading has to be mirrored.
    for (const float across : {0.5f, -0.5f}) {
        SCOPED_TRACE(across);
        // A second generator with the same state as the game's. It foretells the draws as long as
        // the test asks for the same ranges in the same order as the game, with no other draw in
        // between.
        match_test::Generator draws{match_test::cue_seed + 7};
        word(rdram, boot::rand_state) = draws.state;
        Launch from{0.0f, 10.0f, 0.0f, across, 0.0f, 0.2f};
        float seen[5] = {};
        // 10 - 0.04 t^2 comes down at t = 16, the eighth pass.
        fly([&] { launch(rdram, from, ball_pop_up); }, 8,
            [&](uint32_t pass) {
                // Taken on the very pass of the bounce; one pass later the ball would already have
                // risen and slowed.
                if (pass == 8)
                    for (uint32_t k = 0; k < 5; ++k)
                        seen[k] = at(rdram, (std::vector<uint32_t>{vx, vy, vz, land_x, land_z})[k]);
            });
        const float speed = std::sqrt(across * across + 0.2f * 0.2f);
        // The heading before the draws: 0.2 / 0.539 = 0.371 is about 62 steps of 1024, and 512 -
        // 62 = 450 when the ball runs the other way.
        const int32_t a = arc_sine(rdram, 0.2f / speed);
        // Each of these initialisers is complete before the next begins, so the draws happen from
        // left to right. Inside one expression their order would not be fixed.
        const uint32_t d1 = draws.draw(201), d2 = draws.draw(157), d3 = draws.draw(157);
        const uint32_t d4 = draws.draw(201), d5 = draws.draw(157), d6 = draws.draw(157);
        // The sum is unsigned and may wrap below zero. As 1024 divides the word's range, the
        // wrapped value is still the same angle.
        const uint32_t heading = static_cast<uint32_t>(across < 0.0f ? 512 - a : a) + d1 + d2 + d3 - d4 - d5 - d6;
        // Coming down at t = 16 the speed is -0.08 x 16 = -1.28. The casts repeat the mix of
        // single and double steps, so the rounding agrees as well.
        const float rebound = static_cast<float>(static_cast<double>(static_cast<float>(-1.28f * -0.6)) - 0.05);
        const float new_vx = cosine(rdram, heading) * 0.5f * speed;
        const float new_vz = sine(rdram, heading) * 0.5f * speed;
        EXPECT_NEAR(seen[0], new_vx, 1e-6);
        EXPECT_NEAR(seen[1], rebound, 1e-5);
        EXPECT_NEAR(seen[2], new_vz, 1e-6);
        // Gravity takes 0.04 t^2, so a rise of v is back at its starting height after v / 0.04 =
        // 25 v ticks, here about 18. The new landing point is that much further on from where the
        // first arc ended.
        EXPECT_NEAR(seen[3], across * 16.0f + 25.0f * rebound * new_vx, 1e-4);
        EXPECT_NEAR(seen[4], 0.2f * 16.0f + 25.0f * rebound * new_vz, 1e-4);
    }
}

// A ball three units a tick along the field, from x = 458 across the goal
// plane at 460.
TEST_F(BallProcess, TheGoalPostsAndTheCrossbarTurnTheBallOnlyAsItCrossesTheGoalPlane) {
    struct Case {
        const char* name;
        float x, y, z;
        uint32_t last;
        const char* contact;
    };
    // A hit needs three things: a path from 458 to 461 across the plane, a height and width that
    // meet the post or the bar, and some time since the last contact. The fourth case has just
    // 1000 - 990 = 10 since then and flies on.
    const Case cases[] = {
        {"at a post", 458.0f, 60.0f, 18.5f, 0, "post"},
        {"at the other post", 458.0f, 30.0f, -18.2f, 0, "post"},
        {"already beyond the plane", 461.0f, 60.0f, 18.5f, 0, "none"},
        {"soon after the last contact", 458.0f, 60.0f, 18.5f, 990, "none"},
        {"between the posts", 458.0f, 60.0f, 10.0f, 0, "none"},
        {"over the post", 458.0f, 110.0f, 18.5f, 0, "none"},
        {"at the crossbar", 458.0f, 27.5f, 3.0f, 0, "crossbar"},
        {"under the crossbar", 458.0f, 24.0f, 3.0f, 0, "none"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        match_test::Generator draws{match_test::cue_seed + 11};
        // Written before each flight, so the first draw of the contact is the first draw of the
        // test's own generator.
        word(rdram, boot::rand_state) = draws.state;
        const Launch from{test.x, test.y, test.z, 1.5f, 0.5f, 0.25f};
        fly(
            [&] {
                launch(rdram, from, ball_pop_up);
                // Comes after launch, which would set it back to 0.
                field(rdram, last_contact) = test.last;
            },
            1, [](uint32_t) {});
        const std::vector<uint32_t> heard = cues();
        // The move: two ticks of time.
        const float moved_vy = 0.5f - 0.16f;
        const float prev_y = test.y;
        // Made a string first, since comparing two character pointers would compare addresses and
        // not the text.
        if (std::string(test.contact) == "none") {
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(field(rdram, flags) & 0x2000, 0u);
            EXPECT_EQ(at(rdram, vx), 1.5f);
            EXPECT_EQ(at(rdram, z), test.z + 0.5f);
            continue;
        }
        EXPECT_EQ(heard, std::vector<uint32_t>{148});
        EXPECT_EQ(field(rdram, flags) & 0x2000, 0x2000u);
        EXPECT_EQ(field(rdram, last_contact), 1000u);
        if (std::string(test.contact) == "post") {
            // One draw over the full turn gives the angle by which the speed across the ground is
            // turned; its size stays the same.
            const uint32_t r = draws.draw(1024);
            const float turned_x = 1.5f * cosine(rdram, r) + 0.25f * sine(rdram, r);
            const float turned_z = 0.25f * cosine(rdram, r) - 1.5f * sine(rdram, r);
            // The ball is put beside the post, on the side it now moves to: at z = 18.5 that is 26
            // when it turns outward and 18 when it turns inward.
            const float beside = (test.z >= 0.0f ? 22.0f : -22.0f) + (turned_z < 0.0f ? -4.0f : 4.0f);
            EXPECT_EQ(at(rdram, vx), turned_x);
            EXPECT_EQ(at(rdram, vz), turned_z);
            EXPECT_EQ(single(rdram, previous + 8), beside);
            // After a contact the turned speed is added once to the old x, where a free move adds
            // two ticks of it.
            EXPECT_EQ(at(rdram, x), test.x + turned_x);
            EXPECT_EQ(at(rdram, z), beside + turned_z);
        } else {
            const uint32_t r1 = draws.draw(201), r2 = draws.draw(201), r3 = draws.draw(201);
            // A draw from 0 to 200, less 100 and times 0.01, scales each part of the speed by -1
            // to 1. The cast to signed comes before the subtraction, so that draws below 100 give
            // negative numbers.
            const float new_vx = 1.5f * 0.01f * static_cast<float>(static_cast<int32_t>(r1) - 100);
            const float new_vy = 0.01f * moved_vy * static_cast<float>(static_cast<int32_t>(r2) - 100);
            const float new_vz = 0.25f * 0.01f * static_cast<float>(static_cast<int32_t>(r3) - 100);
            EXPECT_EQ(at(rdram, vx), new_vx);
            EXPECT_NEAR(at(rdram, vy), new_vy, 1e-6);
            EXPECT_EQ(at(rdram, vz), new_vz);
            EXPECT_EQ(at(rdram, x), test.x + new_vx);
            EXPECT_NEAR(at(rdram, y), (new_vy + 0.08f) + prev_y - 0.04f, 1e-4);
            EXPECT_EQ(at(rdram, z), test.z + new_vz);
        }
    }
}

// A place kick three units a tick through x = 461 (the kicking side's way),
// two thirds of a tick's way after x = 459.
TEST_F(BallProcess, APlaceKickScoresThroughTheOpeningAboveTheCrossbar) {
    struct Case {
        const char* name;
        uint32_t side;
        float x, y, z, vx;
        bool good;
    };
    // The opening reaches 16 either side of the middle, so z = 17 is wide of it. Side 0 scores at
    // the positive end and side 1 at the negative one; a kick through the wrong end changes
    // nothing.
    const Case cases[] = {
        {"through the middle", 0, 459.0f, 40.0f, 5.0f, 1.5f, true},
        {"the other way for side 1", 1, -459.0f, 40.0f, -5.0f, -1.5f, true},
        {"under the crossbar", 0, 459.0f, 24.5f, 0.0f, 1.5f, false},
        {"wide of the opening", 0, 459.0f, 40.0f, 17.0f, 1.5f, false},
        {"the wrong way for side 1", 1, 459.0f, 40.0f, 0.0f, 1.5f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fly(
            [&] {
                launch(rdram, {test.x, test.y, test.z, test.vx, 0.0f, 0.0f}, ball_place_kick);
                word(rdram, offence) = test.side;
                word(rdram, state) = phase_live;
                word(rdram, column) = 9;
                word(rdram, flags_of_play) = 0;
            },
            1, [](uint32_t) {});
        // A good kick ends the play at once in the air; a miss leaves the state and the planted
        // column 9 as they were.
        EXPECT_EQ(word(rdram, state), test.good ? phase_over : phase_live);
        EXPECT_EQ(word(rdram, column), test.good ? column_ball_dead_in_air : 9u);
        // Looks at 0x400 and 0x4 together: both must be set for a good kick and neither for a
        // miss.
        EXPECT_EQ(word(rdram, flags_of_play) & 0x404, test.good ? 0x404u : 0u);
    }
    // The last case leaves side 1 in possession, so the planted 0 is put back.
    word(rdram, offence) = 0;
}

TEST_F(BallProcess, TheTrailFollowsTheFlightAndStopsWithThePlay) {
    struct Case {
        const char* name;
        uint32_t flight;
        uint32_t flags;
        uint32_t state;
        uint32_t hot;
        const char* trail;
    };
    // A pass leaves ghosts, or sparks when it carries 0x8; a live punt leaves ghosts; a place kick
    // leaves sparks for a hot team only. A kick that has bounced (0x20) pulses instead, even for a
    // hot team. Before or after the play there is no trail.
    const Case cases[] = {
        {"a pass", ball_pass, 0, phase_live, 0, "ghosts"},
        {"a pass with the second look", ball_pass, 0x4, phase_live, 0, "ghosts"},
        {"a pass with sparks", ball_pass, 0x8, phase_live, 0, "sparks"},
        {"a pass after the play", ball_pass, 0, phase_over, 0, "none"},
        {"a pop-up", ball_pop_up, 0, phase_live, 0, "none"},
        {"a snap", ball_snap_or_pitch, 0, phase_live, 0, "none"},
        {"a live punt", ball_punt, 0, phase_live, 0, "ghosts"},
        {"a punt before the play", ball_punt, 0, phase_set_up, 0, "none"},
        {"a kickoff that bounced", ball_kickoff, 0x20, phase_live, 0, "pulse"},
        {"a place kick", ball_place_kick, 0, phase_live, 0, "none"},
        {"a hot team's place kick", ball_place_kick, 0, phase_live, 1, "sparks"},
        {"a place kick that bounced", ball_place_kick, 0x20, phase_live, 1, "pulse"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        uint32_t pulse = 0;
        std::vector<uint32_t> ghosts;
        std::vector<uint32_t> sparks;
        std::vector<std::vector<uint32_t>> blocks;
        std::vector<uint32_t> ids;
        fly(
            [&] {
                // High enough that the single pass ends well above the ground.
                launch(rdram, {0.0f, 80.0f, 0.0f, 0.5f, 0.0f, 0.0f}, test.flight, test.flags);
                // Has to follow launch, which zeroes the flight's clock.
                field(rdram, flight_ticks) = 8;
                word(rdram, state) = test.state;
                word(rdram, status) = test.hot;
            },
            1,
            [&](uint32_t) {
                // Bit 0x1 is the flag that the drawing tests expect to select the pulse's combine
                // mode.
                pulse = field(rdram, flags) & 0x1;
                ghosts = entries_running(ghosts_entry);
                sparks = entries_running(sparks_entry);
                // A ghost adds its order key to the list and a spark its process id, so the checks
                // below read the list according to the kind of trail found.
                for (uint32_t record : ghosts)
                    ids.push_back(word(rdram, record + main_segment::process::priority));
                for (uint32_t record : sparks) {
                    ids.push_back(word(rdram, record + main_segment::process::id));
                    blocks.push_back(arguments_of(record));
                }
            });
        // The first kind found gives the name. A row with ghosts and sparks together would still
        // fail below, because the sparks' ids would stand in the list besides the 39.
        const std::string trail = !ghosts.empty()   ? "ghosts"
                                  : !sparks.empty() ? "sparks"
                                  : pulse != 0      ? "pulse"
                                                    : "none";
        EXPECT_EQ(trail, test.trail);
        if (!ghosts.empty()) {
            EXPECT_EQ(ids, std::vector<uint32_t>{39}) << "one ghost process a tick, its order key 39";
        }
        if (!sparks.empty()) {
            // One tick of sparks is three processes, all under one id; they differ in the
            // arguments for their place around the ball.
            EXPECT_EQ(ids, (std::vector<uint32_t>{0xF98, 0xF98, 0xF98}));
            // Made at the head of the list: the last one first.
            EXPECT_EQ(blocks, (std::vector<std::vector<uint32_t>>{
                                  {3, 0xFFFFFFFF, 0xFFFFFFFE, 0}, {3, 0xFFFFFFFF, 2, 0}, {4, 2, 0, 0}}));
        }
    }
    word(rdram, status) = 0;
}

TEST_F(BallProcess, ADeflectedBallKeepsTheTrailOfTheFlightBefore) {
    std::vector<size_t> sparks;
    fly(
        [&] {
            launch(rdram, {0.0f, 80.0f, 0.0f, 0.5f, 0.0f, 0.0f}, ball_pass, 0x8);
            word(rdram, state) = phase_live;
        },
        3,
        [&](uint32_t pass) {
            sparks.push_back(entries_running(sparks_entry).size());
            if (pass == 1)
                field(rdram, kind) = ball_deflected;
        });
    // Three new sparks a pass, while the earlier ones still live: the drawing test gives them
    // seven ticks at least. After the first pass the kind is a deflected ball, yet sparks keep
    // coming.
    EXPECT_EQ(sparks, (std::vector<size_t>{3, 6, 9}));
}

// One tick of a ball high in the air: its yaw and pitch from its velocity
// or its tumble, its spin, and how a ball that does not move across the
// ground lies.
TEST_F(BallProcess, TheBallTurnsWithItsFlight) {
    struct Case {
        const char* name;
        uint32_t flight;
        uint32_t flags;
        float vx, vz;
        int32_t tumble, rate, pitch;
        uint32_t phase, play_kind, side;
        int32_t yaw_after, pitch_after, tumble_after, spin_after; // -999: as the rule computes it
    };
    // Marks the angles that are worked out below from the speed; it is not among the fixed angles
    // that the table expects.
    constexpr int32_t computed = -999;
    // The tumble grows by its rate and the pitch is what is left of it after whole turns: 1040
    // gives 16 and -1040 gives -16. A resting ball rolls 5 steps towards lying on its side at 256
    // and is held there, so 250 becomes 255 and 300 becomes 256. The two tee positions are half a
    // turn apart, 256 and 768.
    const Case cases[] = {
        {"a tumbling pass", ball_pass, 0, 1.0f, 0.5f, 1000, 40, 0, phase_set_up, 0, 0, computed, 16, 1040, 60},
        {"a tumble below zero", ball_pass, 0, 1.0f, 0.5f, -1000, -40, 0, phase_set_up, 0, 0, computed, -16, -1040, 60},
        {"a pass coming back", ball_pass, 0, 1.0f, -0.5f, 0, 40, 0, phase_set_up, 0, 0, computed, 40, 40, 60},
        {"a pass that follows its flight", ball_pass, 0x2, -1.0f, 0.5f, 0, 40, 0, phase_set_up, 0, 0, computed,
         computed, 0, 60},
        {"a pass without spin", ball_pass, 0x10, 1.0f, 0.5f, 0, 40, 0, phase_set_up, 0, 0, computed, 40, 40, 0},
        {"a punt", ball_punt, 0, 1.0f, 0.5f, 0, 40, 0, phase_set_up, 0, 0, computed, 40, 40, 0},
        {"on the tee for side 0", ball_kickoff, 0, 0.0f, 0.0f, 0, 40, 0, phase_set_up, kind_kickoff, 0, 256, 384, 0, 0},
        {"on the tee for side 1", ball_kickoff, 0, 0.0f, 0.0f, 0, 40, 0, phase_onside, kind_kickoff, 1, 768, 384, 0, 0},
        {"a creep too slow to count", ball_pass, 0, 0.0005f, -0.0005f, 0, 40, 90, phase_set_up, 0, 0, 7, 0, 0, 0},
        {"resting, rolling over", ball_pass, 0x400, 0.0f, 0.0f, 0, 40, 250, phase_live, 0, 0, 7, 255, 0, 80},
        {"resting on its side", ball_pass, 0x400, 0.0f, 0.0f, 0, 40, 256, phase_live, 0, 0, 7, 256, 0, 80},
        {"resting past its side", ball_pass, 0x400, 0.0f, 0.0f, 0, 40, 300, phase_live, 0, 0, 7, 256, 0, 80},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fly(
            [&] {
                launch(rdram, {0.0f, 200.0f, 0.0f, test.vx, 0.3f, test.vz}, test.flight, test.flags);
                // launch does not touch the turning fields, so every row writes all of them.
                field(rdram, tumble) = static_cast<uint32_t>(test.tumble);
                field(rdram, tumble_rate) = static_cast<uint32_t>(test.rate);
                field(rdram, pitch) = static_cast<uint32_t>(test.pitch);
                // A yaw that no flight in the table produces; where 7 is expected afterwards, the
                // ball was too slow to be turned.
                field(rdram, yaw) = 7;
                field(rdram, spin) = 0;
                word(rdram, state) = test.phase;
                word(rdram, kind_of_play) = test.play_kind;
                word(rdram, offence) = test.side;
                word(rdram, scrimmage) = 100;
            },
            1, [](uint32_t) {});
        // The speed across the ground. It is a divisor below only for rows marked as computed, and
        // none of those stands still.
        const float h = std::sqrt(test.vz * test.vz + test.vx * test.vx);
        int32_t yaw_after = test.yaw_after;
        if (yaw_after == computed) {
            const int32_t a = arc_sine(rdram, test.vx / h);
            // Yaw 0 points along +z. For a ball coming back, vx = 1 and vz = -0.5 give an arc sine
            // of about 180 and so a yaw of 512 - 180 = 332. Without the turn back the value stays
            // as it is, negative for a negative vx.
            yaw_after = test.vz < 0.0f ? (512 - a) & 1023 : a;
        }
        int32_t pitch_after = test.pitch_after;
        if (pitch_after == computed) {
            // The speed upward after the pass, two ticks of 0.08 less than at the launch: 0.14.
            const float vy = 0.3f - 0.16f;
            pitch_after = arc_sine(rdram, vy / std::sqrt(test.vz * test.vz + test.vx * test.vx + vy * vy));
        }
        EXPECT_EQ(static_cast<int32_t>(field(rdram, yaw)), yaw_after);
        EXPECT_EQ(static_cast<int32_t>(field(rdram, pitch)), pitch_after);
        EXPECT_EQ(static_cast<int32_t>(field(rdram, tumble)), test.tumble_after);
        EXPECT_EQ(static_cast<int32_t>(field(rdram, spin)), test.spin_after);
    }
    word(rdram, kind_of_play) = 0;
    word(rdram, offence) = 0;
}

// The ball's yard line from side 0's goal line, a yard in past the line of
// scrimmage at the 20, or on it.
TEST_F(BallProcess, TheBallMarksReachingAndPassingTheLineOfScrimmage) {
    struct Case {
        const char* name;
        uint32_t flight;
        // Signed, so that -1 becomes the all-ones word for nobody when it is cast below.
        int32_t holder;
        int32_t yard;
        uint32_t play_kind;
        uint32_t flags_after;
    };
    // 0x40 marks a pass at or past the line, and 0x4000 marks a ball beyond it. A punt or a
    // carried ball gets the second alone, and in a kickoff play the second is not set even at yard
    // 21.
    const Case cases[] = {
        {"a pass on the line", ball_pass, -1, 20, 0, 0x40},
        {"a pass past it", ball_pass, -1, 21, 0, 0x4040},
        {"a punt past it", ball_punt, -1, 21, 0, 0x4000},
        {"carried past it", ball_pass, 3, 21, 0, 0x4000},
        {"carried short of it", ball_pass, 3, 19, 0, 0},
        {"a kickoff's pass past it", ball_pass, -1, 21, kind_kickoff, 0x40},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A yard is 7.8 units and side 0's goal line lies at -390, so yard 20 gives 156 - 390 + 1
        // = -233. The extra unit keeps the ball inside its yard, clear of rounding at the edge.
        const float along = static_cast<float>(test.yard) * 7.8f - 390.0f + 1.0f;
        // The hand goes to the same yard, because a carried ball takes its place from there and
        // not from the launch.
        single(rdram, player_at(3) + 0x7BC) = along;
        single(rdram, player_at(3) + 0x7C0) = 50.0f;
        fly(
            [&] {
                // Without speed along the field, the ball is still on the chosen yard when the
                // pass has ended.
                launch(rdram, {along, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f}, test.flight);
                word(rdram, carrier) = static_cast<uint32_t>(test.holder);
                word(rdram, scrimmage) = 20;
                word(rdram, kind_of_play) = test.play_kind;
                word(rdram, flags_of_play) = 0;
            },
            1, [](uint32_t) {});
        EXPECT_EQ(word(rdram, flags_of_play), test.flags_after);
    }
    word(rdram, carrier) = 0xFFFFFFFF;
    word(rdram, kind_of_play) = 0;
}

constexpr uint32_t no_block = 0x806EB000;

// Does for the resumed run what the fixture's constructor does for the others, but with a rebound,
// so that the bounces are part of what is run.
void plant_resumed_flight(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    plant_field(rdram, -0.6, 0.05);
    console.ram().write_string(process_name, "BALL");
    word(rdram, no_block) = 0;
}

// At the third pass a live pop-up is thrown; it bounces, turns and comes
// to rest, and lies there.
void throw_ball(uint8_t* rdram, uint32_t pass) {
    // The function is called on every pass; acting on exactly one keeps the flight from being
    // started again.
    if (pass != 3)
        return;
    // From a height of 12 with a rise of 1, the ball first meets the ground at t = 34: 12 + 34 -
    // 46.24 is below 1.6, while t = 32 still gives 3.04.
    launch(rdram, {-20.0f, 12.0f, 4.0f, 1.2f, 1.0f, -0.7f}, ball_pop_up);
    word(rdram, state) = phase_live;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(BallProcessResume, AFlightResumesBetweenItsTicks) {
    // The word named last is the ball's flags with 0x1020, the two bits that a ball down in a live
    // play carries.
    const main_test::Scenario scenario{
        plant_resumed_flight, {{ball_entry, no_block}}, no_input, throw_ball, {ball + flags, 0x1020}};
    main_test::expect_resumed_run(scenario, 12, 15, 60, {ovl_a::section()});
}

} // namespace
