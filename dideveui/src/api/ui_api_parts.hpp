// The parts of the UI interface that live in files of their own, as the
// registration takes them in order.
#pragma once

#include <divederirid/context.hpp>

namespace dideveui::api {

// The style setters up to the overflows, then those after the text setter.
void register_layout_style_exports();
void register_text_style_exports();

void register_callback_export(uint8_t* rdram, dideve_context* ctx);

} // namespace dideveui::api
