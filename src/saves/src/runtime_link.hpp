// What the call-site code needs of the console-thread runtime.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

dideve_func_t* get_function(int32_t vram);
