/*
 * Puts the "VS" picture on screen from the wanted flag, the team keys and the all-star flags in
 * the shared state. banner_step() compares what is wanted with what is shown and needs two calls
 * to get there: the first asks for the faces, the second builds the elements and shows them. When
 * the banner is no longer wanted, it hides the context but keeps it for the next showing. Both
 * halves are filled by vs_side(), which draws into the same context.
 */
#include "crew_banner.hpp"

#include "crew_page_state.hpp"
#include "crew_store.hpp"
#include "faces.hpp"
#include "flow_state.hpp"
#include "vs_side.hpp"

#include <ui/kit.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

namespace quarn::crew {

namespace {

using dideveui::Element;
using dideveui::Label;

Element* div(Element* parent) { return vs_ctx.create_element<Element>(parent, 0u, "div", false); }

// Adds to whatever the root already holds, so the root has to be cleared first; otherwise a second
// showing would put another band beside the old one.
void build_banner() {
    Element* band = div(vs_ctx.get_root_element());
    band->set_position(dideveui::Position::Absolute);
    band->set_top(0, dideveui::Unit::Px);
    band->set_left(0, dideveui::Unit::Px);
    band->set_right(0, dideveui::Unit::Px);
    // The band spans the full width but only the upper 80 percent of the height, so the lowest
    // fifth of the screen stays uncovered.
    band->set_height(80, dideveui::Unit::Percent);
    band->set_pointer_events(dideveui::PointerEvents::None);
    band->set_display(dideveui::Display::Flex);
    band->set_align_items(dideveui::AlignItems::Center);
    band->set_justify_content(dideveui::JustifyContent::Center);
    band->set_background_color(dideveui::Color{6, 14, 34, 255});
    Element* box = div(band);
    box->set_position(dideveui::Position::Relative);
    box->set_width(1140);
    ui::PanelOptions options;
    options.grid = true;
    options.chrome = true;
    Element* content = ui::panel(vs_ctx, box, options);
    content->set_display(dideveui::Display::Flex);
    content->set_flex_direction(dideveui::FlexDirection::Column);
    content->set_align_items(dideveui::AlignItems::Center);
    content->set_padding(27);
    content->set_gap(15);
    vs_ctx.create_element<Label>(content, "PRO BOWL", dideveui::theme::Typography::Subheading)
        ->set_color(dideveui::Color{143, 239, 245, 255});
    Element* rule = div(content);
    rule->set_height(6);
    rule->set_width(100, dideveui::Unit::Percent);
    rule->set_position(dideveui::Position::Relative);
    ui::stretch(vs_ctx, rule, "rule_flame");
    Element* row = div(content);
    row->set_display(dideveui::Display::Flex);
    row->set_align_items(dideveui::AlignItems::Center);
    row->set_justify_content(dideveui::JustifyContent::Center);
    row->set_gap(36);
    vs_side(row, 0);
    auto* vs = vs_ctx.create_element<Label>(row, "VS", dideveui::theme::Typography::DisplayLarge);
    vs->set_font_size(84);
    vs->set_color(dideveui::Color{246, 212, 0, 255});
    vs_side(row, 1);
}

} // namespace

void banner_step() {
    if (vs_wanted && !vs_shown) {
        if (!vs_stage) {
            // The faces are asked for one tick before the banner shows them.
            for (int side = 0; side < 2; ++side) {
                // vs_side() draws player cards for all-star sides only, so another side needs no
                // faces.
                if (!vs_pro[side])
                    continue;
                const std::map<int, std::string> saved = saved_crew(vs_key[side]);
                // These are the same four slots that vs_side() draws; a slot listed only there
                // would get a card whose face was not asked for here.
                for (int slot : {3, 4, 5, 6}) {
                    if (const auto pick = saved.find(slot); pick != saved.end())
                        show_face(pick->second);
                }
            }
            vs_stage = true;
            // mini_card() draws a face only if it was queued at a tick below the current one. A
            // face queued at tick 41 passes once the counter stands at 42, which this step ensures
            // for the next call.
            ++ui_tick;
            return;
        }
        // A default id means that no context exists yet. It is created once, with input and mouse
        // capture off so that the banner does not take them.
        if (vs_ctx == dideveui::ContextId{}) {
            vs_ctx = dideveui::create_context();
            vs_ctx.open();
            vs_ctx.set_captures_input(false);
            vs_ctx.set_captures_mouse(false);
            vs_ctx.close();
        }
        vs_ctx.open();
        // The context outlives a showing, so the elements of the last banner are still in it.
        vs_ctx.get_root_element()->clear_children();
        build_banner();
        vs_ctx.close();
        dideveui::show_context(vs_ctx, "");
        vs_shown = true;
    } else if (!vs_wanted && vs_shown) {
        dideveui::hide_context(vs_ctx);
        vs_shown = false;
        // Clearing the stage makes the next banner ask for its own faces first, since the crews
        // may have changed.
        vs_stage = false;
    }
}

} // namespace quarn::crew
