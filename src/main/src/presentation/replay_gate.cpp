// The top of every dispatcher frame, on the game thread: the replay follows
// the game's phases here, and the game holds here while Settings, the app's
// background or the replay screen asks. A held game sleeps in the console's
// own receive on its frame queue, one retrace at a time: it costs nothing,
// never runs game code while parked, and wakes each retrace to ask whether
// to stay. A reader of the game's RAM on another thread is served at the
// frame top and at each of those retraces.
#include <presentation/game_park.hpp>
#include <presentation/replay.hpp>

#include <quarn/settings_services.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>

#include <boot/names.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/message_queues.hpp>
#include <main_segment/names.hpp>
#include <main_segment/runtime_calls.hpp>
#include <ovl_a/names.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using main_segment::game_phase;
using main_segment::pause_active;
using main_segment::play_state;
// The kind of the next play.
using ovl_a::play_kind;

struct Phases {
    int32_t play = 0;
    int32_t game = 0;
    bool live = false;
    bool traced = false;
    std::chrono::steady_clock::time_point first_trace;
};

Phases last;

uint32_t read_word(uint8_t* rdram, uint32_t address) { return dideve::memory::word(rdram, address); }

void wait_one_frame(uint8_t* rdram) {
    quarn::game_park_point();
    osRecvMesg(rdram, static_cast<int32_t>(boot::frame_tick_queue), 0, OS_MESG_BLOCK);
}

void follow_phases(uint8_t* rdram) {
    const auto phase = static_cast<int32_t>(read_word(rdram, game_phase));
    quarn::replay_phase = phase;
    quarn::replay_pause_menu = read_word(rdram, pause_active) != 0;
    const int32_t play = phase == quarn::replay::match_phase ? static_cast<int32_t>(read_word(rdram, play_state)) : 0;
    // Play phases 2 and 5 are a play under way.
    const bool live = play == 2 || play == 5;
    if (live && !last.live)
        ++quarn::replay_snaps;
    if (std::getenv("QUARN_REPLAY_TRACE") != nullptr && (play != last.play || phase != last.game)) {
        const auto now = std::chrono::steady_clock::now();
        if (!last.traced) {
            last.traced = true;
            last.first_trace = now;
        }
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - last.first_trace).count();
        std::fprintf(stderr, "[replay] play phase %d -> %d (%lld ms, kind %d, game phase %d)\n", last.play, play,
                     static_cast<long long>(since), static_cast<int32_t>(read_word(rdram, play_kind)), phase);
    }
    last.play = play;
    last.game = phase;
    last.live = live;
    quarn::replay_play_live = live;
}

// A held game lets go when the program quits or a state is loaded, which
// must find the game running.
bool must_let_go() { return divederirid::exited() || quarn_savestate_busy(); }

} // namespace

extern "C" void quarn_replay_gate(uint8_t* rdram) {
    quarn::game_park_point();
    follow_phases(rdram);
    if (quarn::settings_hold_pass()) {
        quarn::settings_hold_held(true);
        while (quarn::settings_hold_keep())
            wait_one_frame(rdram);
        quarn::settings_hold_held(false);
    }
    if (quarn::background_hold) {
        std::fprintf(stderr, "[background] the game holds\n");
        while (quarn::background_hold && !must_let_go())
            wait_one_frame(rdram);
        std::fprintf(stderr, "[background] the game carries on\n");
    }
    if (quarn::replay_gate_request) {
        std::fprintf(stderr, "[replay] game stopped\n");
        quarn::replay_gated = true;
        while (quarn::replay_gate_request && !must_let_go())
            wait_one_frame(rdram);
        quarn::replay_gated = false;
        std::fprintf(stderr, "[replay] game running\n");
    }
}
