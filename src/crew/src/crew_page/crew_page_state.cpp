/*
 * Holds the single instances of the page, flow and banner state.
 */
#include "crew_page_state.hpp"

namespace quarn::crew {

Flow flow;
std::mutex flow_mutex;
Ui pv;
std::array<bool, 2> vs_pro{};
std::array<std::string, 2> vs_key;
dideveui::ContextId vs_ctx{};
bool vs_stage = false;
bool vs_shown = false;

// A page kind is the index into this table, so the order must match PageEntry::kind; kind 3 has no
// card rows.
const std::array<Kind, 4> kinds = {{
    {"OFFENSE", {0, 1, 2, 3}},
    {"OFFENSIVE LINE", {4}},
    {"DEFENSE", {5, 6}},
    {"TEAM", {}},
}};

void reset_flow() {
    flow.team = {};
    flow.human = {};
    flow.pro = {};
    flow.pages.clear();
    flow.side_crews.clear();
}

} // namespace quarn::crew
