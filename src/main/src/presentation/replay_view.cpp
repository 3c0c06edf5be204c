// The replay screen's look each tick: the controls fade while playing
// untouched, the banner slides in over a white flash, the corner mark
// blinks while the controls are gone, and the timeline, clock and labels
// follow the playback. Each property is set only when its value changed.
#include "replay_view_elements.hpp"

#include <presentation/replay_screen_state.hpp>
#include <presentation/replay_view.hpp>

#include <dideveinput/input_types.hpp>
#include <dideveui/ui_state.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace quarn::replay {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// Both tables are indexed by the playback's speed, so they must keep the same order and have an
// entry for each value from 0 to 2.
constexpr std::array<const char*, 3> speed_names{"FULL SPEED", "1/2 SPEED", "1/4 SPEED"};
constexpr std::array<const char*, 3> speed_short{"1X", "1/2X", "1/4X"};
constexpr double controls_stay_ms = 3000;
constexpr double fade_ms = 140;

// The length in milliseconds from the first frame to the last. It is at least 1, so a list with a
// single frame does not divide by zero. The list must hold a frame.
double timeline_span(const FrameList& list) {
    return std::max(1.0, static_cast<double>(list.frames.back().ms - list.frames.front().ms));
}

// Marks are indices into the frames, and each is placed by its time. With frames from 1000 to 9000
// ms, a mark on the frame at 3000 ms lands at 25 percent. The tick elements are a fixed pool:
// spare ones are hidden, and marks beyond the pool get none.
void refresh_ticks(View& v, const FrameList& list) {
    const double span = timeline_span(list);
    for (size_t i = 0; i < v.ticks.size(); ++i) {
        if (i >= list.marks.size()) {
            v.ticks[i]->set_display(dideveui::Display::None);
            continue;
        }
        const double at = list.frames[static_cast<size_t>(list.marks[i])].ms - list.frames.front().ms;
        v.ticks[i]->set_left(static_cast<float>(at * 100 / span), dideveui::Unit::Percent);
        v.ticks[i]->set_display(dideveui::Display::Block);
    }
}

// Only a controller's buttons get a glyph; keys are never shown.
void refresh_glyphs(View& v) {
    // Asked once per opening, from view_show, so a controller plugged in while the screen is up
    // changes the glyphs at the next opening.
    const bool pads = SDL_NumJoysticks() >= 1;
    for (const Glyph& glyph : v.glyphs) {
        std::string text;
        if (pads && glyph.pad_button >= 0)
            text = dideveinput::InputField{static_cast<uint32_t>(dideveinput::InputType::ControllerButton),
                                           glyph.pad_button}
                       .to_string();
        glyph.label->set_text(text);
        glyph.label->set_display(text.empty() ? dideveui::Display::None : dideveui::Display::Inline);
    }
}

// The order matters: a hidden panel wins over everything, then a pause, a save or a drag keeps the
// controls up, and only then does the time since the last input count.
float controls_target(const Playback& p, std::chrono::steady_clock::time_point now) {
    if (p.panel_hidden)
        return 0;
    if (!p.playing || saving || p.input.dragging)
        return 1;
    return Milliseconds(now - p.last_input).count() < controls_stay_ms ? 1.0F : 0.0F;
}

// A full fade takes 140 ms at any tick rate: a 16 ms tick moves the opacity by about 0.11. The
// clamp lands exactly on the target, so apply_fades then sees no change and sets nothing. A
// negative value means nothing was applied yet and jumps straight there.
float toward(float applied, float target, double dt) {
    if (applied < 0)
        return target;
    const auto step = static_cast<float>(dt / fade_ms);
    return applied < target ? std::min(target, applied + step) : std::max(target, applied - step);
}

// From 760 dp off the left it overshoots to 26 and settles at 0 after 220 ms.
float banner_offset(double t) {
    // The first 70 percent of the slide, up to 154 ms, eases from -760 to 26, and the rest runs
    // back in a straight line. At 77 ms s is 0.35, which gives 13 - 190 = -177.
    const double s = std::clamp(t / 220, 0.0, 1.0);
    if (s < 0.7)
        return static_cast<float>(26 * s / 0.7 - 760 * std::pow(1 - s / 0.7, 2));
    return static_cast<float>(26 * (1 - (s - 0.7) / 0.3));
}

void apply_fades(View& v, float controls, double t) {
    Look& look = v.look;
    if (controls != look.controls_opacity || look.first_tick) {
        look.controls_opacity = controls;
        v.controls->set_opacity(controls);
        // Faded-out controls leave the layout, so a press there reaches the full-screen tap layer
        // beneath them.
        v.controls->set_display(controls > 0.01F ? dideveui::Display::Block : dideveui::Display::None);
        v.banner->set_opacity(controls);
        v.corner->set_opacity(1 - controls);
    }
    // Lit for 620 ms of each second and at a quarter for the other 380, scaled down as the
    // controls come in.
    const float dot = (std::fmod(t, 1000.0) < 620 ? 1.0F : 0.25F) * (1 - controls);
    if (dot != look.dot_opacity) {
        look.dot_opacity = dot;
        v.corner_dot->set_opacity(dot);
    }
    // Falls in a straight line from 0.85 to 0 over 160 ms, so it is 0.425 at 80 ms.
    const auto flash = static_cast<float>(std::clamp(0.85 * (1 - t / 160), 0.0, 0.85));
    if (flash != look.flash_opacity) {
        look.flash_opacity = flash;
        v.flash->set_opacity(flash);
        v.flash->set_display(flash > 0 ? dideveui::Display::Block : dideveui::Display::None);
    }
    const float offset = banner_offset(t);
    if (offset != look.banner_offset) {
        look.banner_offset = offset;
        v.banner->set_translate_2D(offset, 0);
    }
}

