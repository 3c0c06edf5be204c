/*
 * Builds the cards of one row and applies a press on them. build_row_cards empties the row's box,
 * lays out the crew's pool for that row and registers each card in pv.cards, which is how later
 * code finds cards to restyle, focus or give a headshot. pick_card changes and stores the crew at
 * once, restyles the existing cards, and leaves rows whose candidates may have changed in
 * pv.dirty_rows for the page tick to rebuild.
 */
#include "crew_cards.hpp"

#include "ascii_case.hpp"
#include "faces.hpp"
#include "flow_state.hpp"

#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_label.hpp>

#include <algorithm>

namespace quarn::crew {

namespace {

using dideveui::Button;
using dideveui::ButtonSize;
using dideveui::ButtonStyle;
using dideveui::Element;
using dideveui::Label;
using dideveui::theme::Typography;

// A headshot is ready from the tick after the one recorded for it: recorded at 41, it is not ready
// while ui_tick is 41 and is at 42. An id without a record is not ready.
bool face_ready(const std::string& id) {
    const auto queued = faces_queued.find(id);
    return queued != faces_queued.end() && queued->second < ui_tick;
}

Element* card_line(Element* parent) {
    auto* line = pv.context.create_element<Element>(parent, 0u, "div", false);
    line->set_display(dideveui::Display::Flex);
    line->set_flex_direction(dideveui::FlexDirection::Row);
    // 9 dp are the 6 layout units that fit_panel counts between two cards.
    line->set_gap(9);
    line->set_as_navigation_container(dideveui::NavigationType::GridColumns);
    return line;
}

// Rows whose cards depend on the picks of another: the flex takes backs and
// receivers nobody picked, and the defensive line and the back seven share
// the outside linebackers.
void mark_dependent_rows(int row) {
    if (row == 1 || row == 2)
        pv.dirty_rows.insert(3);
    else if (row == 5)
        pv.dirty_rows.insert(6);
    else if (row == 6)
        pv.dirty_rows.insert(5);
}

} // namespace

CardLines card_lines(int cards, int columns) {
    // Both divisions round up. 8 cards in 7 columns need (8 + 6) / 7 = 2 lines, then (8 + 1) / 2 =
    // 4 cards a line, so 4 and 4 instead of 7 and 1. No cards still give 1 and 1, so per_line can
    // be used as a divisor.
    const int per_row_limit = std::max(columns, 1);
    const int lines = std::max((cards + per_row_limit - 1) / per_row_limit, 1);
    return {lines, std::max((cards + lines - 1) / lines, 1)};
}

std::string card_name(int number, const std::string& last) {
    const std::string prefix = number >= 0 ? "#" + std::to_string(number) + " " : std::string();
    std::string name = upper_case(last);
    // "#12 WASHINGTON" has a prefix of 4 and a name of 10, over 12 together, so the name keeps 11
    // - 4 = 7 and reads "#12 WASHING" plus the ellipsis. At least 3 bytes of the name stay,
    // however long the number is.
    if (prefix.size() + name.size() > 12)
        name = name.substr(0, static_cast<size_t>(std::max<int>(3, 11 - static_cast<int>(prefix.size())))) + "\u2026";
    return prefix + name;
}

std::string card_detail(const RosterPlayer& player, bool pro) {
    if (player.status == "reserve")
        return "IR";
    if (player.status == "out")
        return "OUT";
    return pro ? player.team : upper_case(player.depth);
}

void style_card(const Ui::CardRef& ref, const TeamCrew& crew) {
    const bool picked = crew.picked_in(ref.row, ref.player_id);
    // The style goes on first so that the palette colours set after it have the last word.
    ref.card->apply_button_style(ButtonStyle::Secondary);
    ref.card->set_background_color(picked ? palette::chip_fill_selected : palette::chip_fill);
    ref.card->set_border_color(picked ? palette::chip_border_selected : palette::chip_border);
}

void add_card(int side, int row, const RosterPlayer& player, Element* parent) {
    auto* card = pv.context.create_element<Button>(parent, std::string(), ButtonStyle::Secondary, ButtonSize::Size32);
    card->hide_focus_border();
    // 126 dp are the 84 layout units that fit_panel counts for a card; the two must change
    // together.
    card->set_width(126);
    card->set_height(144);
    card->set_min_height(144);
    card->set_max_height(144);
    card->set_flex_shrink(0);
    card->set_padding(6);
    card->set_display(dideveui::Display::Flex);
    card->set_flex_direction(dideveui::FlexDirection::Column);
    card->set_align_items(dideveui::AlignItems::Center);
    card->set_justify_content(dideveui::JustifyContent::FlexStart);
    card->set_gap(0);

    // Asked for before face_ready looks, so a headshot that is not ready is already on its way.
    show_face(player.id);
    auto* frame = pv.context.create_element<Element>(card, 0u, "div", false);
    frame->set_width(87);
    frame->set_height(63);
    frame->set_border_radius(4.5f);
    frame->set_background_color(palette::face_frame);
    frame->set_flex_shrink(0);
    frame->set_margin_bottom(4.5f);
    const bool ready = face_ready(player.id);
    auto* face = pv.context.create_element<dideveui::Image>(frame, ready ? face_src(player.id) : std::string());
    face->set_width(87);
    face->set_height(63);
    face->set_border_radius(4.5f);
    // Stays hidden without a source until show_ready_faces gives it one.
    if (!ready)
        face->set_display(dideveui::Display::None);

    auto* name = pv.context.create_element<Label>(card, card_name(player.number, player.last), Typography::Title);
    name->set_font_size(22.5f);
    name->set_letter_spacing(0);
    name->set_white_space(dideveui::WhiteSpace::NoWrap);
    name->set_line_height(25.5f);
    name->set_text_align(dideveui::TextAlign::Center);
    name->set_color(palette::text);

    const auto crew = flow.side_crews.find(side);
    const std::string detail = card_detail(player, crew != flow.side_crews.end() && crew->second.pro);
    auto* second = pv.context.create_element<Label>(card, detail, Typography::Caption);
    second->set_font_size(15);
    second->set_line_height(18);
    // Matches the words card_detail returns; a change there has to be made here too.
    second->set_color(detail == "IR" || detail == "OUT" ? palette::injury_red : palette::muted);

    // The press callback outlives this call, and the crew that owns the player may be replaced
    // before the press, so it holds its own copy of the id.
    const std::string id = player.id;
    card->add_pressed_callback([side, row, id] { pick_card(side, row, id); });
    card->focus_callback = [card](bool gained) {
        // Keeps the focused card visible in a sideways row and in the page.
        if (gained)
            card->scroll_into_view(false);
    };
    pv.cards.push_back({row, id, card, face});
    if (!ready)
        pv.waiting_faces.insert(id);
}

void build_row_cards(int side, int row) {
    // The row's box must be in pv.row_boxes already; at() throws for a row that is not on the
    // page.
    Element* box = pv.row_boxes.at(row);
    box->clear_children();
    // The refs point at the elements just cleared, so they have to go before the new cards are
    // added.
    std::erase_if(pv.cards, [row](const Ui::CardRef& ref) { return ref.row == row; });
    const TeamCrew& crew = flow.side_crews[side];
    const std::vector<const RosterPlayer*> players = crew.pool(row);
    // An all-star row is a single line that scrolls sideways; a team row wraps into the lines
    // card_lines gives.
    if (crew.pro) {
        auto* scroller =
            pv.context.create_element<dideveui::ScrollContainer>(box, dideveui::ScrollDirection::Horizontal);
        scroller->set_flex(0, 0, 156);
        scroller->set_height(156);
        scroller->set_width(pv.cards_width * layout_unit);
        Element* line = card_line(scroller);
        for (const RosterPlayer* player : players)
            add_card(side, row, *player, line);
    } else {
        const CardLines lines = card_lines(static_cast<int>(players.size()), pv.columns);
        Element* line = nullptr;
        for (size_t at = 0; at < players.size(); ++at) {
            if (at % static_cast<size_t>(lines.per_line) == 0)
                line = card_line(box);
            add_card(side, row, *players[at], line);
        }
    }
    for (const Ui::CardRef& ref : pv.cards) {
        if (ref.row == row)
            style_card(ref, crew);
    }
}

void pick_card(int side, int row, const std::string& id) {
    TeamCrew& crew = flow.side_crews[side];
    std::vector<std::string>& picks = crew.picked[row];
    // Pressing a picked card changes nothing; a pick ends only when another one replaces it.
    if (crew.picked_in(row, id))
        return;
    // A full row lets go of the player picked longest ago.
    if (static_cast<int>(picks.size()) >= rows[row].picks)
        picks.erase(picks.begin());
    // New picks go to the back, which keeps the oldest at the front: in a row of two, A and B
    // become B and C when C is pressed.
    picks.push_back(id);
    store_row(crew, row);
    // A player stands in one row at most.
    for (int other = 0; other < row_count; ++other) {
        if (other == row || !crew.picked_in(other, id))
            continue;
        std::erase(crew.picked[other], id);
        crew.top_up(other);
        store_row(crew, other);
    }
    // The pressed row is never marked itself, so the card that has the focus is not rebuilt under
    // the player.
    mark_dependent_rows(row);
    // Covers the cards of all rows shown, since another row may have lost this player above.
    for (const Ui::CardRef& ref : pv.cards)
        style_card(ref, crew);
}

} // namespace quarn::crew
