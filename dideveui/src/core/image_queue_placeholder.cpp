// Stands in for the UI render interface's image queue until the UI is
// drawn: nothing draws the images yet, so they are dropped.
#include <dideveui/ui_state.hpp>

namespace dideveui {

void queue_image_from_bytes_rgba32(const std::string&, const std::vector<uint8_t>&, uint32_t, uint32_t) {}

} // namespace dideveui
