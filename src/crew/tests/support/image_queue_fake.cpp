/*
 * Replaces the UI's image upload with a list under a mutex, which tests read as a copy and clear
 * between checks.
 */
#include "image_queue_fake.hpp"

#include <dideveui/ui_state.hpp>

#include <mutex>

namespace crew_test {
namespace {

std::mutex images_mutex;
std::vector<QueuedImage> images;

} // namespace

std::vector<QueuedImage> queued_images() {
    std::lock_guard lock(images_mutex);
    return images;
}

void forget_queued_images() {
    std::lock_guard lock(images_mutex);
    images.clear();
}

} // namespace crew_test

void dideveui::queue_image_from_bytes_rgba32(const std::string& name, const std::vector<uint8_t>& bytes, uint32_t width,
                                             uint32_t height) {
    std::lock_guard lock(crew_test::images_mutex);
    // An empty picture is recorded with red 0, as there is no first byte to read.
    crew_test::images.push_back({name, width, height, bytes.empty() ? uint8_t(0) : bytes[0]});
}
