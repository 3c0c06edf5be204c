#include <quarn/content_services.hpp>
#include <quarn/dev_input.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/thread_hooks.hpp>

#include <crew/probowl.hpp>

#include <divederirid/events.hpp>
#include <divederirid/pacing.hpp>

#include <boot/names.hpp>

#include <chrono>

namespace {

// The game's video mode is the first of its table of modes.
using boot::video_mode_table;
constexpr uint64_t vi_field_us = 16683;
constexpr uint64_t vi_lines = 525;

uint64_t steady_ns() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace

uint32_t quarn::vi_line_at(uint64_t ns) {
    return static_cast<uint32_t>((ns / 1000 % vi_field_us) * vi_lines / vi_field_us);
}

// Paced by the game, a retrace comes as soon as the console has gone idle,
// so the game's code takes no console time between two of them, and the
// host clock's line would reach the game in its draws (the attract
// demonstration seeds its random numbers with it) and make each run play
// differently. The beam stands one line further at each retrace instead:
// a run plays the same every time, and each demonstration of a run, begun
// at a retrace of its own, draws its own teams and plays.
extern "C" void osViGetCurrentLine_dideve(uint8_t*, dideve_context* ctx) {
    ctx->r2 = divederirid::get_pacing() == divederirid::Pacing::game
                  ? static_cast<uint32_t>(divederirid::get_total_vis() % vi_lines)
                  : quarn::vi_line_at(steady_ns());
}

extern "C" int32_t quarn_cop0_count() { return static_cast<int32_t>(steady_ns() * 3 / 64); }

// The files each season needs are registered in the order the game's own
// file system numbers them, so marks 0-2 land where the game looks.
void quarn::on_init(uint8_t* rdram, dideve_context*) {
    osViSetMode(rdram, video_mode_table);
    latch_season_choices();
    if (original_game()) {
        fs_mark(0);
        fs_mark(1);
        fs_mark(2);
        e32_register_app_files();
        glyphs_init();
    } else {
        art_init();
        art_install_extras(rdram);
        league_register_files();
        fs_mark(0);
        e32_register_files();
        uniform_sets_register(0);
        fs_mark(1);
        uniform_sets_register(1);
        fs_mark(2);
        e32_register_app_files();
        glyphs_init();
        probowl_register_files();
    }
    fs_commit_files();
    dev_input_game_started();
    monitor_set_rdram(rdram);
}
