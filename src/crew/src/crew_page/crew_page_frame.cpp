/*
 * Creates the page's frame and fits its panel to the screen, leaving in pv the columns, capacity
 * and card width that the card rows are laid out with.
 */
#include "crew_page.hpp"
#include "crew_page_state.hpp"
#include "page_frame.hpp"

#include <dideveui/ui_label.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::crew {

void build_frame() {
    const PageFrame frame = make_page_frame(pv.context, "CrewRoot", "CrewHints", [] { back(); });
    pv.panel = frame.host;
    pv.title = frame.heading;
    pv.team_name = frame.subheading;
    pv.scroller = frame.scroller;
    pv.body = frame.body;
    pv.bar = frame.bar;
}

float root_width_units() {
    dideveui::Element* root = pv.context.get_root_element();
    const float ratio = root->get_dp_to_pixel_ratio();
    const float width = root->get_client_width();
    // Pixels become dp, then layout units: 1920 pixels at a ratio of 1 are 1280 units.
    return ratio > 0 && width > 0 ? width / ratio / layout_unit : 0;
}

void fit_panel(int n) {
    const float w = root_width_units();
    pv.measured_width = w;
    float c = w > 0 ? w - 56 : 904;
    // The added 6 makes up for the last card, which has no gap after it. 1280 units leave c = 1224
    // and (1224 - 150) / 90 = 11 cards.
    pv.capacity = std::max(static_cast<int>(std::floor((c - 156 + 6) / 90)), 1);
    const int k = std::min(pv.capacity, n);
    pv.columns = n >= 1 ? k : 1;
    // A card is 84 units wide, with 6 between two cards of a line.
    const float h = n >= 1 ? static_cast<float>(k * 84 + (k - 1) * 6 + 156) : 0;
    c = std::min(c, std::max(h, 800.0f));
    pv.cards_width = c - 156;
    pv.panel->set_width(c * layout_unit);
}

} // namespace quarn::crew
