/*
 * Builds the crew page for the top entry of flow.pages: either the card rows of a kind or the
 * all-star team page with its code, uniforms and crew summary. build_page fetches or creates the
 * side's crew, clears the old elements, sets the heading, fills the body, then the bar, and sets
 * the focus last. Callbacks made here do not redraw; they save the change and set pv.rebuild,
 * which brings control back to build_page on a later tick. The panel must be fitted before cards
 * are made, because their layout reads the columns and width that fitting leaves in pv.
 */
#include "crew_page.hpp"

#include "ascii_case.hpp"
#include "crew_cards.hpp"
#include "crew_page_state.hpp"
#include "faces.hpp"
#include "page_frame.hpp"
#include "probowl_crew.hpp"
#include "probowl_meta.hpp"

#include <content/active_pack.hpp>

#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn::crew {

namespace {

using dideveui::Button;
using dideveui::ButtonSize;
using dideveui::ButtonStyle;
using dideveui::Element;
using dideveui::Label;
using dideveui::theme::Typography;

Label* label(Element* parent, const std::string& text, Typography typography, const dideveui::Color& color) {
    auto* made = pv.context.create_element<Label>(parent, text, typography);
    made->set_color(color);
    return made;
}

// The crew key of a side that plays as the all-star crew.
const char* pro_key(int side) { return flow.human[side] ? human_key(side) : pro_cpu; }

// Logs the picks of rows 0 to 3. An id that the crew cannot find is written as "?" and the id, so
// a stale pick shows in the log.
void log_new_crew(const TeamCrew& crew) {
    std::string offense;
    for (int row = 0; row < 4; ++row) {
        for (const std::string& id : crew.picked[row]) {
            const RosterPlayer* player = crew.find(id);
            if (!offense.empty())
                offense += ", ";
            offense += std::string(rows[row].label) + " #" +
                       (player ? std::to_string(player->number) + " " + player->last : "? " + id);
        }
    }
    std::fprintf(stderr, "[crew] panel: %s (lineup week %d): %s\n", crew.team.c_str(), lineup_week.load(),
                 offense.c_str());
}

// Creates the crew on the first visit and returns the same one afterwards, so picks last while the
// player moves between pages. The reference stays valid when the other side's crew is added, as
// std::map does not move its entries.
TeamCrew& side_crew(int side) {
    auto found = flow.side_crews.find(side);
    if (found != flow.side_crews.end())
        return found->second;
    TeamCrew crew = flow.pro[side] ? make_pro(pro_key(side), false) : make_team(flow.team[side]);
    // Runs before the move below, which empties the local crew.
    if (!flow.pro[side])
        log_new_crew(crew);
    return flow.side_crews.emplace(side, std::move(crew)).first->second;
}

std::string side_label(int side) {
    if (!flow.human[side])
        return "CPU";
    // With a single human there is no left or right to tell apart; the two sides are named only
    // when both are played by humans.
    if (!(flow.human[0] && flow.human[1]))
        return "YOUR TEAM";
    return side == 0 ? "LEFT SIDE" : "RIGHT SIDE";
}

// Sets the context's autofocus element as well as the current focus, so both name the same
// element.
void focus_on(Element* target) {
    pv.context.set_autofocus_element(target);
    target->focus();
}

Button* chip(Element* parent, const std::string& text, bool selected) {
    Button* made = make_chip(pv.context, parent, text);
    mark_chip(made, selected);
    return made;
}

Element* chip_row(Element* parent) {
    auto* row = pv.context.create_element<Element>(parent, 0u, "div", false);
    row->set_display(dideveui::Display::Flex);
    row->set_flex_direction(dideveui::FlexDirection::Row);
    row->set_flex_wrap(dideveui::FlexWrap::Wrap);
    row->set_gap(12);
    row->set_as_navigation_container(dideveui::NavigationType::GridColumns);
    return row;
}

// Loads the side's all-star record, changes it and has the page rebuilt.
template <typename Change>
void change_meta(const std::string& key, Change change) {
    // Reads the record afresh for each change, so a button made earlier does not write back old
    // values of the other fields. The change runs before this returns, which lets callers capture
    // by reference in it.
    ProMeta meta = load_meta(key);
    change(meta);
    save_meta(key, meta);
    pv.rebuild = true;
}

void ask_code(const std::string& key) {
    dideveui::open_keyboard("Team code \u00b7 on the scoreboard", std::string(), 3, true,
                            [key](const std::string& text) {
                                // Empty text leaves the code as it is.
                                if (!text.empty())
                                    change_meta(key, [&](ProMeta& meta) { meta.name = pro_abbr(text); });
                            });
}

// Returns the chip that takes the focus: the selected code, else the first.
Button* build_team_page(const TeamCrew& crew) {
    // No card columns on this page, so the panel takes its minimum width where the screen allows.
    fit_panel(0);
    const ProMeta meta = load_meta(crew.team);
    // The callbacks run after this function has returned, so they carry the key by value and not
    // the crew.
    const std::string key = crew.team;
    label(pv.body, "TEAM CODE \u00b7 ON THE SCOREBOARD", Typography::Subheading, palette::accent);
    Element* codes = chip_row(pv.body);
    Button* target = nullptr;
    bool known = false;
    for (const char* code : pro_names) {
        const bool selected = meta.name == code;
        Button* made = chip(codes, code, selected);
        const std::string name = code;
        made->add_pressed_callback([key, name] { change_meta(key, [&](ProMeta& m) { m.name = name; }); });
        // The first chip is taken at once and a selected one replaces it, so a typed code that is
        // not in pro_names leaves the focus on the first chip.
        if (target == nullptr || selected)
            target = made;
        known = known || selected;
    }
    Button* type = nullptr;
    // A code from the list adds a plain button for typing one. Any other code gets a selected chip
    // of its own, and pressing that opens the keyboard again.
    if (known) {
        type = pv.context.create_element<Button>(codes, "TYPE ONE\u2026", ButtonStyle::Neutral, ButtonSize::Size60);
        type->hide_focus_border();
    } else {
        type = chip(codes, meta.name, true);
    }
    type->add_pressed_callback([key] { ask_code(key); });

    label(pv.body, "UNIFORMS \u00b7 EACH PLAYER IN HIS OWN TEAM'S", Typography::Subheading, palette::accent);
    Element* modes = chip_row(pv.body);
    for (int index = 0; index < static_cast<int>(uniform_modes.size()); ++index) {
        Button* made = chip(modes, uniform_modes[static_cast<size_t>(index)], meta.uniforms == index);
        made->set_min_width(165);
        made->add_pressed_callback([key, index] { change_meta(key, [&](ProMeta& m) { m.uniforms = index; }); });
    }

    label(pv.body, "YOUR CREW", Typography::Subheading, palette::accent);
    std::string summary;
    for (int row = 0; row < 4; ++row) {
        for (const std::string& id : crew.picked[row]) {
            // Picks that the crew cannot find are left out of the summary.
            if (const RosterPlayer* player = crew.find(id)) {
                summary += (summary.empty() ? "" : " \u00b7 ") + upper_case(player->last) + " (" + player->team + ")";
            }
        }
    }
    label(pv.body, summary, Typography::Body, palette::text);
    return target;
}

// Lays out a row as a label column of fixed width beside a column for the card lines, and returns
// the latter; build_row_cards may clear it without losing the labels.
Element* row_cards_box(int row) {
    auto* box = pv.context.create_element<Element>(pv.body, 0u, "div", false);
    box->set_display(dideveui::Display::Flex);
    box->set_flex_direction(dideveui::FlexDirection::Row);
    box->set_align_items(dideveui::AlignItems::Center);
    box->set_gap(21);
    auto* labels = pv.context.create_element<Element>(box, 0u, "div", false);
    labels->set_width(144);
    labels->set_flex_shrink(0);
    labels->set_display(dideveui::Display::Flex);
    labels->set_flex_direction(dideveui::FlexDirection::Column);
    label(labels, rows[row].label, Typography::Subheading, palette::accent)->set_letter_spacing(2.25f);
    if (rows[row].picks > 1)
        label(labels, "PICK " + std::to_string(rows[row].picks), Typography::Caption, palette::muted);
    auto* cards = pv.context.create_element<Element>(box, 0u, "div", false);
    cards->set_display(dideveui::Display::Flex);
    cards->set_flex_direction(dideveui::FlexDirection::Column);
    cards->set_gap(9);
    return cards;
}

void focus_row_page(const TeamCrew& crew) {
    pv.built_at = std::chrono::steady_clock::now();
    pv.card_count = pv.cards.size();
    // Counts only the waiting headshots with no entry in faces_queued; one that is queued and
    // merely waits for the next tick counts as on hand.
    pv.faces_missing =
        static_cast<size_t>(std::count_if(pv.waiting_faces.begin(), pv.waiting_faces.end(),
                                          [](const std::string& id) { return !faces_queued.contains(id); }));
    // A page without cards has nothing to report, so its log line is marked as done.
    pv.faces_reported = pv.cards.empty();
    const auto kept = std::find_if(pv.cards.begin(), pv.cards.end(), [](const Ui::CardRef& ref) {
        return ref.row == pv.focus_row && ref.player_id == pv.focus_id;
    });
    // Cleared only after the search above has read them, so a remembered card serves one build and
    // does not steer the focus of a later page.
    pv.focus_id.clear();
    pv.focus_row = -1;
    auto target = kept;
    // The focus falls back step by step: the remembered card, the first picked card, the first
    // card, and none on a page without cards.
    if (target == pv.cards.end()) {
        target = std::find_if(pv.cards.begin(), pv.cards.end(),
                              [&](const Ui::CardRef& ref) { return crew.picked_in(ref.row, ref.player_id); });
    }
    if (target == pv.cards.end())
        target = pv.cards.begin();
    if (target != pv.cards.end())
        focus_on(target->card);
}

void build_row_page(int side, int kind, const TeamCrew& crew) {
    size_t widest = 0;
    // All rows are measured before any is built, as they share one column count. With pools of 3,
    // 5 and 4 the panel is fitted for 5. All-star rows scroll sideways and use a fixed 7 instead
    // of their size.
    for (int row : kinds[static_cast<size_t>(kind)].rows)
        widest = std::max(widest, crew.pool(row).size());
    fit_panel(crew.pro ? 7 : static_cast<int>(widest));
    for (int row : kinds[static_cast<size_t>(kind)].rows) {
        // The box is registered first because build_row_cards looks it up.
        pv.row_boxes[row] = row_cards_box(row);
        build_row_cards(side, row);
    }
    if (crew.roster.empty()) {
        auto* note = pv.context.create_element<Label>(pv.body, "No roster yet: the weekly rosters haven't downloaded.",
                                                      Typography::Body);
        note->set_color(dideveui::theme::color::TextDim, -1);
    }
}

} // namespace

