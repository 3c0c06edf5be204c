/*
 * Draws one half of the "VS" banner into the shared banner context. An all-star side gets its
 * code, its uniform mode and a card for each of up to four saved players, while any other side
 * gets just its team name. The texts and player ids are collected first, and a single layout then
 * serves both kinds. Faces appear only if they were queued at an earlier tick, so banner_step()
 * asks for them before it builds the banner.
 */
#include "vs_side.hpp"

#include "crew_page_state.hpp"
#include "crew_store.hpp"
#include "ascii_case.hpp"
#include "faces.hpp"
#include "flow_state.hpp"
#include "probowl_meta.hpp"

#include <content/active_pack.hpp>
#include <content/rosters.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>

namespace quarn::crew {

namespace {

using dideveui::Element;
using dideveui::Label;
using dideveui::theme::Typography;

Element* div(Element* parent) { return vs_ctx.create_element<Element>(parent, 0u, "div", false); }

// The card keeps its size with or without a picture, because the frame has a fixed size and its
// own background colour.
void mini_card(Element* row, const RosterPlayer& player) {
    Element* card = div(row);
    card->set_display(dideveui::Display::Flex);
    card->set_flex_direction(dideveui::FlexDirection::Column);
    card->set_align_items(dideveui::AlignItems::Center);
    card->set_width(105);
    Element* frame = div(card);
    frame->set_width(87);
    frame->set_height(63);
    frame->set_border_radius(4.5f);
    frame->set_background_color(palette::face_frame);
    const auto queued = faces_queued.find(player.id);
    // A face that was never queued, or was queued in this very tick, is left out and the plain
    // frame shows.
    if (queued != faces_queued.end() && queued->second < ui_tick) {
        auto* face = vs_ctx.create_element<dideveui::Image>(frame, face_src(player.id));
        face->set_width(87);
        face->set_height(63);
        face->set_border_radius(4.5f);
    }
    std::string last = upper_case(player.last);
    // Eight characters still fit whole; "WASHINGTON" has ten and becomes its first seven,
    // "WASHING", plus the ellipsis.
    if (last.size() > 8)
        last = last.substr(0, 7) + "\u2026";
    auto* name = vs_ctx.create_element<Label>(card, last, Typography::Caption);
    name->set_font_size(15);
    name->set_letter_spacing(0.6f);
    name->set_white_space(dideveui::WhiteSpace::NoWrap);
    auto* team = vs_ctx.create_element<Label>(card, player.team, Typography::Caption);
    team->set_font_size(13.5f);
    team->set_color(dideveui::theme::color::TextDim);
}

} // namespace

void vs_side(Element* parent, int side) {
    Element* column = div(parent);
    column->set_display(dideveui::Display::Flex);
    column->set_flex_direction(dideveui::FlexDirection::Column);
    column->set_align_items(dideveui::AlignItems::Center);
    column->set_gap(9);
    // The fixed width keeps both halves equal, however long the names are.
    column->set_width(420);

    const bool pro = vs_pro[side];
    // For an all-star side this is a key into the crew store, otherwise it is the team that the
    // display name is looked up with.
    const std::string& key = vs_key[side];
    std::string title;
    std::string subtitle;
    std::vector<std::string> players;
    if (pro) {
        const ProMeta meta = load_meta(key);
        title = meta.name;
        // A stored value below zero still names one of the modes.
        const int mode = ((meta.uniforms % 3) + 3) % 3;
        // The mode is 0, 1 or 2 for any stored integer, so the index stays inside the three names:
        // -1 leaves -1 as remainder, adding 3 gives 2, and the line reads "RANDOM UNIFORMS".
        subtitle = upper_case(uniform_modes[static_cast<size_t>(mode)]) + " UNIFORMS";
        const std::map<int, std::string> saved = saved_crew(key);
        // A slot without a saved pick adds no card, so the row can hold fewer than four.
        for (int slot : {3, 4, 5, 6}) {
            if (const auto pick = saved.find(slot); pick != saved.end())
                players.push_back(pick->second);
        }
    } else {
        title = upper_case(team_display_name(key));
    }
    auto* heading = vs_ctx.create_element<Label>(column, title, Typography::DisplayLarge);
    heading->set_color(dideveui::theme::color::SecondaryL);
    // A code has at most three characters and can be set large; a full team name needs the smaller
    // size to fit the column.
    heading->set_font_size(pro ? 96 : 45);
    if (!subtitle.empty()) {
        auto* line = vs_ctx.create_element<Label>(column, subtitle, Typography::Caption);
        line->set_color(palette::accent);
    }
    Element* row = div(column);
    row->set_display(dideveui::Display::Flex);
    row->set_flex_direction(dideveui::FlexDirection::Row);
    row->set_gap(9);
    // The list is empty for a side that is not all-star, so its row stays without cards.
    for (const std::string& id : players) {
        // A player the rosters no longer know is left out.
        if (const std::optional<RosterPlayer> player = roster_player(id))
            mini_card(row, *player);
    }
}

} // namespace quarn::crew
