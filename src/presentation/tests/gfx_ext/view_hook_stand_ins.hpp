/*
 * Lets a test read the camera calls passed to the routes, oldest first.
 */
#pragma once

#include <cstdint>
#include <vector>

struct RoutesCameraCall {
    uint32_t head_word;
    uint32_t camera;
    int32_t earlier_loads;
};

extern std::vector<RoutesCameraCall> routes_camera_calls;