// The first tick goes through even when the frame index is unchanged, since the list may be a new
// one in which that index stands for another time.
void apply_timeline(View& v, const FrameList& list, int32_t frame) {
    if (frame == v.look.shown_frame && !v.look.first_tick)
        return;
    v.look.shown_frame = frame;
    const double time = list.frames[static_cast<size_t>(frame)].ms;
    const auto progress = static_cast<float>((time - list.frames.front().ms) * 100 / timeline_span(list));
    v.fill->set_width(progress, dideveui::Unit::Percent);
    v.thumb->set_left(progress, dideveui::Unit::Percent);
    char clock[32];
    // Counts back from the end: a frame 3200 ms before the last one reads -3.2, and the last reads
    // 0.0.
    std::snprintf(clock, sizeof clock, "%.1f", (time - list.frames.back().ms) / 1000);
    v.clock->set_text(clock);
}

// 0 is the full layout, 1 shortens the labels and padding, and 2 also drops the step buttons. A
// width of 1920 pixels at a ratio of 1.5 is 1280 dp, so level 1. Hidden controls have no width to
// measure, and the last level then stays.
int compact_level(View& v) {
    const float width = v.controls->get_client_width();
    const float ratio = v.controls->get_dp_to_pixel_ratio();
    if (width <= 0 || ratio <= 0)
        return v.look.compact;
    const float dp = width / ratio;
    return dp < 1150 ? 2 : dp < 1500 ? 1 : 0;
}

void apply_labels(View& v, const Playback& p) {
    Look& look = v.look;
    const int playing = p.playing ? 1 : 0;
    if (playing != look.playing || look.first_tick) {
        look.playing = playing;
        v.play_label->set_text(p.playing ? "PAUSE" : "PLAY");
    }
    const int level = compact_level(v);
    // Unlike the labels, the layout is not redone on the first tick: the level 0 numbers below
    // repeat those the chips and row are built with, so the two places must change together.
    const bool level_changed = level != look.compact;
    if (level_changed) {
        look.compact = level;
        for (dideveui::Element* chip : v.chips) {
            chip->set_padding_left(level > 0 ? 14 : 20);
            chip->set_padding_right(level > 0 ? 14 : 22);
        }
        v.button_row->set_gap(level > 0 ? 12 : 18);
        for (dideveui::Element* chip : v.step_chips)
            chip->set_display(level == 2 ? dideveui::Display::None : dideveui::Display::Flex);
    }
    if (level_changed || p.speed != look.speed || look.first_tick) {
        look.speed = p.speed;
        const size_t index = static_cast<size_t>(p.speed);
        v.speed_label->set_text(level > 0 ? speed_short[index] : speed_names[index]);
    }
    // Read once, so the comparison, the remembered value and the text agree. A save at 40 shows
    // "SAVING 40%" or "40%"; while the percent is negative the label stays "SAVE".
    const int32_t percent = save_percent;
    if (level_changed || saving != look.saving || percent != look.save_percent || look.first_tick) {
        look.saving = saving;
        look.save_percent = percent;
        std::string text = "SAVE";
        if (saving && percent >= 0)
            text = (level > 0 ? "" : "SAVING ") + std::to_string(percent) + "%";
        v.save_label->set_text(text);
    }
}

} // namespace

// The list being shown must already hold a frame, because placing the ticks reads its first and
// last.
void view_show() {
    View& v = view();
    if (!v.built)
        build_view(v);
    v.context.open();
    refresh_ticks(v, showing().list);
    refresh_glyphs(v);
    v.context.close();
    // Makes the next tick write everything again. The controls' opacity is kept from the last
    // opening and fades on from there, and starting the tick clock at the opening keeps the time
    // the screen was away out of that fade.
    v.look.first_tick = true;
    v.last_look = playback().opened_at;
    dideveui::show_context(v.context, "");
}

void view_hide() { dideveui::hide_context(view().context); }

void view_tick() {
    View& v = view();
    const Playback& p = playback();
    const FrameList& list = showing().list;
    if (!v.built || list.frames.empty())
        return;
    const auto now = neighbours().steady_now();
    const double dt = Milliseconds(now - v.last_look).count();
    v.last_look = now;
    const double t = Milliseconds(now - p.opened_at).count();
    v.context.open();
    apply_fades(v, toward(v.look.controls_opacity, controls_target(p, now), dt), t);
    apply_timeline(v, list, p.frame);
    apply_labels(v, p);
    v.context.close();
    // Cleared last, since all three steps above read it.
    v.look.first_tick = false;
}

} // namespace quarn::replay
