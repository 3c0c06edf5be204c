// The UI's image queue, recorded instead of uploaded: the tests that draw
// nothing read back which pictures the crews queued.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crew_test {

struct QueuedImage {
    std::string name;
    uint32_t width = 0;
    uint32_t height = 0;
    // The first pixel, enough to tell a photo from a portrait.
    uint8_t red = 0;
};

std::vector<QueuedImage> queued_images();
void forget_queued_images();

} // namespace crew_test
