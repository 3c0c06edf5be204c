/*
 * Turns a press of a receiver's button into a pass to that receiver. On each read of a port,
 * receiver_targets_filter looks at the game, and if that port steers the passer, steer hides the
 * receiver buttons from the game and plays a short scripted press of A with the stick aimed. The
 * chosen receiver waits in the shared State until quarn_pass_target swaps him in for the game's
 * own pick. Both entry points lock the State's mutex, since they work on the same forced entries.
 */
#include "game_words.hpp"
#include "receiver_game.hpp"
#include "receiver_state.hpp"

#include <input/controllers.hpp>
#include <input/receiver_targets.hpp>
#include <input/services.hpp>

#include <dideve/config/config.hpp>

#include <cstdio>
#include <cstdlib>

namespace quarn::receivers {
namespace {

// The length of one pass, in reads of the port. The press itself counts as read 24: A is down from
// 24 to 16, and from 15 to 1 only the aim goes on and B stays blocked.
constexpr int pass_reads = 24;
// A, the pass button, is held while this many reads or more are left: nine.
constexpr int pass_press_until = 16;
constexpr uint16_t c_buttons = 0x000F;
constexpr uint16_t a_button = 0x8000;
constexpr uint16_t b_button = 0x4000;

// With the variable set, the stick stays as the player holds it, while the forced receiver still
// applies.
bool aiming() {
    static const bool no_aim = std::getenv("QUARN_RECEIVER_NO_AIM") != nullptr;
    return !no_aim;
}

const std::array<const char*, 3> glyph_rows[5] = {
    {"\u21E1", "\u21B1", "\u21E2"},    {"\u21D1", "\u2199", "\u21D2"}, {"X", "R", "A"},
    {"C\u2190", "C\u2193", "C\u2192"}, {"\u2190", "\u2193", "\u2192"},
};

// Starts a pass only on a fresh press, so s.held must still hold the previous read's buttons. If
// two buttons go down in one read, the leftmost receiver wins, because his countdown blocks the
// rest.
void choose(State& s, const uint8_t* rdram, int port, const Passer& passer, uint16_t buttons) {
    for (int i = 0; i < 3; i++) {
        const uint16_t bit = receiver_bits[i];
        if ((buttons & bit) == 0 || (s.held[port] & bit) != 0 || s.countdown[port] != 0)
            continue;
        const int receiver = s.order[static_cast<size_t>(i)];
        s.pending_receiver[port] = receiver;
        s.countdown[port] = pass_reads;
        // forced is indexed by the game's controller number, which is what quarn_pass_target
        // knows; held, countdown and pending_receiver are indexed by port.
        s.forced[passer.controller] = receiver;
        float aim_x = 0;
        float aim_y = 0;
        // This aim is only for the log line; steer works it out afresh on each read as the players
        // move.
        aim_at(rdram, passer.carrier, receiver, aim_x, aim_y);
        const uint32_t from = game::player_record(passer.carrier);
        const uint32_t to = game::player_record(receiver);
        std::fprintf(stderr, "[receivers] port %d: pass to player %d (stick %.2f,%.2f; qb %.0f,%.0f; him %.0f,%.0f)\n",
                     port + 1, receiver, aim_x, aim_y, game::read_f32(rdram, from + game::player::screen_x),
                     game::read_f32(rdram, from + game::player::screen_y),
                     game::read_f32(rdram, to + game::player::screen_x),
                     game::read_f32(rdram, to + game::player::screen_y));
    }
}

void steer(State& s, const uint8_t* rdram, int port, const Passer& passer, uint16_t* buttons, float* x, float* y) {
    // The order is worked out once per passer and then kept, so a receiver keeps his button even
    // when he runs across another.
    if (s.play_qb != passer.carrier) {
        s.play_qb = passer.carrier;
        s.order = receiver_order(rdram, passer.carrier);
    }
    choose(s, rdram, port, passer, *buttons);
    // Stored before the masking below, so the next press test and turbo_held see what the player
    // really holds.
    s.held[port] = *buttons;
    *buttons &= static_cast<uint16_t>(~c_buttons);
    if (s.countdown[port] <= 0)
        return;
    // If aim_at fails, the stick stays as the player has it.
    if (aiming())
        aim_at(rdram, passer.carrier, s.pending_receiver[port], *x, *y);
    if (s.countdown[port] >= pass_press_until)
        *buttons |= a_button;
    *buttons &= static_cast<uint16_t>(~b_button);
    // When the count runs out the choice is withdrawn, so a throw made later goes where the game
    // picks.
    if (--s.countdown[port] == 0)
        s.forced[passer.controller] = -1;
}

} // namespace

State& state() {
    static auto* shared = new State;
    return *shared;
}

// A missing config or option counts as off.
bool option_on() {
    const dideve::config::Config* rules = input_services().find_config("rules");
    if (rules == nullptr || !rules->has_option("receiver_buttons"))
        return false;
    return std::get<bool>(rules->get_option_value("receiver_buttons"));
}

bool stylus_layout() { return input_services().ds_active() && input_services().ds_screen_mode() == 2; }

const std::array<const char*, 3>& glyphs_for(int family) {
    return family >= 1 && family <= 4 ? glyph_rows[family] : glyph_rows[0];
}

// The table has one four-byte word per port, so port 2 is read 8 bytes in.
int port_controller(const uint8_t* rdram, int port) {
    return game::read_i32(rdram, game::port_players + 4 * static_cast<uint32_t>(port));
}

} // namespace quarn::receivers

