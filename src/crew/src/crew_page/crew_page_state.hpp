// What the crew page shares with its cards and the all-star banner: the
// flow's working crews, the page's UI state, the banner's sides and the
// palette. One set for the run.
#pragma once

#include "team_crew.hpp"

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_style.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace dideveui {
class Button;
class Element;
} // namespace dideveui

namespace quarn::crew {

struct PageEntry {
    int side;
    // 0 offense, 1 offensive line, 2 defense, 3 the all-star whole team.
    int kind;
};

struct Flow {
    // Franchise ids of the left (0) and right (1) side; empty when unknown.
    std::array<std::string, 2> team;
    std::array<bool, 2> human{};
    std::array<bool, 2> pro{};
    // The last entry is the page shown.
    std::vector<PageEntry> pages;
    std::map<int, TeamCrew> side_crews;
};

// Empties the flow; the caller holds `flow_mutex`.
void reset_flow();

extern Flow flow;
extern std::mutex flow_mutex;

// The crew page's state; UI thread only.
struct Ui {
    struct CardRef {
        int row;
        std::string player_id;
        dideveui::Button* card;
        dideveui::Element* face;
    };

    dideveui::ContextId context{};
    dideveui::Element* panel = nullptr;
    dideveui::Element* title = nullptr;
    dideveui::Element* team_name = nullptr;
    dideveui::Element* body = nullptr;
    dideveui::Element* bar = nullptr;
    std::vector<CardRef> cards;
    // Cards whose headshot was not showing yet when they were made.
    std::set<std::string> waiting_faces;
    std::map<int, dideveui::Element*> row_boxes;
    // Rows whose cards are rebuilt on the next tick.
    std::set<int> dirty_rows;
    // The page is rebuilt whole on the next tick.
    bool rebuild = false;
    // The card to focus after the next rebuild, by player id and row.
    std::string focus_id;
    int focus_row = -1;
    // What the Start button does: the last bar button's action.
    std::function<void()> start_action;
    dideveui::Element* scroller = nullptr;
    // Width in layout units at the last fitting; 0 when unknown.
    float measured_width = 0;
    int columns = 7;
    int capacity = 7;
    // Layout units beside the row labels.
    float cards_width = 0;
    bool overflowing = false;
    bool scroll_focus = false;
    // For the log line of how long the headshots of a built page took.
    std::chrono::steady_clock::time_point built_at{};
    size_t card_count = 0;
    size_t faces_missing = 0;
    bool faces_reported = true;
};

extern Ui pv;

// The page kinds' heading words and rows.
struct Kind {
    const char* heading;
    std::vector<int> rows;
};
extern const std::array<Kind, 4> kinds;

// The all-star banner's sides, written by the game thread before it asks
// for the banner: whether each side is an all-star side, and its crew key.
extern std::array<bool, 2> vs_pro;
extern std::array<std::string, 2> vs_key;
// The banner's context; UI thread only.
extern dideveui::ContextId vs_ctx;
// UI thread only: the banner's headshots were asked for, it is shown.
extern bool vs_stage;
extern bool vs_shown;

namespace palette {
inline constexpr dideveui::Color accent{143, 239, 245, 255};
inline constexpr dideveui::Color text{242, 242, 242, 255};
inline constexpr dideveui::Color muted{184, 196, 218, 255};
inline constexpr dideveui::Color chip_fill{7, 15, 34, 235};
inline constexpr dideveui::Color chip_fill_selected{58, 50, 8, 235};
inline constexpr dideveui::Color chip_border{143, 239, 245, 70};
inline constexpr dideveui::Color chip_border_selected{246, 212, 0, 255};
inline constexpr dideveui::Color face_frame{24, 40, 78, 255};
inline constexpr dideveui::Color injury_red{255, 120, 110, 255};
} // namespace palette

// The grid is worked out in layout units of 1.5 dp.
inline constexpr float layout_unit = 1.5f;

} // namespace quarn::crew
