#include <quarn/content_services.hpp>
#include <quarn/renderer_services.hpp>

#include <main_segment/runtime_calls.hpp>
#include <presentation/view_hooks.hpp>

#include <unistd.h>

// Until the presentation extras read game state for crash reports, a
// report says that there is none to read.
extern "C" void quarn_crash_details(int fd) {
    static constexpr char line[] = "[crash] no game memory yet\n";
    [[maybe_unused]] const ssize_t ignored = ::write(fd, line, sizeof(line) - 1);
}

// Until the presentation extras exist there are no extra views.
void quarn::ds_window_created(SDL_Window*) {}
void quarn::ds_update(SDL_Window*) {}
void quarn::tall_view_update(SDL_Window*) {}
void quarn::widescreen_update(SDL_Window*) {}
void quarn::ds_stack_apply(SDL_Window*) {}

// Until the presentation extras exist, controller-button pictures stay the
// ones the game names.
extern "C" uint32_t quarn_glyph_id(uint8_t*, uint32_t image_id, uint32_t) { return image_id; }
extern "C" void quarn_glyph_owner(int32_t) {}
void quarn::ds_press(uint16_t, int) {}

// Until the presentation extras exist there is no wider view and no skin
// tone of their own: players are drawn as the game decides.
extern "C" uint32_t quarn_ws_draw_flags(uint8_t*, uint32_t, uint32_t flags) { return flags; }
extern "C" int32_t quarn_skin_param(uint8_t*, uint32_t, int32_t skin_tone) { return skin_tone; }
extern "C" void quarn_skin_pass(uint8_t*, dideve_context*) {}
extern "C" void quarn_skin_bare_head(uint8_t*, dideve_context*) {}

// Until the presentation extras exist their development requests have
// nothing to change.
int32_t quarn_ds_res_max = 0;
extern "C" void quarn_board_flip(int) {}
void quarn::tall_set(const std::string&, float) {}
void quarn::ds_stack_request(int) {}
void quarn::play_art_live(const std::string&) {}
void quarn::ds_tap(int, float, float) {}

// Until the presentation extras exist a frame is built and its camera
// loaded as the game has them: no forced colour clear, no tall view and no
// painted routes; the tall view never places the game's 2-D sprites.
extern "C" void quarn_tall_frame_begin(uint8_t*) {}
extern "C" void quarn_board_frame(uint8_t*) {}
extern "C" int32_t quarn_force_color_clear() { return 0; }
extern "C" void quarn_tall_camera(uint8_t*, uint32_t) {}
extern "C" void quarn_play_art_camera(uint8_t*, uint32_t, uint32_t, int32_t) {}
extern "C" uint32_t quarn_play_art_list(uint32_t list) { return list; }
extern "C" bool quarn_tall_2d() { return false; }
extern "C" int32_t quarn_tall_far(int32_t far) { return far; }
extern "C" uint32_t quarn_tall_fov(uint32_t fov_bits) { return fov_bits; }

// Until the presentation extras exist sprites are drawn where the game puts
// them and the image loaders are not watched.
extern "C" void quarn_tall_sprite_begin(uint8_t*, uint32_t) {}
extern "C" void quarn_tall_sprite_end(uint8_t*) {}
extern "C" void quarn_loader_enter(uint32_t, uint32_t) {}
extern "C" void quarn_loader_opened(uint8_t*, uint32_t) {}
extern "C" void quarn_board_image(uint32_t) {}
