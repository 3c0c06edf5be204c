// The UI's image queue as the drawing tests see it: every image the
// controls hand over, kept by name.
#include "touch_fixture.hpp"

#include <dideveui/ui_state.hpp>

#include <mutex>

namespace {

std::mutex images_mutex;
std::map<std::string, touch_test::QueuedImage> images;

} // namespace

void dideveui::queue_image_from_bytes_rgba32(const std::string& name, const std::vector<uint8_t>& bytes, uint32_t width,
                                             uint32_t height) {
    std::lock_guard lock(images_mutex);
    images.try_emplace(name, touch_test::QueuedImage{static_cast<int>(width), static_cast<int>(height), bytes});
}

const touch_test::QueuedImage* touch_test::queued_image(const std::string& name) {
    std::lock_guard lock(images_mutex);
    const auto found = images.find(name);
    return found != images.end() ? &found->second : nullptr;
}
