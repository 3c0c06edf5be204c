// The neighbouring views as the program's stand-ins answer while they are
// off, with the painted routes' camera call recorded.
#include "view_hook_stand_ins.hpp"

#include <presentation/view_hooks.hpp>

std::vector<RoutesCameraCall> routes_camera_calls;

extern "C" void quarn_play_art_camera(uint8_t*, uint32_t head_word, uint32_t camera, int32_t earlier_loads) {
    routes_camera_calls.push_back({head_word, camera, earlier_loads});
}
extern "C" uint32_t quarn_play_art_list(uint32_t list) { return list; }
extern "C" bool quarn_tall_2d() { return false; }
