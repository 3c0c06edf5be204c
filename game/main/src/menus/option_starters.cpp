// Option processes that run a larger screen from elsewhere in the game. The
// starters leave the menus for good: they run the screen and then start the
// game mode menu's restart process, which builds the menus anew. The
// wrappers come back: they hide the menu behind the screen wipe, run the
// screen, show everything again and ask the options strip to redraw.
#include "menu_code.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;

namespace {

// The members, in the order of their addresses' table below.
enum Member : uint32_t {
    // The order matters beyond the table: overlay_starter and wipe_starter below pick their
    // members by range, so the first three values and the next three must stay together.
    // load_from_port belongs to neither range and so reaches the last branch of option_starter.
    season_screen_a, // front-end overlay screens
    division_menu,
    season_screen_b,
    wipe_screen_mode_1, // the front-end screen behind the closed wipe
    wipe_screen_mode_3,
    wipe_screen_mode_2,
    load_from_port,   // the port selection, then the scene reset
    load_with_status, // wrappers
    save_with_status,
    save_to_port,
    four_controllers,
    save_rules,
    load_rules,
    save_options,
    load_options,
};

// The player and the member live in the stack frame because both are needed again after calls that
// may suspend the process; nothing here counts on a C++ local outlasting a QUARN_CALL.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_member = 0x24;

constexpr uint32_t wipe_tag_mask = 0xFFFFFFFF;

// One comparison is enough, as the enum starts at 0 and the value is unsigned: members 0 to 2
// pass.
bool overlay_starter(uint32_t member) { return member <= season_screen_b; }
bool wipe_starter(uint32_t member) { return member >= wipe_screen_mode_1 && member <= wipe_screen_mode_2; }

// The restart's instant-open request: only the first wipe screen asks for
// none.
uint32_t instant_open_of(uint32_t member) { return member == wipe_screen_mode_1 ? 0 : 1; }

// The enum holds the modes in the order 1, 3, 2, so the mode can't be had by subtraction: members
// 3, 4 and 5 give 1, 3 and 2. Any other member would also give 2, so call this only once
// wipe_starter has said yes.
uint32_t wipe_mode_of(uint32_t member) {
    return member == wipe_screen_mode_1 ? 1 : member == wipe_screen_mode_3 ? 3 : 2;
}

// Both readers work relative to the open frame, so they hold only between open_member_frame and
// close_frame.
uint32_t member(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_member); }
uint32_t player_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_player); }

void set_display(uint8_t* rdram, dideve_context* ctx, uint32_t on) {
    set_arguments(ctx, on);
    func_802741B0(rdram, ctx);
}

// Takes the player from the first argument word and the member from a1 before the frame is opened,
// then stores them in it. It has to come first in a body, while r4 and r5 still hold what the
// caller passed.
void open_member_frame(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = word(rdram, low(ctx->r4));
    const uint32_t which = low(ctx->r5);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_player) = player;
    frame_word(rdram, ctx, frame_member) = which;
}

// Fills the argument registers for the func_802740D4 call that follows, so no other call may come
// between. Besides the player, the new process gets the instant-open request: 0 for
// wipe_screen_mode_1, 1 for division_menu or load_from_port.
void set_restart_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, restart_name, restart_id, mode_menu_restart_entry,
                          {player_of(rdram, ctx), instant_open_of(member(rdram, ctx)), 0, 0});
}

// The pak screens' direction and kind by member.
void set_pak_screen_arguments(uint8_t* rdram, dideve_context* ctx) {
    // As direction and kind, save_rules gives 1 and 2, load_rules 0 and 2, save_options 1 and 1,
    // load_options 0 and 1.
    const uint32_t which = member(rdram, ctx);
    const uint32_t direction = which == save_rules || which == save_options ? 1 : 0;
    const uint32_t kind = which == save_options || which == load_options ? 1 : 2;
    set_arguments(ctx, direction, kind, player_of(rdram, ctx));
}

} // namespace

