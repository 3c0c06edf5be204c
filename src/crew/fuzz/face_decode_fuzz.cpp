// Headshot bodies as a server might send them: images, error pages, headers
// that announce huge pictures.
#include "face_decode.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto face = quarn::crew::decode_face(std::string_view(reinterpret_cast<const char*>(data), size));
    if (face && (face->width > quarn::crew::face_size_limit || face->height > quarn::crew::face_size_limit ||
                 face->rgba.size() != static_cast<size_t>(face->width) * static_cast<size_t>(face->height) * 4))
        __builtin_trap();
    return 0;
}
