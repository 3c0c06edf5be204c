// One picture placed in its parent: an absolute holder with the given
// insets and size in dp (unset ones left out) and the picture filling it.
#pragma once

#include <dideveui/ui_context.hpp>

#include <optional>
#include <string>

namespace dideveui {
class Element;
}

namespace quarn::ui {

struct Placement {
    std::optional<float> left, top, right, bottom, width, height;
};

// The picture element; its holder is its parent.
dideveui::Element* place_picture(dideveui::ContextId context, dideveui::Element* parent, const std::string& name,
                                 const Placement& at);

} // namespace quarn::ui
