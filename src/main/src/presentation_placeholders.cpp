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

// Until the presentation extras exist there are no replays or extra views,
// and the game's display lists run as they are.
extern "C" void quarn_gfx_prologue(uint8_t*, uint32_t) {}
bool quarn::replay_is_open() { return false; }
void quarn::replay_update() {}
void quarn::ds_window_created(SDL_Window*) {}
void quarn::ds_update(SDL_Window*) {}
void quarn::ds_stack_apply(SDL_Window*) {}

std::atomic<bool> quarn::replay_pause_menu{false};
void quarn::ds_press(uint16_t, int) {}
extern "C" bool quarn_play_select_on_screen() { return false; }
extern "C" int32_t quarn_play_select_draws() { return 0; }

// Until the presentation extras exist there is no renderer tag: players are
// drawn as the game decides.
extern "C" void quarn_player_tag(uint8_t*, uint32_t) {}
extern "C" void quarn_player_tags_end(uint8_t*) {}

// Until the presentation extras exist nothing holds input or takes keys,
// and their development requests have nothing to change.
int32_t quarn_ds_res_max = 0;
extern "C" void quarn_replay_input(int, uint16_t*, float*, float*) {}
extern "C" bool quarn_replay_event(const SDL_Event*) { return false; }
extern "C" void quarn_board_flip(int) {}
void quarn::ds_stack_request(int) {}
void quarn::replay_open() {}
void quarn::replay_close() {}
void quarn::replay_save() {}
void quarn::ds_tap(int, float, float) {}

// Until the presentation extras exist a frame is built and its camera
// loaded as the game has them: no interpolation tags.
extern "C" void quarn_gfx_frame_begin() {}
extern "C" void quarn_board_frame(uint8_t*) {}
extern "C" void quarn_camera_tag(uint8_t*, uint32_t, uint32_t) {}

// Until the presentation extras exist the game's scissor stands, the image
// loaders are not watched and no sprite counts as a full-screen picture.
extern "C" void quarn_gfx_scissor_reset() {}
extern "C" void quarn_sprite_node(uint8_t*, uint32_t) {}
extern "C" int32_t quarn_sprite_full_width(uint8_t*, uint32_t) { return 0; }
extern "C" void quarn_sprite_before_texrect(uint8_t*, uint32_t) {}
extern "C" void quarn_sprite_after_texrect(uint8_t*) {}
extern "C" void quarn_loader_enter(uint32_t, uint32_t) {}
extern "C" void quarn_loader_opened(uint8_t*, uint32_t) {}
extern "C" void quarn_board_image(uint32_t) {}
