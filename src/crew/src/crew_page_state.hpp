// What the crew page shares with its cards and the all-star banner: the
// flow's working crews, the page's UI state, the banner's sides and the
// palette. One set for the run.
#pragma once

#include "team_crew.hpp"

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_style.hpp>

#include <array>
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
    std::vector<CardRef> cards;
    // Cards whose headshot was not showing yet when they were made.
    std::set<std::string> waiting_faces;
    std::map<int, dideveui::Element*> row_boxes;
    // Rows whose cards are rebuilt on the next tick.
    std::set<int> dirty_rows;
    int columns = 7;
    // Layout units beside the row labels.
    float cards_width = 0;
};

extern Ui pv;

// The all-star banner's sides, written by the game thread before it asks
// for the banner: whether each side is an all-star side, and its crew key.
extern std::array<bool, 2> vs_pro;
extern std::array<std::string, 2> vs_key;
// The banner's context; UI thread only.
extern dideveui::ContextId vs_ctx;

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
