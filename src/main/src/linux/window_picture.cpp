// The Linux desktop gives a program no way to read the screen (Wayland never
// does): the window's picture is the one the renderer presents, the game's
// with the UI over it, read back from the next image it shows.
#include "window_picture.hpp"

#include <quarn/ui_tick.hpp>

#include <lantern/frames/lantern_presented_picture.hpp>

#include <SDL.h>

#include <memory>
#include <utility>

// A minimised or hidden window presents nothing until it is shown again:
// it has nothing to take now.
bool quarn::window_png(const std::filesystem::path& path, WrittenCallback written) {
    SDL_Window* window = app_window();
    if (window == nullptr || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0)
        return false;
    return Lantern::requestPresentedPicture([path, written = std::move(written)](Lantern::PresentedPicture picture) {
        if (picture.width == 0) {
            if (written)
                written(false);
            return;
        }
        auto pixels = std::make_shared<WindowPixels>();
        pixels->rgb = std::move(picture.rgb);
        pixels->width = int(picture.width);
        pixels->height = int(picture.height);
        write_png_detached(std::move(pixels), path, written);
    });
}

const char* quarn::clip_hint() { return "Clips: record with your desktop's screen recorder"; }
