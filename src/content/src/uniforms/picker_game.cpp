/*
 * Drives the game's own drawing routines from native code by loading their arguments into the
 * emulated registers and calling them through the function lookup. A caller asks whether a side
 * listens and which pad steers it, then has the model or only the row drawn again. Both redraws
 * copy the register context first and put it back last, because the game code around them still
 * needs its values.
 */
#include "picker_game.hpp"
#include "picker_neighbours.hpp"

#include <dideve/overlays.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

namespace quarn {

namespace {

using dideve::memory::word;

using boot::port_players;
using main_segment::team_id;
using main_segment::team_uniform_routine;
using ovl_b::figure_draw_lock;
using ovl_b::picker_panel_routine;
constexpr uint32_t no_team = 0xFFFFFFFF;

void call_game(uint8_t* rdram, dideve_context* ctx, uint32_t address) {
    get_function(static_cast<int32_t>(address))(rdram, ctx);
}

void row_call(uint8_t* rdram, dideve_context* ctx, int side, int slot) {
    ctx->r4 = dideve::sign_extend(static_cast<uint32_t>(slot));
    ctx->r5 = static_cast<uint64_t>(side);
    ctx->r6 = 1;
    call_game(rdram, ctx, picker_panel_routine);
}

} // namespace

bool side_listens(uint8_t* rdram, int side) {
    return word(rdram, team_id + 4 * static_cast<uint32_t>(side)) == no_team || side == quarn_opp_choosing_side();
}

std::optional<Pad> side_pad(uint8_t* rdram, int side, uint32_t port) {
    if (side == quarn_opp_choosing_side())
        port = static_cast<uint32_t>(quarn_opp_choosing_port());
    // The port is unsigned, so a negative chooser port wraps to a huge number and ends here too.
    if (port > 3)
        return std::nullopt;
    // The table is indexed by pad and holds ports, so it is searched backwards: with 1 stored in
    // entry 2, port 1 gives pad 2.
    for (int k = 0; k < 4; ++k) {
        if (word(rdram, port_players + 4 * static_cast<uint32_t>(k)) != port)
            continue;
        Pad pad{k, 0};
        float x = 0;
        float y = 0;
        if (!get_input(k, &pad.buttons, &x, &y))
            return std::nullopt;
        return pad;
    }
    return std::nullopt;
}

void dress(uint8_t* rdram, dideve_context* ctx, int side, int slot, int away) {
    const dideve_context kept = *ctx;
    ctx->r4 = static_cast<uint64_t>(side);
    ctx->r5 = dideve::sign_extend(static_cast<uint32_t>(slot));
    ctx->r6 = static_cast<uint64_t>(away);
    word(rdram, figure_draw_lock) = 1;
    call_game(rdram, ctx, team_uniform_routine);
    word(rdram, figure_draw_lock) = 0;
    // The row gets its arguments afresh, since the routine before it may have changed r4 to r6.
    row_call(rdram, ctx, side, slot);
    *ctx = kept;
}

void redraw_row(uint8_t* rdram, dideve_context* ctx, int side, int slot) {
    const dideve_context kept = *ctx;
    row_call(rdram, ctx, side, slot);
    *ctx = kept;
}

} // namespace quarn
