// The UI's queue of raw images, in a file of its own so that a test may
// record them instead.
#include "ui_state_internal.hpp"

#include <dideveui/render_interface_lantern.hpp>
#include <dideveui/ui_state.hpp>

void dideveui::queue_image_from_bytes_rgba32(const std::string& name, const std::vector<uint8_t>& bytes, uint32_t width,
                                             uint32_t height) {
    ui_render_interface().queue_image_from_bytes_rgba32(name, bytes, width, height);
}
