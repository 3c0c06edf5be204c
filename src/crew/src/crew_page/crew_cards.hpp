// The player cards of a crew page row: headshot, number and name, and a
// second line; pressing one picks the player under the row's rules and
// stores the row at once. UI thread, inside the page's open context.
#pragma once

#include "crew_page_state.hpp"

#include <content/rosters.hpp>

#include <string>

namespace quarn::crew {

// How a row's cards lie: the fewest lines that `columns` allows, the cards
// spread evenly over them.
struct CardLines {
    int lines;
    int per_line;
};
CardLines card_lines(int cards, int columns);
// "#12 NAME", cut to 12 bytes with an ellipsis when longer.
std::string card_name(int number, const std::string& last);
// The line under the name: the injury, else the team (all-star crews) or
// the depth chart's place.
std::string card_detail(const RosterPlayer& player, bool pro);

void build_row_cards(int side, int row);
void add_card(int side, int row, const RosterPlayer& player, dideveui::Element* parent);
void style_card(const Ui::CardRef& ref, const TeamCrew& crew);
// The press of a card: picks the player for the row and stores it.
void pick_card(int side, int row, const std::string& id);

} // namespace quarn::crew
