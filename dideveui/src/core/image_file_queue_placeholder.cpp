// Stands in for the UI render interface's queue of encoded images until
// the UI is drawn: nothing draws the images yet, so they are dropped.
#include <dideveui/ui_state.hpp>

void dideveui::queue_image_from_bytes_file(const std::string&, std::span<const uint8_t>) {}
