#include "checkpoint_file.hpp"
#include "checkpoint_state.hpp"

#include <ui/checkpoint.hpp>
#include <ui/settings.hpp>

#include <saves/savestate.hpp>
#include <saves/state_modules.hpp>

#include <cstdio>
#include <cstdlib>

namespace quarn::checkpoint {

std::atomic<bool> in_progress{false};
std::atomic<bool> keeping_other{false};

bool setting_on() { return general_setting_on("experimental_resume"); }

namespace {

using dideve::memory::word;

using main_segment::human_slots;
using main_segment::periods_played_mask;
// A resumed match sets the match's screen handshake to 2 and clears the help
// panels' count, as a match in progress has them.
using main_segment::help_panel_count;
using ovl_a::screen_handshake;
constexpr uint32_t last_period = 6;

// The game thread's: a restored clock still to be handed to the clock
// process. Save states carry them, so a state saved between the restore and
// the clock's next pass still hands it over.
bool restore_pending = false;
uint32_t restored_clock = 0;

bool playing(uint8_t* rdram) { return word(rdram, game_phase) == playing_phase; }

bool any_teams() {
    static const bool any = std::getenv("QUARN_CHECKPOINT_ANY_TEAMS") != nullptr;
    return any;
}

StateBytes save_block() {
    StateBytes bytes(8, 0);
    bytes[0] = in_progress.load() ? 1 : 0;
    bytes[1] = restore_pending ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(restored_clock >> (8 * i));
    return bytes;
}

void load_block(const StateBytes& bytes) {
    if (bytes.size() != 8)
        return;
    in_progress = bytes[0] != 0;
    restore_pending = bytes[1] != 0;
    restored_clock = 0;
    for (int i = 0; i < 4; ++i)
        restored_clock |= static_cast<uint32_t>(bytes[4 + static_cast<std::size_t>(i)]) << (8 * i);
}

const bool registered = (savestate_register("checkpoint", save_block, load_block, {}), true);

// The game marks the periods before the current one as played for every
// port that plays; a resumed match must look the same.
void mark_periods_played(uint8_t* rdram) {
    uint32_t period = word(rdram, period_index);
    if (period > last_period)
        period = last_period;
    const uint32_t mask = (1u << period) - 1;
    const uint32_t ports = word(rdram, human_slots);
    for (uint32_t port = 0; port < 4; ++port)
        if ((ports >> port) & 1)
            word(rdram, periods_played_mask + 4 * port) |= mask;
}

} // namespace
} // namespace quarn::checkpoint

using namespace quarn::checkpoint;

extern "C" void quarn_checkpoint_save(uint8_t* rdram) {
    quarn_redo_play_top(rdram);
    if (!playing(rdram) || !setting_on())
        return;
    std::lock_guard lock(file_mutex());
    const std::optional<Checkpoint> stored = read_valid();
    if (stored && stored->kept != 0 && !stored->same_match(rdram)) {
        keeping_other = true;
        return;
    }
    keeping_other = false;
    write(build(rdram));
    in_progress = true;
}

extern "C" void quarn_checkpoint_clear() {
    quarn_redo_clear();
    in_progress = false;
    if (keeping_other.load())
        return;
    std::lock_guard lock(file_mutex());
    discard();
}

extern "C" void quarn_checkpoint_restore(uint8_t* rdram) {
    quarn_redo_clear();
    restore_pending = false;
    if (!playing(rdram) || !setting_on())
        return;
    std::lock_guard lock(file_mutex());
    const std::optional<Checkpoint> stored = read_valid();
    if (!stored || stored->kept == 0 || stored->mode != word(rdram, game_mode))
        return;
    if (!any_teams() && !stored->same_match(rdram))
        return;
    write_back(rdram, *stored);
    word(rdram, game_clock) = stored->clock;
    restored_clock = stored->clock;
    restore_pending = true;
    discard();
    word(rdram, screen_handshake) = 2;
    word(rdram, help_panel_count) = 0;
    mark_periods_played(rdram);
    std::printf("[checkpoint] resumed %s\n", describe(*stored).c_str());
}

extern "C" void quarn_checkpoint_clock(uint8_t* rdram, dideve_context* ctx) {
    if (!restore_pending)
        return;
    restore_pending = false;
    ctx->r16 = dideve::sign_extend(restored_clock);
    word(rdram, game_clock) = restored_clock;
}
