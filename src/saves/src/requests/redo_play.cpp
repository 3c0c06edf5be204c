#include "game_words.hpp"

#include <saves/describe.hpp>
#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/rescue.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>

#include <cstdio>
#include <cstdlib>

namespace quarn::savestate {

using dideve::memory::word;

std::atomic<bool> redo_capture{false};
std::atomic<bool> redo_request{false};
std::atomic<bool> step_capture{false};
std::atomic<bool> play_ended_since{false};

RedoPlay& redo_play() {
    static RedoPlay* rings = new RedoPlay;
    return *rings;
}

namespace {

// A menu step waits for a pass with no frame in flight: with the frames
// held that comes once the frames under way are drawn, which a GPU that
// draws five frames a second takes half a second for.
constexpr int32_t step_capture_tries = 60;
constexpr int32_t redo_capture_tries = 300;
constexpr int32_t go_back_tries = 600;

bool lean() {
    static const bool on = std::getenv("QUARN_LEAN") != nullptr;
    return on;
}

// Back a step and Redo Play go back to a kept snapshot when the game stands
// where the snapshot's other threads do; false when they cannot yet.
bool go_back_to(uint8_t* rdram, dideve_context* ctx, int32_t self, Refusal refusal, const Snapshot& kept,
                std::string& why) {
    if (refusal != Refusal::ok || step_into_place(rdram, self, kept, why) != Refusal::ok)
        return false;
    restore_snapshot(rdram, ctx, self, kept);
    return true;
}

// Counts a pass that could not go back; true when the request gives up.
bool gives_up(int32_t& waits, int32_t tries) { return waits++ >= tries - 1; }

void keep_in_ring(std::deque<Snapshot>& ring, size_t keep, Snapshot snapshot) {
    ring.push_back(std::move(snapshot));
    while (ring.size() > keep)
        ring.pop_front();
}

void capture_menu_step(uint8_t* rdram, dideve_context* ctx, int32_t self, Refusal refusal, const std::string& why) {
    RedoPlay& rings = redo_play();
    if (refusal != Refusal::ok) {
        if (!gives_up(rings.step_wait, step_capture_tries))
            return;
        std::fprintf(stderr, "[savestate] menu step: no snapshot (%s)\n", why.c_str());
    } else {
        keep_in_ring(rings.step_ring, step_keep_n, make_snapshot(rdram, ctx, self));
        std::fprintf(stderr, "[savestate] menu step %zu kept\n", rings.step_ring.size());
    }
    step_capture = false;
    rings.step_wait = 0;
}

void back_a_step(uint8_t* rdram, dideve_context* ctx, int32_t self, Refusal refusal, std::string why) {
    RedoPlay& rings = redo_play();
    if (rings.step_ring.empty()) {
        status("Nothing to go back to");
        redo_request = false;
        return;
    }
    if (go_back_to(rdram, ctx, self, refusal, rings.step_ring.back(), why)) {
        rings.step_ring.pop_back();
        status("Back a step");
    } else if (gives_up(rings.redo_wait, go_back_tries)) {
        status("Can't go back here (" + why + ")");
    } else {
        return;
    }
    redo_request = false;
    rings.redo_wait = 0;
}

void redo(uint8_t* rdram, dideve_context* ctx, int32_t self, Refusal refusal, std::string why) {
    RedoPlay& rings = redo_play();
    const SaveStateServices& services = savestate_services();
    // Right after a play ended, or once the next play was chosen, the newest
    // snapshot is the start of the play to redo; at the play select it is
    // the one the player just saw, so the one before it is.
    const bool newest = play_ended_since || (services.play_select_draws() != rings.select_draws_at_newest &&
                                             !services.play_select_on_screen());
    const size_t back = newest ? 1 : 2;
    if (rings.redo_ring.size() < back) {
        status(rings.redo_ring.empty() ? "Nothing to redo yet" : "No earlier play to redo");
        redo_request = false;
        return;
    }
    const size_t target = rings.redo_ring.size() - back;
    if (go_back_to(rdram, ctx, self, refusal, rings.redo_ring[target], why)) {
        const std::string description = describe_play(rings.redo_ring[target]);
        rings.redo_ring.resize(target + 1);
        play_ended_since = false;
        rings.select_draws_at_newest = services.play_select_draws();
        redo_capture = false;
        status("Redo: " + description);
    } else if (gives_up(rings.redo_wait, go_back_tries)) {
        status("Can't redo here (" + why + ")");
    } else {
        return;
    }
    redo_request = false;
    rings.redo_wait = 0;
}

void capture_play(uint8_t* rdram, dideve_context* ctx, int32_t self, Refusal refusal, const std::string& why) {
    RedoPlay& rings = redo_play();
    if (refusal != Refusal::ok) {
        if (!gives_up(rings.capture_wait, redo_capture_tries))
            return;
        std::fprintf(stderr, "[savestate] redo: no snapshot at this play (%s)\n", why.c_str());
    } else {
        keep_in_ring(rings.redo_ring, redo_keep_n(), make_snapshot(rdram, ctx, self));
        std::fprintf(stderr, "[savestate] redo snapshot %zu: %s\n", rings.redo_ring.size(),
                     describe_play(rings.redo_ring.back()).c_str());
        play_ended_since = false;
        rings.select_draws_at_newest = savestate_services().play_select_draws();
    }
    redo_capture = false;
    rings.capture_wait = 0;
}

} // namespace

size_t redo_keep_n() { return lean() ? 2 : 8; }

bool menu_steps_on() { return !lean() && savestate_services().redo_play_enabled(); }

void redo_play_work(uint8_t* rdram, dideve_context* ctx, int32_t self, Refusal refusal, const std::string& why) {
    const uint32_t mode = word(rdram, game::game_phase);
    if (step_capture)
        capture_menu_step(rdram, ctx, self, refusal, why);
    if (redo_request && mode == game::mode_menus) {
        back_a_step(rdram, ctx, self, refusal, why);
    } else if (redo_request && mode != game::mode_game) {
        status("Redo Play works during a game");
        redo_request = false;
    }
    if (redo_request && mode == game::mode_game)
        redo(rdram, ctx, self, refusal, why);
    else if (redo_capture)
        capture_play(rdram, ctx, self, refusal, why);
}

} // namespace quarn::savestate

using namespace quarn::savestate;

extern "C" void quarn_redo_play_top(uint8_t* rdram) {
    quarn::rescue_clear("next play");
    if (word(rdram, quarn::game::game_phase) == quarn::game::mode_game &&
        quarn::savestate_services().redo_play_enabled())
        redo_capture = true;
}

extern "C" void quarn_redo_play_ended(uint8_t* rdram) {
    if (word(rdram, quarn::game::game_phase) == quarn::game::mode_game)
        play_ended_since = true;
}

extern "C" void quarn_redo_clear() {
    quarn::rescue_clear("the game ended");
    redo_capture = false;
    std::lock_guard lock(resumable::threads_mutex());
    redo_play().redo_ring.clear();
}

extern "C" bool quarn_redo_request() {
    if (!quarn::savestate_services().redo_play_enabled())
        return false;
    redo_request = true;
    return true;
}
