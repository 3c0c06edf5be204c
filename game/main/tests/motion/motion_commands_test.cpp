// The motion-script commands, one row each: a channel runs the command and
// a halt after it, and the row checks where the script went on (after the
// command, back onto it, or at a jump target) and what the command did to
// the channel, the player and the match.
#include "audio_fakes.hpp"
#include "halt_watch.hpp"
#include "motion_console.hpp"
#include "sound_files.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace motion_test;

constexpr uint32_t plain = 10;      // 6 frames, 3 joints
constexpr uint32_t delta = 11;      // 3 frames, 2 joints, delta values
constexpr uint32_t short_anim = 12; // 3 frames, 2 joints
// 64 bytes past the script's start. The longest command here, a tested call with a jump, takes 21
// bytes and its halt one more, so script and target don't overlap. A row with a longer script must
// stay below this.
constexpr uint32_t jump_target = scripts + 0x40;
// Address of the bank's name, which the sound cue test writes there.
constexpr uint32_t menu_bank = 0x806F4000;
// A list of records of seven words, 28 bytes each, ended by a record whose first word is
// 0xFFFFFFFF.
constexpr uint32_t pick_list = 0x806C0000;
// Where the pick command copies the chosen record.
constexpr uint32_t picked_record = 0x80366830;

// The game function the call commands call: notes its argument registers
// and returns the row's value.
struct Called {
    std::vector<std::array<uint32_t, 4>> calls;
    uint32_t result = 0;
};

// One shared instance, because called_function has a fixed signature and no way to carry state of
// its own. It outlives each test, so SetUp has to reset it.
Called& called() {
    static Called instance;
    return instance;
}

void called_function(uint8_t*, dideve_context* ctx) {
    // r4 to r7 are the MIPS argument registers a0 to a3, and r2 is the result register v0.
    called().calls.push_back({static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5),
                              static_cast<uint32_t>(ctx->r6), static_cast<uint32_t>(ctx->r7)});
    // MIPS keeps 32-bit values sign-extended in its 64-bit registers, so a result with the top bit
    // set has to be widened that way.
    ctx->r2 = dideve::sign_extend(called().result);
}

// Where the script went on after the command.
enum class Then {
    goes_on,    // after the command, into the halt that follows it
    waits,      // after the command, waiting
    ends,       // the command halted the channel
    comes_back, // back onto the command byte, to run it again
    jumps,      // at the jump target (a halt)
};

// What a row's functions work on. The accessors return references into console RAM, so the same
// call serves to prepare a value and to check it: at() reaches the channel's fields, of() the
// player's words and value() the player's floats.
struct Rig {
    MotionConsole& m;
    uint32_t player;
    uint32_t channel;
    uint32_t function; // console address of called_function

    uint32_t& word(uint32_t address) { return m.word(address); }
    float& single(uint32_t address) { return m.single(address); }
    uint32_t& at(uint32_t field_offset) { return m.word(channel + field_offset); }
    uint32_t& of(uint32_t field_offset) { return m.word(player + field_offset); }
    float& value(uint32_t field_offset) { return m.single(player + field_offset); }
};

