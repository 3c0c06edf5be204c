/*
 * Turns headshot bytes into RGBA pixels in stages: the JPEG tables are checked first, then the
 * header's size, then the whole image is decoded. A failure at one stage ends the work with no
 * face.
 */
#include "face_decode.hpp"

#include "jpeg_tables.hpp"

#include <stb/stb_image.h>

#include <climits>
#include <memory>

namespace quarn::crew {

std::optional<FacePixels> decode_face(std::string_view bytes) {
    // stb takes the length as an int, so a size above INT_MAX would not survive the cast below.
    if (bytes.empty() || bytes.size() > INT_MAX || !jpeg_tables_defined(bytes))
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone first: one announcing 40,000 x 40,000 would make the
    // decoder allocate gigabytes before it noticed the data is missing.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 || height <= 0 ||
        width > face_size_limit || height > face_size_limit)
        return std::nullopt;
    // The 4 asks for RGBA whatever the file holds, so the copy below takes width * height * 4
    // bytes: 96 x 70 gives 26,880.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels || width > face_size_limit || height > face_size_limit)
        return std::nullopt;
    FacePixels face;
    face.width = width;
    face.height = height;
    face.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return face;
}

} // namespace quarn::crew
