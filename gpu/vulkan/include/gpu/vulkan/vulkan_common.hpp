#pragma once

#include <volk.h>

#include <cstdio>

namespace gpu {

// The backend throws nothing: a failing call is printed in this one form and
// the object stays alive with a null handle.
inline void printFailure(const char* function, VkResult result) {
    std::fprintf(stderr, "%s failed with error code 0x%X.\n", function, static_cast<unsigned>(result));
}

template <typename T>
constexpr T roundUp(T value, T alignment) {
    return alignment == 0 ? value : (value + alignment - 1) / alignment * alignment;
}

} // namespace gpu
