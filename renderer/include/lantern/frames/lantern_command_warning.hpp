// A warning attached to a recorded command, listed by the developer
// inspector. Warnings never change what is drawn.
#pragma once

#include <cstdint>
#include <string>

namespace Lantern {

struct CommandWarning {
    enum Kind : uint32_t { LoadOperation = 0, TextureTile = 1, DrawCall = 2 };

    uint32_t kind = 0;
    std::string message;
    // Load operation or texture tile index; or pair, projection and call.
    uint32_t indices[3] = {};

    // The whole printf-style formatting of the arguments.
    static CommandWarning format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
};

} // namespace Lantern
