// Switching the code overlay at 0x802EFE70: the front end, the match and the
// tournament screens. Each switch tears the screen down first; a switch to
// the overlay already there does nothing more.
#include "overlay_loads.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// The overlays share one load address, overlay_region, so loading one overwrites the one before
// it. A row holds what copy_arguments, prepare and finish need for its overlay; the ids must
// differ, because loaded_overlay identifies the resident overlay by id alone.
struct Overlay {
    uint32_t id;
    uint32_t rom;
    uint32_t dma_length;
    // Covers the copied bytes plus the bss behind them: for the front end 0x4B740 + 0x5400 =
    // 0x50B40.
    uint32_t cache_range;
    // Starts where the copied bytes end: 0x802EFE70 + 0x4B740 = 0x8033B5B0 for the front end. A
    // change of dma_length therefore moves this address and cache_range too.
    uint32_t bss;
    uint32_t bss_length;
    uint32_t display_mode;
    uint32_t clip; // the camera clip: the front end's is func_80248F00, the segment's first function
};
constexpr Overlay front_end = {1, 0xDE350, 0x4B740, 0x50B40, 0x8033B5B0, 0x5400, 1, boot::main_segment_code};
constexpr Overlay match = {2, 0x93EC0, 0x4A490, 0x87EB0, 0x8033A300, 0x3DA20, 3, match_clip};
// With no bss, the clear in prepare has length 0 and the cache range equals the copied length.
constexpr Overlay tournament_screens = {3, 0x129A90, 0x4DD0, 0x4DD0, 0x802F4C40, 0, 1, boot::main_segment_code};

constexpr uint32_t match_data_slot = 0;

// Frame: the kept arguments of a round trip.
constexpr uint32_t load_frame_size = 0x28;
constexpr uint32_t kept_a0 = 0x10;
constexpr uint32_t kept_a1 = 0x14;
constexpr uint32_t kept_a2 = 0x18;

bool loaded(uint8_t* rdram, const Overlay& overlay) { return word(rdram, loaded_overlay) == overlay.id; }

// The caches over the overlay's range, then the copy's arguments.
void copy_arguments(uint8_t* rdram, dideve_context* ctx, const Overlay& overlay) {
    // Drops cached instructions of the outgoing overlay, which the processor could otherwise still
    // run at these addresses after the copy.
    set_arguments(ctx, overlay_region, overlay.cache_range);
    osInvalICache_dideve(rdram, ctx);
    // The arguments are set again because the call before may have changed the argument registers.
    // Writing dirty data lines back before the copy keeps them from landing on top of the new
    // overlay later.
    set_arguments(ctx, overlay_region, overlay.cache_range);
    osWritebackDCache_dideve(rdram, ctx);
    // These stay in the registers for dma_read, so the caller must start the copy before anything
    // else sets arguments.
    set_arguments(ctx, overlay.rom, overlay_region, overlay.dma_length);
}

// After the copy: the overlay's uninitialised data and its display mode.
void prepare(uint8_t* rdram, dideve_context* ctx, const Overlay& overlay) {
    // The copy stops short of this area, which may still hold bytes of the previous overlay.
    set_arguments(ctx, overlay.bss, overlay.bss_length);
    _bzero(rdram, ctx);
    set_arguments(ctx, overlay.display_mode);
    func_80014100(rdram, ctx);
}

// Runs last in a switch: until then loaded_overlay keeps the previous id, so a switch that stops
// halfway does not count as done.
void finish(uint8_t* rdram, const Overlay& overlay) {
    word(rdram, boot::camera_function) = overlay.clip;
    word(rdram, loaded_overlay) = overlay.id;
}

