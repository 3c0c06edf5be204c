/*
 * Builds the framed panels and selector caps out of picture slices. panel() lays nine slices round
 * a parent, then the optional grid and corner ornaments, and last a content element for the caller
 * to fill. It records the slices by parent, which lets set_panel_frame() swap their pictures later
 * while their places stay as built. Slices are named as frame, dot, part, and src() turns that
 * into the picture's address.
 */
#include "kit_place.hpp"

#include <ui/kit.hpp>

#include <dideveui/ui_label.hpp>

#include <array>
#include <unordered_map>

namespace quarn::ui {
namespace {

// Row by row from the top left; the order must match places in panel(), since slices are paired
// with their places by index.
constexpr std::array<const char*, 9> slice_parts{"tl", "t", "tr", "l", "c", "r", "bl", "b", "br"};
// Ornaments overhang the frame's corners by this much, in dp.
constexpr float chrome_overhang = -7.5f;

// The nine slices of each panel by its parent, so that a frame can be
// switched (for focus) without rebuilding. Only touched under the UI lock.
std::unordered_map<dideveui::Element*, std::array<dideveui::Element*, 9>>& panel_pieces() {
    static std::unordered_map<dideveui::Element*, std::array<dideveui::Element*, 9>> pieces;
    return pieces;
}

std::string slice(const char* frame, const char* part) { return std::string(frame) + "." + part; }

dideveui::Element* div(dideveui::ContextId context, dideveui::Element* parent) {
    return context.create_element<dideveui::Element>(parent, 0u, "div", false);
}

void place_chrome(dideveui::ContextId context, dideveui::Element* parent, const PanelOptions& options) {
    // Each corner is pinned by the two insets nearest to it, both negative, so the ornament sticks
    // out 7.5 dp past both edges. The diagonal form keeps the top left and bottom right alone.
    const float size = options.chrome_size * art_scale;
    const float o = chrome_overhang;
    place_picture(context, parent, "chrome_corner_tl", {o, o, {}, {}, size, size});
    if (!options.chrome_diagonal) {
        place_picture(context, parent, "chrome_corner_tr", {{}, o, o, {}, size, size});
        place_picture(context, parent, "chrome_corner_bl", {o, {}, {}, o, size, size});
    }
    place_picture(context, parent, "chrome_corner_br", {{}, {}, o, o, size, size});
}

} // namespace

dideveui::Element* panel(dideveui::ContextId context, dideveui::Element* parent, const PanelOptions& options) {
    load();
    // An absolute slice needs a positioned parent to anchor to. A caller that has already
    // positioned the parent sets keep_position, or its placing would be overwritten here.
    if (!options.keep_position)
        parent->set_position(dideveui::Position::Relative);
    // Corners are L wide and H high. A negative edge means square corners; corner 20 with edge 24
    // gives 24 by 20 art units. Side strips and the middle leave a size unset and stretch between
    // opposite insets, so they follow the parent's size.
    const float L = (options.edge >= 0 ? options.edge : options.corner) * art_scale;
    const float H = options.corner * art_scale;
    const std::array<Placement, 9> places{{
        {0.0f, 0.0f, {}, {}, L, H},
        {L, 0.0f, L, {}, {}, H},
        {{}, 0.0f, 0.0f, {}, L, H},
        {0.0f, H, {}, H, L, {}},
        {L, H, L, H, {}, {}},
        {{}, H, 0.0f, H, L, {}},
        {0.0f, {}, {}, 0.0f, L, H},
        {L, {}, L, 0.0f, {}, H},
        {{}, {}, 0.0f, 0.0f, L, H},
    }};
    std::array<dideveui::Element*, 9> slices{};
    for (size_t i = 0; i < slices.size(); i++)
        slices[i] = place_picture(context, parent, slice(options.frame, slice_parts[i]), places[i]);
    // A second panel() on the same parent replaces this entry, so set_panel_frame() then reaches
    // the newer slices.
    panel_pieces()[parent] = slices;
    if (options.grid) {
        dideveui::Element* grid = div(context, parent);
        grid->set_position(dideveui::Position::Absolute);
        grid->set_inset(9);
        // The grid lies over the frame for looks alone and must not take taps or clicks.
        grid->set_pointer_events(dideveui::PointerEvents::None);
        grid->set_decorator("image(" + src("grid_tile") + " repeat)");
    }
    if (options.chrome || options.chrome_diagonal)
        place_chrome(context, parent, options);
    // Made last, so that the contents lie over the frame.
    dideveui::Element* content = div(context, parent);
    content->set_position(dideveui::Position::Relative);
    content->set_width(100, dideveui::Unit::Percent);
    return content;
}

// Does nothing for a parent that has no panel. The new frame is drawn at the corner sizes given to
// panel(), so it should be cut to the same proportions.
void set_panel_frame(dideveui::ContextId, dideveui::Element* parent, const char* frame) {
    const auto found = panel_pieces().find(parent);
    if (found == panel_pieces().end())
        return;
    for (size_t i = 0; i < slice_parts.size(); i++)
        found->second[i]->set_src(src(slice(frame, slice_parts[i])));
}

// Adds a cap to each side of an element, left one first in the pair, and returns them so the
// caller can show or hide them.
std::pair<dideveui::Element*, dideveui::Element*> selector_caps(dideveui::ContextId context,
                                                                dideveui::Element* element) {
    load();
    std::array<dideveui::Element*, 2> caps{};
    const char* names[2] = {"selector_cap_l", "selector_cap_r"};
    for (int side = 0; side < 2; side++) {
        dideveui::Element* cap = div(context, element);
        cap->set_position(dideveui::Position::Absolute);
        cap->set_top(-3);
        cap->set_bottom(-3);
        cap->set_width(18);
        // Half of the 18 dp width hangs outside the element, so each cap straddles its edge.
        if (side == 0)
            cap->set_left(-9);
        else
            cap->set_right(-9);
        cap->set_display(dideveui::Display::Flex);
        cap->set_flex_direction(dideveui::FlexDirection::Column);
        cap->set_pointer_events(dideveui::PointerEvents::None);
        // The ends are 21 dp high and the middle takes the rest: on an element 60 dp high the cap
        // is 66, which leaves 24 for "c".
        for (const char* part : {"t", "c", "b"}) {
            dideveui::Element* piece = div(context, cap);
            piece->set_width(18);
            if (part[0] == 'c')
                piece->set_flex_grow(1);
            else
                piece->set_height(21);
            dideveui::Element* picture = context.create_element<dideveui::Image>(piece, src(slice(names[side], part)));
            picture->set_width(100, dideveui::Unit::Percent);
            picture->set_height(100, dideveui::Unit::Percent);
        }
        caps[side] = cap;
    }
    return {caps[0], caps[1]};
}

} // namespace quarn::ui
