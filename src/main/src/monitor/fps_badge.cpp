/*
 * Shows, hides and refreshes the frame-rate badge on each update. The badge is built at the first
 * update that wants it, and the stored state mirrors what the view was last told, so an update
 * without a change makes no call to the view.
 */
#include <quarn/content_services.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/ui_services.hpp>

#include <dideve/current_game.hpp>
#include <divederirid/game_status.hpp>

#include <cstdio>

namespace {

struct Badge {
    bool built = false;
    bool showing = false;
    bool drawn_any = false;
    int drawn_fps = 0;
    int drawn_worst = 0;
};

Badge badge;

} // namespace

std::string quarn::fps_badge_text(int fps, int worst_ms) {
    // The published rate is -1 until the first measuring window has ended.
    if (fps < 0) {
        return "-- FPS";
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%d FPS  \u00b7  %d MS", fps, worst_ms);
    return text;
}

void quarn::fps_update() {
    const bool wanted =
        divederirid::is_game_started() && dideveui::config::general_option_enabled("fps_counter") && !replay_is_open();
    if (!wanted) {
        if (badge.showing) {
            dideveui::fps_badge_hide();
            badge.showing = false;
        }
        return;
    }
    if (!badge.built) {
        dideveui::fps_badge_build();
        badge.built = true;
    }
    const int fps = shown_fps();
    // Whole milliseconds, rounded down: 417 tenths become 41.
    const int worst = shown_worst_tenths() / 10;
    // drawn_any forces the first text even when both numbers equal the zeros that the state starts
    // with.
    if (!badge.drawn_any || fps != badge.drawn_fps || worst != badge.drawn_worst) {
        dideveui::fps_badge_set_text(fps_badge_text(fps, worst));
        badge.drawn_any = true;
        badge.drawn_fps = fps;
        badge.drawn_worst = worst;
    }
    if (!badge.showing) {
        dideveui::fps_badge_show();
        badge.showing = true;
    }
}