// The starters' common body: a0 the argument words (word 0 the player), a1
// the member.
extern "C" void option_starter(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(option_starter, 0xC1000020) {
        open_member_frame(rdram, ctx);
        // The strip that started this process sleeps for as long as this word is 1, so each branch
        // below has to clear it.
        word(rdram, option_running) = 1;
        if (overlay_starter(member(rdram, ctx))) {
            set_display(rdram, ctx, 0);
            QUARN_CALL(front_end, load_overlay_b);
            QUARN_CALL(fonts, func_8025A19C);
            // Set once for all three screens. The member tests in between only read the frame and
            // leave the argument registers alone.
            set_arguments(ctx, player_of(rdram, ctx));
            if (member(rdram, ctx) == season_screen_a) {
                QUARN_CALL(season_screen_a, ovl_b_func_803010C0);
            } else if (member(rdram, ctx) == division_menu) {
                QUARN_CALL(division_menu, ovl_b_func_802FF270);
            } else {
                QUARN_CALL(season_screen_b, ovl_b_func_802FF8F0);
            }
            // Cleared before the restart process is started, as in the port branch; the wipe
            // branch clears it after.
            word(rdram, option_running) = 0;
            set_display(rdram, ctx, 0);
            set_restart_arguments(rdram, ctx);
            QUARN_CALL(overlay_restart, func_802740D4);
        } else if (wipe_starter(member(rdram, ctx))) {
            // The wipe closes before the scene is reset and the fonts are set up, and the screen
            // itself runs last. This branch leaves the display switch alone, unlike the other two.
            QUARN_CALL(close_wipe, func_80261CB4);
            QUARN_CALL(scene_reset, func_80248F58);
            QUARN_CALL(wipe_fonts, func_8025A19C);
            QUARN_CALL(closed_wipe, func_80261EBC);
            // The mode goes in directly before the call, since the four calls above use the same
            // registers.
            set_arguments(ctx, wipe_mode_of(member(rdram, ctx)));
            QUARN_CALL(wipe_screen, ovl_b_func_802F59A0);
            QUARN_CALL(release_fonts, func_8025A21C);
            set_restart_arguments(rdram, ctx);
            QUARN_CALL(wipe_restart, func_802740D4);
            word(rdram, option_running) = 0;
        } else {
            // The first argument 0 asks for a load, the same value option_wrapper passes for
            // load_with_status.
            set_arguments(ctx, 0, player_of(rdram, ctx));
            QUARN_CALL(port_selection, func_802673BC);
            QUARN_CALL(port_scene_reset, func_80248F58);
            word(rdram, option_running) = 0;
            set_display(rdram, ctx, 0);
            set_restart_arguments(rdram, ctx);
            QUARN_CALL(port_restart, func_802740D4);
        }
        // Must give back the same size that open_member_frame took, on whichever branch was run.
        close_frame(ctx, frame_size);
    }
}