// The test runs prepare, then command, which only writes the script, then one tick, and last
// check. Leaving out prepare or check skips that step. The command gets the rig as well, because
// the call rows need the console address of called_function.
struct Row {
    const char* name;
    std::function<void(Script&, Rig&)> command;
    Then then;
    int32_t wait = 0; // for waits and comes_back
    std::function<void(Rig&)> prepare = nullptr;
    std::function<void(Rig&)> check = nullptr;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Reads the sine from the table in console RAM instead of computing it, so that the rows can
// compare velocities for exact equality.
float table_sine(Rig& rig, int32_t angle) {
    return figure_test::table_sine(rig.m.rdram(), static_cast<uint32_t>(angle));
}
// A quarter turn is 256 units, so a full turn is 1024. The rows use facings up to 700, whose
// cosine is read at 956, still within one turn.
float table_cosine(Rig& rig, int32_t angle) { return table_sine(rig, angle + 256); }

void stand_on(Rig& rig, uint32_t anim, int32_t frame) {
    rig.m.call(func_8027E11C, {rig.player, rig.channel, 0, anim});
    // Written after the load, because a load with restart sets the frame itself. Only the counter
    // changes: the pose of that frame is not shown and its root movement not applied.
    rig.at(field::frame) = static_cast<uint32_t>(frame);
}

// The later root of y + vy t - 0.04 t^2, truncated, or 1 while there is
// none ahead.
int32_t ticks_to_landing(float y, float vy) {
    // With y = 10 and vy = 0 this is the square root of 1.6, about 1.265; the roots are then about
    // -15.8 and 15.8 and the result is 15. With both zero the roots are zero, neither counts as
    // ahead, and the result is 1.
    const float root = std::sqrt(vy * vy + 0.16f * y);
    const float first = (root - vy) / -0.08f;
    const float second = (-vy - root) / -0.08f;
    int32_t ticks = 1;
    if (first > 0.0f)
        ticks = static_cast<int32_t>(first);
    // The second root is never the smaller one, so it is tested last and overrides the first when
    // both lie ahead.
    if (second > 0.0f)
        ticks = static_cast<int32_t>(second);
    return ticks;
}

// In the first flags row, 0x00A00048 with operand 0x00010020 becomes 0x00A10021: the high halves
// are combined, the low half is replaced, and the final 1 is the halt that follows. jump_on_flags
// needs just one shared bit: 0x00300000 meets 0x00100000, while 0x00200000 does not. A list in the
// script has no count: the jump address follows its last entry, so an empty list is the address
// alone.
std::vector<Row> control_rows() {
    return {
        {"nothing", [](Script& s, Rig&) { s.op(command::nothing); }, Then::goes_on},
        {"halt_ends_the_script", [](Script& s, Rig&) { s.op(command::halt); }, Then::ends},
        {"flags_replace_the_low_half_and_add_modes", [](Script& s, Rig&) { s.op(command::flags).u32(0x00010020); },
         Then::goes_on, 0, [](Rig& r) { r.at(field::seq_flags) = 0x00A00000 | 0x48; },
         [](Rig& r) { EXPECT_EQ(r.at(field::seq_flags), 0x00A10021u); }},
        {"flags_of_zero_keep_the_modes_and_clear_timed_and_the_call_note",
         [](Script& s, Rig&) { s.op(command::flags).u32(0); }, Then::goes_on, 0,
         [](Rig& r) { r.at(field::seq_flags) = 0x00100000 | flag::timed | flag::call_returned_zero; },
         [](Rig& r) { EXPECT_EQ(r.at(field::seq_flags), 0x00100001u); }},
        {"jump", [](Script& s, Rig&) { s.op(command::jump).u32(jump_target); }, Then::jumps},
        {"jump_if_zero_result_taken", [](Script& s, Rig&) { s.op(command::jump_if_zero_result).u32(jump_target); },
         Then::jumps, 0, [](Rig& r) { r.at(field::seq_flags) = flag::call_returned_zero; }},
        {"jump_if_zero_result_not_taken", [](Script& s, Rig&) { s.op(command::jump_if_zero_result).u32(jump_target); },
         Then::goes_on},
        {"jump_unless_zero_result_taken",
         [](Script& s, Rig&) { s.op(command::jump_unless_zero_result).u32(jump_target); }, Then::jumps},
        {"jump_unless_zero_result_not_taken",
         [](Script& s, Rig&) { s.op(command::jump_unless_zero_result).u32(jump_target); }, Then::goes_on, 0,
         [](Rig& r) { r.at(field::seq_flags) = flag::call_returned_zero; }},
        {"jump_on_flags_taken", [](Script& s, Rig&) { s.op(command::jump_on_flags).u32(0x00300000).u32(jump_target); },
         Then::jumps, 0, [](Rig& r) { r.at(field::seq_flags) = 0x00100000; }},
        {"jump_on_flags_not_taken",
         [](Script& s, Rig&) { s.op(command::jump_on_flags).u32(0x00200000).u32(jump_target); }, Then::goes_on, 0,
         [](Rig& r) { r.at(field::seq_flags) = 0x00100000; }},
        {"listed_animation_jumps",
         [](Script& s, Rig&) { s.op(command::jump_if_listed).u32(3).u32(plain).u32(jump_target); }, Then::jumps},
        {"unlisted_animation_goes_on_after_the_address",
         [](Script& s, Rig&) { s.op(command::jump_if_listed).u32(3).u32(4).u32(jump_target); }, Then::goes_on},
        {"empty_list_never_jumps", [](Script& s, Rig&) { s.op(command::jump_if_listed).u32(jump_target); },
         Then::goes_on},
        {"unless_listed_jumps_for_an_unlisted_animation",
         [](Script& s, Rig&) { s.op(command::jump_unless_listed).u32(3).u32(4).u32(jump_target); }, Then::jumps},
        {"unless_listed_goes_on_for_a_listed_animation",
         [](Script& s, Rig&) { s.op(command::jump_unless_listed).u32(plain).u32(jump_target); }, Then::goes_on},
        {"unless_listed_with_an_empty_list_always_jumps",
         [](Script& s, Rig&) { s.op(command::jump_unless_listed).u32(jump_target); }, Then::jumps},
    };
}

// Rows that set no result rely on the 0 that SetUp leaves in called(). In the jumping variants the
// address comes after the three arguments, and a script that does not jump must step over it, 21
// bytes in all with the command byte.
std::vector<Row> call_rows() {
    return {
        {"call_until_one_goes_on_at_1", [](Script& s, Rig& r) { s.op(command::call_until_one).u32(r.function); },
         Then::goes_on, 0, [](Rig&) { called().result = 1; },
         [](Rig& r) {
             // a1 the operand's second byte shifted up, a2 the operand, a3 the decode mask.
             const uint32_t second_byte = (r.function >> 16) & 0xFF;
             // A function at 0x80123456, for example, would see a1 = 0x00120000. These registers
             // are not arguments the script gives, so a called function must not rely on them as
             // such.
             EXPECT_EQ(called().calls,
                       (std::vector<std::array<uint32_t, 4>>{{r.player, second_byte << 16, scripts + 1, 0xFF0000}}));
         }},
        {"call_until_one_runs_again_on_2", [](Script& s, Rig& r) { s.op(command::call_until_one).u32(r.function); },
         Then::comes_back, 1, [](Rig&) { called().result = 2; }},
        {"tested_call_notes_a_zero_result",
         [](Script& s, Rig& r) { s.op(command::tested_call).u32(r.function).u32(7).u32(8).u32(9); }, Then::goes_on, 0,
         nullptr,
         [](Rig& r) {
             // The three words after the function arrive as a1 to a3, behind the player in a0.
             EXPECT_EQ(called().calls, (std::vector<std::array<uint32_t, 4>>{{r.player, 7, 8, 9}}));
             EXPECT_EQ(r.at(field::seq_flags), flag::call_returned_zero | flag::halted);
         }},
        {"tested_call_clears_the_note_on_nonzero",
         [](Script& s, Rig& r) { s.op(command::tested_call).u32(r.function).u32(7).u32(8).u32(9); }, Then::goes_on, 0,
         [](Rig& r) {
             called().result = 7;
             // Set beforehand, so that the row shows the note being cleared and not merely never
             // set.
             r.at(field::seq_flags) = flag::call_returned_zero;
         },
         [](Rig& r) { EXPECT_EQ(r.at(field::seq_flags), flag::halted); }},
        {"tested_call_jumps_on_nonzero",
         [](Script& s, Rig& r) {
             s.op(command::tested_call_jump_nonzero).u32(r.function).u32(1).u32(2).u32(3).u32(jump_target);
         },
         Then::jumps, 0, [](Rig&) { called().result = 3; },
         [](Rig& r) { EXPECT_EQ(r.at(field::seq_flags) & flag::call_returned_zero, 0u); }},
        {"tested_call_goes_on_after_its_address_on_zero",
         [](Script& s, Rig& r) {
             s.op(command::tested_call_jump_nonzero).u32(r.function).u32(1).u32(2).u32(3).u32(jump_target);
         },
         Then::goes_on, 0, nullptr,
         [](Rig& r) { EXPECT_EQ(r.at(field::seq_flags) & flag::call_returned_zero, flag::call_returned_zero); }},
        {"tested_call_jumps_on_zero",
         [](Script& s, Rig& r) {
             s.op(command::tested_call_jump_zero).u32(r.function).u32(1).u32(2).u32(3).u32(jump_target);
         },
         Then::jumps},
        {"tested_call_goes_on_on_nonzero",
         [](Script& s, Rig& r) {
             s.op(command::tested_call_jump_zero).u32(r.function).u32(1).u32(2).u32(3).u32(jump_target);
         },
         Then::goes_on, 0, [](Rig&) { called().result = 1; }},
    };
}

// Builds the planted plain animation again, so its 6 frames and 3 joints must agree with what
// SetUp plants. Checks both the counter and the pose, since a command could move one without the
// other.
void expect_frame_shown(Rig& r, int32_t frame) {
    const Animation reference = numbered_animation(6, 3);
    EXPECT_EQ(r.m.channel_int(r.channel, field::frame), frame);
    EXPECT_EQ(r.m.shown_pose(r.channel, 3), reference.poses[static_cast<size_t>(frame)]);
}

// Rows start on frame 2 of 0-5 unless they set another. play_rest shows one frame per run: from 3
// it shows 4 and comes back after its wait, from 4 it reaches 5 and goes on, and on 5 it goes on
// without a step. play_to compares before it steps: from 2 with target 3 it shows 3 but still
// comes back, and with target 2 it goes on at once. In set_with_restart the upper half of the
// operand, 0xABCD, must not reach the animation number.
std::vector<Row> animation_rows() {
    return {
        {"set_with_restart", [](Script& s, Rig&) { s.op(command::set_restart).u32(0xABCD0000 | short_anim); },
         Then::goes_on, 0, nullptr,
         [](Rig& r) {
             EXPECT_EQ(r.at(field::anim_id), short_anim);
             // One below the first frame, where a restart leaves the counter.
             EXPECT_EQ(r.m.channel_int(r.channel, field::frame), -1);
             // Directory entries are 16 bytes, so animation 12 has its entry 192 bytes in.
             EXPECT_EQ(r.at(field::anim_header), planted_directory + 16 * short_anim);
             // Users are counted per planted animation, here 0 for the plain one and 2 for the
             // short one. A switch has to move the count, or the old block could never become
             // idle.
             EXPECT_EQ(r.m.users(0), 0) << "the old animation is released";
             EXPECT_EQ(r.m.users(2), 1);
         }},
        {"set_by_byte_0x80_keeps_the_frame", [](Script& s, Rig&) { s.op(command::set_keep).u32(short_anim); },
         Then::goes_on, 0, nullptr,
         [](Rig& r) {
             EXPECT_EQ(r.at(field::anim_id), short_anim);
             // Frame 2 is also the last frame of the short animation, so the counter kept is still
             // valid there.
             EXPECT_EQ(r.m.channel_int(r.channel, field::frame), 2);
         }},
        {"set_by_byte_0x00_restarts", [](Script& s, Rig&) { s.u8(0x00).u32(short_anim); }, Then::goes_on, 0, nullptr,
         [](Rig& r) { EXPECT_EQ(r.m.channel_int(r.channel, field::frame), -1); }},
        {"advance_a_plain_animation", [](Script& s, Rig&) { s.op(command::advance).s8(3); }, Then::goes_on, 0,
         [](Rig& r) { r.at(field::frame) = 1; },
         [](Rig& r) {
             expect_frame_shown(r, 4);
             // The row put the counter on 1 without showing that frame, so no root movement has
             // been applied yet, and the move is frame 4's whole 4.0.
             EXPECT_EQ(r.value(player_field::x), 4.0f) << "moved by the skipped frames' whole root";
             EXPECT_EQ(r.value(player_field::applied_x), 4.0f);
         }},
        {"advance_zero_frames_lands_on_the_same_frame", [](Script& s, Rig&) { s.op(command::advance).s8(0); },
         Then::goes_on, 0, nullptr,
         [](Rig& r) {
             expect_frame_shown(r, 2);
             EXPECT_EQ(r.value(player_field::applied_x), 2.0f);
         }},
        {"advance_a_delta_animation_frame_by_frame", [](Script& s, Rig&) { s.op(command::advance).s8(2); },
         Then::goes_on, 0, [](Rig& r) { stand_on(r, delta, 0); },
         [](Rig& r) {
             // Deltas build on the pose before them, so the expected pose is the first one plus
             // each step in turn: deltas[0] leads to frame 1 and deltas[1] to frame 2. The eight
             // values are four for each of the two joints.
             const Animation animation = delta_animation();
             Pose expected = animation.poses[0];
             for (uint32_t frame = 0; frame < 2; ++frame)
                 for (uint32_t k = 0; k < 8; ++k)
                     expected[k / 4][k % 4] += delta_value(animation.deltas[frame][k]);
             EXPECT_EQ(r.m.channel_int(r.channel, field::frame), 2);
             EXPECT_EQ(r.m.shown_pose(r.channel, 2), expected);
         }},
        {"advance_zero_frames_of_a_delta_animation_does_nothing", [](Script& s, Rig&) { s.op(command::advance).s8(0); },
         Then::goes_on, 0, [](Rig& r) { stand_on(r, delta, 1); },
         [](Rig& r) {
             EXPECT_EQ(r.m.channel_int(r.channel, field::frame), 1);
             // The counter says 1 but the pose is still the first one, because stand_on moves only
             // the counter. An advance that applied frame 1 again would show up here.
             EXPECT_EQ(r.m.shown_pose(r.channel, 2), delta_animation().poses[0]) << "no frame applied";
         }},
        {"play_rest_steps_and_comes_back", [](Script& s, Rig&) { s.op(command::play_rest).s8(4); }, Then::comes_back, 4,
         [](Rig& r) { r.at(field::frame) = 3; }, [](Rig& r) { expect_frame_shown(r, 4); }},
        {"play_rest_before_the_last_frame_steps_once", [](Script& s, Rig&) { s.op(command::play_rest).s8(0); },
         Then::goes_on, 0, [](Rig& r) { r.at(field::frame) = 4; },
         [](Rig& r) { EXPECT_EQ(r.m.channel_int(r.channel, field::frame), 5); }},
        {"play_rest_on_the_last_frame_goes_on", [](Script& s, Rig&) { s.op(command::play_rest).s8(4); }, Then::goes_on,
         0, [](Rig& r) { r.at(field::frame) = 5; },
         [](Rig& r) { EXPECT_EQ(r.m.channel_int(r.channel, field::frame), 5); }},
        {"play_to_steps_below_its_frame", [](Script& s, Rig&) { s.op(command::play_to).u8(3).s8(2); }, Then::comes_back,
         2, nullptr, [](Rig& r) { expect_frame_shown(r, 3); }},
        {"play_to_goes_on_from_its_frame", [](Script& s, Rig&) { s.op(command::play_to).u8(2).s8(2); }, Then::goes_on,
         0, nullptr, [](Rig& r) { EXPECT_EQ(r.m.channel_int(r.channel, field::frame), 2); }},
    };
}

std::vector<Row> wait_rows() {
    // Captures both numbers by value, since the function it returns is called long after wait_rows
    // has ended.
    const auto at_height = [](float y, float vy) {
        return [y, vy](Rig& r) {
            r.value(player_field::y) = y;
            r.value(player_field::vy) = vy;
        };
    };
    // Comes to 15 for this height. The landing rows use it on both sides of the limit: an operand
    // of 15 goes on, one of 14 comes back a tick later. On the ground the count is 1, so even
    // there an operand of 0 comes back.
    const int32_t ticks = ticks_to_landing(10.0f, 0.0f);
    return {
        {"random_wait_of_zero_waits_one_tick", [](Script& s, Rig&) { s.op(command::random_wait).s8(0); }, Then::waits,
         1},
        {"ground_wait_comes_back_in_the_air", [](Script& s, Rig&) { s.op(command::wait_ground); }, Then::comes_back, 1,
         at_height(0.5f, 0.0f)},
        {"ground_wait_goes_on_on_the_ground", [](Script& s, Rig&) { s.op(command::wait_ground); }, Then::goes_on, 0,
         at_height(0.0f, 0.0f)},
        {"landing_wait_goes_on_within_its_ticks",
         [ticks](Script& s, Rig&) { s.op(command::wait_landing).s8(static_cast<int8_t>(ticks)); }, Then::goes_on, 0,
         at_height(10.0f, 0.0f)},
        {"landing_wait_comes_back_beyond_its_ticks",
         [ticks](Script& s, Rig&) { s.op(command::wait_landing).s8(static_cast<int8_t>(ticks - 1)); }, Then::comes_back,
         1, at_height(10.0f, 0.0f)},
        {"landing_wait_counts_one_tick_with_no_landing_ahead",
         [](Script& s, Rig&) { s.op(command::wait_landing).s8(0); }, Then::comes_back, 1, at_height(0.0f, 0.0f)},
    };
}

// The state's byte is signed: -3 is stored as 0xFFFFFFFD. Flags are set and cleared bit by bit,
// leaving the others: 0x1 with 0x300 gives 0x301, and 0x301 without 0x101 gives 0x200.
std::vector<Row> record_rows() {
    return {
        {"motion_state", [](Script& s, Rig&) { s.op(command::state).s8(-3); }, Then::goes_on, 0, nullptr,
         [](Rig& r) { EXPECT_EQ(r.of(player_field::state), 0xFFFFFFFDu); }},
        {"player_flags_set", [](Script& s, Rig&) { s.op(command::set_player_flags).u32(0x300); }, Then::goes_on, 0,
         [](Rig& r) { r.of(player_field::flags) = 0x1; }, [](Rig& r) { EXPECT_EQ(r.of(player_field::flags), 0x301u); }},
        {"player_flags_cleared", [](Script& s, Rig&) { s.op(command::clear_player_flags).u32(0x101); }, Then::goes_on,
         0, [](Rig& r) { r.of(player_field::flags) = 0x301; },
         [](Rig& r) { EXPECT_EQ(r.of(player_field::flags), 0x200u); }},
        {"blend_defaults", [](Script& s, Rig&) { s.op(command::blend_defaults).u32(5).u32(0xFFFFFFFE); }, Then::goes_on,
         0, nullptr,
         [](Rig& r) {
             EXPECT_EQ(r.at(field::default_blend_steps), 5u);
             EXPECT_EQ(r.at(field::default_blend_frame), 0xFFFFFFFEu);
             // Storing the defaults also sets flag 0x10; the other bit comes from the halt after
             // the command.
             EXPECT_EQ(r.at(field::seq_flags), 0x10u | flag::halted);
         }},
    };
}

std::vector<Row> movement_rows() {
    // Each axis gets a different value, so a command that touches the wrong one is noticed.
    const auto moving = [](Rig& r) {
        r.value(player_field::vx) = 1.0f;
        r.value(player_field::vy) = 2.0f;
        r.value(player_field::vz) = 3.0f;
    };
    return {
        {"stop", [](Script& s, Rig&) { s.op(command::stop); }, Then::goes_on, 0, moving,
         [](Rig& r) {
             for (uint32_t axis : {player_field::vx, player_field::vy, player_field::vz})
                 EXPECT_EQ(r.value(axis), 0.0f);
         }},
        {"stop_horizontally", [](Script& s, Rig&) { s.op(command::stop_horizontal); }, Then::goes_on, 0, moving,
         [](Rig& r) {
             EXPECT_EQ(r.value(player_field::vx), 0.0f);
             EXPECT_EQ(r.value(player_field::vy), 2.0f);
             EXPECT_EQ(r.value(player_field::vz), 0.0f);
         }},
        {"vertical_velocity", [](Script& s, Rig&) { s.op(command::vertical).f32(2.5f); }, Then::goes_on, 0, moving,
         [](Rig& r) { EXPECT_EQ(r.value(player_field::vy), 2.5f); }},
        {"ahead_in_the_own_frame_is_the_facing",
         [](Script& s, Rig&) { s.op(command::own_velocity).f32(0.0f).f32(0.0f).f32(1.0f); }, Then::goes_on, 0,
         [](Rig& r) { r.of(player_field::facing) = 100; },
         [](Rig& r) {
             // Ahead is z in the player's own frame, so a unit step ahead becomes the sine in x
             // and the cosine in z, and facing 0 points along z.
             EXPECT_EQ(r.value(player_field::vx), table_sine(r, 100));
             EXPECT_EQ(r.value(player_field::vy), 0.0f);
             EXPECT_EQ(r.value(player_field::vz), table_cosine(r, 100));
         }},
        {"own_frame_velocity_turns_its_side_too",
         [](Script& s, Rig&) { s.op(command::own_velocity).f32(2.0f).f32(3.0f).f32(4.0f); }, Then::goes_on, 0,
         [](Rig& r) { r.of(player_field::facing) = 300; },
         [](Rig& r) {
             const float sine = table_sine(r, 300);
             const float cosine = table_cosine(r, 300);
             // Floats are compared exactly, and regrouping these products and sums could round
             // differently from the game, so keep them as they are.
             EXPECT_EQ(r.value(player_field::vx), 4.0f * sine + 2.0f * cosine);
             EXPECT_EQ(r.value(player_field::vy), 3.0f);
             EXPECT_EQ(r.value(player_field::vz), 4.0f * cosine - 2.0f * sine);
         }},
        {"velocity_along_the_reference_players_facing",
         [](Script& s, Rig&) { s.op(command::reference_velocity).f32(3.0f); }, Then::goes_on, 0,
         [](Rig& r) {
             r.of(player_field::ref_player) = player_at(2);
             // Only the reference player is turned here. A command that used the channel's own
             // player would give a different direction.
             r.word(player_at(2) + player_field::facing) = 700;
         },
         [](Rig& r) {
             EXPECT_EQ(r.value(player_field::vx), 3.0f * table_sine(r, 700));
             EXPECT_EQ(r.value(player_field::vz), 3.0f * table_cosine(r, 700));
         }},
        {"command_float", [](Script& s, Rig&) { s.op(command::command_float).f32(-1.25f); }, Then::goes_on, 0, nullptr,
         [](Rig& r) { EXPECT_EQ(r.value(player_field::command_float), -1.25f); }},
        {"turn_keeps_the_remainders_sign", [](Script& s, Rig&) { s.op(command::turn).u32(256); }, Then::goes_on, 0,
         [](Rig& r) { r.of(player_field::facing) = 100; },
         [](Rig& r) {
             // 100 - 256 is -156, and it stays negative where wrapping into one turn would give
             // 868. Code that reads the facing must cope with negative angles. The heading follows
             // at once, while turn_angle keeps the operand as given.
             EXPECT_EQ(static_cast<int32_t>(r.of(player_field::facing)), -156);
             EXPECT_EQ(static_cast<int32_t>(r.of(player_field::heading)), -156);
             EXPECT_EQ(r.at(field::turn_angle), 256u);
             EXPECT_EQ(r.at(field::seq_flags), flag::turn_pending | flag::halted);
         }},
    };
}

std::vector<Row> match_rows() {
    // Gives player 0 to slot 2 and a 9 to the other slots. The mask has one bit a slot: 0x4
    // includes slot 2, while 0x3 names only slots 0 and 1. Everything else needed for a rumble is
    // in place either way, so the mask alone decides.
    const auto controlled_by_slot_2 = [](bool taking_part) {
        return [taking_part](Rig& r) {
            for (uint32_t slot = 0; slot < 4; ++slot)
                r.word(0x802EA4C8 + 4 * slot) = slot == 2 ? 0 : 9;
            r.word(0x802EA418) = taking_part ? 0x4 : 0x3;
            for (uint32_t port = 0; port < 4; ++port)
                r.word(boot::port_players + 4 * port) = 3 - port; // slot 2 is on port 1
            r.word(boot::rumble_enabled) = 1;
        };
    };
    // The pattern-start records the rumble layer posts, one a port: {code 2,
    // port, pattern} where a request was made.
    const auto rumbles = [](std::vector<std::pair<uint32_t, uint32_t>> expected) {
        // Goes through all four ports, so an empty expectation means that no port at all got a
        // request, and {{1, 6}} that only port 1 did.
        return [expected](Rig& r) {
            std::vector<std::pair<uint32_t, uint32_t>> posted;
            for (uint32_t port = 0; port < 4; ++port) {
                const uint32_t record = boot::rumble_start_records + 12 * port;
                if (r.word(record) == 2)
                    posted.emplace_back(r.word(record + 4), r.word(record + 8));
            }
            EXPECT_EQ(posted, expected);
        };
    };
    const auto list_of = [](std::vector<uint32_t> first_words) {
        return [first_words](Rig& r) {
            // A leftover value, by which the rows tell a pick that clears this word from one that
            // leaves everything alone.
            r.word(0x80366880) = 7;
            for (uint32_t i = 0; i < first_words.size(); ++i)
                for (uint32_t w = 0; w < 7; ++w)
                    r.word(pick_list + 28 * i + 4 * w) = w == 0 ? first_words[i] : 0x100 * i + w;
        };
    };
    return {
        {"contact",
         [](Script& s, Rig&) { s.op(command::contact).s8(2).s8(5).s8(7).s8(-1).u32(0x11).u32(0x22).f32(1.5f); },
         Then::goes_on, 0, nullptr,
         [](Rig& r) {
             // The fields are not in the order of the operands: the fourth byte goes to 0xAF0,
             // before the second and third. It is signed, so -1 fills the whole word.
             const std::pair<uint32_t, uint32_t> fields[] = {{0xAEC, 2},
                                                             {0xAFC, 5},
                                                             {0xB00, 7},
                                                             {0xAF0, 0xFFFFFFFF},
                                                             {0xB04, 0x11},
                                                             {0xB08, 0x22},
                                                             {0xB0C, std::bit_cast<uint32_t>(1.5f)}};
             for (const auto& [offset, value] : fields)
                 EXPECT_EQ(r.of(offset), value) << std::hex << offset;
         }},
        {"no_contact", [](Script& s, Rig&) { s.op(command::no_contact); }, Then::goes_on, 0,
         [](Rig& r) {
             for (uint32_t offset : {0xAECu, 0xAF0u, 0xAFCu})
                 r.of(offset) = 5;
         },
         [](Rig& r) {
             EXPECT_EQ(r.of(0xAEC), 0u);
             EXPECT_EQ(r.of(0xAF0), 0u);
             // Ending the contact clears only the first two words; this one keeps its old value
             // and means nothing while 0xAEC is 0.
             EXPECT_EQ(r.of(0xAFC), 5u);
         }},
        {"play_words_for_the_match_player", [](Script& s, Rig&) { s.op(command::play_words).s8(-2).u32(0x1234); },
         Then::goes_on, 0, [](Rig& r) { r.word(0x8033BA6C) = 9; },
         [](Rig& r) {
             // The byte operand is signed, so -2 is stored as a full word.
             EXPECT_EQ(r.word(0x8033B9A8), 0xFFFFFFFEu);
             EXPECT_EQ(r.word(0x8036871C), 0x1234u);
             EXPECT_EQ(r.word(0x8033BA6C), 0u);
         }},
        {"play_words_for_another_player", [](Script& s, Rig&) { s.op(command::play_words).s8(1).u32(2); },
         Then::goes_on, 0,
         [](Rig& r) {
             r.word(0x8033BA6C) = 9;
             // Makes the match player someone other than the rig's player 0, so the word set to 9
             // must survive.
             r.word(0x802EA4C0) = 5;
         },
         [](Rig& r) { EXPECT_EQ(r.word(0x8033BA6C), 9u); }},
        {"rumble_for_a_human_player", [](Script& s, Rig&) { s.op(command::rumble).s8(6); }, Then::goes_on, 0,
         controlled_by_slot_2(true), rumbles({{1, 6}})},
        {"rumble_for_a_slot_not_taking_part", [](Script& s, Rig&) { s.op(command::rumble).s8(6); }, Then::goes_on, 0,
         controlled_by_slot_2(false), rumbles({})},
        {"rumble_for_a_player_no_slot_controls", [](Script& s, Rig&) { s.op(command::rumble).s8(6); }, Then::goes_on, 0,
         [](Rig& r) {
             for (uint32_t slot = 0; slot < 4; ++slot)
                 r.word(0x802EA4C8 + 4 * slot) = 3;
             // All four slots take part and rumble is on, so the only thing missing is a slot that
             // controls player 0.
             r.word(0x802EA418) = 0xF;
             r.word(boot::rumble_enabled) = 1;
         },
         rumbles({})},
        {"rumble_for_a_slot_without_a_port", [](Script& s, Rig&) { s.op(command::rumble).s8(6); }, Then::goes_on, 0,
         [controlled_by_slot_2](Rig& r) {
             controlled_by_slot_2(true)(r);
             // Takes slot 2 off port 1 after the common setup put it there, leaving no port that
             // names it.
             r.word(boot::port_players + 4 * 1) = 7;
         },
         rumbles({})},
        {"pick_copies_a_record_and_notes_the_player", [](Script& s, Rig&) { s.op(command::pick).u32(pick_list); },
         Then::goes_on, 0, list_of({21, 0xFFFFFFFF}),
         [](Rig& r) {
             // 21 is the highest first word that may still be copied; the row with 22 shows the
             // other side of the limit. With a single record before the terminator the outcome
             // does not depend on which one is picked.
             EXPECT_EQ(r.word(picked_record), 21u);
             EXPECT_EQ(r.word(picked_record + 24), 6u);
             EXPECT_EQ(r.word(0x8036687C), r.player);
             EXPECT_EQ(r.word(0x80366880), 0u);
         }},
        {"pick_from_an_empty_list_copies_its_terminator", [](Script& s, Rig&) { s.op(command::pick).u32(pick_list); },
         Then::goes_on, 0, list_of({0xFFFFFFFF}),
         [](Rig& r) {
             // Even with nothing to choose from the command writes the record and notes the
             // player, so a reader has to recognise the terminator in the copy.
             EXPECT_EQ(r.word(picked_record), 0xFFFFFFFFu);
             EXPECT_EQ(r.word(0x8036687C), r.player);
         }},
        {"pick_never_copies_a_record_above_21", [](Script& s, Rig&) { s.op(command::pick).u32(pick_list); },
         Then::goes_on, 0, list_of({22, 0xFFFFFFFF}),
         [](Rig& r) {
             EXPECT_EQ(r.word(picked_record), 0u);
             EXPECT_EQ(r.word(0x8036687C), 0u);
             // The 7 from the setup is still there: a refused pick changes neither the record, nor
             // the player, nor this word.
             EXPECT_EQ(r.word(0x80366880), 7u);
         }},
    };
}

// The groups end up in one suite, so row names must be unique across all of them, not just within
// their own group.
std::vector<Row> all_rows() {
    std::vector<Row> rows;
    for (auto group : {control_rows, call_rows, animation_rows, wait_rows, record_rows, movement_rows, match_rows}) {
        std::vector<Row> more = group();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

// Gives every row a new console with the three animations planted and called_function reachable at
// a console address.
class Commands : public testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        // The calls and the result live in a static that outlasts the test. Without this, one
        // row's result would decide the next row's jumps.
        called() = {};
        m.plant(
            {{plain, numbered_animation(6, 3)}, {delta, delta_animation()}, {short_anim, numbered_animation(3, 2)}});
    }
    MotionConsole m{{called_function}};
};

// The channel stands on frame 2 of the plain animation with nothing set;
// the command runs from the tick, then the halt after it.
TEST_P(Commands, RunFromTheTickWithTheirEffects) {
    const Row& row = GetParam();
    Rig rig{m, player_at(0), channel_a(player_at(0)), m.console().address_of(called_function)};
    // Comes before the row's prepare, which may then move the frame, switch to the delta animation
    // or set flags without being overwritten.
    stand_on(rig, plain, 2);
    if (row.prepare)
        row.prepare(rig);
    Script script(scripts);
    row.command(script, rig);
    // Taken before the halt is added, so it is the address just past the command and its operands,
    // against which the cursor is judged.
    const uint32_t end = script.here();
    script.op(command::halt);
    script.plant(m.rdram());
    Script target(jump_target);
    target.op(command::halt);
    target.plant(m.rdram());
    rig.at(field::cursor) = scripts;
    // A wait of 1 runs out in the single tick below, so the script starts in that very call.
    // Cursor and wait are set last and are the same for every row.
    rig.at(field::wait) = 1;
    m.call(func_8027CCE0, {rig.player, rig.channel});

    // Needed besides the cursor: a command that waits and one that halts both leave the cursor at
    // end, and only this flag tells them apart.
    const bool halted = (rig.at(field::seq_flags) & flag::halted) != 0;
    const uint32_t cursor = rig.at(field::cursor);
    switch (row.then) {
    case Then::goes_on:
        // One past end, because the halt's own byte has been read as well. A command that took too
        // few or too many operand bytes would miss this address.
        EXPECT_EQ(cursor, end + 1);
        EXPECT_TRUE(halted);
        break;
    case Then::waits:
        EXPECT_EQ(cursor, end);
        EXPECT_EQ(m.channel_int(rig.channel, field::wait), row.wait);
        EXPECT_FALSE(halted);
        break;
    case Then::ends:
        EXPECT_EQ(cursor, end);
        EXPECT_TRUE(halted);
        break;
    case Then::comes_back:
        // Back on the command byte itself, so the next run reads the operands again from the
        // start.
        EXPECT_EQ(cursor, scripts);
        EXPECT_EQ(m.channel_int(rig.channel, field::wait), row.wait);
        EXPECT_FALSE(halted);
        break;
    case Then::jumps:
        EXPECT_EQ(cursor, jump_target + 1);
        EXPECT_TRUE(halted);
        break;
    }
    // Runs after the script's position was checked, on the state left by the tick, so flags a row
    // compares include the bit set by the halt.
    if (row.check)
        row.check(rig);
}

INSTANTIATE_TEST_SUITE_P(Table, Commands, testing::ValuesIn(all_rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws of the random commands, over seeds: the frames advanced lie in
// b .. b + r - 1 and the random waits in 1 .. n, each value drawn.
TEST(RandomCommands, AdvanceAndWaitDrawInTheirRanges) {
    MotionConsole m;
    // Nine frames leave room for the largest advance, 4 from frame 0, so the end of the animation
    // never cuts a draw short.
    m.plant({{plain, numbered_animation(9, 1)}});
    const uint32_t player = player_at(0);
    const uint32_t channel = channel_a(player);
    std::set<int32_t> advances;
    std::set<int32_t> waits;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        // Seeding each round makes the draws repeatable, so the test gives the same result every
        // time.
        m.call(srand_dideve, {seed});
        m.call(func_8027E11C, {player, channel, 0, plain});
        // Starting from 0 makes the frame reached equal to the number of frames advanced.
        m.word(channel + field::frame) = 0;
        Script script(scripts);
        // A first operand of -1 selects the random form of advance, with the range 3 and then the
        // base 2: frames 2, 3 or 4. The script has no halt, since the wait that follows is at
        // least 1 and ends the tick.
        script.op(command::advance).s8(-1).s8(3).s8(2).op(command::random_wait).s8(5);
        script.plant(m.rdram());
        m.word(channel + field::cursor) = scripts;
        m.word(channel + field::wait) = 1;
        m.call(func_8027CCE0, {player, channel});
        advances.insert(m.channel_int(channel, field::frame));
        waits.insert(m.channel_int(channel, field::wait));
    }
    // Comparing whole sets checks both directions: nothing outside the range was drawn, and within
    // 40 seeds every value came up at least once.
    EXPECT_EQ(advances, (std::set<int32_t>{2, 3, 4}));
    EXPECT_EQ(waits, (std::set<int32_t>{1, 2, 3, 4, 5}));
}

// The cue command plays its cue from a loaded bank through the sound layer:
// a control word without a category gives priority 30 - 3 and the volume
// at the effects level (100 here).
TEST(SoundCueCommand, PlaysTheCueFromTheLoadedBank) {
    MotionConsole m;
    boot_test::reset_audio();
    m.plant({{plain, numbered_animation(6, 3)}});
    m.console().ram().write_string(menu_bank, "menu");
    m.word(main_segment::sound_bank_base) = 0x4000;
    boot_test::start_sound(m.console().console(), boot_test::bank_files("MENU", 40));
    // The bank must be loaded before the script runs, since the cue refers to it only by the
    // address of its name.
    ASSERT_EQ(m.console().call_on_console_thread(func_8027BDC4, {menu_bank}), 0u);
    m.word(boot::effects_level) = 100;

    const uint32_t player = player_at(0);
    const uint32_t channel = channel_a(player);
    m.call(func_8027E11C, {player, channel, 0, plain});
    Script script(scripts);
    script.op(command::cue).u32(menu_bank).u32(17).u32(200).u32(64).u32(3).op(command::halt);
    script.plant(m.rdram());
    m.word(channel + field::cursor) = scripts;
    m.word(channel + field::wait) = 1;
    m.call(func_8027CCE0, {player, channel});

    const uint32_t menu_effect_bank = m.word(boot::bank_table + 0x04);
    // The sound layer gets the loaded bank's entry from the table, not the name the script gave.
    // Comparing the whole list also rules out a second start. The final 27 is 30 less the control
    // word's 3.
    EXPECT_EQ(boot_test::audio().effects,
              (std::vector<boot_test::EffectStart>{{menu_effect_bank, 17, 200, 64, 1, 27}}));
    EXPECT_EQ(m.word(channel + field::cursor), script.here());
    // The checks above don't leave the test when they fail, so the sound is stopped in that case
    // too.
    boot_test::stop_sound(m.console().console());
}

} // namespace