// The first index of `value` among the table's words, or -1.
int32_t index_in(uint8_t* rdram, uint32_t table, uint32_t count, uint32_t value) {
    for (uint32_t i = 0; i < count; ++i) {
        if (word(rdram, table + 4 * i) == value)
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

// Takes down more than the other two switches do, and all of it even when the front end is already
// resident; just the copy and the steps after it are skipped then.
extern "C" void load_overlay_b(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(load_overlay_b, 0x80262670) {
        QUARN_CALL(rumble_off, func_80002FA8);
        set_arguments(ctx, 0);
        func_80000B38(rdram, ctx);
        set_arguments(ctx, 0, 0);
        QUARN_CALL(end_processes, func_80275058);
        // Tests the overlay being left, so it has to come before finish replaces the id.
        if (word(rdram, loaded_overlay) == match.id) {
            QUARN_CALL(close_game_file, func_8027C970);
        }
        func_8027B1CC(rdram, ctx);
        QUARN_CALL(draw_hooks, func_8027B37C);
        QUARN_CALL(sprites, func_80278504);
        QUARN_CALL(texts, func_8027A10C);
        QUARN_CALL(backgrounds, func_8027B84C);
        set_arguments(ctx, 0);
        func_80276308(rdram, ctx);
        QUARN_CALL(fonts, func_8027955C);
        QUARN_CALL(resources, func_80249C6C);
        if (loaded(rdram, front_end))
            return;
        copy_arguments(rdram, ctx, front_end);
        QUARN_CALL(copy, dma_read);
        prepare(rdram, ctx, front_end);
        QUARN_CALL(screen_reset, func_80248F58);
        finish(rdram, front_end);
    }
}

extern "C" void load_overlay_a(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(load_overlay_a, 0x802627B8) {
        set_arguments(ctx, 0, 0);
        QUARN_CALL(end_processes, func_80275058);
        QUARN_CALL(sprites, func_80278504);
        QUARN_CALL(texts, func_8027A10C);
        QUARN_CALL(backgrounds, func_8027B84C);
        func_8027B1CC(rdram, ctx);
        QUARN_CALL(draw_hooks, func_8027B37C);
        set_arguments(ctx, 0);
        func_80276308(rdram, ctx);
        // Returning here also skips the match data file, which is loaded just once per switch to
        // the match.
        if (loaded(rdram, match))
            return;
        copy_arguments(rdram, ctx, match);
        QUARN_CALL(copy, dma_read);
        prepare(rdram, ctx, match);
        QUARN_CALL(screen_reset, func_80248F58);
        QUARN_CALL(free_data_files, func_8027C910);
        set_arguments(ctx, match_data_slot, match_data_file_name, match_data_file_header);
        QUARN_CALL(match_data, func_8027C9AC);
        // A nonzero result stops the game here, before finish can record the match as loaded.
        if (low(ctx->r2) != 0) {
            QUARN_BLOCK(bad_match_data, halt_for_good);
        }
        finish(rdram, match);
    }
}

extern "C" void load_overlay_c(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(load_overlay_c, 0x802628F8) {
        set_arguments(ctx, 0, 0);
        QUARN_CALL(end_processes, func_80275058);
        QUARN_CALL(sprites, func_80278504);
        QUARN_CALL(texts, func_8027A10C);
        QUARN_CALL(backgrounds, func_8027B84C);
        func_8027B1CC(rdram, ctx);
        QUARN_CALL(draw_hooks, func_8027B37C);
        set_arguments(ctx, 0);
        func_80276308(rdram, ctx);
        if (loaded(rdram, tournament_screens))
            return;
        copy_arguments(rdram, ctx, tournament_screens);
        QUARN_CALL(copy, dma_read);
        prepare(rdram, ctx, tournament_screens);
        QUARN_CALL(screen_reset, func_80248F58);
        finish(rdram, tournament_screens);
    }
}

// a0-a2 for the match overlay's routine, run between a switch to the match
// and one back to the front end.
extern "C" void load_overlay_b_2(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(load_overlay_b_2, 0x80262A08) {
        open_frame(ctx, load_frame_size);
        frame_word(rdram, ctx, kept_a0) = low(ctx->r4);
        frame_word(rdram, ctx, kept_a1) = low(ctx->r5);
        frame_word(rdram, ctx, kept_a2) = low(ctx->r6);
        // This routine lies in the front end's part of the shared region, so it must run before
        // load_overlay_a overwrites it. The front end therefore has to be resident on entry.
        QUARN_CALL(clash_check, ovl_b_func_802F5360);
        QUARN_CALL(match, load_overlay_a);
        // load_overlay_a has put its own values in the argument registers, hence the copies kept
        // in the frame.
        set_arguments(ctx, frame_word(rdram, ctx, kept_a0), frame_word(rdram, ctx, kept_a1),
                      frame_word(rdram, ctx, kept_a2));
        QUARN_CALL(routine, ovl_a_func_80332B90);
        QUARN_CALL(front_end, load_overlay_b);
        QUARN_CALL(shared_images, func_8025A19C);
        QUARN_CALL(canvases, func_80250200);
        close_frame(ctx, load_frame_size);
    }
}

// The match overlay's play-choice routine; its result is translated through
// the match overlay's tables before the front end comes back.
extern "C" void load_overlay_b_3(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(load_overlay_b_3, 0x80262B84) {
        QUARN_CALL(clash_check, ovl_b_func_802F5360);
        QUARN_CALL(match, load_overlay_a);
        QUARN_CALL(routine, ovl_a_func_8032B330);
        {
            // Read and translated while the match overlay is still resident, since load_overlay_b
            // copies the front end over its tables.
            const uint32_t value = word(rdram, side_play);
            // The position in the match's table picks the word at the same position in the
            // choices: a value found third gives i = 2 and the word at play_choices + 8. A value
            // not in the table leaves play_choice as it was.
            if (word(rdram, offense_team) != 0) {
                const int32_t i = index_in(rdram, match_play_table, play_choice_count, value);
                if (i >= 0)
                    word(rdram, play_choice) = word(rdram, play_choices + 4 * static_cast<uint32_t>(i));
            } else {
                // Same translation through the formation tables, which have their own count.
                const int32_t i = index_in(rdram, match_formation_table, formation_choice_count, value);
                if (i >= 0)
                    word(rdram, formation_choice) = word(rdram, formation_choices + 4 * static_cast<uint32_t>(i));
            }
        }
        QUARN_CALL(front_end, load_overlay_b);
        QUARN_CALL(shared_images, func_8025A19C);
        QUARN_CALL(canvases, func_80250200);
    }
}