using namespace quarn::receivers;

void quarn::add_receiver_option(dideve::config::Config& rules) {
    rules.add_bool_option(
        "receiver_buttons", "Receiver Buttons",
        "While your quarterback has the ball, each receiver wears a button, <b>triangle</b>, <b>R1</b> and "
        "<b>circle</b> on a PlayStation controller, left to right as they line up, and that button throws to him. "
        "<b>\u2715</b> still passes the game's way, where the stick points. Before the snap, hold <b>L2</b> (Turbo) to "
        "see whose button is whose. On a phone, the small \u2190 \u2193 \u2192 buttons around A do the same. QUARN "
        "DS's Stylus has them on for player 1 whatever this says.",
        false);
}

void quarn::receiver_targets_filter(int port, uint16_t* buttons, float* x, float* y) {
    if (port < 0 || port > 3)
        return;
    const uint8_t* rdram = input_services().monitor_rdram();
    const Look look = look_at_game(rdram);
    State& s = state();
    std::lock_guard lock(s.mutex);
    // With no passer the port's pass is abandoned and all forced receivers are cleared. Setting
    // play_qb to -1 makes the next play work out its receiver order again.
    if (!look.passer) {
        if (look.valid && s.play_qb >= 0)
            std::fprintf(stderr, "[receivers] the ball went to player %d\n", game::read_i32(rdram, game::ball_target));
        s.play_qb = -1;
        s.pending_receiver[port] = -1;
        s.countdown[port] = 0;
        s.forced.fill(-1);
        s.held[port] = *buttons;
        return;
    }
    const bool on = option_on() || (port == 0 && stylus_layout());
    // The buttons are recorded even when the port is left alone, so one already held when the
    // feature takes over does not count as a press.
    if (!on || port_controller(rdram, port) != look.passer->controller) {
        s.held[port] = *buttons;
        return;
    }
    steer(s, rdram, port, *look.passer, buttons, x, y);
}

extern "C" int32_t quarn_pass_target(uint8_t* rdram, uint32_t passer, int32_t picked) {
    if (rdram == nullptr)
        return picked;
    // The cast turns a negative controller number into a huge one, so the single test below
    // rejects it too.
    const auto controller =
        static_cast<uint32_t>(quarn::game::read_i32(rdram, passer + quarn::game::player::controller));
    if (controller > 3)
        return picked;
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Taking the entry out makes a choice good for one throw only.
    const int target = std::exchange(s.forced[controller], -1);
    if (target >= 0 && target != picked) {
        std::fprintf(stderr, "[receivers] the game picked player %d; throwing to %d\n", picked, target);
        return target;
    }
    return picked;
}

// The same condition the filter uses; it says the feature is on, not that anyone can pass now.
bool quarn::receiver_buttons_on(int port) { return option_on() || (port == 0 && stylus_layout()); }

std::array<std::string, 3> quarn::receiver_glyphs() {
    const auto& row = glyphs_for(port_glyph_family(0));
    return {row[0], row[1], row[2]};
}

bool quarn::turbo_held(int port) {
    if (port < 0 || port > 3)
        return false;
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Reads what receiver_targets_filter last stored, so it is only as fresh as that port's last
    // read.
    return (s.held[port] & 0x2000) != 0;
}
