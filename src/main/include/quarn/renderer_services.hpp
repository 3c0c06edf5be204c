// What the shell uses of the renderer's diagnostics and presentation.
#pragma once

#include <cstdint>

// The renderer's running totals, in the order the watch read fills them.
struct LanternWatchCounters {
    uint64_t evictions;
    uint64_t uploads;
    uint64_t upload_wait_us;
    // Counted in milliseconds, while the wait and pass times around it are in microseconds: 3 here
    // is as long as 3000 in `upload_wait_us`.
    uint64_t compile_ms_total;
    uint64_t first_presents;
    uint64_t second_presents;
    uint64_t vi_passes;
    uint64_t vi_pass_us;
    uint64_t acquire_us;
    uint64_t present_us;
    uint64_t second_passes;
    uint64_t second_pass_us;
    uint64_t texture_draws;
    uint64_t textures_past_256;
    uint64_t present_picks;
    uint64_t present_skips;
    uint64_t present_newer_0;
    uint64_t present_newer_1;
    uint64_t present_newer_2;
    uint64_t present_hold_us;
    uint64_t wait_present_us;
    uint64_t workload_full_us;
    uint64_t present_rule;
    uint64_t picture_first;
    uint64_t ui_skips;
};
// 25 fields of 8 bytes make 200 bytes without padding. Adding or dropping a field stops the build
// here, but swapping two does not.
static_assert(sizeof(LanternWatchCounters) == 25 * sizeof(uint64_t));

extern "C" {
// No size is passed along, so the caller must provide room for the whole struct.
void quarn_lantern_watch_read(LanternWatchCounters* counters);
// The eleven outputs share one type, so swapped arguments still compile and only mix up the
// figures.
void quarn_lantern_stats(uint64_t* queued, uint64_t* compiled, uint64_t* compile_ms, uint64_t* draws_uber,
                         uint64_t* draws_fast, uint64_t* gpu_wait_ms, uint64_t* texture_slots, uint64_t* frame_gpu_ms,
                         uint64_t* frame_wait_ms, uint64_t* ram_passes, uint64_t* ram_skips);
// C linkage keeps parameter types out of the symbol, so a mismatched definition can still link;
// change both together.
void quarn_lantern_gpu_away(int away);
// The renderer's and the presentation's development switches.
void quarn_lantern_render_to_ram(int mode);
void quarn_lantern_fast_filter(int mode);
void quarn_lantern_present_skip(int rule);
void quarn_lantern_picture_first(int on);
void quarn_lantern_ui_every(int frames);
}