// The wrappers' common body: a0 the argument words, a1 the member.
extern "C" void option_wrapper(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(option_wrapper, 0xC1000030) {
        open_member_frame(rdram, ctx);
        word(rdram, option_running) = 1;
        if (member(rdram, ctx) == four_controllers) {
            // Polls once a tick until func_80274DD4 returns 0 for the legend's id, so the
            // controller screen doesn't start while that process is still there. The arguments are
            // set anew on each pass because the sleep overwrites r4.
            while (true) {
                set_arguments(ctx, legend_id, 0xFFFFFFFF);
                func_80274DD4(rdram, ctx);
                if (low(ctx->r2) == 0)
                    break;
                set_arguments(ctx, 1);
                QUARN_CALL(legend_wait, process_sleep);
            }
        }
        // The menu stays hidden from here until func_802788C4 below; the call after this one
        // singles out the wipe by its tag.
        func_802787C8(rdram, ctx);
        set_arguments(ctx, wipe_tag, wipe_tag_mask);
        func_80278924(rdram, ctx);

        switch (member(rdram, ctx)) {
        case load_with_status:
        case save_with_status:
        case save_to_port:
            // 0 loads and 1 saves, so save_with_status and save_to_port make the same call here
            // and differ only in the season line further down.
            set_arguments(ctx, member(rdram, ctx) == load_with_status ? 0 : 1, player_of(rdram, ctx));
            QUARN_CALL(port_selection, func_802673BC);
            break;
        case four_controllers:
            QUARN_CALL(four_controllers, func_80266B80);
            break;
        default:
            // The four rule and option members end up here and share one screen, told apart by
            // direction and kind.
            set_pak_screen_arguments(rdram, ctx);
            QUARN_CALL(pak_screen, func_80268620);
            break;
        }

        func_802788C4(rdram, ctx);
        // The request must go out while option_running is still 1, because the strip looks at
        // strip_redraw only inside its wait for the option. The one-tick sleep after it gives the
        // strip a turn to redraw before the display comes back on.
        word(rdram, strip_redraw) = 1;
        set_arguments(ctx, 1);
        QUARN_CALL(redraw_tick, process_sleep);
        if (member(rdram, ctx) == load_with_status || member(rdram, ctx) == save_with_status) {
            QUARN_CALL(season_line, func_8025992C);
        }
        set_display(rdram, ctx, 1);
        // Comes last, as it ends the strip's wait: from then on the strip reads the controller
        // again.
        word(rdram, option_running) = 0;
        close_frame(ctx, frame_size);
    }
}

// The members: a0 the argument words.
extern "C" void func_8025E664(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025E664, 0x8025E664) {
        // The entries from here on differ in the member they put in a1 and the body they call. a0
        // goes through untouched, still pointing at the argument words whose first is the player.
        ctx->r5 = season_screen_a;
        QUARN_CALL(option_starter, option_starter);
    }
}
extern "C" void func_8025E6F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025E6F0, 0x8025E6F0) {
        ctx->r5 = division_menu;
        QUARN_CALL(option_starter, option_starter);
    }
}
extern "C" void func_8025E77C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025E77C, 0x8025E77C) {
        ctx->r5 = season_screen_b;
        QUARN_CALL(option_starter, option_starter);
    }
}
// The one starter whose restart process is not asked to open the menus instantly.
extern "C" void func_8025E980(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025E980, 0x8025E980) {
        ctx->r5 = wipe_screen_mode_1;
        QUARN_CALL(option_starter, option_starter);
    }
}
extern "C" void func_8025EA08(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025EA08, 0x8025EA08) {
        ctx->r5 = wipe_screen_mode_3;
        QUARN_CALL(option_starter, option_starter);
    }
}
extern "C" void func_8025EA98(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025EA98, 0x8025EA98) {
        ctx->r5 = wipe_screen_mode_2;
        QUARN_CALL(option_starter, option_starter);
    }
}
// Goes through option_starter and not option_wrapper, so after the port selection the menus are
// built anew instead of being shown again.
extern "C" void func_8025EBB4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025EBB4, 0x8025EBB4) {
        ctx->r5 = load_from_port;
        QUARN_CALL(option_starter, option_starter);
    }
}
extern "C" void func_8025E808(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025E808, 0x8025E808) {
        ctx->r5 = load_with_status;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
extern "C" void func_8025E888(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025E888, 0x8025E888) {
        ctx->r5 = save_with_status;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
extern "C" void func_8025E908(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025E908, 0x8025E908) {
        ctx->r5 = save_to_port;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
// The one wrapper that waits for the legend process before it hides the menu.
extern "C" void func_8025EB28(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025EB28, 0x8025EB28) {
        ctx->r5 = four_controllers;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
extern "C" void func_8025EC34(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025EC34, 0x8025EC34) {
        ctx->r5 = save_rules;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
extern "C" void func_8025ECB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025ECB0, 0x8025ECB0) {
        ctx->r5 = load_rules;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
extern "C" void func_8025ED2C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025ED2C, 0x8025ED2C) {
        ctx->r5 = save_options;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
extern "C" void func_8025EDA8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025EDA8, 0x8025EDA8) {
        ctx->r5 = load_options;
        QUARN_CALL(option_wrapper, option_wrapper);
    }
}