void build_page() {
    // A copy of the entry, so side and kind do not depend on flow.pages.
    const auto [side, kind] = flow.pages.back();
    TeamCrew& crew = side_crew(side);
    // These hold pointers to elements inside the body, so they are emptied together with it.
    pv.cards.clear();
    pv.waiting_faces.clear();
    pv.row_boxes.clear();
    pv.body->clear_children();
    pv.bar->clear_children();

    pv.title->set_text((crew.pro ? "PRO BOWL \u00b7 " : "PICK YOUR CREW \u00b7 ") + side_label(side) + " \u00b7 " +
                       kinds[static_cast<size_t>(kind)].heading);
    // For an all-star crew, crew.team is the key of its stored record, and the name shown comes
    // from that record.
    pv.team_name->set_text(crew.pro ? load_meta(crew.team).name : upper_case(team_display_name(crew.team)));
    if (kind == 3) {
        Button* target = build_team_page(crew);
        // Building the bar also renews the Start action for this page.
        build_bar(side, kind);
        focus_on(target);
    } else {
        build_row_page(side, kind, crew);
        build_bar(side, kind);
        focus_row_page(crew);
    }
}

// Call it with the page's context open and before the rebuild, while pv.cards still matches the
// screen. When no card has the focus nothing is stored, and the next build falls back to a picked
// card.
void keep_focus() {
    Element* focused = pv.context.get_focused_element();
    for (const Ui::CardRef& ref : pv.cards) {
        if (ref.card == focused) {
            pv.focus_id = ref.player_id;
            pv.focus_row = ref.row;
        }
    }
}

} // namespace quarn::crew
