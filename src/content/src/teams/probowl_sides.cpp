// The Pro Bowl crew at team select: R on a side puts the league's all-stars
// on it while the season's roster pack is active. A human side first enters
// its code on the on-screen keyboard; the side's team then shows the Pro
// Bowl logo and code, and A is held briefly to confirm the team for it.
#include "picker_game.hpp"
#include "picker_neighbours.hpp"
#include "probowl_state.hpp"

#include <content/active_pack.hpp>
#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/services.hpp>
#include <content/team_live.hpp>
#include <content/uniform_picker.hpp>

#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

#include <cstdio>

namespace quarn {

namespace {

using dideve::memory::word;

constexpr uint16_t button_a = 0x8000;
constexpr uint16_t button_r = 0x0010;
constexpr uint32_t confirm_ms = 150;
using main_segment::human_slots;
using main_segment::team_id;
constexpr uint32_t season_mode = 2;
constexpr int logo_art = 1;
constexpr int code_entered = 2;
constexpr int code_closed = 3;
constexpr uint32_t hidden_position = 0xC4FA0000; // -2000.0

// Where each side's team figure (a player record) keeps its height, the
// index and side words that tell it stands on the screen, and the word that
// points to the side's model record: the panel's place of its last rating
// bar's object.
struct Model {
    uint32_t position;
    uint32_t state;
    uint32_t state_value;
    uint32_t second_state;
    uint32_t second_value;
    uint32_t record;
};
constexpr Model model_of(uint32_t side, uint32_t state_value) {
    const uint32_t figure = ovl_b::side_figures + ovl_b::side_figure_size * side;
    return {figure + main_segment::player::position + 4,
            figure + main_segment::player::index,
            state_value,
            figure + main_segment::player::side,
            side,
            ovl_b::rating_bar_objects + 8 * (ovl_b::ratings - 1) + 4 * side};
}
constexpr Model models[2] = {model_of(0, 3), model_of(1, 10)};
constexpr uint32_t record_colour = 0xD0;

// An address of console RAM above its exception vectors, where the boot
// segment's code begins.
bool in_ram(uint32_t address) { return address >= boot::section_ram && address < dideve::memory::console_end; }

void turn_on(uint8_t* rdram, dideve_context* ctx, int side, int slot, int pad, bool human) {
    pro_side[side] = true;
    const int index = fs_file_index(side == 0 ? "pb_lg_l.wms" : "pb_lg_r.wms");
    if (index >= 0 && static_cast<uint32_t>(index) < fs_ram_count(rdram)) {
        pro_logo[side] = {slot, teamdata::live::art(rdram, slot, logo_art)};
        teamdata::live::set_art(rdram, slot, logo_art, static_cast<uint16_t>(index + 1));
        // The code shows in the row while it is drawn; the list keeps the
        // team's own name.
        const std::string name = teamdata::live::list_name(rdram, slot);
        teamdata::live::set_list_name(rdram, slot, probowl_code(side, human));
        redraw_row(rdram, ctx, side, slot);
        teamdata::live::set_list_name(rdram, slot, name);
    }
    inject_press(pad, button_a, confirm_ms);
    if (const auto post = content_services().post_status)
        post(std::string(side == 0 ? "Left side: " : "Right side: ") + "Pro Bowl crew");
    std::fprintf(stderr, "[probowl] side %d: on\n", side);
}

} // namespace

void hide_probowl_models(uint8_t* rdram) {
    for (int side = 0; side < 2; ++side) {
        const Model& model = models[side];
        if (!pro_side[side] || word(rdram, model.state) != model.state_value ||
            word(rdram, model.second_state) != model.second_value)
            continue;
        if (word(rdram, model.position) != hidden_position)
            std::fprintf(stderr, "[probowl] side %d: model hidden\n", side);
        word(rdram, model.position) = hidden_position;
        const uint32_t record = word(rdram, model.record);
        if (in_ram(record))
            word(rdram, record + record_colour) &= 0x00FFFFFFu;
    }
}

void probowl_toggle(uint8_t* rdram, dideve_context* ctx, int side, int slot, uint32_t mode) {
    const bool chooser = side == quarn_opp_choosing_side();
    const bool choosing = word(rdram, team_id + 4 * static_cast<uint32_t>(side)) == 0xFFFFFFFFu || chooser;
    if (league_active() || mode == season_mode || active_pack_id() != "quarn2026" || !choosing)
        return;
    const std::optional<Pad> pad = side_pad(rdram, side, static_cast<uint32_t>(ctx->r23));
    if (!pad)
        return;
    const bool human = ((word(rdram, human_slots) >> (2 * side)) & 3u) != 0 && !chooser;
    const bool pressed = (pad->buttons & button_r) != 0 && (pro_held[side] & button_r) == 0;
    if (pressed && slot >= 0 && !pro_side[side]) {
        if (!human || pro_asking[side] || probowl_code_saved(side)) {
            pro_asking[side] = false;
            turn_on(rdram, ctx, side, slot, pad->index, human);
        } else {
            probowl_ask_code(side);
            pro_asking[side] = true;
        }
    }
    if (pro_asking[side]) {
        const int state = probowl_ask_state(side);
        if (state == code_entered && (pad->buttons & button_a) == 0 && slot >= 0) {
            pro_asking[side] = false;
            turn_on(rdram, ctx, side, slot, pad->index, human);
        } else if (state == code_closed) {
            pro_asking[side] = false;
        }
    }
    pro_held[side] = pad->buttons;
}

void probowl_reset(int side) {
    uint8_t* rdram = monitor_rdram();
    if (pro_logo[side].slot >= 0 && rdram != nullptr)
        teamdata::live::set_art(rdram, pro_logo[side].slot, logo_art, pro_logo[side].art);
    probowl_clear(side);
}

} // namespace quarn
