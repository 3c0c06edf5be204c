// The painted routes and the tall view as they answer while they are off,
// with the routes' camera call recorded.
#include "view_hook_stand_ins.hpp"

#include <presentation/play_art.hpp>

std::vector<RoutesCameraCall> routes_camera_calls;

extern "C" void quarn_play_art_camera(uint8_t*, uint32_t head_word, uint32_t camera, uint32_t earlier_loads) {
    routes_camera_calls.push_back({head_word, camera, static_cast<int32_t>(earlier_loads)});
}
extern "C" uint32_t quarn_play_art_list(uint32_t list) { return list; }
extern "C" int32_t quarn_tall_2d() { return 0; }
