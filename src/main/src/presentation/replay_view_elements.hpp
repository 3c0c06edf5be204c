// The replay screen's elements, made at the first opening and kept, and the
// values last applied to them.
#pragma once

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_element.hpp>

#include <SDL2/SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <vector>

namespace quarn::replay {

// One button's symbol. refresh_glyphs reads only the pad button; with -1 there the label stays
// empty and hidden.
struct Glyph {
    dideveui::Element* label = nullptr;
    int pad_button = -1; // an SDL_GameControllerButton
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
};

// The values persist from one opening to the next. The -1 of the opacities, frame, speed and
// playing matches no real value, so the first comparison finds a change.
struct Look {
    float controls_opacity = -1;
    float banner_offset = -1;
    float flash_opacity = -1;
    float dot_opacity = -1;
    int32_t shown_frame = -1;
    // Starts at a real level, 0, because the buttons are built in that layout.
    int compact = 0;
    int32_t speed = -1;
    int32_t save_percent = -1;
    bool saving = false;
    int playing = -1;
    bool first_tick = true;
};

// The element pointers are null until build_view has run, which built records.
struct View {
    dideveui::ContextId context;
    bool built = false;
    dideveui::Element* root = nullptr;
    dideveui::Element* flash = nullptr;
    dideveui::Element* banner = nullptr;
    dideveui::Element* corner = nullptr;
    dideveui::Element* corner_dot = nullptr;
    dideveui::Element* controls = nullptr;
    dideveui::Element* track = nullptr;
    dideveui::Element* fill = nullptr;
    dideveui::Element* thumb = nullptr;
    dideveui::Element* clock = nullptr;
    dideveui::Element* button_row = nullptr;
    dideveui::Element* play_label = nullptr;
    dideveui::Element* speed_label = nullptr;
    dideveui::Element* save_label = nullptr;
    std::array<dideveui::Element*, 2> step_chips{};
    // The size caps how many marks the timeline can show.
    std::array<dideveui::Element*, 16> ticks{};
    std::vector<dideveui::Element*> chips;
    std::vector<Glyph> glyphs;
    Look look;
    // The time of the last tick, or of the opening before the first one.
    std::chrono::steady_clock::time_point last_look;
};

View& view();
void build_view(View& v);

} // namespace quarn::replay
