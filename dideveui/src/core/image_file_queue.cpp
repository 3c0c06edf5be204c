// The UI's queue of encoded images.
#include "ui_state_internal.hpp"

#include <dideveui/render_interface_lantern.hpp>
#include <dideveui/ui_state.hpp>

void dideveui::queue_image_from_bytes_file(const std::string& name, std::span<const uint8_t> bytes) {
    // Copies the span into a vector of its own, so the caller's buffer need not outlive this call.
    ui_render_interface().queue_image_from_bytes_file(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}
