/*
 * Copies from console RAM which side has the ball and which side each controller port plays for,
 * and answers simple C queries from those copies. The answers are as fresh as the last store_sides
 * call.
 */
#include "game_words.hpp"

#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>

namespace quarn::savestate {

using dideve::memory::word;

std::atomic<int32_t> offense_side{0};
std::atomic<int32_t> port_side[4] = {-1, -1, -1, -1};

// A port named by a later player word takes that player's side.
void store_sides(uint8_t* rdram) {
    offense_side = static_cast<int32_t>(word(rdram, game::offense_team) & 1);
    // Built locally first, so that a port that keeps its side never reads as -1 during the update.
    // Port words 2, 9, 0, 9 give 1, -1, 0, -1.
    int32_t sides[4] = {-1, -1, -1, -1};
    for (size_t player = 0; player < 4; ++player) {
        const uint32_t port = word(rdram, game::slot_ports + 4 * static_cast<uint32_t>(player));
        if (port <= 3)
            sides[port] = player < 2 ? 0 : 1;
    }
    for (size_t port = 0; port < 4; ++port)
        port_side[port] = sides[port];
}

} // namespace quarn::savestate

using namespace quarn::savestate;

extern "C" int32_t quarn_play_mode() {
    if (!in_game)
        return 0;
    return quarn::savestate_services().play_select_on_screen() ? 1 : 2;
}

extern "C" int32_t quarn_offense_side() { return offense_side; }

extern "C" int32_t quarn_port_side(int32_t port) { return port < 0 || port > 3 ? -1 : port_side[port].load(); }

extern "C" int32_t quarn_touch_port() {
    for (int32_t port = 0; port < 4; ++port) {
        if (port_side[port] >= 0)
            return port;
    }
    // Port 0 is also the answer when no port has a side.
    return 0;
}
