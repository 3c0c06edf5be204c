#include <quarn/content_services.hpp>
#include <quarn/renderer_services.hpp>

#include <main_segment/runtime_calls.hpp>

#include <unistd.h>

// Until the presentation extras read game state for crash reports, a
// report says that there is none to read.
extern "C" void quarn_crash_details(int fd) {
    static constexpr char line[] = "[crash] no game memory yet\n";
    [[maybe_unused]] const ssize_t ignored = ::write(fd, line, sizeof(line) - 1);
}

// Until the presentation extras exist there is no second screen: nothing is
// pressed or tapped on it, and its development requests change nothing.
void quarn::ds_window_created(SDL_Window*) {}
void quarn::ds_update(SDL_Window*) {}
void quarn::ds_stack_apply(SDL_Window*) {}
void quarn::ds_press(uint16_t, int) {}
int32_t quarn_ds_res_max = 0;
void quarn::ds_stack_request(int) {}
void quarn::ds_tap(int, float, float) {}

// Until the presentation extras exist the stadium scoreboards show the
// game's own art, and the image loaders are not watched.
extern "C" void quarn_board_flip(int) {}
extern "C" void quarn_board_frame(uint8_t*) {}
extern "C" void quarn_loader_enter(uint32_t, uint32_t) {}
extern "C" void quarn_loader_opened(uint8_t*, uint32_t) {}
extern "C" void quarn_board_image(uint32_t) {}
