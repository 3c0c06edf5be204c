// The all-star banner of the all-star left side against New York, built in
// a context of its own with the face of `ready` counted as on hand.
#pragma once

#include "crew_page_state.hpp"
#include "faces.hpp"
#include "flow_state.hpp"
#include "vs_side.hpp"

#include <dideveui/ui_state.hpp>

#include <string>

namespace crew_test {

inline dideveui::Element* build_banner(const std::string& ready, int sides) {
    quarn::crew::faces_queued[ready] = 0;
    quarn::crew::ui_tick = 1;
    quarn::crew::vs_pro = {true, false};
    quarn::crew::vs_key = {"PRO_LEFT", "NYG"};
    quarn::crew::vs_ctx = dideveui::create_context();
    quarn::crew::vs_ctx.open();
    dideveui::Element* root = quarn::crew::vs_ctx.get_root_element();
    for (int side = 0; side < sides; ++side)
        quarn::crew::vs_side(root, side);
    quarn::crew::vs_ctx.close();
    return root;
}

} // namespace crew_test
