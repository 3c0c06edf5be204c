// The widescreen factor kept up to date from the window and the aspect
// choice on every UI tick.
#include <presentation/ds_mode.hpp>
#include <presentation/widescreen.hpp>

#include <lantern/frames/lantern_second_screen.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>
#include <presentation/program_hooks.hpp>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

using divederirid::renderer::AspectRatio;

constexpr float four_by_three = 4.0f / 3.0f;
constexpr float sixteen_by_nine = 16.0f / 9.0f;
constexpr float widest = 4.0f;

// Written on the UI thread, read by the hooks on the game thread.
std::atomic<float> wide{1.0f};

} // namespace

namespace {

// The factor for a picture of the aspect choice in a window of that ratio.
float factor_for_ratio(AspectRatio aspect, float window_ratio) {
    float ratio = 0;
    if (aspect == AspectRatio::Manual)
        ratio = sixteen_by_nine;
    else if (aspect == AspectRatio::Expand)
        ratio = window_ratio;
    else
        return 1.0f;
    if (!std::isfinite(ratio) || ratio <= four_by_three)
        return 1.0f;
    return std::min(0.75f * ratio, widest);
}

} // namespace

float quarn::widescreen::factor(AspectRatio aspect, int width, int height) {
    return factor_for_ratio(aspect, static_cast<float>(width) / static_cast<float>(height));
}

float quarn::widescreen::wide_now() { return wide.load(); }

void quarn::widescreen_update(SDL_Window* window) {
    if (window == nullptr)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    if (width < 1 || height < 1)
        return;
    // The tall view shows the game's own 4:3 picture.
    if (quarn_tall_aspect_on.load() != 0.0f) {
        wide = 1.0f;
        return;
    }
    const AspectRatio aspect = divederirid::renderer::get_graphics_config().ar_option;
    // Over two screens the picture shown alone on the second window takes
    // that window's shape, not the first one's.
    if (aspect == AspectRatio::Expand && quarn_ds_mode == 3 && quarn_ds_second_ratio > 0) {
        wide = factor_for_ratio(aspect, quarn_ds_second_ratio);
        return;
    }
    wide = widescreen::factor(aspect, width, height);
}

// An expanded picture shows more than the game paints over each frame, so
// the frame's colour clear may not be skipped.
extern "C" int32_t quarn_force_color_clear() {
    return divederirid::renderer::get_graphics_config().ar_option == AspectRatio::Expand ? 1 : 0;
}
